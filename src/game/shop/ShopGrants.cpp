/*
 * Turns the "grant" text of a SHOP_PACKS row into rewards on the current player's profile. Read
 * parses the text into Good entries without touching the profile, and Grant hands them in order to
 * a Giver, which dispatches on the kind and adds up what was given. Grant then saves, waits for
 * the write and returns the sums with the text for the player. CanSell runs the same Read before a
 * sale, so a row that Grant would refuse is not offered. Grant itself keeps no note of a delivery:
 * a second call for the same product gives its currencies again.
 */
#include "game/shop/ShopGrants.h"

#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"

namespace game::ShopGrants {

namespace {

/// The kinds, and how many values after the kind each takes: a sku, an amount, or both.
struct Kind {
    std::string_view name;
    // When a kind takes both, the sku comes first and the amount last, as in "level:SKU:10"; Read
    // relies on that order.
    bool sku;
    bool amount;
};

// A new kind needs an entry here and a branch in Giver::Give. With the entry alone, Read accepts
// the row and Give falls through to its end without giving anything.
constexpr Kind KINDS[] = {
    {"hc", false, true},      {"sc", false, true},     {"gf", false, true},        {"keys", false, true},
    {"real", false, true},    {"offer", false, false}, {"dragon", true, false},    {"level", true, true},
    {"skin", true, false},    {"equip", true, false},  {"skins", true, false},     {"pet", true, true},
    {"card", true, true},     {"map", false, false},   {"petgift", false, false},  {"meetupgift", false, false},
    {"random", false, false}, {"hall", true, false},   {"hallextra", true, false}, {"limited", true, false},
    {"pref", true, false},
};

// The result can be empty for an unknown sku, so callers test it, or pass it to Read, which does,
// before using it.
Definition Row(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
}

std::string Localized(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Localize(tid);
}

// Reward lists are read by position. A list that is too short counts as an amount of 0 instead of
// being read past its end.
int RewardAmount(const std::vector<KPX::RewardData>& rewards, size_t index) {
    return index < rewards.size() ? rewards[index].amount : 0;
}

// Gives the goods of one pack and gathers the result. It serves one grant: build it, call Give for
// each good, then Finish once. The pack must not be empty, because the constructor reads from it;
// Grant makes sure of that by stopping when Read returns no goods.
class Giver {
public:
    Giver(const Definition& pack, const Options& options) : m_pack(pack), m_options(options) {
        // The caller's group wins, then the row's "grantGroup". A name that the tracking manager
        // does not know comes back as UNKNOWN and ends as SHOP_EXCHANGE, so currencies are not
        // booked under UNKNOWN.
        m_group = options.group != EEconomyGroup::UNKNOWN
                      ? options.group
                      : GVTrackingManager::StringToEconomyGroup(pack->GetAsString("grantGroup", "SHOP_EXCHANGE"));
        if (m_group == EEconomyGroup::UNKNOWN) m_group = EEconomyGroup::SHOP_EXCHANGE;
        const std::string tid = pack->Get("grantInfo");
        if (!tid.empty()) m_result.info = Localized(tid);
    }

