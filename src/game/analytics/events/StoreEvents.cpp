// The shop, purchases, and currencies earned and spent.

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/net/GameServerManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using Event = GVTrackingManagerImp::GVTrackingEvent;
using Imp = GVTrackingManagerImp;

// Ids are compared whole in Notify_IAPCompleted, so "lieyan_new" needs an entry of its own beside
// "lieyan". A product not listed here is reported as a monthly card or an offer.
constexpr std::string_view DRAGON_PRODUCTS[]{"com.tesvor.gv.pack.lieyan", "com.tesvor.gv.pack.lieyan_new",
                                             "com.tesvor.gv.pack.bosaidong",
                                             "com.pellmark.gorvland.shop_offer_jawfrey"};

/// "amount" and "bonusAmount" of the pack; 0 without one.
int PackAmount(std::string_view itemID) {
    // An empty id skips the lookup and leaves an unset definition, which then gives 0 just as an
    // unknown id does.
    const Definition def =
        itemID.empty() ? Definition()
                       : DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, itemID);
    if (!def) return 0;
    // The two parts are added before rounding: 100.4 and 50.4 make 150.8, which gives 151.
    // Rounding each part first, or only casting the sum, would give 150.
    return static_cast<int>(std::nearbyint(def->GetAsFloat("amount", 1) + def->GetAsFloat("bonusAmount", 1)));
}

/// Real-time reports of currencies go to the server only with the player's leave.
bool SendRtTracking() {
    // Either restriction alone is enough to stop the report.
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    return !consent->IsAgeRestrictionEnabled() && !consent->IsConsentTrackingRestrictionEnabled();
}

// An empty code means that the server is not told about the currency.
// Notify_PurchaseWithResourcesCompleted tests for that before it reports, so a new currency stays
// out of the server's report until it has a case here.
std::string_view ServerCurrencyCode(Currency currency) {
    switch (currency) {
        case Currency::SOFT: return "sc";
        case Currency::HARD: return "hc";
        case Currency::GOLDEN_FRAGMENTS: return "gf";
        default: return {};
    }
}

// Unlike the server's codes, an empty name here does not stop a report: Notify_EarnResources sends
// it to the channel as it is.
std::string_view ChannelCurrencyName(Currency currency) {
    switch (currency) {
        case Currency::SOFT: return "Coins";
        case Currency::HARD: return "Gems";
        case Currency::GOLDEN_FRAGMENTS: return "Fragments";
        default: return {};
    }
}

Ptr<PlatformChannelSDKManager> Channel() {
    return PlatformChannelSDKManager::ShareInstance();
}

}  // namespace

void GVTrackingManagerImp::AddCommonCounters(Event& e) {
    Track_AddParamSessionsCount(e);
    Track_AddParamGameRoundCount(e);
    Track_AddParamHighestDragonXp(e);
    Track_AddParamPlayerProgress(e);
}

namespace {

// The shop events call this last, after their own parameters. It needs the manager itself only for
// the shop entrance id; the other three helpers are static.
void AddShopCommons(const Imp& imp, Event& e) {
    Imp::Track_AddParamPlayerProgress(e);
    Imp::Track_AddParamPlayerSC(e);
    Imp::Track_AddParamPlayerPC(e);
    imp.Track_AddParamShopEntranceID(e);
}

}  // namespace

void GVTrackingManagerImp::Notify_StoreVisited(Word origin) {
    // The count is kept only while there is persistence, but the event is queued either way.
    // Notify_IAPCompleted later sends this total with a purchase.
    if (m_persistence) m_persistence->TotalStoreVisits.Add(1);
    // Queue returns a reference to the event it has just queued, so the parameters are filled in
    // afterwards, in place. The other notifications work the same way.
    GVTrackingEvent& e = Queue("custom.shop.entry");
    Track_AddParamString(e, "zone", origin);
    AddShopCommons(*this, e);
}

void GVTrackingManagerImp::Notify_StoreView(Word centralSection, Words centralItems, Words allVisibleSections,
                                            Words allVisibleItems) {
    GVTrackingEvent& e = Queue("custom.shop.view.newshop");
    Track_AddParamString(e, "central_section", centralSection);
    Track_AddParamArray(e, "central_itemID", centralItems);
    Track_AddParamArray(e, "all_section", allVisibleSections);
    Track_AddParamArray(e, "all_itemID", allVisibleItems);
    AddShopCommons(*this, e);
}

void GVTrackingManagerImp::Notify_StoreItemView(Word id) {
    GVTrackingEvent& e = Queue("custom.shop.itemviewed");
    Track_AddParamString(e, "itemID", id);
    AddShopCommons(*this, e);
}

