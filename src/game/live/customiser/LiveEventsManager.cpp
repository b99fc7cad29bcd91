/*
 * Keeps the live events of a customiser reply in a map by code, each with the state worked out
 * from its countdowns on arrival. ProcessLiveEventsInfo fills the map and passes the rules of
 * active events to CustomizerManager. The details are a second step: GetLiveEventDetails sends the
 * codes to the server, and OnLiveEventsDetailResponse writes the answer into the stored events and
 * invokes onLiveEventDetails with the code. An event must therefore be in the map before its
 * details arrive, or they are dropped.
 */
#include "game/live/customiser/LiveEventsManager.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/core/framework/GameContext.h"
#include "game/live/customiser/CustomizerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"

namespace game {

DESCRIBE(LiveEventsManager)

namespace {

using enum LiveEventsManager::LiveEventState;

constexpr std::string_view LIVE_EVENTS_GET_DETAIL = "/api/geventm/detail";

// The end is tested before the start, so timeToStart matters only while the event has time left.
// With timeToStart 50 and timeToEnd 200 it is teasing, with -10 and 140 active. Once timeToEnd is
// 0 or less, a timeToExpire of 30 gives expired and 0 gives died.
LiveEventsManager::LiveEventState StateOf(const ApiLiveEvent& event) {
    if (!event.hasCountdowns) return E_DIED;
    if (event.timeToEnd > 0) return event.timeToStart > 0 ? E_TEASING : E_ACTIVE;
    return event.timeToExpire > 0 ? E_EXPIRED : E_DIED;
}

// Reads one tab in one language. A tab that has no entry in that language still gives a value,
// with an empty m_strId as the sign that it is missing; the tease text is shared by all tabs of
// the language.
LiveEventsManager::LiveEvent::TabByLanguage LoadTab(const Json& details, const std::string& language,
                                                    const std::string& id) {
    const Json data = details["tabs"][language][id];
    LiveEventsManager::LiveEvent::TabByLanguage tab{
        .m_strId = data.isObject() ? id : "",
        .m_strTabName = data["tabName"].AsString(),
        .m_strTabTitle = data["title"].AsString(),
        .m_strTeaseText = details["teaseTexts"][language].AsString(),
        .m_strNormalText = data["text"].AsString(),
    };
    for (const Json& item : data["buttons"].items()) {
        const CustomiserPopupButton button = CustomiserPopupButton::FromJson(item);
        // Keyed by action, so of two buttons with the same action the later one stays.
        tab.m_kTabButtons[button.m_eButtonAction] = button;
    }
    return tab;
}

}  // namespace

void LiveEventsManager::LiveEvent::ProcessLiveEventDetails(const Json& details) {
    m_kGoals = details["goals"];
    m_kProgress = details["progressData"];
    // A reply without game data leaves the earlier value in place, unlike the goals and progress
    // above, which are overwritten.
    if (details.Has("gameData")) m_kGameData = details["gameData"];
    // A reply that does not mention a timer counts as having one, although the field starts as
    // false.
    m_bHasTimer = details["hasTimer"].AsBool(true);
    m_strSingleImage = details["image"]["url"].AsString(m_strSingleImage);

    // Copies one language-to-text object into the given field of every language it names. Entries
    // of m_kCommonByLanguage are made on demand, so a language found in only some of the objects
    // has its other texts empty.
    const auto read = [&](const Json& byLanguage, std::string CommonByLanguage::* field) {
        for (const auto& [language, text] : byLanguage.members())
            m_kCommonByLanguage[language].*field = text.AsString();
    };
    read(details["images"], &CommonByLanguage::m_strImage);
    read(details["eventDisplayName"], &CommonByLanguage::m_strDisplayName);
    read(details["image"]["titles"], &CommonByLanguage::m_strImageTitle);
    read(details["teasingText"], &CommonByLanguage::m_strTeasingText);

    // The English tabs decide which ids exist and in what order; a tab without an English version
    // is not loaded. Each id becomes one vector element that maps language to tab.
    for (const auto& [id, english] : details["tabs"]["en"].members()) {
        auto& tab = m_kLiveEventTabs.emplace_back();
        for (const auto& [language, tabs] : details["tabs"].members()) tab[language] = LoadTab(details, language, id);
    }
}

Ptr<LiveEventsManager> LiveEventsManager::SharedInstance() {
    static Ref<LiveEventsManager> s_pInstance;
    if (!s_pInstance) s_pInstance = GameContext::AddMainComponent<LiveEventsManager>();
    return s_pInstance;
}

void LiveEventsManager::OnCreate() {
    // The handler treats any status but 200 as an empty reply, so a 500 changes no event.
    NetworkManager::SharedInstance()->RegistryEndPoint(LIVE_EVENTS_GET_DETAIL, EPacketEncryption::E_ENCRYPTION_NONE,
                                                       {200, 500},
                                                       {this, &LiveEventsManager::OnLiveEventsDetailResponse});
}

void LiveEventsManager::ProcessLiveEventsInfo(const std::vector<ApiLiveEvent>& events) {
    for (const ApiLiveEvent& event : events) {
        const LiveEventState state = StateOf(event);
        if (state == E_DIED) continue;
        // Replaces the whole entry, so details fetched for an earlier copy of the event are gone
        // until they are asked for again. Pointers handed out before still point to the entry, as
        // a map keeps its nodes in place, but they now see the new contents.
        m_kLiveEvents.insert_or_assign(event.code, LiveEvent{event, state});
        if (state != E_ACTIVE) continue;
        for (const Json& rules : event.rules) CustomizerManager::SharedInstance()->AlterRulesFiles(rules);
    }
}

auto LiveEventsManager::GetLiveEventByCode(int64_t code) const -> const LiveEvent* {
    const auto found = m_kLiveEvents.find(code);
    return found == m_kLiveEvents.end() ? nullptr : &found->second;
}

auto LiveEventsManager::GetLiveEvents(LiveEventState state) const -> std::vector<const LiveEvent*> {
    std::vector<const LiveEvent*> events;
    for (const auto& [code, event] : m_kLiveEvents) {
        if (event.m_eState == state) events.push_back(&event);
    }
    return events;
}

void LiveEventsManager::GetLiveEventDetails(const std::vector<const LiveEvent*>& events) {
    // Nothing is sent in these cases, so onLiveEventDetails does not follow either.
    if (events.empty() || !GameSessionManager::SharedInstance()->IsLogged()) return;
    std::vector<std::string> codes;
    for (const LiveEvent* event : events) codes.push_back(std::to_string(event->m_kInfo.code));
    UrlParams query = GameSessionManager::SharedInstance()->credentials();
    // Events 12 and 15 go out as one request with codes "12,15".
    query["codes"] = Strings::Join(codes, ",");
    ServerManager::SharedInstance()->SendCommand(LIVE_EVENTS_GET_DETAIL, query);
}

bool LiveEventsManager::OnLiveEventsDetailResponse(const std::string& text, const std::string&, int status) {
    const Json reply = status == 200 ? Json::Parse(text) : Json();
    for (const Json& details : reply.items()) {
        const auto event = m_kLiveEvents.find(details["code"].AsLong(-1));
        if (event == m_kLiveEvents.end()) continue;
        event->second.ProcessLiveEventDetails(details);
        // Invoked after the details are stored, so that a listener can look the event up by its
        // code and read them.
        onLiveEventDetails.Invoke(event->first);
    }
    return true;
}

}  // namespace game
