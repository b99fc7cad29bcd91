/*
 * Decides whether a returning player is due perks, grants them and keeps their state.
 * InitFromDefinitions picks the enabled rules; TryActivation then checks runs, earlier activations
 * and days away, and Activate switches on what the matching perks definition asks for. Some perks
 * live here as flags, an end time or a reward sequence, while the solo quest, the passive event
 * and the happy hour belong to other managers. ToJson and ParseJson carry the state through the
 * profile, and Deactivate undoes it.
 */
#include "game/live/perks/WelcomeBackManager.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/ControlPanel.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

/// Each perk's property in the rules, and its name in the log and the analytics.
constexpr std::pair<std::string_view, std::string_view> PERKS[] = {
    {"enablePopup", "Popup"},          {"enableSoloQuest", "Solo Quest"},
    {"enablePassive", "Passive"},      {"enableTournamentPass", "Tournament pass"},
    {"enableHappyHour", "Happy Hour"}, {"enableBoostedDailyLogin", "Boosted daily reward"},
    {"enableOffer", "Special offer"},
};

void Note(std::string_view message) {
    ControlPanel::Log(fmt::format("[WelcomeBack]{}", message), ELogChannel::WelcomeBack);
}

// Logs the reason and returns false, so that a check can refuse in one statement.
bool Refuse(std::string_view reason) {
    Note(reason);
    return false;
}

/// Whether the dragon that the property names, if it names one, is owned or not as wanted.
bool MeetsDragonCondition(const DefinitionNode& perks, std::string_view property, bool owned) {
    const std::string sku = perks.Get(property);
    // A property that is not set asks for nothing, so the condition is met.
    if (sku.empty()) return true;
    // "dragon_last_progression" stands for whichever dragon lastClassicDragon() returns. Named
    // under "notOwnedDragon", it is met only while the player does not own that dragon.
    return DragonManager::IsDragonOwned(sku == "dragon_last_progression" ? DragonManager::lastClassicDragon()->sku()
                                                                         : sku) == owned;
}

}  // namespace

void WelcomeBackManager::InitFromDefinitions() {
    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();
    // None when no entry is enabled, which turns the feature off: TryActivation returns at once
    // and the pass and boosted rewards read as inactive.
    m_def = rules->GetDefinitionByVariable(DefinitionsCategory::WELCOME_BACK, "enabled", "true");
    m_perksDefs = rules->GetDefinitionsByVariable(DefinitionsCategory::WELCOME_BACK_PERKS, "enabled", "true");
}

void WelcomeBackManager::TryActivation() {
    if (!m_def || !UsersManager::currentUser()) return;
    // Activate runs only for an eligible player, since it does not check eligibility itself.
    const bool activated = IsElegibleForWB() && Activate();
    // Sent after a refusal too, with no perks listed. DescribePerks is called only on success
    // because it reads m_perksDef, which a failed search leaves none.
    GVTrackingManager::Instance()->Notify_WelcomeBackStatus(
        UsersManager::currentUser()->GetClusterId(), m_def->GetAsInt("minAbsentDays"), activated ? DescribePerks() : "",
        activated, "WB_" + m_lastActivationTime.ToString("ddMMyyHHmmss"));
}

void WelcomeBackManager::OnContentUpdate() {
    InitFromDefinitions();
    TryActivation();
}