void GVTrackingManagerImp::Notify_StoreCategoryOrder(Word categorySku, int order) {
    GVTrackingEvent& e = Queue("custom.shop.order");
    Track_AddParamString(e, "section", categorySku);
    Track_AddParamInt(e, "position", order);
    AddShopCommons(*this, e);
}

void GVTrackingManagerImp::Notify_StoreShortcutClick(Word shortcutID) {
    GVTrackingEvent& e = Queue("custom.shop.sectionclicked");
    Track_AddParamString(e, "destination_section", shortcutID);
    AddShopCommons(*this, e);
}

void GVTrackingManagerImp::Notify_IAPCompleted(Word storeTransactionID, Word briselTransactionID, Word itemID,
                                               Word promotionType, Word moneyCurrencyCode, float moneyPrice,
                                               int moneyUSD, bool isOffer) {
    // Set outside the persistence check, so the session counts as a paying one even when no totals
    // can be kept.
    m_sessionIsPayingSession = true;
    if (m_persistence) {
        m_persistence->TotalPurchases.Add(1);
        // The counter is raised first and compared afterwards, so 1 means that this is the first
        // purchase. The next one makes it 2 and queues neither event. Swapping the two steps would
        // move the events to the second purchase.
        if (m_persistence->TotalPurchases() == 1) {
            Queue("af_first_purchase");
            Queue("fb_first_purchase");
        }
        m_persistence->TotalSpent.Add(moneyUSD);
        m_persistence->LastPurchasePrice.Set(moneyUSD);
        // The whole-number division drops the last three digits: 1700000000123 is stored as
        // 1700000000.
        m_persistence->LastPurchaseTimestamp.Set(GameServerManager::GetEstimatedServerTimeAsLong() / 1000);
        // The maximum only rises. From zero, purchases of 5, 20 and 10 leave a total of 35, a last
        // price of 10 and a maximum of 20.
        if (moneyUSD > m_persistence->MaxPurchasePrice()) m_persistence->MaxPurchasePrice.Set(moneyUSD);
    }

    // The channel's own report of the purchase.
    if (const int amount = PackAmount(itemID); Strings::Contains(itemID, "shop_pack_hc")) {
        Channel()->SendData(itemID, "Gems", std::to_string(amount), "RMB", std::to_string(moneyUSD),
                            PlatformChannelSDKManager::orderid);
    } else {
        // The exact list is tried first, then the text "shop_monthly_card" anywhere in the id, and
        // what is left counts as an offer. These products are reported with a quantity of "1",
        // since they have no amount of gems to give.
        const bool dragon = std::ranges::find(DRAGON_PRODUCTS, itemID) != std::end(DRAGON_PRODUCTS);
        const std::string_view kind = dragon                                           ? "Dragon"
                                      : Strings::Contains(itemID, "shop_monthly_card") ? "MonthlyCard"
                                                                                       : "Offers";
        Channel()->SendData(itemID, kind, "1", "RMB", std::to_string(moneyUSD), PlatformChannelSDKManager::orderid);
    }

    GVTrackingEvent& e = Queue("custom.player.iap");
    Track_AddParamString(e, "storeTransactionID", storeTransactionID);
    Track_AddParamString(e, "briselTransactionID", briselTransactionID);
    Track_AddParamString(e, "itemID", itemID);
    Track_AddParamString(e, "promotionType", promotionType);
    Track_AddParamString(e, "moneyCurrency", moneyCurrencyCode);
    Track_AddParamFloat(e, "moneyIAP", moneyPrice, NO_ROUNDING);
    Track_AddParamHappyHour(e);
    Track_AddParamInt(e, "moneyUSD", moneyUSD);
    Track_AddParamPlayerProgress(e);
    Track_AddParamTotalPurchases(e);
    // Without persistence the parameter is left out, so a missing value can be told from a count
    // of 0.
    if (m_persistence) Track_AddParamInt(e, "totalStoreVisits", m_persistence->TotalStoreVisits());
    Track_AddParamBool(e, "triggered", isOffer);
}

void GVTrackingManagerImp::Notify_IAPContent(Word itemID, Word briselTransactionID, Word economyGroup, Word content,
                                             Word offerType) {
    // The item and the brisel transaction id go under the same names as in "custom.player.iap",
    // which lets the content be matched with its purchase.
    GVTrackingEvent& e = Queue("custom.player.iap.content");
    Track_AddParamString(e, "itemID", itemID);
    Track_AddParamString(e, "briselTransactionID", briselTransactionID);
    Track_AddParamString(e, "ecoGroup", economyGroup);
    Track_AddParamString(e, "content", content);
    Track_AddParamString(e, "offerType", offerType);
    Track_AddParamPlayerProgress(e);
}