    // Expects goods that Read has accepted, as the kind and the number of values are not checked
    // again here. Goods take effect one by one, so a later entry sees what an earlier one did.
    void Give(const Good& good) {
        UserProfile& user = *UsersManager::currentUser();
        const std::string& kind = good.kind;
        if (kind == "hc") return Gems(good.amount);
        if (kind == "sc") return Coins(good.amount, m_group);
        if (kind == "gf") return user.EarnCurrency(Currency::GOLDEN_FRAGMENTS, good.amount, true, m_group);
        if (kind == "keys") return user.EarnCurrency(Currency::KEYS, good.amount, true, m_group);
        if (kind == "real") return user.EarnCurrency(Currency::REAL, good.amount, true, m_group);
        if (kind == "offer") return Offer();
        if (kind == "dragon") return Dragon(good.sku);
        if (kind == "level") {
            // The cast leaves nothing for an unknown dragon or one that is not classic, and the
            // entry is then skipped. A dragon already at or above the level stays as it is:
            // "level:SKU:10" does nothing to one at level 12.
            const auto dragon = std::dynamic_pointer_cast<DragonDataClassic>(DragonManager::GetDragonData(good.sku));
            if (dragon && dragon->progression()->level() < good.amount)
                dragon->progression()->LevelUp(static_cast<int>(good.amount));
            return;
        }
        if (kind == "skin" || kind == "equip") {
            // Ownership comes first for both kinds, so that "equip" puts on a skin the player
            // already has. The dragon that wears it is looked up in the skin's own definition,
            // since the entry names just the skin.
            user.wardrobe()->SetSkinState(good.sku, SkinState::OWNED);
            if (kind == "equip") {
                const Definition skin =
                    DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, good.sku);
                if (skin) user.EquipDisguise(skin->Get("dragonSku"), good.sku, true);
            }
            return;
        }
        if (kind == "skins") {
            // A special dragon has no skins to sell: its pack comes with the coins that its row names instead.
            const Shared<IDragonData> dragon = DragonManager::GetDragonData(good.sku);
            if (dragon && dragon->type() == IDragonData::Type::SPECIAL) {
                // These coins come from the row's "amount" column, not from the entry, and are
                // booked as SHOP_PROMOTED_IAP whatever group the pack has. Without a positive
                // amount, nothing is given.
                if (const int64_t coins = m_pack->GetAsLong("amount"); coins > 0)
                    Coins(coins, EEconomyGroup::SHOP_PROMOTED_IAP);
                return;
            }
            return AllSkins(good.sku);
        }
        if (kind == "pet") return KPXManager::instance()->CheckAndUnlockPet(good.sku, static_cast<int>(good.amount));
        // Any value other than "weekly" means the monthly card. The hall kinds below work the same
        // way: what is not "small" is the normal package, and what is not "hall" is passed on as
        // false.
        if (kind == "card") return Card(good.sku == "weekly", static_cast<int>(good.amount));
        if (kind == "map") return user.UnlockMap();
        if (kind == "petgift") return PetGift();
        if (kind == "meetupgift") return MeetUpGift();
        if (kind == "random") return RandomPackage();
        if (kind == "hall") return HallPackage(good.sku == "small");
        if (kind == "hallextra") return KPXDragonHallManager::instance()->UnlockDragonExtraReward(good.sku == "hall");
        if (kind == "limited") {
            // The dragon is marked before the purchase is requested. This is the one kind that
            // uses the order's id, so the caller has to fill in Options::orderId for it.
            CNLimitedActivitiesManager::SharedInstance()->SetLimitedDragonPreuse(good.sku);
            return CNLimitedActivitiesManager::SharedInstance()->RequestBuyLimitedDragon(good.sku, m_options.orderId);
        }
        if (kind == "pref") return Preferences::SetString(good.sku, "ok");
    }

    // Moves the result out, so it must be the last call on the giver. `granted` means that the
    // list was read and worked through, not that each entry changed something: a dragon that was
    // already owned still counts.
    Granted Finish() {
        m_result.granted = true;
        // The gem text is the last resort, after "grantInfo" and any title set by a gift or
        // package. It shows the sum with extras: two entries of 50 and 30 gems without happy hour
        // read as 80.
        if (m_result.info.empty() && m_result.gems > 0)
            m_result.info = LocalizationManager::SharedInstance()->Localize("TID_SHOP_GRANTED_GEMS",
                                                                            {std::to_string(m_result.gems)});
        return std::move(m_result);
    }

private:
    // All gems pass through here, those of the gifts included, so the happy hour applies to them
    // too. The extra is worked out before the sum is recorded, which keeps the reported gems equal
    // to those credited.
    void Gems(int64_t amount) {
        if (m_options.happyHour && HappyHourManager::instance()->IsPackAffected(m_pack))
            amount = HappyHourManager::instance()->happyHour().ApplyHappyHourExtra(amount);
        UsersManager::currentUser()->EarnCurrency(Currency::HARD, amount, true, m_group);
        m_result.gems += amount;
    }
    // Takes the group as a parameter because the coins that replace a special dragon's skins are
    // booked differently from the pack's other currencies.
    void Coins(int64_t amount, EEconomyGroup group) {
        UsersManager::currentUser()->EarnCurrency(Currency::SOFT, amount, true, group);
        m_result.coins += amount;
    }

