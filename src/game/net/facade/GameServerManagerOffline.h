#pragma once

#include <map>
#include <set>

#include "game/live/global/GlobalEventUserData.h"
#include "game/net/facade/GameServerManagerKestio.h"

namespace game {

/// The facade of a developer's build that asks for the debug server: the ping, the pending transactions and the
/// global events are answered here, after a made-up delay, with invented data; everything else goes to the servers.
class GameServerManagerOffline : public GameServerManagerKestio {
public:
    struct FakeUserSocialInfo {
        std::string id;
        std::string name;
        std::string pictureUrl;
    };

    static constexpr std::string_view FRIENDS_PATH = "Debug/debug_sample_friends_list";
    static const std::array<std::string_view, 17> ANONYMOUS_NAMES;
    static const std::array<std::string_view, 18> ANONYMOUS_ADJECTIVES;

    GameServerManagerOffline() : m_initTimestamp(DateTime::UtcNow()) {}

    /// Those of the built-in list, in place of any known so far; none without the list.
    void LoadFakeFriends();

    void GetPendingTransactions(ServerCallback callback) override;
    void GlobalEvent_TMPCustomizer(ServerCallback callback) override;
    void GlobalEvent_GetEvent(int eventId, ServerCallback callback) override;
    void GlobalEvent_GetState(int eventId, ServerCallback callback) override;
    void GlobalEvent_RegisterScore(int eventId, int score, ServerCallback callback) override;
    void GlobalEvent_GetRewards(int eventId, ServerCallback callback) override;
    void GlobalEvent_GetLeaderboard(int eventId, ServerCallback callback) override;

    /// The next leaderboard of that event is made afresh.
    void ClearEventLeaderboard(int eventId) { m_eventLeaderboards.erase(eventId); }
    const std::map<int, std::vector<GlobalEventUserData>>& eventLeaderboards() const { return m_eventLeaderboards; }
    float eventValue(int eventId) const;

    /// Unix milliseconds of the test event, as text.
    std::optional<DateTime> CreateStartDate() const;
    static std::string CreateTeaseTimestamp(DateTime startDate);
    static std::string CreateStartTimestamp(DateTime startDate);
    static std::string CreateEndTimestamp(DateTime startDate);
    static Json GetRemoveAdsTransactionAsJSON(std::string_view orderId);
    static Json CreateEventRewardData(float percentage, std::string_view type, std::string_view sku, int64_t amount);
    /// A name for a record that has none: an anonymous one or a fake friend's.
    void InitSocialData(GlobalEventUserData& userData);
    /// The friend of that id, or one drawn from those not handed out yet and given that id.
    FakeUserSocialInfo GetFakeSocialInfo(const std::string& userId);

protected:
    void ExtendedConfigure() override;
    void InternalPing(ServerCallback callback, bool highPriority) override;
    void DoConfirmPendingTransactions(const std::vector<Json>& transactions, ServerCallback callback) override;

private:
    /// A negative delay is one of the debug server's, at random; in real time.
    static void DelayedCall(Callback<> call, float delay);
    static void Answer(ServerCallback callback, std::string response, float delay = -1.f);
    static std::string AnonymousName();

    DateTime m_initTimestamp;
    std::map<int, float> m_eventValues;
    std::map<int, std::vector<GlobalEventUserData>> m_eventLeaderboards;
    std::map<std::string, FakeUserSocialInfo> m_socialInfoDatabase;
    std::map<std::string, FakeUserSocialInfo> m_socialInfoDatabasePool;
    // The ids that players asked their own identity for: a refilled pool leaves them out, or a made-up rival
    // could be drawn under the player's own id and take the player's place on a board.
    std::set<std::string> m_playersIds;
};

}  // namespace game
