/*
 * Answers the game's server calls locally, with fixed or generated JSON handed to the callback
 * after a delay, on top of the base class's own set-up. Calls about the test event work from a
 * start date counted from the moment of configuration, and from a total score and a leaderboard
 * kept per event id. A score can only be registered once the state or the leaderboard of that
 * event has been requested, because those two calls create its total. The names on the leaderboard
 * come from a pool of fake friends loaded from a text asset, mixed with invented players.
 */
#include "game/net/facade/GameServerManagerOffline.h"

#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/core/time/RoutineRunner.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

const std::array<std::string_view, 17> GameServerManagerOffline::ANONYMOUS_NAMES{
    "Ada",   "Bruno", "Cleo", "Dario", "Edda", "Fenn", "Greta", "Hugo", "Ines",
    "Jonas", "Kira",  "Lio",  "Mara",  "Nils", "Olga", "Pim",   "Runa"};
const std::array<std::string_view, 18> GameServerManagerOffline::ANONYMOUS_ADJECTIVES{
    "the Great",  "the Fat",   "the Epic",      "the Fierce", "the Furious", "the Fast",
    "the Sloppy", "the Lazy",  "the Superstar", "the Red",    "the Blue",    "the Green",
    "the Mad",    "the Crazy", "the Black",     "the White",  "the Gray",    "the Slow"};

