/*
 * Holds the events at hand, feeds them with what the player does, and moves their progress between
 * memory, the preferences and the profile's copy. A server reply rebuilds the list, loads the
 * stored progress and then counts the login; after that UpdateCNEvent and OnKill add progress in
 * memory, and SaveEventProgress writes it to the preferences. A profile's copy waits in
 * _carriedProgress until its events are at hand, and is then laid over the preferences. OnTick has
 * to be called regularly, since it removes ended events and restarts daily ones.
 */
#include "game/china/features/events/CNEventManager.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/values/Prefs.h"

namespace game {

namespace {

using enum CNSubEventType;

constexpr std::string_view LAST_LOGIN_KEY = "CNEVENT_LOGIN_FOR_DAYS";
/// In the profile's copy, the same as the preference.
constexpr std::string_view LAST_LOGIN = "lastLogin";
// Both endings are used in the preference keys and in the profile's copy, and IsProgressKey spells
// them out again, so they have to change together.
constexpr char CLAIM_ENDING[] = "_claim";
constexpr char CHEST_ENDING[] = "_chest";

struct Hunt {
    CNSubEventType type;
    std::vector<std::string_view> origins;
};

// The creatures of the rules that each hunting task counts, by kind.
const Hunt HUNTS[] = {
    {EVENT_TYPE_DEVOUR_DRAGON, {"Wyvern"}},
    {EVENT_TYPE_DEVOUR_SPIDER, {"SpiderSmall", "SpiderRed"}},
    {EVENT_TYPE_DEVOUR_FLYINGPIG, {"FlyingPig"}},
    {EVENT_TYPE_DEVOUR_MINES, {"MineBig", "Mine"}},
    {EVENT_TYPE_DEVOUR_WITCH, {"Witch"}},
    {EVENT_TYPE_DEVOUR_GOBLIN, {"Worker", "WorkerWagon", "Guardian", "Bomber"}},
    {EVENT_TYPE_DEVOUR_SHEEP, {"Sheep"}},
    {EVENT_TYPE_DEVOUR_HORSE, {"Horse"}},
    {EVENT_TYPE_DEVOUR_COW, {"Cow"}},
    {EVENT_TYPE_DEVOUR_BIRD, {"Finch", "Robin", "Bluejay", "Parrot"}},
    {EVENT_TYPE_DEVOUR_FISH, {"Minnow", "Carp", "Sunfish"}},
    {EVENT_TYPE_DEVOUR_TROLL, {"Troll"}},
    {EVENT_TYPE_DEVOUR_GHOST, {"Ghost", "GhostHorned", "GhostKing"}},
};

std::string ProgressKey(const CNEventData& event, int number) {
    return fmt::format("{}_{}", event.eventID, number);
}

// Event "7" with task 2 has its progress under "7_2" and its claim under "7_2_claim".
std::string ClaimKey(const CNEventData& event, int number) {
    return ProgressKey(event, number) + CLAIM_ENDING;
}

// A chest has no id of its own, so its condition stands in for one: "7_3_chest" is the chest of
// event "7" that needs three finished tasks. Two chests of one event need different conditions to
// keep separate claims.
std::string ChestKey(const CNEventData& event, const CNExtraReward& chest) {
    return ProgressKey(event, chest.extraRewardConditionAmount) + CHEST_ENDING;
}

/// Whether it is "<0..99>_<0..99>", alone or with one of the endings above.
bool IsProgressKey(std::string_view key) {
    const auto isSmallNumber = [](const std::string& text) {
        const int number = Numbers::ParseInt(text).value_or(-1);
        // Writing the number out again and comparing refuses other spellings, so "07" is not taken
        // for "7".
        return number >= 0 && number < 100 && std::to_string(number) == text;
    };
    const std::vector<std::string> pieces = Strings::Split(key, '_');
    const bool endsWell = pieces.size() == 2 || (pieces.size() == 3 && (pieces[2] == "claim" || pieces[2] == "chest"));
    return endsWell && isSmallNumber(pieces[0]) && isSmallNumber(pieces[1]);
}

bool IsSameDayOfMonth(int64_t then) {
    return CNConnectionManager::GetDT(then).day() == ChinaClock::LocalNow().day();
}

}  // namespace

Ptr<CNEventManager> CNEventManager::SharedInstance() {
    static CNEventManager instance;
    return &instance;
}

void CNEventManager::OnEventsReceived(const Json& reply) {
    if (!reply.isArray()) return;
    // The order matters: progress needs the new events to load into, and the daily reset and the
    // login counts work on the loaded progress, which would overwrite them if it came later.
    InitEventData(reply);
    LoadEventProgress();
    // After a reply with an empty array there is no event left to need the stored progress, so it
    // is cleared out.
    if (!HasEventData()) DeleteEventProgress();
    if (CheckLoginForDays()) {
        // The reset comes before the day's login is counted; the other way round it would wipe
        // that count from the daily events.
        ResetDailyEvent();
        UpdateCNEvent(EVENT_TYPE_LOGIN_FOR_DAYS, 1);
        KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::TOTAL_LOGIN, 1);
    }
    UpdateCNEvent(EVENT_TYPE_LOGIN, 1);
    Messenger::Broadcast<MessengerEvents::EVENT_DATA_RECEIVE>();
}

