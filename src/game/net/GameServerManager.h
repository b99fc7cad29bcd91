#pragma once

#include "engine/base/DateTime.h"
#include "game/net/facade/ServerCommand.h"

namespace game {

enum class Currency;

/// The one entry through which the game talks to its server, and the clock of all its timers.
///
/// Every command calls back exactly once, as a rule in a later frame, with an error or with a response; only `Reset`
/// drops callbacks. Commands run one at a time, and one that needs a login gets it first. The commands themselves are
/// in facade/ServerCommands.cpp.
class GameServerManager : public Trackable {
public:
    using ServerCallback = game::ServerCallback;
    using ServerResponse = game::ServerResponse;

    /// Made and configured at the first use.
    static Ptr<GameServerManager> SharedInstance();

    /// Universal time in whole seconds, and the same throughout a frame.
    static DateTime GetEstimatedServerTime();
    /// In milliseconds since 1970.
    static int64_t GetEstimatedServerTimeAsLong();

    static ErrorPtr GetLogicServerInternalError(int errorCode = -1);
    static void Log(std::string_view message);

    /// Does its work once.
    void Configure();
    /// Once a frame.
    virtual void Update() = 0;
    virtual void Destroy() = 0;
    virtual void Reset() = 0;

    // The connection.
    /// Fails at once when the device has no network.
    void CheckConnection(Callback<const ErrorPtr&> callback) { InternalCheckConnection(std::move(callback), false); }
    void Ping(ServerCallback callback) { InternalPing(std::move(callback), false); }
    /// Fails every command and logs out.
    void OnConnectionLost();
    virtual void Connection_SetIsCheckEnabled(bool enabled) = 0;

    // The login.
    /// Calls back at once when logged in already.
    void Auth(ServerCallback callback) { InternalAuth(std::move(callback), false); }
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    /// The server's id of the player, or the last one known, or empty.
    virtual std::string GetLatestUID() const = 0;

    void GetServerTime(ServerCallback callback);
    /// A player with no cloud save gets the default profile.
    void GetPersistence(ServerCallback callback);
    void SetPersistence(std::string persistence, ServerCallback callback);
    void UpdateSaveVersion(bool prelimUpdate, ServerCallback callback);
    void GetQualitySettings(ServerCallback callback);
    void SetQualitySettings(std::string qualitySettings, ServerCallback callback);
    void GetGameSettings(ServerCallback callback);
    void SendPlayTest(bool silent, std::string playTestUserId, std::string trackingData, ServerCallback callback);
    void SendTrackLoading(std::string_view step, int deltaTime, bool isFirstTime, int sessionsCount,
                          ServerCallback callback);
    void SetLanguage(std::string_view serverCode, ServerCallback callback);
    void Clustering_SetClusterId(std::string clusterId, ServerCallback callback);

    // Transactions, each given as its `Transaction::ToJSON`.
    virtual void GetPendingTransactions(ServerCallback callback);
    void ConfirmPendingTransaction(const Json& transaction, ServerCallback callback);
    /// An empty list fails at once.
    void ConfirmPendingTransactions(const std::vector<Json>& transactions, ServerCallback callback);
    static Json GetPendingTransactionsJSON(const std::vector<Json>& transactions);
    /// A refusal, unless `errorCode` is negative.
    static ServerResponse GetConfirmPendingTransactionsResponse(const std::vector<Json>& transactions, int errorCode);

    // Currencies. These never start a login, and fail without one.
    void CurrencySpent(std::string_view currency, int64_t balance, int64_t amount, std::string_view group,
                       ServerCallback callback = {});
    void CurrencyEarned(std::string_view currency, int64_t balance, int64_t amount, std::string_view group, bool paid,
                        ServerCallback callback = {});
    /// With no amount above 0 it sends nothing and does not call back.
    void CurrenciesEarned(const std::vector<std::pair<Currency, int64_t>>& currencies, std::string_view economyGroup,
                          bool paid, ServerCallback callback = {});

    // Global events.
    virtual void GlobalEvent_TMPCustomizer(ServerCallback callback);
    virtual void GlobalEvent_GetEvent(int eventId, ServerCallback callback);
    virtual void GlobalEvent_GetState(int eventId, ServerCallback callback);
    virtual void GlobalEvent_RegisterScore(int eventId, int score, ServerCallback callback);
    virtual void GlobalEvent_GetRewards(int eventId, ServerCallback callback);
    virtual void GlobalEvent_GetLeaderboard(int eventId, ServerCallback callback);

    // Live events. The first three ask the same of the server.
    void GVEvents_GetMyLiveData(ServerCallback callback);
    void GVEvents_GetMyEventOfType(int type, ServerCallback callback) { GVEvents_GetMyLiveData(std::move(callback)); }
    void GVLiveData_GetMyLeagues(ServerCallback callback) { GVEvents_GetMyLiveData(std::move(callback)); }
    void GVEvents_GetDefinition(int eventId, ServerCallback callback);
    void GVEvents_GetMyProgess(int eventId, ServerCallback callback);
    void GVEvents_GetLeaderboard(int eventId, ServerCallback callback);
    void GVEvents_FinishMyEvent(int eventId, ServerCallback callback);
    void GVEvents_Quest_AddProgress(int eventId, int score, ServerCallback callback);
    void GVEvents_Quest_GetMyReward(int eventId, ServerCallback callback);
    void GVEvents_Tournament_EnterEvent(int eventId, std::string_view type, int64_t amount, int matchmakingValue,
                                        ServerCallback callback);
    void GVEvents_Tournament_SetScore(int eventId, int score, const Json& build, ServerCallback callback);
    void GVEvents_Tournament_GetRefund(int eventId, ServerCallback callback);
    void GVEvents_Tournament_GetMyReward(int eventId, ServerCallback callback);

    // Leagues.
    void GVLeagues_GetSeason(bool fetchLeaderboard, ServerCallback callback);
    void GVLeagues_GetLeague(std::string sku, ServerCallback callback);
    void GVLeagues_GetAllLeagues(ServerCallback callback);
    void GVLeagues_GetLeaderboard(ServerCallback callback);
    void GVLeagues_SetScore(int64_t score, const Json& build, bool fetchLeaderboard, ServerCallback callback);
    void GVLeagues_GetMyRewards(ServerCallback callback);
    void GVLeagues_FinishMySeason(ServerCallback callback);

    // Referrals.
    void Referral_GetInfo(std::string milestonesPathSku, ServerCallback callback);
    void Referral_ReclaimAll(std::string milestonesPathSku, ServerCallback callback);
    void Referral_MarkReferral(std::string referrerUserId, ServerCallback callback);
    void Referral_DEBUG_SetReferralCount(int totalReferralCount, ServerCallback callback);
    void Referral_DEBUG_SimulateReferralInstall(std::string referrerUserId, ServerCallback callback);

protected:
    virtual void ExtendedConfigure() = 0;
    virtual void Commands_EnqueueCommand(ServerCommand command, ServerCallback callback, bool highPriority = false) = 0;
    virtual void InternalAuth(ServerCallback callback, bool highPriority) = 0;
    virtual void InternalOnConnectionLost() = 0;
    virtual void InternalPing(ServerCallback callback, bool highPriority);
    virtual void DoConfirmPendingTransactions(const std::vector<Json>& transactions, ServerCallback callback);
    void InternalCheckConnection(Callback<const ErrorPtr&> callback, bool highPriority);

private:
    bool m_configured = false;
    int64_t m_serverTimeUpdateFrame = -1;
    int64_t m_estimatedServerTime = -1;
};

}  // namespace game
