// The parameters that many events share: each adder has one key, one type and one source.

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/GameSettings.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/net/GameServerManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"

namespace game {
namespace {

using Event = GVTrackingManagerImp::GVTrackingEvent;

// The value is exact as a float, so a capped parameter reads as exactly 1000000000.
constexpr float FLOAT_LIMIT = 1e9f;

// Asks for the current user on each call instead of keeping a pointer, so after a change of user
// the next event describes the new one.
Ptr<UserProfile> Profile() {
    return GVTrackingManagerImp::CurrentProfile();
}

}  // namespace

// Null has two causes, no UsersManager yet or no user in it, and callers need only the one test.
// Adders that find null send a neutral value.
Ptr<UserProfile> GVTrackingManagerImp::CurrentProfile() {
    const Ptr<UsersManager> users = UsersManager::instance();
    return users ? users->currentUser() : nullptr;
}

// Sent by the China events under "uuid". Empty text stands for a KPXManager that does not exist.
std::string GVTrackingManagerImp::ChinaUserId() {
    const Ptr<KPXManager> china = KPXManager::instance();
    return china ? china->userId() : std::string();
}

// A separate id from ChinaUserId: the China events send it under "openid", and some send both.
std::string GVTrackingManagerImp::ChinaOpenId() {
    const Ptr<KPXManager> china = KPXManager::instance();
    return china ? china->openId() : std::string();
}

namespace {

// Narrows 64-bit balances to the int the event keys use. Values up to 2147483647 pass unchanged; a
// greater one does not fit and loses its high bits.
int ToInt(int64_t value) {
    return static_cast<int>(value);
}

// Falls back to the sku itself when there is no definition, and passes it as the default for a
// definition without the property, so a report still names the item.
std::string DefinitionProperty(std::string_view category, std::string_view sku, std::string_view property) {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
    return def ? def->GetAsString(property, std::string(sku)) : std::string(sku);
}

}  // namespace

// Hands the event a string of its own, so callers may pass temporaries and views into short-lived
// text.
void GVTrackingManagerImp::Track_AddParamString(Event& e, std::string_view key, std::string_view text) {
    e.Add(key, std::string(text));
}

// The cap is applied first, also to values sent with NO_ROUNDING. Otherwise the value is rounded
// to hundredths, in double so that the multiplication adds little error: 0.125 becomes 12.5, then
// 12, and is sent as 0.12, while 0.375 becomes 37.5, then 38, and is sent as 0.38.
void GVTrackingManagerImp::Track_AddParamFloat(Event& e, std::string_view key, float value, int decimals) {
    value = std::min(value, FLOAT_LIMIT);
    // Halves go to the even neighbour.
    if (decimals != NO_ROUNDING) value = static_cast<float>(std::nearbyint(static_cast<double>(value) * 100) / 100);
    e.Add(key, value);
}

// The list becomes one text with ", " between the items. Items that contain that separator cannot
// be told apart afterwards.
void GVTrackingManagerImp::Track_AddParamArray(Event& e, std::string_view key, Words items) {
    e.Add(key, Strings::Join(items, ", "));
}

// A missing persistence and an empty platform look the same in the report: both are sent as
// "SilentLogin".
void GVTrackingManagerImp::Track_AddParamProviderAuth(Event& e) const {
    const std::string platform = m_persistence ? m_persistence->SocialPlatform() : std::string();
    Track_AddParamString(e, "providerAuth", platform.empty() ? "SilentLogin" : platform);
}

void GVTrackingManagerImp::Track_AddParamPlayerID(Event& e) const {
    const std::string id = m_persistence ? m_persistence->SocialID() : std::string();
    Track_AddParamString(e, "playerID", id.empty() ? "NotDefined" : id);
}

void GVTrackingManagerImp::Track_AddParamServerAccID(Event& e) {
    Track_AddParamInt(e, "InGameId", PersistencePrefs::ServerUserIdAsInt());
}

// Unlike the player id, a missing tracking id has no placeholder text and is sent empty.
void GVTrackingManagerImp::Track_AddParamTrackingID(Event& e) const {
    Track_AddParamString(e, "trackingID", m_persistence ? m_persistence->UserID() : std::string());
}

void GVTrackingManagerImp::Track_AddParamLanguage(Event& e) {
    const std::string language = DeviceUtilsManager::SharedInstance()->GetDeviceLanguage();
    // Keeps only the part before the first hyphen, so "zh-CN" gives "zh". Without a hyphen find
    // returns npos and the whole text is kept.
    Track_AddParamString(e, "language", language.empty() ? "ERROR" : language.substr(0, language.find('-')));
}

// This adder and the session and round counts below send 0 without a persistence, so their keys
// are present on every event that asks for them.
void GVTrackingManagerImp::Track_AddParamTotalPlaytime(Event& e) const {
    Track_AddParamInt(e, "totalPlaytime", m_persistence ? m_persistence->TotalPlaytime() : 0);
}

void GVTrackingManagerImp::Track_AddParamSessionsCount(Event& e) const {
    Track_AddParamInt(e, "sessionsCount", m_persistence ? m_persistence->SessionCount() : 0);
}

void GVTrackingManagerImp::Track_AddParamGameRoundCount(Event& e) const {
    Track_AddParamInt(e, "gameRunNb", m_persistence ? m_persistence->GameRoundCount() : 0);
}

// From here to the runs amount, the key is left out when there is no persistence, so a total that
// is not known does not appear as a real 0.
void GVTrackingManagerImp::Track_AddParamTotalPurchases(Event& e) const {
    if (m_persistence) Track_AddParamInt(e, "totalPurchases", m_persistence->TotalPurchases());
}

void GVTrackingManagerImp::Track_AddParamEggsPurchasedWithHC(Event& e) const {
    if (m_persistence) Track_AddParamInt(e, "totalEggBought", m_persistence->EggSPurchasedWithHC());
}

void GVTrackingManagerImp::Track_AddParamEggsFound(Event& e) const {
    if (m_persistence) Track_AddParamInt(e, "totalEggFound", m_persistence->EggsFound());
}

void GVTrackingManagerImp::Track_AddParamEggsOpened(Event& e) const {
    if (m_persistence) Track_AddParamInt(e, "totalEggOpened", m_persistence->EggsOpened());
}

// The number is a member of this manager and not a stored total; the persistence only decides
// whether the key is sent.
void GVTrackingManagerImp::Track_AddParamRunsAmount(Event& e) const {
    if (m_persistence) Track_AddParamInt(e, "deathInCurrentRunNb", m_sessionRunsAmountInCurrentRound);
}

// Joins the user id and the number of store visits: user "u1" on visit 7 gives "u1_7". Events
// queued while that count stands share the id, which ties them to one visit. "_0" is the same form
// with no user and no visits.
void GVTrackingManagerImp::Track_AddParamShopEntranceID(Event& e) const {
    const std::string id = m_persistence
                               ? fmt::format("{}_{}", m_persistence->UserID(), m_persistence->TotalStoreVisits())
                               : std::string("_0");
    Track_AddParamString(e, "shopEntrance_ID", id);
}

void GVTrackingManagerImp::Track_AddParamPlayerProgress(Event& e) {
    Track_AddParamInt(e, "playerProgress", Profile() ? Profile()->GetPlayerProgress() : 0);
}

void GVTrackingManagerImp::Track_AddParamHighestDragonXp(Event& e) {
    // Null when there is no profile or the profile has no highest dragon; either way the xp is
    // sent as 0.
    const auto highest = Profile() ? Profile()->GetHighestDragon() : nullptr;
    Track_AddParamInt(e, "maxXp", highest ? static_cast<int>(highest->progression()->xp()) : 0);
}

void GVTrackingManagerImp::Track_AddParamPlayerSC(Event& e) {
    Track_AddParamInt(e, "softCurrency", Profile() ? ToInt(Profile()->coins()) : 0);
}

void GVTrackingManagerImp::Track_AddParamPlayerPC(Event& e) {
    Track_AddParamInt(e, "hardCurrency", Profile() ? ToInt(Profile()->pc()) : 0);
}

void GVTrackingManagerImp::Track_AddParamPlayerGoldenFragments(Event& e) {
    Track_AddParamInt(e, "goldenFragments", Profile() ? ToInt(Profile()->goldenEggFragments()) : 0);
}

void GVTrackingManagerImp::Track_AddParamReferredUsers(Event& e) {
    Track_AddParamInt(e, "referredUsers", Profile() ? Profile()->totalReferrals : 0);
}

void GVTrackingManagerImp::Track_AddParamInvitesSent(Event& e) {
    Track_AddParamInt(e, "invitesSent", Profile() ? Profile()->invitesSent : 0);
}

void GVTrackingManagerImp::Track_AddParamRunsCompleted(Event& e) {
    Track_AddParamInt(e, "runsCompleted", Profile() ? Profile()->gamesPlayed() : 0);
}

// Describes the next reward the referral offer would give at the current number of referrals, as
// amount and sku: 50 of "gems" reads "50_gems". If the profile, the offer, the next step or its
// reward is missing, the key is sent with empty text.
void GVTrackingManagerImp::Track_AddParamReward(Event& e) {
    std::string text;
    const auto offer = Profile() ? OffersManager::GetActiveReferralOffer() : nullptr;
    if (const auto next = offer ? offer->GetNextReward(Profile()->totalReferrals) : nullptr; next && next->reward())
        text = fmt::format("{}_{}", next->reward()->amount(), next->reward()->sku());
    Track_AddParamString(e, "reward", text);
}

void GVTrackingManagerImp::Track_AddParamHappyHour(Event& e) {
    // instance() is asked for only once the manager exists, so building an event does not bring it
    // into being. Until then happyHour is sent as 0.
    const Ptr<HappyHourManager> happyHour =
        HappyHourManager::isInstanceCreated() ? HappyHourManager::instance() : nullptr;
    Track_AddParamBoolAsInt(e, "happyHour", happyHour && happyHour->IsActive());
}

void GVTrackingManagerImp::Track_AddParamControlChoice(Event& e) {
    Track_AddParamString(e, "controlChoice", GameSettings::Get(GameSettings::TILT_CONTROL_ENABLED) ? "Tilt" : "Touch");
}

void GVTrackingManagerImp::Track_AddParamBatteryLevel(Event& e) {
    // A device without a battery reports -1, as a machine on mains power does.
    const float level = KESTIO_NATIVE.Has("GetBatteryLevel") ? KESTIO_NATIVE.Call("GetBatteryLevel").AsFloat() : -1.f;
    // Sent as text with two decimals: 0.5 reads "0.50" and the value for no battery reads "-1.00".
    Track_AddParamString(e, "batteryLevel", fmt::format("{:.2f}", level));
}

// Counts from 1 on the day of activation and looks at dates only, not at the time of day. From 31
// January to 1 February is one day, which gives 2. A difference of 99 gives 100, the last valid
// result; 100 or more, or an activation later than today, gives -1.
int GVTrackingManagerImp::CalendarDay(DateTime activation, DateTime today) {
    // Whole days, not the day of the month, which repeats from one month to the next.
    const int days = static_cast<int>(std::floor((today.date() - activation.date()).totalDays()));
    return days >= 0 && days < 100 ? days + 1 : -1;
}

void GVTrackingManagerImp::Track_AddParamXPromoCalendarDay(Event& e) const {
    // Stays -1 without a persistence, without an active cycle or without an activation date, which
    // DateTime::max stands for.
    int day = -1;
    if (m_persistence && XPromoManager::instance()->xPromoCycle().IsActive()) {
        const DateTime activation = m_persistence->XPromoActivationDate();
        // Today comes from the estimated server time, so the device's clock setting does not
        // choose the day directly.
        if (activation != DateTime::max) day = CalendarDay(activation, GameServerManager::GetEstimatedServerTime());
    }
    Track_AddParamInt(e, "calendarDay", day);
}

void GVTrackingManagerImp::Track_AddParamPets(Event& e, Words pets) {
    // Four keys are written, pet1 to pet4, whatever the length of the list. Empty or missing slots
    // are sent as empty text, and pets past the fourth are not reported.
    for (size_t i = 0; i < 4; ++i) {
        const std::string pet =
            i < pets.size() && !pets[i].empty() ? Translate_PetSkuToTrackingName(pets[i]) : std::string();
        Track_AddParamString(e, fmt::format("pet{}", i + 1), pet);
    }
}

std::string GVTrackingManagerImp::Translate_PetSkuToTrackingName(std::string_view sku) {
    return DefinitionProperty(DefinitionsCategory::PETS, sku, "trackingName");
}

std::string GVTrackingManagerImp::Translate_DragonDisguiseSkuToTrackingSku(std::string_view sku) {
    return DefinitionProperty(DefinitionsCategory::DISGUISES, sku, "trackingSku");
}

std::string GVTrackingManagerImp::Track_CoordinatesToString(const Vec3& position) {
    return fmt::format("x={:.1f}, y={:.1f}", position.x, position.y);
}

// The names are literals, so the view stays valid for as long as the program runs. A currency
// without a case gives an empty view, and a new one needs a line here to be reported by name.
std::string_view GVTrackingManagerImp::CurrencyName(Currency currency) {
    switch (currency) {
        case Currency::SOFT: return "SoftCurrency_Coins";
        case Currency::HARD: return "HardCurrency";
        case Currency::REAL: return "Real";
        case Currency::GOLDEN_FRAGMENTS: return "SoftCurrency_GoldenFragments";
        case Currency::KEYS: return "SoftCurrency_Keys";
        default: return {};
    }
}

}  // namespace game
