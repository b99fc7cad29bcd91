/*
 * Builds the lists of choices and the whole-number bounds offered to tools that edit fields. Each
 * list attribute rebuilds its inherited options in ValidateOptions, clearing them first so that
 * repeated calls don't pile up entries.
 */
#include "game/devtools/debug/InspectorAttributes.h"

#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/meta/rewards/RewardMulti.h"
#include "game/meta/rewards/eggs/RewardEgg.h"

namespace game {

SkuListAttribute::SkuListAttribute(std::string category, bool allowNullValue)
    : m_category(std::move(category)), m_allowNullValue(allowNullValue) {
    // Inside a constructor this virtual call runs this class's own version, even when the object
    // is of a derived class.
    ValidateOptions();
}

SkuListAttribute::SkuListAttribute(std::string category, bool allowNullValue, std::vector<std::string> extraOptions)
    : m_category(std::move(category)), m_allowNullValue(allowNullValue), m_extraOptions(std::move(extraOptions)) {}

void SkuListAttribute::ValidateOptions() {
    // The skus come from the definitions, so content is initialised here if it isn't ready yet.
    if (!ContentManager::ready()) ContentManager::InitContent(false);
    m_options.clear();
    if (m_allowNullValue) m_options.emplace_back();
    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();
    // Without a definitions manager the list still gets the empty choice, if allowed, and the
    // extras.
    if (rules) std::ranges::move(rules->GetSkuList(m_category), std::back_inserter(m_options));
    // Copied, not moved, so that the extras are still there for the next rebuild.
    m_options.insert(m_options.end(), m_extraOptions.begin(), m_extraOptions.end());
}

RewardTypeListAttribute::RewardTypeListAttribute(bool allowEmptyValue) : m_allowEmptyValue(allowEmptyValue) {
    ValidateOptions();
}

void RewardTypeListAttribute::ValidateOptions() {
    using namespace Metagame;
    // In the order the reward classes are declared; the currency base has no code of its own.
    static constexpr std::array CODES{
        RewardSoftCurrency::TYPE_CODE, RewardHardCurrency::TYPE_CODE, RewardGoldenFragments::TYPE_CODE,
        RewardDragon::TYPE_CODE,       RewardEgg::TYPE_CODE,          RewardFire::TYPE_CODE,
        RewardMulti::TYPE_CODE,        RewardMultiEgg::TYPE_CODE,     RewardPet::TYPE_CODE,
        RewardRemoveAds::TYPE_CODE,    RewardSkin::TYPE_CODE,
    };
    m_options.clear();
    if (m_allowEmptyValue) m_options.emplace_back();
    for (const std::string_view code : CODES) m_options.emplace_back(code);
}

void SeparatorAttribute::Init(std::string_view text, float size, Color color) {
    m_text = text;
    m_size = size;
    m_color = color;
}

// Converting a float beyond int's range is undefined, so the outer limits apply before the cast: a
// max of 1e10 gives an intMax of 2147483520, while floatMax stays 1e10. A range of 0.5 to 3.7 has
// the whole bounds 0 and 3.
NumericRangeAttribute::NumericRangeAttribute(float min, float max)
    : m_floatMin(min),
      m_floatMax(max),
      m_intMin(static_cast<int>(std::trunc(std::max(-INT_LIMIT, min)))),
      m_intMax(static_cast<int>(std::trunc(std::min(INT_LIMIT, max)))) {}

// The bound applies before the truncation, so a bound of 2.5 turns 1 into 2 and leaves 7 as it is.
int MinAttribute::GetValue(int value) const {
    return static_cast<int>(std::trunc(std::max(m_min, static_cast<float>(value))));
}

}  // namespace game
