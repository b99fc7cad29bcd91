#include "standin/phone/Services.h"

#include "engine/base/Random.h"

namespace standin {
namespace {

using Request = Phone::Request;
using Answer = Phone::Answer;

constexpr int PERMISSION_GRANTED = 0;
constexpr int PERMISSION_DENIED = 2;

void SendEvent(std::string_view type, std::string_view name, Json parameters = Json::Object()) {
    const Json event =
        Json::Object({{"EVENT_TYPE", type}, {"EVENT_NAME", name}, {"EVENT_PARAMS", std::move(parameters)}});
    Native::Send(FRAMEWORK_ROOT, "onNativeEvent", event.ToString());
}

void SendGameServiceEvent(std::string_view name, Json parameters = Json::Object()) {
    SendEvent("EventTypeGameCenter", name, std::move(parameters));
}

}  // namespace

Services::Services(Phone& phone) : m_phone(phone) {
    ProvidePermissions();
    ProvideNotifications();
    ProvideMessageBoxes();
    ProvideSignIn();
    ProvideAchievements();
    ProvideIdentity();
}

void Services::ProvidePermissions() {
    const auto granted = [this](const Json&) { return m_phone.AnswerTo(Request::Permission) == Answer::Yes; };
    const auto status = [granted](const Json&) { return granted({}) ? PERMISSION_GRANTED : PERMISSION_DENIED; };
    m_phone.Provide("com.zekt.ZEKTNative", "HasPermission", granted);
    m_phone.Provide("com.pellmark.utils.PlatformUtils", "arePermissionsGranted", granted);
    m_phone.Provide(FRAMEWORK, "PermissionsManager_GetAndroidPermissionStatus", status);
    m_phone.ProvideAction(FRAMEWORK, "PermissionsManager_RequestAndroidPermission", [status](const Json& arguments) {
        SendEvent("EventTypePermissions", "PermissionStatus",
                  Json::Object({{"iOSPermission", -1}, {"androidPermission", arguments[0]}, {"status", status({})}}));
    });
    m_phone.ProvideAction(FRAMEWORK, "PermissionsManager_RequestIOSPermission", [](const Json& arguments) {
        SendEvent("EventTypePermissions", "PermissionStatus",
                  Json::Object({{"iOSPermission", arguments[0]}, {"status", PERMISSION_DENIED}}));
    });
}

void Services::ProvideNotifications() {
    m_phone.ProvideConstant(FRAMEWORK, "Notifications_GetSystemNotificationsEnabled", true);
    m_phone.Provide(FRAMEWORK, "Notifications_GetNotificationsEnabled",
                    [this](const Json&) { return m_notificationsEnabled; });
    m_phone.ProvideAction(FRAMEWORK, "Notifications_SetNotificationsEnabled",
                          [this](const Json& arguments) { m_notificationsEnabled = arguments[0].AsBool(); });
    m_phone.ProvideAction(FRAMEWORK, "Notifications_ScheduleNotification", [this](const Json& arguments) {
        if (m_notificationsEnabled) m_notifications[arguments[0].text()] = {arguments[1].text(), arguments[3].AsInt()};
    });
    m_phone.ProvideAction(FRAMEWORK, "Notifications_CancelNotification",
                          [this](const Json& arguments) { m_notifications.erase(arguments[0].text()); });
    m_phone.ProvideAction(FRAMEWORK, "Notifications_CancelAllNotifications",
                          [this](const Json&) { m_notifications.clear(); });
}

void Services::ProvideMessageBoxes() {
    for (const char* method : {"ShowMessageBox", "ShowMessageBoxWithButtons"}) {
        m_phone.ProvideAction("com.zekt.ZEKTNative", method, [](const Json& arguments) {
            Native::Send("ZEKTNativeReceiver", "MessageBoxClick", arguments.items().back().AsString() + ":OK");
        });
    }
}

void Services::ProvideSignIn() {
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_Authenticate", [this](const Json&) {
        const Answer answer = m_phone.AnswerTo(Request::GameService);
        if (answer == Answer::No) return SendGameServiceEvent("GameCenterAuthenticationCancelled");
        if (answer == Answer::Fail) return SendGameServiceEvent("GameCenterAuthenticationFailed");
        SendGameServiceEvent("GameCenterAuthenticated",
                             Json::Object({{"userID", Phone::IdFor("games")}, {"userName", "Guest"}}));
    });
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_GetUserToken", [](const Json&) {
        SendGameServiceEvent("GameCenterGetToken",
                             Json::Object({{"tokenData", Json::Object({{"token", Phone::IdFor("games token")}})}}));
    });
    m_phone.ProvideAction(FRAMEWORK, "WeiboManager_LogIn", [](const Json&) {
        SendEvent("EventTypeWeibo", "WeiboLoginFailed", Json::Object({{"error", "not installed"}}));
    });
}

void Services::ProvideAchievements() {
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_Initialise",
                          [this](const Json& arguments) { m_achievementGoals = Json::Parse(arguments[0].text()); });
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_ReportAchievement", [this](const Json& arguments) {
        m_achievements[arguments[0].text()] += arguments[1].AsInt();
    });
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_ReportAchievementTotal", [this](const Json& arguments) {
        m_achievements[arguments[0].text()] = arguments[1].AsInt();
    });
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_ResetAchievements", [this](const Json&) { m_achievements.clear(); });
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_RequestAchievementsInfo", [this](const Json&) {
        Json list = Json::Array();
        for (const auto& [sku, item] : m_achievementGoals.members()) {
            const int goal = std::max(item["amount"].AsInt(), 1);
            const int reached = std::min(m_achievements[sku], goal);
            list.Add(Json::Object({{"sku", sku},
                                   {"percent", 100.0 * reached / goal},
                                   {"unlocked", reached == goal},
                                   {"current", reached},
                                   {"amount", goal}}));
        }
        SendGameServiceEvent("GameCenterAchievementsInfo", Json::Object({{"achievements", list}}));
    });

    m_phone.ProvideAction(FRAMEWORK, "GameCenter_ReportLeaderboardScore", [this](const Json& arguments) {
        int& best = m_bestScores[arguments[0].text()];
        best = std::max(best, arguments[1].AsInt());
    });
    m_phone.ProvideAction(FRAMEWORK, "GameCenter_RequestLeaderboardScoreAndRank", [this](const Json& arguments) {
        const std::string sku = arguments[0].text();
        SendGameServiceEvent("GameCenterLeaderboardScore",
                             Json::Object({{"leaderboardSKU", sku}, {"score", m_bestScores[sku]}, {"rank", 1}}));
    });
}

void Services::ProvideIdentity() {
    m_phone.ProvideConstant("Pellservices", "Initialise", true);
    m_phone.ProvideAction("Pellservices", "CreateSession", [this](const Json&) {
        Json session = Json::Object();
        if (m_phone.AnswerTo(Request::Identity) == Answer::Yes)
            session.Set("profileId", Phone::IdFor("identity")).Set("sessionId", Random::Guid());
        Native::Send(FRAMEWORK_ROOT, "OnPellservicesSession", session.ToString());
    });
}

}  // namespace standin
