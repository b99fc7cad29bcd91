/*
 * Keeps the sign-in state of the device's game service and guards the calls made to it. Requests
 * go out to the native side by operation name, and the answers come back as JSON events, which
 * update the state and are passed to the listeners. Reports are dropped while nobody is signed in,
 * whereas screens are queued and opened by OnFrame after the sign-in. Initialise comes first, for
 * until then neither sign-in nor requests get through.
 */
#include "game/platform/services/GameCenterManager.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/text/StringUtils.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

using Listener = GameCenterListenerBase;

// Spaces out queued screens, so that they are not all requested in one go.
constexpr double SECONDS_BETWEEN_SCREENS = 1;

// An exact match, unlike the one in ReportAchievement.
bool Lists(const GameCenterManager::Items& items, std::string_view sku) {
    return std::ranges::find(items, sku, &GameCenterItemData::m_strSKU) != items.end();
}

std::string DecodeName(const std::string& name) {
    try {
        return StringUtils::DecodeEncodedNonAsciiCharacters(name);
    } catch (const std::invalid_argument&) {
        // The raw name is still usable, and a bad escape must not stop the sign-in that is being
        // handled.
        return name;  // it only looked like an escape
    }
}

}  // namespace

DESCRIBE(GameCenterManager)

void GameCenterManager::Initialise(Items kAchievementsData, Items kLeaderboardsData) {
    m_kAchievements = std::move(kAchievementsData);
    m_kLeaderboards = std::move(kLeaderboardsData);
    Json table;
    // Only achievements go to the native side here. The leaderboards stay in this class, to check
    // skus against.
    for (const GameCenterItemData& item : m_kAchievements) {
        table.Set(item.m_strSKU,
                  Json::Object(
                      {{"appleID", item.m_strAppleID}, {"googleID", item.m_strGoogleID}, {"amount", item.m_iAmount}}));
    }
    // With no achievements the table was never filled, and an empty string is sent in its place.
    KESTIO_NATIVE.Call("GameCenter_Initialise", {table.isNone() ? "" : table.ToString()});
    m_bInitialised = true;
}

void GameCenterManager::AuthenticateLocalPlayer() {
    // One attempt at a time: a second call during the sign-in, or after it, does nothing.
    if (!m_bInitialised || m_bAuthenticated || m_bAuthenticating) return;
    m_bAuthenticating = true;
    KESTIO_NATIVE.Call("GameCenter_Authenticate");
}

void GameCenterManager::UnauthenticateLocalPlayer() {
    // Also ends the round trip: if the native side answers our own sign-out with
    // GameCenterUnauthenticated, the flag is already down and listeners are not told twice.
    if (!isSignedIn()) return;
    KESTIO_NATIVE.Call("GameCenter_Unauthenticate");
    SetSignedIn(false);
    m_pGameCenterListeners.Notify(&Listener::onUnauthenticated);
}

void GameCenterManager::ResetAuthenticatingState() {
    // Only the local state is reset; the native side is not told. A late GameCenterAuthenticated
    // event still signs the player in.
    m_bAuthenticating = false;
    m_kPendingRequests.clear();
}

void GameCenterManager::SetSignedIn(bool signedIn) {
    m_bAuthenticated = signedIn;
    // Either outcome ends the attempt, which lets AuthenticateLocalPlayer start a new one.
    m_bAuthenticating = false;
}

std::string GameCenterManager::GetUserId(bool bForceUnAutenticatedPlayerInfo) const {
    // Reads as (forced or signed in) ? id : "". The id outlives a sign-out, which is why forcing
    // can still return it.
    return bForceUnAutenticatedPlayerInfo || isSignedIn() ? m_strLoggedUserID : "";
}

std::string GameCenterManager::GetUserName(bool bForceUnAutenticatedPlayerInfo) const {
    return bForceUnAutenticatedPlayerInfo || isSignedIn() ? m_strLoggedUserName : "";
}

void GameCenterManager::Ask(std::string_view operation, std::initializer_list<Json> arguments) {
    // The common gate for requests: without a sign-in they are dropped, not queued.
    if (isSignedIn()) KESTIO_NATIVE.Call(operation, arguments);
}

void GameCenterManager::Show(std::string_view operation, bool pending) {
    if (!m_bInitialised) return;
    if (m_bAuthenticated) {
        Ask(operation);
    } else if (pending) {
        // The caller says that the request was already waiting, so listeners hear of the missing
        // sign-in and no new attempt starts.
        m_pGameCenterListeners.Notify(&Listener::onNotAuthenticatedException);
    } else {
        AuthenticateLocalPlayer();
        // The queue holds views, not copies, so an operation must outlive its wait; the callers in
        // the header pass string literals. While a sign-in is running, further screens simply join
        // the queue.
        m_kPendingRequests.push_back(operation);
    }
}

