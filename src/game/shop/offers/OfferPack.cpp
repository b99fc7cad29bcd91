/*
 * Turns an offer definition into a pack and carries it through pending, active and expired.
 * CreateFromDefinition picks the class and reads the rules; LoadFromProfile, which needs the
 * definition in place, lays saved progress over them. UpdateState then moves the state, by a
 * forced change if one waits and otherwise by FollowRules, which asks the server clock, the
 * audience, the purchase count and the other active offers. Popup views and purchases are counted
 * and saved here, and limit later popups and sales.
 */
#include "game/shop/offers/OfferPack.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/core/collections/ListExt.h"
#include "game/core/events/ShopEvents.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/profile/OfferRecords.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OfferValues.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

using PersistenceUtils::ReadIfPresent;
using PersistenceUtils::SafeToString;

namespace {

constexpr std::string_view NO_DATE = "-62135596800";  // `DateTime::min` in Unix seconds
constexpr int64_t NO_DATE_SECONDS = -62135596800;
constexpr std::string_view ANY_BALANCE = "0:3.402823E+38";

// clang-format off
constexpr std::pair<std::string_view, std::string_view> DEFAULT_VALUES[] = {
    {"groupId", ""}, {"type", "progression"}, {"currency", "real"}, {"order", "0"}, {"refPrice", "0"},
    {"discount", "0"}, {"featured", "False"}, {"frequency", "1"}, {"maxViews", "0"}, {"zone", ""},
    {"durationMinutes", "0"}, {"durationRuns", "0"}, {"startDate", NO_DATE}, {"endDate", NO_DATE},
    {"minAppVersion", "0.0.0"}, {"countriesAllowed", ""}, {"countriesExcluded", ""}, {"gamesPlayed", "0"},
    {"payerType", ""}, {"minSpent", "0"}, {"maxSpent", "21474840"}, {"maxPurchasePrice", ""},
    {"minNumberOfPurchases", "0"}, {"minutesSinceLastPurchase", "0"}, {"lastPurchasePrice", ""},
    {"lastPurchaseItemType", ""}, {"lastPurchaseItemContent", ""}, {"dragonUnlocked", ""}, {"dragonOwned", ""},
    {"dragonNotOwned", ""}, {"scBalanceRange", ANY_BALANCE}, {"hcBalanceRange", ANY_BALANCE}, {"openedEggs", "0"},
    {"petsOwnedCount", "0"}, {"petsOwned", ""}, {"petsNotOwned", ""}, {"progressionRange", "0:2147483647"},
    {"skinsUnlocked", ""}, {"skinsOwned", ""}, {"skinsNotOwned", ""}, {"playerSources", ""}, {"clusterId", ""},
    {"purchaseLimit", "1"},
};
// clang-format on

Shared<OfferPack> MakeOfType(OfferPackType type) {
    switch (type) {
        case OfferPackType::ROTATIONAL: return std::make_shared<OfferPackRotational>();
        case OfferPackType::FREE: return std::make_shared<OfferPackFree>();
        case OfferPackType::REMOVE_ADS: return std::make_shared<OfferPackRemoveAds>();
        case OfferPackType::REFERRAL: return std::make_shared<OfferPackReferral>();
        case OfferPackType::SC:
        case OfferPackType::HC: return std::make_shared<OfferPackCurrency>();
        case OfferPackType::DRAGON_DISCOUNT: return std::make_shared<OfferPackDragonDiscount>();
        case OfferPackType::WELCOME_BACK: return std::make_shared<OfferPackWelcomeBack>();
        default: return std::make_shared<OfferPack>();
    }
}

EEconomyGroup EconomyGroupOf(OfferPackType type) {
    switch (type) {
        case OfferPackType::REMOVE_ADS: return EEconomyGroup::SHOP_REMOVE_ADS_PACK;
        case OfferPackType::FREE: return EEconomyGroup::SHOP_AD_OFFER_PACK;
        case OfferPackType::DRAGON_DISCOUNT: return EEconomyGroup::DRAGON_DISCOUNT;
        default: return EEconomyGroup::SHOP_OFFER_PACK;
    }
}

OfferWhereToShow ParseZone(std::string_view text) {
    const std::string zone = Strings::ToLower(text);
    if (zone == "dragonselection") return OfferWhereToShow::DRAGON_SELECTION;
    if (zone == "dragonselectionafterrun") return OfferWhereToShow::DRAGON_SELECTION_AFTER_RUN;
    return zone == "playscreen" ? OfferWhereToShow::PLAY_SCREEN : OfferWhereToShow::SHOP_ONLY;
}

// Unix seconds, 0 being the epoch; the smallest date, which stands for none, and anything before it read as none.
DateTime ReadDate(const Definition& def, std::string_view key) {
    const int64_t seconds = def->GetAsLong(key);
    return seconds > NO_DATE_SECONDS ? DateTime::FromUnixSeconds(seconds) : DateTime::min;
}

}  // namespace