    void Offer() {
        if (const Shared<OfferPack> offer = OffersManager::GetOfferPackByIAP(m_pack->sku())) offer->Apply(true);
    }

    static void Dragon(const std::string& sku) {
        const Shared<IDragonData> dragon = DragonManager::GetDragonData(sku);
        // Stops before Acquire for a dragon the player has, so the unlock is not reported to
        // analytics a second time.
        if (!dragon || dragon->isOwned()) return;
        dragon->Acquire(true);
        GVTrackingManager::Instance()->Notify_DragonUnlocked(sku, dragon->GetOrder());
    }

    static void AllSkins(const std::string& dragonSku) {
        const Shared<IDragonData> dragon = DragonManager::GetDragonData(dragonSku);
        if (!dragon || dragon->type() != IDragonData::Type::CLASSIC) return;
        for (const Definition& skin : DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(
                 DefinitionsCategory::DISGUISES, "dragonSku", dragonSku))
            UsersManager::currentUser()->wardrobe()->SetSkinState(skin->sku(), SkinState::OWNED);
    }

    // The days are set, not added: a 30-day card bought with 5 days left leaves 30, not 35.
    static void Card(bool weekly, int days) {
        UserProfile& user = *UsersManager::currentUser();
        // Stamped with the goods, in the same save, by the clock that turns the card's days.
        if (weekly) {
            user.cnWeeklyCardLeftDay = days;
            user.hasBuyWeekly = true;
            user.buyWeeklyTime = ChinaClock::Now();
        } else {
            user.cnMonthlyCardLeftDay = days;
            user.hasBuyMonthly = true;
            user.buyMonthlyTime = ChinaClock::Now();
        }
    }

    void PetGift() {
        const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
        // Position 0 of the reward list is the amount for the pet and position 1 the gems. The
        // gift's title replaces a text from "grantInfo".
        if (const game::PetGift* gift = gifts->GetCurrentPetGift()) {
            KPXManager::instance()->CheckAndUnlockPet(gift->petSku, RewardAmount(gift->rewardList, 0));
            Gems(RewardAmount(gift->rewardList, 1));
            m_result.info = Localized(gift->title);
        }
        // Comes after the rewards because it moves the chain on, and the gift read above is the
        // current one only until then.
        gifts->BuyPetGift();
    }

    void MeetUpGift() {
        const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
        if (const game::MeetUpGift* gift = gifts->GetCurrentMeetUpGift()) {
            // The positions differ from the pet gift's: here 0 holds the gems and 1 the coins.
            Coins(RewardAmount(gift->rewardList, 1), m_group);
            Gems(RewardAmount(gift->rewardList, 0));
            m_result.info = Localized(gift->title);
        }
        gifts->BuyMeetUpGift();
    }

    void RandomPackage() {
        const Ptr<KPXRandomPackageManager> valley = KPXRandomPackageManager::instance();
        // The dragon and its coins or skins come with the order; the package stays in the trove, bought, until its
        // own currency is claimed there.
        if (const KPXRandomPackageManager::Package drawn = valley->GetRandomPackageForReplacement(m_pack->sku())) {
            // The check keeps a package that is already marked as bought from being marked again.
            if (!drawn->hasBuy) valley->HasBuyRandomPackage(drawn);
        }
        if (m_result.info.empty()) m_result.info = m_pack->GetLocalized("cn_title");
    }