void GameCenterManager::OnFrame() {
    if (m_kPendingRequests.empty() || !isSignedIn()) return;
    // With two screens queued at a sign-in at 10.0 s, the first opens at once and the second on
    // the first frame after 11.0 s.
    if (Time::Now() <= m_fLastPendingRequest + SECONDS_BETWEEN_SCREENS) return;
    Ask(m_kPendingRequests.front());
    m_kPendingRequests.pop_front();
    m_fLastPendingRequest = Time::Now();
}

void GameCenterManager::ReportAchievementTotal(std::string_view strAchievementSKU, int iTotalAmount) {
    // Skus that were not given to Initialise are skipped silently.
    if (Lists(m_kAchievements, strAchievementSKU))
        Ask("GameCenter_ReportAchievementTotal", {strAchievementSKU, iTotalAmount});
}

void GameCenterManager::ReportAchievement(std::string_view strAchievementSKU, int iAmount) {
    for (const GameCenterItemData& item : m_kAchievements) {
        // "run" would report the amount for both "run.short" and "run.long", each under its own
        // full sku.
        if (Strings::Contains(item.m_strSKU, strAchievementSKU))
            Ask("GameCenter_ReportAchievement", {item.m_strSKU, iAmount});
    }
}

void GameCenterManager::ReportLeaderboardScore(std::string_view strLeaderboardSKU, int iScore) {
    if (Lists(m_kLeaderboards, strLeaderboardSKU))
        Ask("GameCenter_ReportLeaderboardScore", {strLeaderboardSKU, iScore});
}

void GameCenterManager::RequestLeaderboardScoreAndRank(std::string_view strLeaderboardSKU) {
    if (Lists(m_kLeaderboards, strLeaderboardSKU))
        Ask("GameCenter_RequestLeaderboardScoreAndRank", {strLeaderboardSKU});
}

void GameCenterManager::onNativeEventGameCenter(std::string_view strJSONEvent) {
    // The bindings follow the order of NativeEvent's fields. Events with other names than those
    // below fall through without effect.
    const auto [type, name, parameters] = NativeEvent(strJSONEvent);
    if (name == "GameCenterAuthenticated") {
        OnAuthenticated(parameters);
    } else if (name == "GameCenterAuthenticationFailed") {
        // Listeners run before the flags change, so GetAuthenticatingState can still be true in
        // their callback, and a new attempt has to wait until afterwards.
        m_pGameCenterListeners.Notify(&Listener::onAuthenticationFailed);
        SetSignedIn(false);
    } else if (name == "GameCenterAuthenticationCancelled") {
        m_pGameCenterListeners.Notify(&Listener::onAuthenticationCancelled);
        SetSignedIn(false);
    } else if (name == "GameCenterAchievementsInfo") {
        if (parameters.Has("achievements")) OnAchievementsInfo(parameters["achievements"]);
    } else if (name == "GameCenterLeaderboardScore") {
        m_pGameCenterListeners.Notify(&Listener::onGetLeaderboardScore, parameters["leaderboardSKU"].AsString(),
                                      parameters["score"].AsInt(), parameters["rank"].AsInt());
    } else if (name == "GameCenterGetToken") {
        // Stored first, so that GetTokenDataJSON already agrees with what listeners receive.
        m_kGameCenterTokenDataJSON = parameters["tokenData"];
        m_pGameCenterListeners.Notify(&Listener::onGetToken, m_kGameCenterTokenDataJSON);
    } else if (name == "GameCenterGetDeviceMarketingID") {
        m_pGameCenterListeners.Notify(&Listener::onGetDeviceMarketingID, parameters["marketingIDData"]);
    } else if (name == "GameCenterUnauthenticated") {
        // The service ended the session itself; this brings our state and the listeners in line.
        UnauthenticateLocalPlayer();
    }
}

void GameCenterManager::OnAuthenticated(const Json& user) {
    // Flags, id and name are all in place before listeners are told, so they may call GetUserId or
    // make requests at once.
    SetSignedIn(true);
    m_strLoggedUserID = user["userID"].AsString();
    m_strLoggedUserName = DecodeName(user["userName"].AsString());
    m_pGameCenterListeners.Notify(&Listener::onAuthenticationFinished);
}

void GameCenterManager::OnAchievementsInfo(const Json& list) {
    Listener::Achievements achievements;
    for (const Json& item : list.items()) {
        const std::string sku = item["sku"].AsString();
        // The values fill GameCenterAchievement in the order of its fields, so both must change
        // together; "amount" becomes the total. Should a sku come twice, the later entry wins.
        achievements[sku] = {sku,
                             item["desc"].AsString(),
                             item["percent"].AsFloat(),
                             item["unlocked"].AsBool(),
                             item["current"].AsInt(),
                             item["amount"].AsInt()};
    }
    m_pGameCenterListeners.Notify(&Listener::onGetAchievementsInfo, achievements);
}

}  // namespace game