// Needs m_def and a current user; TryActivation checks both before calling.
bool WelcomeBackManager::IsElegibleForWB() const {
    const UserProfile& user = *UsersManager::currentUser();
    if (user.gamesPlayed() < m_def->GetAsInt("minRuns"))
        return Refuse("Won´t activate WB: The player didnt complete the required runs");
    // The count is saved with the profile and goes back to 0 only through Deactivate or a profile
    // that says so.
    if (m_timesActivated >= m_def->GetAsInt("maxActivationsAllowed"))
        return Refuse("Won´t activate WB: The maximum amount of activations was reached");

    // The absence is measured from the profile's last save to the device's present time, in UTC.
    const double daysAway = (DateTime::UtcNow() - user.lastSaveTimestamp()).totalDays();
    const int daysNeeded = m_def->GetAsInt("minAbsentDays");
    // Happens when the clock stands earlier than the last save.
    if (daysAway < 0) return Refuse("Won´t activate WB: Elapsed time cannot be negative");
    // Part days count as they are: with 7 days needed, 6.9 is refused and 7.0 is enough.
    if (daysAway < daysNeeded) {
        return Refuse(fmt::format("The player needs to be absent at least {} days to trigger WB, he was out only {}",
                                  daysNeeded, daysAway));
    }
    Note("The player is elegible for welcome back!");
    return true;
}

// The first definition that fits wins, so the order of the rules matters. It must list the
// player's cluster and meet both dragon conditions. A player without a cluster gets none.
Definition WelcomeBackManager::FindPerksForThisPlayer() const {
    const std::string cluster = UsersManager::currentUser()->GetClusterId();
    if (cluster.empty()) return nullptr;
    for (const Definition& perks : m_perksDefs) {
        if (std::ranges::count(perks->GetAsList<std::string>("cluster"), cluster) == 0) continue;
        if (MeetsDragonCondition(*perks, "ownedDragon", true) && MeetsDragonCondition(*perks, "notOwnedDragon", false))
            return perks;
    }
    return nullptr;
}

bool WelcomeBackManager::Activate() {
    m_perksDef = FindPerksForThisPlayer();
    // Tested here as well because OnForceStart comes straight to this method, past TryActivation's
    // checks. A failure counts no activation.
    if (!m_def || !m_perksDef) return false;
    const DateTime now = GameServerManager::GetEstimatedServerTime();
    // Counted first, since some perks save the profile.
    ++m_timesActivated;
    m_lastActivationTime = now;

    // Each perk is switched on its own. The perks definition says which ones to grant, while m_def
    // holds their settings, such as the length of the pass and the sku of the happy hour.
    if (m_perksDef->GetAsBool("enablePopup")) m_isPopupWaiting = true;
    if (m_perksDef->GetAsBool("enableSoloQuest")) GVLiveDataManager::instance()->soloQuest().StartQuest();
    if (m_perksDef->GetAsBool("enablePassive")) GVLiveDataManager::instance()->localPassive().StartPassiveEvent(*m_def);
    // Counted from server time, which IsTournamentPassActive also uses: with 48 hours, a pass
    // granted at noon on day 1 ends at noon on day 3.
    if (m_perksDef->GetAsBool("enableTournamentPass"))
        SetTournamentPassEnd(now.AddHours(m_def->GetAsInt("tournamentPassDurationHours")));
    if (m_perksDef->GetAsBool("enableBoostedDailyLogin")) CreateBoostedSevenDayLogin();
    if (m_perksDef->GetAsBool("enableOffer")) m_hasSpecialOffer = true;
    // Starts even a disabled happy hour and replaces a running one. It also requests a save, and
    // by now the flags, the pass and the boosted week are set.
    if (m_perksDef->GetAsBool("enableHappyHour")) HappyHourManager::instance()->ForceStart(m_def->Get("happyHourSku"));
    Note("Welcome back activated. " + DescribePerks());
    return true;
}

// Needs m_perksDef. Gives text such as "Popup = True, Solo Quest = False", in the order of PERKS.
std::string WelcomeBackManager::DescribePerks() const {
    std::vector<std::string> pieces;
    for (const auto& [property, name] : PERKS)
        pieces.push_back(fmt::format("{} = {}", name, m_perksDef->GetAsBool(property) ? "True" : "False"));
    return Strings::Join(pieces, ", ");
}