void GVTrackingManagerImp::Notify_PurchaseWithResourcesCompleted(EEconomyGroup economyGroup, Word itemID,
                                                                 Word promotionType, Currency moneyCurrency,
                                                                 int moneyPrice, int amountBalance) {
    // One call counts as one egg. Without persistence neither the counters nor the milestone
    // events below are touched.
    if (economyGroup == EEconomyGroup::BUY_EGG && m_persistence) {
        m_persistence->EggPurchases.Add(1);
        if (moneyCurrency == Currency::HARD) m_persistence->EggSPurchasedWithHC.Add(1);
        // The milestones are tested for equality after the counter has gone up by one, so each is
        // passed once: egg 1 queues the first pair, eggs 2 to 4 nothing, egg 5 the second pair,
        // and egg 6 nothing again.
        if (m_persistence->EggPurchases() == 1) {
            Queue("af_1_egg_bought");
            Queue("fb_1_egg_bought");
        } else if (m_persistence->EggPurchases() == 5) {
            Queue("af_5_egg_bought");
            Queue("fb_5_egg_bought");
        }
    }
    // The name is made once, so that the channel, both events and the server get the same group.
    const std::string group = EconomyGroupToString(economyGroup);

    // The channel's report of a purchase with resources.
    std::string gi(itemID);
    // By default the channel gets the item's id and a count of "1"; the branches below replace one
    // or both.
    std::string gc = "1";
    using enum EEconomyGroup;
    // A coin pack is counted in coins: an amount of 500 with a bonus of 100 is sent as "600",
    // under the item's own id.
    if (economyGroup == SHOP_COINS_PACK) {
        gc = std::to_string(PackAmount(itemID));
    } else if (economyGroup == UNLOCK_MAP || economyGroup == REMOVE_MISSION || economyGroup == REVIVE ||
               economyGroup == SHOP_OFFER_PACK) {
        // For these groups the channel gets the group's name in place of the item, with a count of
        // "0". The item's id still goes into the two events below, which read itemID and not this
        // copy.
        gi = group;
        gc = "0";
    }
    // Golden fragments go out without a name here, although ChannelCurrencyName has one for them,
    // so using that function instead would change the report.
    const std::string_view ci = moneyCurrency == Currency::HARD   ? "Gems"
                                : moneyCurrency == Currency::SOFT ? "Coins"
                                                                  : "";
    // The last argument is the order id in Notify_IAPCompleted; a purchase with resources sends it
    // empty.
    Channel()->SendData(group, gi, gc, ci, std::to_string(moneyPrice), "");

    GVTrackingEvent& store = Queue("custom.player.iap.secondaryStore");
    Track_AddParamString(store, "ecoGroup", group);
    Track_AddParamString(store, "itemID", itemID);
    // The quantity is one purchase, even for a coin pack whose amount went to the channel above.
    Track_AddParamInt(store, "itemQuantity", 1);
    Track_AddParamString(store, "promotionType", promotionType);
    Track_AddParamString(store, "currency", CurrencyName(moneyCurrency));
    Track_AddParamFloat(store, "moneyIAP", static_cast<float>(moneyPrice), NO_ROUNDING);
    Track_AddParamPlayerProgress(store);
    Track_AddParamTotalPurchases(store);

    // The same purchase is queued a second time as currency leaving the player. The price goes as
    // a positive number: 50 spent is an amountDelta of 50, and the event's name tells it from a
    // gain.
    GVTrackingEvent& sink = Queue("custom.eco.sink");
    AddCommonCounters(sink);
    Track_AddParamString(sink, "currency", CurrencyName(moneyCurrency));
    Track_AddParamInt(sink, "amountDelta", moneyPrice);
    Track_AddParamInt(sink, "amountBalance", amountBalance);
    Track_AddParamString(sink, "ecoGroup", group);
    Track_AddParamString(sink, "item", itemID);
    Track_AddParamString(sink, "uuid", ChinaUserId());
    Track_AddParamString(sink, "openid", ChinaOpenId());

    // Both the player's leave and a known code are needed. The balance is passed before the price;
    // both are plain integers, so the compiler would not notice a swap.
    if (const std::string_view code = ServerCurrencyCode(moneyCurrency); SendRtTracking() && !code.empty())
        GameServerManager::SharedInstance()->CurrencySpent(code, amountBalance, moneyPrice, group);
}