    static void HallPackage(bool small) {
        const Ptr<KPXDragonHallManager> hall = KPXDragonHallManager::instance();
        hall->BuyDragonHallIAPPackage(small ? hall->smallIapPackage() : hall->normalIapPackage());
    }

    // Both are references to what the caller holds and must outlive the giver. In Grant they are a
    // local and a parameter, which last until the result is returned.
    const Definition& m_pack;
    const Options& m_options;
    EEconomyGroup m_group;
    Granted m_result;
};

}  // namespace

// All or nothing: the first bad entry discards the goods read before it, so "hc:50;foo" yields
// none. Callers take an empty result as failure. `error` may be null and is written only on
// failure.
std::vector<Good> Read(const Definition& pack, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::vector<Good>();
    };
    if (!pack) return fail("no such product");
    const std::string list = pack->Get("grant");
    if (list.empty()) return fail(pack->sku() + " gives nothing");

    std::vector<Good> goods;
    for (const std::string& entry : Strings::Split(list, ";")) {
        const std::vector<std::string> parts = Strings::Split(entry, ":");
        const auto kind = std::ranges::find(KINDS, parts[0], &Kind::name);
        if (kind == std::end(KINDS)) return fail(pack->sku() + ": no goods of the kind " + parts[0]);
        // The flags count as 0 or 1, so "map" needs one part, "hc:50" two and "pet:SKU:5" three.
        // "hc:50:5" has three where two are expected and is refused.
        if (parts.size() != 1u + kind->sku + kind->amount) return fail(pack->sku() + ": " + entry + " does not read");
        Good good{parts[0]};
        if (kind->sku) good.sku = parts[1];
        if (kind->amount) {
            // The amount is the last part whether or not a sku stands before it. Zero is accepted;
            // a negative number or text that does not parse is not.
            const std::optional<int64_t> amount = Numbers::ParseLong(parts.back());
            if (!amount || *amount < 0) return fail(pack->sku() + ": " + entry + " has no amount");
            good.amount = *amount;
        }
        goods.push_back(std::move(good));
    }
    return goods;
}

Granted Grant(std::string_view sku, const Options& options) {
    const Definition pack = Row(sku);
    std::string error;
    // The whole list is read before anything is given, so a mistake in the third entry cannot
    // leave the player with the first two. On failure the profile is neither changed nor saved,
    // and `granted` stays false.
    const std::vector<Good> goods = Read(pack, &error);
    if (goods.empty()) {
        Log::Warning("The shop gives nothing for {}: {}", sku, error);
        return {};
    }
    Giver giver(pack, options);
    for (const Good& good : goods) giver.Give(good);
    // The store is told that the purchase is delivered once the goods are on the disk.
    PersistenceFacade::instance()->Save_Request(true);
    // Has to follow the save request and precede the return, because the caller may confirm the
    // purchase as soon as it sees the result.
    PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    return giver.Finish();
}

bool CanSell(std::string_view sku) {
    const Definition pack = Row(sku);
    // A row without "enabled" counts as enabled.
    if (!pack || !pack->GetAsBool("enabled", true)) return false;
    const std::vector<Good> goods = Read(pack);
    if (goods.empty()) return false;
    // A pack that names a dragon the roster lacks would give nothing for that dragon.
    for (const Good& good : goods) {
        // These kinds look up a dragon by sku when they are given, and one missing entry is enough
        // to hold back the whole pack.
        const bool namesDragon =
            good.kind == "dragon" || good.kind == "limited" || good.kind == "skins" || good.kind == "level";
        if (namesDragon && !DragonManager::GetDragonData(good.sku)) return false;
    }
    // A product without an offer pack has no purchase limit to check here and may be sold.
    const Shared<OfferPack> offer = OffersManager::GetOfferPackByIAP(sku);
    return !offer || !offer->isSoldOut();
}

}  // namespace game::ShopGrants