void WelcomeBackManager::Deactivate() {
    GVLiveDataManager::instance()->soloQuest().DestroyQuest();
    GVLiveDataManager::instance()->localPassive().DestroyPassiveEvent();
    // The earliest possible date lies in the past, so the pass reads as ended.
    SetTournamentPassEnd(DateTime::min);
    EndBoostedSevenDayLogin();
    m_hasSpecialOffer = m_isPopupWaiting = false;
    // Lets the player qualify again, with the full number of activations.
    m_timesActivated = 0;
    // Does nothing if a different happy hour is running.
    if (m_def) HappyHourManager::instance()->ForceStop(m_def->Get("happyHourSku"));
}

// The end is stored before the broadcast, so a listener that asks about the pass gets the new
// answer. ParseJson sets the field directly and broadcasts nothing.
void WelcomeBackManager::SetTournamentPassEnd(DateTime end) {
    m_tournamentPassExpirationTimestamp = end;
    Messenger::Broadcast<MessengerEvents::LIVE_EVENT_STATES_UPDATED>();
}

bool WelcomeBackManager::IsTournamentPassActive() const {
    return m_def && m_tournamentPassExpirationTimestamp > GameServerManager::GetEstimatedServerTime();
}

// Needs m_def. The rules may write the currency in any case, as it is lowered before the lookup.
Currency WelcomeBackManager::GetTournamentPassCurrency() const {
    return UserProfile::SkuToCurrency(Strings::ToLower(m_def->Get("tournamentPassCurrency")));
}

// Replaces a week in progress, whose place is lost.
void WelcomeBackManager::CreateBoostedSevenDayLogin() {
    m_boostedDailyRewards = std::make_shared<BoostedDailyRewardsSequence>();
    m_boostedDailyRewards->Generate();
}

// Ends by rewards taken, not by time: with 7 rewards, indexes 0 to 6 are active and 7 is not.
bool WelcomeBackManager::IsBoostedDailyRewardActive() const {
    return m_def && m_boostedDailyRewards &&
           m_boostedDailyRewards->totalRewardIdx() < std::ssize(m_boostedDailyRewards->rewards());
}

void WelcomeBackManager::ParseJson(const Json& saved) {
    m_timesActivated = saved["timesActivated"].AsInt();
    m_hasSpecialOffer = saved["hasOffer"].AsBool();
    m_isPopupWaiting = saved["popupWaiting"].AsBool();
    m_tournamentPassExpirationTimestamp = PersistenceUtils::SafeParse<DateTime>(saved["tourPassExp"].AsString());
    GVLiveDataManager::instance()->soloQuest().ParseJson(saved["soloQuest"]);
    GVLiveDataManager::instance()->localPassive().ParseJson(saved["passive"]);
    // Cleared first, so a profile without a boosted week does not keep the one held before.
    m_boostedDailyRewards = nullptr;
    if (!saved.Has("boostedDailyRwds")) return;
    m_boostedDailyRewards = std::make_shared<BoostedDailyRewardsSequence>();
    m_boostedDailyRewards->LoadData(saved["boostedDailyRwds"]);
}

// The quest, the passive event and the boosted week are written only if they exist; ParseJson
// takes a missing week to mean none.
Json WelcomeBackManager::ToJson() const {
    Json saved = Json::Object({
        {"timesActivated", PersistenceUtils::SafeToString(m_timesActivated)},
        {"hasOffer", PersistenceUtils::SafeToString(m_hasSpecialOffer)},
        {"popupWaiting", PersistenceUtils::SafeToString(m_isPopupWaiting)},
    });
    GVLiveDataManager& live = *GVLiveDataManager::instance();
    if (live.soloQuest().EventExists()) saved.Set("soloQuest", live.soloQuest().ToJson());
    if (live.localPassive().EventExists()) saved.Set("passive", live.localPassive().ToJson());
    saved.Set("tourPassExp", PersistenceUtils::SafeToString(m_tournamentPassExpirationTimestamp));
    if (m_boostedDailyRewards) saved.Set("boostedDailyRwds", m_boostedDailyRewards->SaveData());
    return saved;
}

}  // namespace game