void GVTrackingManagerImp::Notify_EarnResources(EEconomyGroup economyGroup, Currency moneyCurrencyCode, int amountDelta,
                                                int amountBalance, bool paid) {
    // While a round is running, its rewards are only summed by currency, with paid and unpaid ones
    // apart, and nothing is queued or sent. Unpaid gains of 10, 15 and 5 coins leave 30 in
    // m_sessionRewardsInRound. Outside a round the same group is reported at once like the others.
    if (economyGroup == EEconomyGroup::REWARD_RUN && m_sessionIsARoundRunning) {
        (paid ? m_sessionRewardsInRoundPaid : m_sessionRewardsInRound)[moneyCurrencyCode] += amountDelta;
        return;
    }
    const std::string group = EconomyGroupToString(economyGroup);
    Track_EarnResources(group, moneyCurrencyCode, amountDelta, amountBalance, paid);

    const std::string_view name = ChannelCurrencyName(moneyCurrencyCode);
    // An ad reward is sent to the channel under a fixed tag and amount, while the event queued
    // just before carries amountDelta.
    if (economyGroup == EEconomyGroup::REWARD_AD) {
        Channel()->SendData("BuyEggReward100", name, "100", "", "", "");
    } else {
        // A duplicate pet has the amount in its tag, so a gain of 250 is sent as
        // "BuyEggReward250". The other groups use their name.
        const std::string tag =
            economyGroup == EEconomyGroup::PET_DUPLICATED ? fmt::format("BuyEggReward{}", amountDelta) : group;
        Channel()->SendData(tag, name, std::to_string(amountDelta), "", "", "");
    }
}

// The last parameter has no name because the event does not tell paid gains from unpaid ones.
void GVTrackingManagerImp::Track_EarnResources(std::string_view economyGroup, Currency currency, int amountDelta,
                                               int amountBalance, bool) {
    GVTrackingEvent& e = Queue("custom.eco.source");
    AddCommonCounters(e);
    Track_AddParamString(e, "currency", CurrencyName(currency));
    Track_AddParamInt(e, "amountDelta", amountDelta);
    Track_AddParamInt(e, "amountBalance", amountBalance);
    Track_AddParamString(e, "ecoGroup", economyGroup);
    Track_AddParamString(e, "uuid", ChinaUserId());
    Track_AddParamString(e, "openid", ChinaOpenId());
}

void GVTrackingManagerImp::Notify_OfferShown(bool onDemand, Word itemID, Word offerName, Word offerType) {
    GVTrackingEvent& e = Queue("custom.player.specialoffer");
    // Both cases share one event, and this value is what tells them apart.
    Track_AddParamString(e, "specialOfferAction", onDemand ? "Opened" : "Shown");
    Track_AddParamString(e, "itemID", itemID);
    Track_AddParamString(e, "offerName", offerName);
    Track_AddParamString(e, "offerType", offerType);
    Track_AddParamPlayerProgress(e);
    Track_AddParamPlayerSC(e);
    Track_AddParamPlayerPC(e);
}

void GVTrackingManagerImp::Notify_CloseHappyHourPopup(Word itemID, Word action) {
    GVTrackingEvent& e = Queue("custom.happyhour.popup");
    AddCommonCounters(e);
    Track_AddParamString(e, "itemID", itemID);
    Track_AddParamPlayerSC(e);
    Track_AddParamPlayerPC(e);
    Track_AddParamString(e, "action", action);
}

void GVTrackingManagerImp::Notify_ClusterAssigned(Word clusterId) {
    // There may be no profile, and the three values taken from it then fall back to fixed ones.
    // Age and opt-in come from the consent manager and do not depend on it.
    const Ptr<UserProfile> profile = GVTrackingManagerImp::CurrentProfile();
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    GVTrackingEvent& e = Queue("custom.player.clusterAssigned");
    Track_AddParamString(e, "clusterId", clusterId);
    Track_AddParamInt(e, "runsCompleted", profile ? profile->gamesPlayed() : 0);
    Track_AddParamInt(e, "maxTransactionPrice", profile ? profile->maxTransactionPrice : 0);
    // The test covers both parts, so 0 is sent only for a profile with progressionPacksDiscovered
    // set. No profile at all gives 1.
    Track_AddParamInt(e, "starterPackShown", profile && profile->progressionPacksDiscovered ? 0 : 1);
    Track_AddParamInt(e, "age", consent->GetCachedUserAge());
    Track_AddParamInt(e, "optIn", consent->GetCachedUserMarketingConsentGiven());
}

void GVTrackingManagerImp::Notify_CustomerSupportRequested() {
    GVTrackingEvent& e = Queue("custom.game.cs");
    Track_AddParamTotalPurchases(e);
    Track_AddParamSessionsCount(e);
    Track_AddParamPlayerProgress(e);
    // A constant: no count of matches is read here.
    Track_AddParamInt(e, "pvpMatchesPlayed", 0);
}

}  // namespace game
