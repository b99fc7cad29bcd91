/*
 * Reads one item of a pack from the definition keys that start with its prefix, such as item1, and
 * makes its reward. An empty type leaves no reward, which tells the pack to drop the item. In the
 * daily ad offer the amounts of coins and gems are drawn by chance, and DrawnAmountRange gives the
 * limits of that draw without drawing. A referral item names a row of REFERRAL_REWARDS instead,
 * and takes its type, sku and amount from there.
 */
#include "game/shop/offers/OfferPackItem.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/collections/ListExt.h"
#include "game/shop/offers/OfferValues.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 8> ITEM_TYPE_ORDER = {"removeAds", "sc",  "pc",     "gf",
                                                             "pet",       "egg", "dragon", "skin"};

/// The China edition's daily gifts for an ad, whose amounts are left to chance.
constexpr std::string_view DAILY_AD_OFFER = "CNDailyAdOffer";

/// The same throughout a second. The top is excluded.
int DrawByTheClock(int min, int max) {
    const DateTime now = CNConnectionManager::GetDT(CNConnectionManager::SharedInstance()->currentServerTime());
    // The seed is a plain sum: 08:30:15 and 08:31:14 on the 10th both give 63, so the same range
    // yields the same amount. A max below min is raised to min.
    return RandomGenerator(now.day() + now.hour() + now.minute() + now.second()).Range(min, std::max(min, max));
}

/// Mostly a few, and now and then a lot.
int DrawGems(int min, double max) {
    constexpr float SMALL_CHANCE = 0.85f;
    constexpr float MIDDLE_CHANCE = 0.1f;
    // With min 1 and max 100 the tops are 12 and 35, so the bands give 1 to 11, 13 to 34 and 36 to
    // 99. The band comes from Random, the amount within it from the clock.
    const int smallTop = static_cast<int>(max * 0.12);
    const int middleTop = static_cast<int>(max * 0.35);

    const float band = Random::Value();
    if (band < SMALL_CHANCE) return DrawByTheClock(min, smallTop);
    if (band < SMALL_CHANCE + MIDDLE_CHANCE) return DrawByTheClock(smallTop + 1, middleTop);
    return DrawByTheClock(middleTop + 1, static_cast<int>(max));
}

}  // namespace

bool OfferPackItem::ComesBefore(const Shared<OfferPackItem>& a, const Shared<OfferPackItem>& b) {
    // A type outside the list gets a negative index and so comes first. Equal types are not before
    // each other, which lets a stable sort keep their order.
    return ListExt::IndexOf(ITEM_TYPE_ORDER, a->type()) < ListExt::IndexOf(ITEM_TYPE_ORDER, b->type());
}

void OfferPackItem::ValidateDefinition(const Definition& def, int itemIndex) {
    const std::string prefix = GetPrefix(itemIndex);
    OfferValues::SetValueIfMissing(def, prefix + "Featured", "false");
    OfferValues::SetValueIfMissing(def, prefix + "Type", "");
    OfferValues::SetValueIfMissing(def, prefix + "Amount", "1");
    OfferValues::SetValueIfMissing(def, prefix + "Sku", "");
}

std::string OfferPackItem::DrawnAmountRange(const Definition& def, int itemIndex) {
    if (!def || !Strings::Contains(def->sku(), DAILY_AD_OFFER)) return {};
    const std::string prefix = GetPrefix(itemIndex);
    const std::string type = OfferValues::Text(def, prefix + "Type");
    if (type != "pc" && type != "sc") return {};
    // Both draws take the least as it is and leave out the top.
    const int least = def->GetAsInt(prefix + "MinAmount", 1);
    // The defaults 1 and 2 must match those in InitFromDefinition. A least of 5 and a MaxAmount of
    // 100 give "5-99".
    const int top = static_cast<int>(def->GetAsDouble(prefix + "MaxAmount", 2));
    return fmt::format("{}-{}", least, std::max(least, top - 1));
}

void OfferPackItem::InitFromDefinition(const Definition& def, int itemIndex, EEconomyGroup economyGroup) {
    const std::string prefix = GetPrefix(itemIndex);
    const std::string type = OfferValues::Text(def, prefix + "Type");
    if (type.empty()) return;

    // 0 stands for no draw, in which case the fixed Amount is used below.
    int64_t drawn = 0;
    if (Strings::Contains(def->sku(), DAILY_AD_OFFER)) {
        const int min = def->GetAsInt(prefix + "MinAmount", 1);
        const double max = def->GetAsDouble(prefix + "MaxAmount", 2);
        if (type == "pc") {
            drawn = DrawGems(min, max);
            economyGroup = EEconomyGroup::DAILY_BONUS_GEMS;
        } else if (type == "sc") {
            drawn = DrawByTheClock(min, static_cast<int>(max));
            economyGroup = EEconomyGroup::DAILY_BONUS_COINS;
        }
    }

    Init({type, OfferValues::ResolveDragon(def->Get(prefix + "Sku")),
          drawn != 0 ? drawn : def->GetAsLong(prefix + "Amount", 1)},
         economyGroup);
    m_featured = def->GetAsBool(prefix + "Featured");
}

void OfferPackItem::InitAsCurrency(std::string_view typeCode, int64_t amount, bool featured,
                                   EEconomyGroup economyGroup) {
    Init({.typeCode = std::string(typeCode), .amount = amount}, economyGroup);
    m_featured = featured;
}

void OfferPackItem::Init(const Metagame::Reward::Data& data, EEconomyGroup economyGroup) {
    m_type = data.typeCode;
    m_sku = data.sku;
    m_reward = Metagame::Reward::CreateFromData(data, economyGroup);
}

void OfferPackReferralReward::InitFromDefinition(const Definition& def, int itemIndex, EEconomyGroup economyGroup) {
    const std::string prefix = GetPrefix(itemIndex);
    const Definition rewardDef = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::REFERRAL_REWARDS, def->Get(prefix + "Sku"));
    // Without the row, or with another type, the item keeps no reward and ReadItems drops it.
    if (rewardDef && def->Get(prefix + "Type") == TYPE_REFERRAL) InitFromRewardDefinition(rewardDef, economyGroup);
}

void OfferPackReferralReward::InitFromRewardDefinition(const Definition& def, EEconomyGroup economyGroup) {
    m_friendsRequired = def->GetAsInt("friends");
    m_referralRewardSku = def->sku();
    // The type becomes that of the gift itself, not "referral", so ComesBefore sorts these items
    // by what they give.
    Init({OfferValues::Text(def, "itemType"), def->Get("itemSku"), def->GetAsLong("itemAmount", 1)}, economyGroup);
}

}  // namespace game