Shared<OfferPack> OfferPack::CreateFromDefinition(const Definition& def) {
    // InitFromDefinition is virtual, so it runs on the finished object; from a constructor the
    // call would stop at the base class.
    Shared<OfferPack> pack = MakeOfType(StringToType(def->Get("type")));
    pack->InitFromDefinition(def);
    return pack;
}

void OfferPack::ValidateDefinition(const Definition& def) {
    for (int index = 1; index <= MAX_ITEMS; ++index) OfferPackItem::ValidateDefinition(def, index);
    for (const auto& [key, value] : DEFAULT_VALUES) OfferValues::SetValueIfMissing(def, key, value);
}

OfferPackType OfferPack::StringToType(std::string_view text) {
    // The position in OFFER_PACK_TYPE_NAMES is the enum value, so the names must keep the enum's
    // order. A name not found gives a negative index, which max lifts to 0.
    return Type{std::max(ListExt::IndexOf(OFFER_PACK_TYPE_NAMES, Strings::ToLower(text)), 0)};
}

std::string OfferPack::TypeToString(Type type) {
    const auto index = static_cast<size_t>(type);
    return std::string(OFFER_PACK_TYPE_NAMES[index < OFFER_PACK_TYPE_NAMES.size() ? index : 0]);
}

Currency OfferPack::StringToCurrency(std::string_view text) {
    const std::string code = Strings::ToLower(text);
    if (code == "hc" || code == "pc") return Currency::HARD;
    if (code == "sc") return Currency::SOFT;
    return code == "free" || code == "none" ? Currency::NONE : Currency::REAL;
}

std::string OfferPack::CurrencyToString(Currency currency) {
    switch (currency) {
        case Currency::NONE: return "none";
        case Currency::SOFT: return "sc";
        case Currency::HARD: return "pc";
        default: return "real";
    }
}

void OfferPack::InitFromDefinition(const Definition& def) {
    m_def = def;
    m_type = StringToType(def->Get("type"));
    m_currency = StringToCurrency(def->Get("currency"));
    ReadItems();
    m_audience = OfferAudience(def);

    m_groupId = def->Get("groupId");
    // A pack without a group gets one of its own. Left empty, such packs would compare equal in
    // CheckExpiration and count as rivals. Code 12 and sku "gems" give "12_gems".
    if (m_groupId.empty()) m_groupId = fmt::format("{}_{}", def->customizationCode(), def->sku());
    m_shopCategory = def->Get("shopCategory");
    m_order = def->GetAsInt("order");
    m_clusters = OfferValues::List(def, "clusterId");
    m_minAppVersion = Version::Parse(def->GetAsString("minAppVersion", "1.0.0"));
    m_purchaseLimit = def->GetAsInt("purchaseLimit", 1);

    m_featured = def->GetAsBool("featured");
    m_whereToShow = ParseZone(def->Get("zone"));
    m_frequency = def->GetAsInt("frequency", 1);
    m_maxViews = def->GetAsInt("maxViews");

    m_startDate = ReadDate(def, "startDate");
    m_endDate = ReadDate(def, "endDate");
    m_duration = def->GetAsFloat("durationMinutes");
    // The end counts from the definition's gamesPlayed, not from the player's runs at activation:
    // gamesPlayed 10 and durationRuns 5 end it at 15 runs.
    if (const int runs = def->GetAsInt("durationRuns"); runs > 0) m_endRun = def->GetAsInt("gamesPlayed") + runs;
}

void OfferPack::ReadItems() {
    // Appends without clearing, so it must run once per pack. Slots without a reward are dropped:
    // item1 and item3 alone end up at positions 0 and 1.
    for (int index = 1; index <= MAX_ITEMS; ++index) {
        const std::shared_ptr<OfferPackItem> item =
            m_type == Type::REFERRAL ? std::make_shared<OfferPackReferralReward>() : std::make_shared<OfferPackItem>();
        item->InitFromDefinition(m_def, index, EconomyGroupOf(m_type));
        if (item->reward()) m_items.push_back(item);
    }
}