void CNEventManager::InitEventData(const Json& reply) {
    _eventDataList.clear();
    for (const Json& data : reply.items()) {
        auto event = std::make_shared<CNEventData>(CNEventData::CreateFromJSON(data));
        if (!GetEventByID(event->eventID)) _eventDataList.push_back(std::move(event));
    }
}

void CNEventManager::OnTick() {
    if (!HasEventData()) return;
    const int64_t now = ChinaClock::Now();
    // The work below runs at most once a second, however often the tick is called.
    if (now - _lastTickTime < 1) return;

    // An event stays through its last second: with an end of 1000 it is dropped when the clock
    // reads 1001.
    bool changed = std::erase_if(_eventDataList, [&](const auto& event) { return event->eventEnd < now; }) > 0;
    // The first tick has no earlier time to compare with and leaves the daily events alone; a day
    // that changed while the game was closed is handled by the login check in OnEventsReceived.
    if (_lastTickTime >= 1 && !IsSameDayOfMonth(_lastTickTime)) {
        changed |= std::ranges::any_of(_eventDataList, &CNEventData::eventDailyReset);
        ResetDailyEvent();
    }
    _lastTickTime = now;
    if (!changed) return;
    // Works on a copy, so that a callback may register another listener without disturbing the
    // loop.
    const auto listeners = _eventListener[CNEventSignal::EVENT_REFRESH];
    for (const auto& [owner, callback] : listeners) callback();
}

void CNEventManager::UpdateCNEvent(CNSubEventType eventType, int amount) {
    for (const auto& event : _eventDataList) {
        for (CNSubEvent& task : event->subList) {
            if (task.subEventType == eventType) task.Report(amount);
        }
    }
}

void CNEventManager::OnKill(std::string_view origin) {
    if (!HasEventData()) return;
    for (const Hunt& hunt : HUNTS) {
        // The loop does not stop at a match, so an origin listed under two hunts would count for
        // both. As the table stands, "Carp" adds 1 to the fish tasks alone.
        if (std::ranges::count(hunt.origins, origin) > 0) UpdateCNEvent(hunt.type, 1);
    }
}

bool CNEventManager::HasCanClaimEvent() const {
    const auto canClaim = [](const CNSubEvent& task) { return task.IsSubEventFinished() && !task.hasClaimed; };
    return std::ranges::any_of(_eventDataList,
                               [&](const auto& event) { return std::ranges::any_of(event->subList, canClaim); });
}

Shared<CNEventData> CNEventManager::GetEventByID(std::string_view id) const {
    const auto found = std::ranges::find(_eventDataList, id, &CNEventData::eventID);
    return found == _eventDataList.end() ? nullptr : *found;
}

OrderedMap<std::string, std::string> CNEventManager::GetAllEventsIDTitle() const {
    OrderedMap<std::string, std::string> titles;
    for (const auto& event : _eventDataList) titles[event->eventID] = event->eventTitle;
    return titles;
}

void CNEventManager::ResetDailyEvent() {
    for (const auto& event : _eventDataList) {
        if (event->eventDailyReset) event->Reset();
    }
}

// Asking has an effect: a true answer stores the present time, and the next call on that day
// returns false. A missing or unreadable time counts as a new day.
bool CNEventManager::CheckLoginForDays() {
    const std::optional<int64_t> last = Numbers::ParseLong(Prefs::GetStringPlayer(LAST_LOGIN_KEY));
    if (last && IsSameDayOfMonth(*last)) return false;
    Prefs::SetStringPlayer(LAST_LOGIN_KEY, std::to_string(ChinaClock::Now()));
    return true;
}

void CNEventManager::LoadEventProgress() {
    bool carried = false;
    for (const auto& event : _eventDataList) {
        for (CNSubEvent& task : event->subList) {
            task.currentSubEventCount = Prefs::GetIntPlayer(ProgressKey(*event, task.subEventID));
            task.hasClaimed = Prefs::GetBoolPlayer(ClaimKey(*event, task.subEventID));
        }
        for (CNExtraReward& chest : event->extraList) {
            // Earlier versions kept a chest's claim under the key of the task with the same number.
            const bool claimedEarlier = Prefs::GetBoolPlayer(ClaimKey(*event, chest.extraRewardConditionAmount));
            chest.hasClaimed = Prefs::GetBoolPlayer(ChestKey(*event, chest), claimedEarlier);
        }
        // The profile's copy is never behind the preferences of its own device, and it is all that another device
        // knows of what was claimed there.
        if (IsCarried(*event)) {
            TakeCarried(*event);
            carried = true;
        }
    }
    if (!carried) return;
    // Kept where a later reply reads them, the claims stay claimed.
    SaveEventProgress();
    // The copy has done its work for these events. Left in place, it would be laid over newer
    // progress at the next load. What it holds for events not at hand stays for a later reply.
    for (const auto& event : _eventDataList) _carriedProgress.Remove(event->eventID);
}