namespace {

using EventState = CPGlobalEventsTest::EventStateTest;
using Size = CPGlobalEventsTest::LeaderboardSize;

// The total a new event starts with. Against the goal of 100000 in GlobalEvent_GetEvent it comes
// to 0.6, so the rewards at 0.2 and 0.5 are already passed while those at 0.75 and 1 are still
// ahead.
constexpr float INITIAL_EVENT_VALUE = 60000.f;
constexpr size_t MAX_LEADERBOARD = 100;

std::string Millis(DateTime date) {
    return std::to_string(date.unixMilliseconds());
}

// Uses the JSON number format because std::to_string would write six decimals for each float, such
// as 60000.000000.
std::string Number(float value) {
    return Json(value).ToString();
}

// Highest score first, so back() is the lowest. The sort isn't stable: equal scores may swap
// places from one call to the next.
void SortByScore(std::vector<GlobalEventUserData>& list) {
    std::ranges::sort(list, std::greater{}, &GlobalEventUserData::score);
}

// The list must not be empty, since no index would be valid. It also relies on Random::Range
// leaving out its integer upper bound.
template <class T>
const T& Pick(std::span<const T> list) {
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Set-up

void GameServerManagerOffline::ExtendedConfigure() {
    GameServerManagerKestio::ExtendedConfigure();
    // All event dates count from this moment, so they stay put between calls instead of sliding
    // along with the clock.
    m_initTimestamp = DateTime::UtcNow();
    LoadFakeFriends();
}

// Without the asset the database stays as it was. Entries are keyed by id, so when an id occurs
// twice the later one wins.
void GameServerManagerOffline::LoadFakeFriends() {
    const auto friends = Resources::Load<TextAsset>(FRIENDS_PATH);
    if (!friends) return;
    m_socialInfoDatabase.clear();
    const Json list = Json::Parse(friends->text())["data"];
    for (const Json& item : list.items()) {
        const std::string id = item["id"].AsString();
        m_socialInfoDatabase[id] = {id, item["name"].AsString(), item["picture"]["data"]["url"].AsString()};
    }
}

// A negative delay asks for a random one from the debug settings, drawn anew on each call. Zero
// and above are used as given.
void GameServerManagerOffline::DelayedCall(Callback<> call, float delay) {
    if (delay < 0.f) delay = DebugSettings::serverDelayRange().GetRandom();
    RoutineRunner::DelayedCall(std::move(call), delay, true);
}

// Reports success, as the error is null. Callback and text move into the delayed call, so nothing
// of the caller's has to outlive this method.
void GameServerManagerOffline::Answer(ServerCallback callback, std::string response, float delay) {
    DelayedCall([callback = std::move(callback), response = std::move(response)] { callback(nullptr, {response}); },
                delay);
}

void GameServerManagerOffline::InternalPing(ServerCallback callback, bool) {
    Answer(std::move(callback), "");
}

// Pending transactions

Json GameServerManagerOffline::GetRemoveAdsTransactionAsJSON(std::string_view orderId) {
    return Json::Object({{"order_id", orderId},
                         {"source", "support"},
                         {"action", "restore"},
                         {"items", Json::Array({Json::Object({{"type", "removeAds"}, {"amount", "1"}})})}});
}

void GameServerManagerOffline::GetPendingTransactions(ServerCallback callback) {
    const auto item = [](std::string_view sku, std::string_view type) {
        return Json::Object({{"sku", sku}, {"type", type}, {"amount", "1"}});
    };
    // Covers several shapes of order: plain currency amounts, a list of items, and two orders, 4
    // and 5, that carry the same content under different ids.
    const Json transactions = Json::Array({
        Json::Object({{"order_id", "1"}, {"source", "support"}, {"hc", 1}}),
        Json::Object({{"order_id", "2"}, {"source", "support"}, {"sc", 100000}}),
        Json::Object({{"order_id", "3"}, {"source", "support"}, {"gf", 2}}),
        // The same order as the one before it, as the servers have been seen to send.
        Json::Object({{"order_id", "3"},
                      {"source", "support"},
                      {"items", Json::Array({item("egg_event", "egg"), item("pet_25", "pet"),
                                             item("dragon_crocodile_1", "skin")})}}),
        GetRemoveAdsTransactionAsJSON("4"),
        GetRemoveAdsTransactionAsJSON("5"),
    });
    Answer(std::move(callback), Json::Object({{"txs", transactions}}).ToString(), 5.f);
}

void GameServerManagerOffline::DoConfirmPendingTransactions(const std::vector<Json>& transactions,
                                                            ServerCallback callback) {
    // The response is built before the wait and captured by value, so the caller's transactions
    // may be gone when the callback runs.
    const ServerResponse response = GetConfirmPendingTransactionsResponse(transactions, -1);
    DelayedCall([callback = std::move(callback), response] { callback(nullptr, response); }, 5.f);
}

// The test event

std::optional<DateTime> GameServerManagerOffline::CreateStartDate() const {
    // The debug state is read on each call, so a change shows in the next answer. With the seven
    // days of CreateEndTimestamp, ACTIVE began 3.3 days before configuration and ends 3.7 days
    // after it. TEASING starts 1.5 days after it, with its teaser already half a day old. FINISHED
    // ended 78 days before it.
    switch (CPGlobalEventsTest::eventState()) {
        case EventState::DEFAULT:
        case EventState::ACTIVE: return m_initTimestamp.AddDays(-3.3);
        case EventState::TEASING: return m_initTimestamp.AddDays(1.5);
        case EventState::FINISHED: return m_initTimestamp.AddDays(-85);
        case EventState::NO_EVENT: break;
    }
    // Callers turn this into a successful answer with an empty body, not into an error.
    return std::nullopt;
}

std::string GameServerManagerOffline::CreateTeaseTimestamp(DateTime startDate) {
    return Millis(startDate.AddDays(-2));
}

std::string GameServerManagerOffline::CreateStartTimestamp(DateTime startDate) {
    return Millis(startDate);
}

std::string GameServerManagerOffline::CreateEndTimestamp(DateTime startDate) {
    return Millis(startDate.AddDays(7));
}

// Fields without a value are left out instead of sent blank: the egg reward at 1 has a sku but no
// amount, since its amount is 0. Amounts and percentages travel as strings.
Json GameServerManagerOffline::CreateEventRewardData(float percentage, std::string_view type, std::string_view sku,
                                                     int64_t amount) {
    Json reward = Json::Object({{"targetPercentage", Number(percentage)}, {"type", type}});
    if (!sku.empty()) reward.Set("sku", sku);
    if (amount > 0) reward.Set("amount", std::to_string(amount));
    return reward;
}

void GameServerManagerOffline::GlobalEvent_TMPCustomizer(ServerCallback callback) {
    const std::optional<DateTime> start = CreateStartDate();
    if (!start) return Answer(std::move(callback), "");
    const Json event = Json::Object({{"code", CPGlobalEventsTest::eventCode()},
                                     {"name", "test_event_0"},
                                     {"start", CreateStartTimestamp(*start)},
                                     {"end", CreateEndTimestamp(*start)}});
    Answer(std::move(callback), Json::Object({{"liveEvents", Json::Array({event})}}).ToString());
}

void GameServerManagerOffline::GlobalEvent_GetEvent(int, ServerCallback callback) {
    const std::optional<DateTime> start = CreateStartDate();
    if (!start) return Answer(std::move(callback), "");
    const Json goal = Json::Object({{"type", "kill"},
                                    {"params", "Finch;Robin;Bluejay;Parrot"},
                                    {"icon", "icon_canary"},
                                    {"tidDesc", "TID_EVENT_EAT_BIRDS"},
                                    {"amount", "100000"}});
    // The id is the same event code that GlobalEvent_TMPCustomizer sends, so both answers speak of
    // one event. The dates come from the same start as well.
    const Json event = Json::Object({
        {"id", CPGlobalEventsTest::eventCode()},
        {"name", "test_event_0"},
        {"goal", goal},
        {"startTimestamp", CreateStartTimestamp(*start)},
        {"teaserTimestamp", CreateTeaseTimestamp(*start)},
        {"endTimestamp", CreateEndTimestamp(*start)},
        {"rewards",
         Json::Array({CreateEventRewardData(0.2f, "sc", "", 500), CreateEventRewardData(0.5f, "sc", "", 1000),
                      CreateEventRewardData(0.75f, "pc", "", 100), CreateEventRewardData(1.f, "egg", "egg_event", 0)})},
        {"topReward", CreateEventRewardData(0.01f, "egg", "egg_event", 1)},
        {"bonusDragon", "dragon_reptile"},
    });
    Answer(std::move(callback), event.ToString());
}

void GameServerManagerOffline::GlobalEvent_GetRewards(int, ServerCallback callback) {
    if (!CreateStartDate()) return Answer(std::move(callback), "");
    Answer(std::move(callback), Json::Object({{"r", 2}, {"top", true}}).ToString());
}

// Only reads: an unknown event gives 0 and gets no entry, so asking here doesn't open it for
// GlobalEvent_RegisterScore.
float GameServerManagerOffline::eventValue(int eventId) const {
    const auto found = m_eventValues.find(eventId);
    return found != m_eventValues.end() ? found->second : 0.f;
}

void GameServerManagerOffline::GlobalEvent_GetState(int eventId, ServerCallback callback) {
    // Seeds the total on the first request and keeps the current one afterwards, so scores
    // registered in between survive.
    const float value = m_eventValues.try_emplace(eventId, INITIAL_EVENT_VALUE).first->second;
    GlobalEventUserData& record = UsersManager::currentUser()->GetGlobalEventData(eventId);
    // The record is a reference into the current user's data, so the name and picture chosen here
    // stay with the user for later calls.
    if (record.name.empty()) InitSocialData(record);
    Json player = record.Save(true, true, true);
    player.Set("name", record.name).Set("pic", record.pictureUrl);
    Answer(std::move(callback), Json::Object({{"globalScore", Number(value)}, {"playerData", player}}).ToString());
}

void GameServerManagerOffline::GlobalEvent_RegisterScore(int eventId, int score, ServerCallback callback) {
    const auto value = m_eventValues.find(eventId);
    // The total exists only after GlobalEvent_GetState or GlobalEvent_GetLeaderboard has run for
    // this id. Before that the callback gets a validation error, after the same random delay as
    // other answers.
    if (value == m_eventValues.end()) {
        const ErrorPtr error =
            std::make_shared<const Error>("User can't register score into the event with id " + std::to_string(eventId),
                                          ErrorCodes::ValidationError, -1);
        return DelayedCall([callback = std::move(callback), error] { callback(error, {}); }, -1.f);
    }
    value->second += static_cast<float>(score);
    // The board exists only once GlobalEvent_GetLeaderboard has built it. Until then a score
    // changes the event's total alone.
    if (const auto board = m_eventLeaderboards.find(eventId); board != m_eventLeaderboards.end()) {
        std::vector<GlobalEventUserData>& list = board->second;
        const std::string me = UserProfile::userId();
        const auto mine = std::ranges::find(list, me, &GlobalEventUserData::userID);
        if (mine != list.end()) {
            mine->score += score;
            if (score < 1) list.erase(mine);
        } else if (score > 0) {
            GlobalEventUserData entry;
            entry.eventID = eventId;
            entry.userID = me;
            entry.score = score;
            InitSocialData(entry);
            list.push_back(std::move(entry));
        }
        SortByScore(list);
        // Positions count from 0 and follow the order just sorted, so this must come after the
        // sort. The cut below then drops the lowest scores.
        for (size_t i = 0; i < list.size(); ++i) list[i].position = static_cast<int>(i);
        if (list.size() > MAX_LEADERBOARD) list.resize(MAX_LEADERBOARD);
    }
    Answer(std::move(callback), "success");
}

void GameServerManagerOffline::GlobalEvent_GetLeaderboard(int eventId, ServerCallback callback) {
    const float value = m_eventValues.try_emplace(eventId, INITIAL_EVENT_VALUE).first->second;
    GlobalEventUserData& record = UsersManager::currentUser()->GetGlobalEventData(eventId);
    // Settles the player's identity before any rival is drawn. For an id not yet known, this also
    // takes a friend out of the pool, so that friend isn't dealt out again before the next refill.
    const FakeUserSocialInfo me = GetFakeSocialInfo(record.userID);

    auto [board, made] = m_eventLeaderboards.try_emplace(eventId);
    std::vector<GlobalEventUserData>& list = board->second;
    // Rivals are made up once per event. Later requests reuse the stored list, so the board stays
    // consistent between calls.
    if (made) {
        // Keeps the player from being drawn as their own rival.
        m_socialInfoDatabasePool.erase(me.id);
        // Indexed by the numeric value of the enum, so its order must match this table and it
        // can't outgrow the eight slots. DEFAULT never reads the table but draws a size between 50
        // and 150.
        static constexpr std::array<float, 8> SIZES{0, 0, 5, 10, 25, 50, 75, 100};
        const Size size = CPGlobalEventsTest::leaderboardSize();
        float count = size == Size::DEFAULT ? Random::Range(50.f, 150.f) : SIZES[static_cast<size_t>(size)];
        count = std::min(count, value);
        float rest = value;
        // Shares the event's total among the rivals. With 60000 and 10 rivals, the first gets at
        // most 6000, the second at most 6666 as the divisor falls to 9, and the tenth takes all
        // that is left. Subtracting count from the rest leaves at least one point for each rival
        // still to come. If the size limit ends the loop first, the remainder isn't handed out.
        while (static_cast<int>(count) > 0 && rest > 0.f && list.size() <= MAX_LEADERBOARD) {
            const float score = static_cast<int>(count) == 1
                                    ? std::ceil(rest)
                                    : std::floor(Random::Range(1.f, std::min(rest - count, value / count)));
            GlobalEventUserData entry;
            entry.eventID = eventId;
            entry.score = static_cast<int>(score);
            InitSocialData(entry);
            list.push_back(std::move(entry));
            // Here count is between 1 and 2, so this entry has just taken the whole remainder.
            if (count < 2.f) break;
            rest -= score;
            count -= 1.f;
        }
    }

    // Needed before back() is read as the lowest score. An empty board counts as 0, so any
    // positive score gets in.
    SortByScore(list);
    const int last = list.empty() ? 0 : list.back().score;
    const auto mine = [&] { return std::ranges::find(list, record.userID, &GlobalEventUserData::userID); };
    if (mine() == list.end()) {
        if (last < record.score && record.score > 0) {
            GlobalEventUserData copy;
            copy.eventID = record.eventID;
            copy.userID = record.userID;
            copy.score = record.score;
            copy.position = record.position;
            copy.endTimestamp = record.endTimestamp;
            copy.rewardCollected = record.rewardCollected;
            list.push_back(std::move(copy));
        }
    } else if (list.size() >= MAX_LEADERBOARD && record.score < last) {
        list.erase(mine());
    }
    // The player may have been appended at the end, and the position is read from the order. It
    // counts from 0, and a player not on the board keeps their previous position.
    SortByScore(list);
    if (const auto found = mine(); found != list.end()) record.position = static_cast<int>(found - list.begin());

    Json rows = Json::Array();
    for (const GlobalEventUserData& entry : list)
        rows.Add(Json::Object({{"score", entry.score}, {"name", entry.name}, {"pic", entry.pictureUrl}}));
    // The player's own score, name and picture travel under "u", apart from the rows, so they
    // arrive even when the player isn't on the board.
    const Json reply =
        Json::Object({{"u", Json::Object({{"score", record.score}, {"name", me.name}, {"pic", me.pictureUrl}})},
                      {"l", rows},
                      {"n", std::to_string(list.size())}});
    Answer(std::move(callback), reply.ToString());
}

// Fake players

std::string GameServerManagerOffline::AnonymousName() {
    // 17 names and 18 adjectives give 306 combinations, so a long board can show the same name
    // twice.
    return std::string(Pick(std::span<const std::string_view>(ANONYMOUS_NAMES))) + " " +
           std::string(Pick(std::span<const std::string_view>(ANONYMOUS_ADJECTIVES)));
}

void GameServerManagerOffline::InitSocialData(GlobalEventUserData& userData) {
    // Someone already named keeps that identity, which makes repeated calls harmless. Otherwise
    // about half become anonymous players without a picture and the rest borrow a friend's name
    // and picture. An existing user id is kept in both cases.
    if (!userData.name.empty()) return;
    if (Random::Value() < 0.5f) {
        if (userData.userID.empty()) userData.userID = std::to_string(Random::Range(0, 2147483647));
        userData.name = AnonymousName();
        userData.pictureUrl.clear();
        return;
    }
    const FakeUserSocialInfo friendInfo = GetFakeSocialInfo("");
    if (userData.userID.empty()) userData.userID = friendInfo.id;
    userData.name = friendInfo.name;
    userData.pictureUrl = friendInfo.pictureUrl;
}

// A known id always gets its stored identity back. An unknown or empty id draws one from the pool
// and stores it.
GameServerManagerOffline::FakeUserSocialInfo GameServerManagerOffline::GetFakeSocialInfo(const std::string& userId) {
    if (!userId.empty())
        if (const auto known = m_socialInfoDatabase.find(userId); known != m_socialInfoDatabase.end())
            return known->second;
    if (!userId.empty()) m_playersIds.insert(userId);
    if (m_socialInfoDatabasePool.empty()) {
        // The pool is a copy, so drawing from it leaves the database whole. Ids recorded as
        // players are removed, so that they don't turn up as rivals after a refill.
        m_socialInfoDatabasePool = m_socialInfoDatabase;
        for (const std::string& player : m_playersIds) m_socialInfoDatabasePool.erase(player);
    }
    FakeUserSocialInfo drawn;
    if (m_socialInfoDatabasePool.empty()) {
        // Without friends to draw from, a player of no network of friends.
        drawn = {std::to_string(Random::Range(0, 2147483647)), AnonymousName(), ""};
    } else {
        auto it = m_socialInfoDatabasePool.begin();
        std::advance(it, Random::Range(0, static_cast<int>(m_socialInfoDatabasePool.size())));
        drawn = it->second;
        // Taken out once drawn, so no one is dealt twice before the pool runs empty and is
        // refilled.
        m_socialInfoDatabasePool.erase(it);
    }
    // The drawn name and picture are filed under the caller's id, so the next lookup of that id
    // finds the same identity.
    if (!userId.empty()) drawn.id = userId;
    // Leaves an existing entry untouched. Invented players are stored too, so a later refill can
    // bring them back.
    m_socialInfoDatabase.try_emplace(drawn.id, drawn);
    return drawn;
}

}  // namespace game