int OfferPack::GetDragonsSkinsCount() const {
    return static_cast<int>(std::ranges::count_if(
        m_items, [](const Shared<OfferPackItem>& item) { return item->type() == "dragon" || item->type() == "skin"; }));
}

TimeSpan OfferPack::remainingTime() const {
    return (isTimed() && isActive() ? m_endTimestamp : DateTime::max) - ServerClock::Now();
}

bool OfferPack::UpdateState() {
    const State before = m_state;
    // The exchange clears the request, so a forced change acts once and the rules wait for the
    // next update. It can also bring back an expired pack, which FollowRules leaves alone.
    if (const auto forced = std::exchange(m_forcedStateChange, std::nullopt)) {
        ChangeState(*forced);
    } else {
        FollowRules();
    }
    return m_state != before;
}

void OfferPack::FollowRules() {
    if (m_state == State::EXPIRED) return;
    const bool wasActive = isActive();
    // wasActive is read before this, to tell a running pack from one that starts here. A pack that
    // starts still goes through the expiry check below, so it can turn active and expired in one
    // update.
    if (!wasActive && CheckActivation() && CheckSegmentation()) ChangeState(State::ACTIVE);

    // Pending packs are tested too: an end date that has passed, or another active pack of the
    // same group, expires one that never started.
    if (CheckExpiration(true)) {
        ChangeState(State::EXPIRED);
    } else if (wasActive && !CheckSegmentation()) {
        // Leaving the segment is not final. The pack waits, and ChangeState gives it a fresh
        // activation time and end if it starts again.
        ChangeState(State::PENDING_ACTIVATION);
    }
}

bool OfferPack::CanBeActivated() const {
    return m_state == State::PENDING_ACTIVATION && CheckSegmentation() && CheckActivation() && !CheckExpiration(false);
}

bool OfferPack::CheckActivation() const {
    return ServerClock::Now() >= m_startDate && m_audience.HasArrived();
}

bool OfferPack::CheckExpiration(bool checkTime) const {
    const auto isRival = [this](const Shared<OfferPack>& other) {
        return other.get() != this && other->groupId() == m_groupId;
    };
    // One cause is enough. False for checkTime leaves out the end date and the duration, which
    // lets OfferPackRotational treat running out of time apart from the other causes.
    return std::ranges::any_of(OffersManager::activeOffers(), isRival) || (checkTime && CheckExpirationByTime()) ||
           (m_endRun != 0 && UsersManager::currentUser()->HasPlayedGames(m_endRun)) || isSoldOut() ||
           m_minAppVersion > GameSettings::internalVersion() || m_audience.HasMovedOn(isActive());
}

bool OfferPack::CheckExpirationByTime() const {
    const DateTime now = ServerClock::Now();
    // The end date counts in each state, but m_endTimestamp only while active, since otherwise it
    // may belong to an earlier activation. Both comparisons are strict, so the pack still holds at
    // the exact moment of its end.
    return isTimed() && ((m_endDate > DateTime::min && now > m_endDate) || (isActive() && now > m_endTimestamp));
}

void OfferPack::ChangeState(State newState) {
    // The new state is stored in each case, but the clock starts only on the step from pending to
    // active. Setting an active pack active again keeps its end, so a repeated call does not
    // lengthen the offer.
    if (std::exchange(m_state, newState) != State::PENDING_ACTIVATION || newState != State::ACTIVE) return;

    m_activationTimestamp = ServerClock::Now();
    // The earlier end wins. Started at 12:00 with 90 minutes, it ends at 13:30, or at 13:00 if
    // that is the end date. With neither, the end is DateTime::max.
    m_endTimestamp = m_duration > 0.f ? m_activationTimestamp.AddMinutes(m_duration) : DateTime::max;
    if (m_endDate > DateTime::min) m_endTimestamp = std::min(m_endTimestamp, m_endDate);
}

bool OfferPack::CanShowPopup(WhereToShow area) const {
    const bool areaFits = area == m_whereToShow || (m_whereToShow == WhereToShow::DRAGON_SELECTION &&
                                                    area == WhereToShow::DRAGON_SELECTION_AFTER_RUN);
    return m_featured && isActive() && areaFits && (m_maxViews < 1 || m_viewsCount < m_maxViews) &&
           (ServerClock::Now() - m_lastViewTimestamp).totalMinutes() >= m_frequency;
}