void CNEventManager::SaveEventProgress() const {
    for (const auto& event : _eventDataList) {
        for (const CNSubEvent& task : event->subList) {
            Prefs::SetIntPlayer(ProgressKey(*event, task.subEventID), task.currentSubEventCount);
            Prefs::SetBoolPlayer(ClaimKey(*event, task.subEventID), task.hasClaimed);
        }
        for (const CNExtraReward& chest : event->extraList)
            Prefs::SetBoolPlayer(ChestKey(*event, chest), chest.hasClaimed);
    }
}

// Task 2 at 5, not yet claimed, and a claimed chest with condition 3 give {"2": 5, "2_claim":
// false, "3_chest": true}.
Json CNEventManager::ProgressOf(const CNEventData& event) {
    Json progress = Json::Object();
    for (const CNSubEvent& task : event.subList) {
        const std::string number = std::to_string(task.subEventID);
        progress.Set(number, task.currentSubEventCount).Set(number + CLAIM_ENDING, task.hasClaimed);
    }
    for (const CNExtraReward& chest : event.extraList)
        progress.Set(std::to_string(chest.extraRewardConditionAmount) + CHEST_ENDING, chest.hasClaimed);
    return progress;
}

bool CNEventManager::IsCarried(const CNEventData& event) const {
    if (!_carriedProgress[event.eventID].isObject()) return false;
    // A daily event's progress holds only on the day on which it was made.
    return !event.eventDailyReset || (_carriedLastLogin > 0 && IsSameDayOfMonth(_carriedLastLogin));
}

// Values that the copy lacks keep what the preferences gave, so a task added to the event after
// the copy was made is not set back.
void CNEventManager::TakeCarried(CNEventData& event) const {
    const Json progress = _carriedProgress[event.eventID];
    for (CNSubEvent& task : event.subList) {
        const std::string number = std::to_string(task.subEventID);
        if (progress.Has(number)) task.currentSubEventCount = progress[number].AsInt();
        if (progress.Has(number + CLAIM_ENDING)) task.hasClaimed = progress[number + CLAIM_ENDING].AsBool();
    }
    for (CNExtraReward& chest : event.extraList) {
        const std::string key = std::to_string(chest.extraRewardConditionAmount) + CHEST_ENDING;
        if (progress.Has(key)) chest.hasClaimed = progress[key].AsBool();
    }
}

std::string CNEventManager::eventProgressToJson() const {
    // Before events arrive, the copy taken from the profile is passed on unchanged, so that a
    // profile saved early does not lose it. Afterwards the text is built from the events at hand,
    // and ended ones drop out.
    Json events = HasEventData() ? Json::Object() : _carriedProgress.Clone();
    for (const auto& event : _eventDataList) events.Set(event->eventID, ProgressOf(*event));
    Json copy = Json::Object({{"events", events}});
    const std::string lastLogin = Prefs::GetStringPlayer(LAST_LOGIN_KEY);
    if (!lastLogin.empty()) copy.Set(LAST_LOGIN, lastLogin);
    return copy.ToString();
}

void CNEventManager::ProcessEventProgressSavedData(std::string_view text) {
    const Json copy = Json::Parse(text);
    // A text that does not give an object leaves the earlier copy and the stored login day as they
    // were.
    if (!copy.isObject()) return;
    _carriedProgress = copy["events"].isObject() ? copy["events"].Clone() : Json::Object();
    _carriedLastLogin = Numbers::ParseLong(copy[LAST_LOGIN].AsString()).value_or(0);
    const int64_t storedLogin = Numbers::ParseLong(Prefs::GetStringPlayer(LAST_LOGIN_KEY)).value_or(0);
    // The later of the two logins wins, so an older copy cannot move the stored day back.
    if (_carriedLastLogin > storedLogin) Prefs::SetStringPlayer(LAST_LOGIN_KEY, std::to_string(_carriedLastLogin));
    if (HasEventData()) LoadEventProgress();
}

void CNEventManager::DeleteEventProgress() {
    for (const std::string& key : Preferences::Keys()) {
        if (IsProgressKey(key)) Preferences::Delete(key);
    }
}

void CNEventManager::RegisterEvent(const void* owner, CNEventSignal signal, Callback<> callback) {
    _eventListener[signal][owner] = std::move(callback);
}

}  // namespace game
