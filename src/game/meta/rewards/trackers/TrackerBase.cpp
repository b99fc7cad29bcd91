/*
 * Holds the count and words it for the player. A change through SetValue takes effect only while
 * enabled and is announced through OnValueChanged, whereas InitValue is silent and works at any
 * time. The default description and progress text go through the virtual FormatValue, so a
 * subclass that overrides it changes them as well.
 */
#include "game/meta/rewards/trackers/TrackerBase.h"

#include "engine/base/Strings.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/math/MathUtils.h"
#include "game/core/text/StringUtils.h"

namespace game {

std::vector<std::string> TrackerBase::GetZoneTriggers(std::string_view zoneSku) {
    const Definition zone =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ZONE_TRIGGERS, zoneSku);
    // A zone without a definition gives an empty list, which TrackerKill takes as no limit.
    return zone ? Strings::Words(zone->Get("triggerList"), ";") : std::vector<std::string>();
}

void TrackerBase::SetValue(int64_t newValue) {
    if (!m_enabled || newValue == m_currentValue) return;
    m_currentValue = newValue;
    OnValueChanged.Invoke();
}

void TrackerBase::Clear() {
    InitValue(0);
    OnValueChanged.Clear();
    EndLife();
}

int64_t TrackerBase::RoundTargetValue(int64_t targetValue) const {
    if (m_rounding.step == 0 || targetValue <= m_rounding.exactUpTo) return targetValue;
    const int64_t rounded = MathUtils::Snap(targetValue, m_rounding.step);
    // Snapping can give 0: with NEAREST_10 a target of 4 would, so 4 is kept. With COUNT_RULE 100
    // stays, and 107 becomes 110.
    return rounded > 0 ? rounded : targetValue;
}

std::string TrackerBase::FormatValue(int64_t value) const {
    return StringUtils::FormatNumber(value);
}

std::string TrackerBase::FormatDescription(std::string_view tid, int64_t targetValue, Params replacements) const {
    replacements.insert(replacements.begin(), FormatValue(targetValue));
    return LocalizationManager::SharedInstance()->Localize(tid, replacements);
}

std::string TrackerBase::GetProgressString(int64_t currentValue, int64_t targetValue, bool showTarget) const {
    if (!showTarget) return FormatValue(currentValue);
    return LocalizationManager::SharedInstance()->Localize("TID_FRACTION",
                                                           {FormatValue(currentValue), FormatValue(targetValue)});
}

}  // namespace game