Ptr<PopupController> OfferPack::EnqueuePopupIfPossible(WhereToShow area) {
    if (!CanShowPopup(area) || !s_popupLoader) return nullptr;
    const Ptr<PopupController> popup = s_popupLoader(shared_from_this());
    if (popup) PopupManager::EnqueuePopup(popup);
    return popup;
}

void OfferPack::NotifyPopupDisplayed() {
    GVTrackingManager::Instance()->Notify_OfferShown(
        false, m_def->Get("iapSku"), OffersManager::GenerateTrackingOfferName(m_def), m_def->Get("type"));
    ++m_viewsCount;
    m_lastViewTimestamp = ServerClock::Now();
    SaveToProfile();
}

void OfferPack::Apply(bool paid) {
    if (isSoldOut() && !paid) return;

    Items sorted = m_items;
    std::ranges::stable_sort(sorted, OfferPackItem::ComesBefore);
    // The rewards go on a stack, so the last one pushed opens first. Coins, a pet and a skin are
    // pushed as skin, pet, coins and open as coins, pet, skin. Sorting a copy leaves the order of
    // items() alone.
    for (auto item = sorted.rbegin(); item != sorted.rend(); ++item)
        UsersManager::currentUser()->PushReward((*item)->reward());

    // Counted before the save and the broadcast, so that the record and the listeners get the new
    // count. With a limit of 1 the pack is now sold out, and its next expiry check ends it.
    ++m_purchaseCount;
    SaveToProfile();
    PersistenceFacade::instance()->Save_Request();
    Messenger::Broadcast<MessengerEvents::OFFER_APPLIED>(shared_from_this());
}

void OfferPack::LoadFromProfile() {
    // Type, sku and tracking name are the key, and SaveToProfile must use the same three. With no
    // record the pack keeps the state its definition gave it.
    const Json record = UsersManager::currentUser()->offerRecords()->Find(
        m_type, m_def->sku(), OffersManager::GenerateTrackingOfferName(m_def));
    if (!record.isNone()) Load(record);
}

void OfferPack::SaveToProfile() const {
    UsersManager::currentUser()->offerRecords()->Store(
        m_type, m_def->sku(), OffersManager::GenerateTrackingOfferName(m_def), ShouldBePersisted() ? Save() : Json());
}

bool OfferPack::ShouldBePersisted() const {
    // What the rules can work out again is not kept. A timed pack is saved while active, since a
    // reload would otherwise start its time afresh.
    return m_purchaseCount > 0 || m_state == State::EXPIRED || (isActive() && (m_viewsCount > 0 || isTimed()));
}

void OfferPack::Load(const Json& data) {
    // Sets m_state directly and not through ChangeState, so loading does not count as a start and
    // sets no times of its own. Keys that Save left out keep their current values.
    ReadIfPresent(data, "state", m_state);
    ReadIfPresent(data, "purchaseCount", m_purchaseCount);
    ReadIfPresent(data, "viewCount", m_viewsCount);
    ReadIfPresent(data, "lastViewTimestamp", m_lastViewTimestamp);
    ReadIfPresent(data, "activationTimestamp", m_activationTimestamp);
    ReadIfPresent(data, "endTimestamp", m_endTimestamp);
}

Json OfferPack::Save() const {
    const bool isOver = m_state == State::EXPIRED;
    Json data = Json::Object({{"sku", m_def->sku()}, {"state", SafeToString(m_state)}});
    // An expired pack needs no times or views, but its purchase count stays, since isSoldOut
    // depends on it.
    if (isTimed() && !isOver) {
        data.Set("activationTimestamp", SafeToString(m_activationTimestamp));
        data.Set("endTimestamp", SafeToString(m_endTimestamp));
    }
    if (m_purchaseCount > 0) data.Set("purchaseCount", SafeToString(m_purchaseCount));
    if (m_viewsCount > 0 && !isOver) {
        data.Set("viewCount", SafeToString(m_viewsCount));
        data.Set("lastViewTimestamp", SafeToString(m_lastViewTimestamp));
    }
    if (m_type == Type::PUSHED || m_type == Type::DRAGON_DISCOUNT)
        data.Set("customId", OffersManager::GenerateTrackingOfferName(m_def));
    return data;
}

}  // namespace game
