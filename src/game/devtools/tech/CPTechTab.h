#pragma once

#include "engine/base/DateTime.h"
#include "game/devtools/tabs/CPTab.h"
#include "game/profile/Error.h"

namespace game {

struct ServerResponse;

/// The identities and states that a report of a problem needs, and buttons that try services directly: a server
/// command, the customiser, ads, the support view, the crash reporter's tests, the survey, the save and its backup,
/// tracking, notifications, the offer cluster, the install country and the debug server. What the buttons do is
/// written to a console of the page's own, each line stamped with the time since the page was made.
class CPTechTab : public CPTab, public Trackable {
public:
    enum class ESyncState { Disabled, InSync, OutOfSync };

    static constexpr std::string_view NO_BACKUP_TEXT = "No progress backup found!";
    static constexpr std::string_view RESTART_TEXT = "Restart the game to apply the new flavour!";
    /// The local notifications that the page schedules, in the order of its list.
    static constexpr std::array<std::string_view, 6> NOTIFICATIONS = {"New missions", "New chests",    "Daily reward",
                                                                      "Free offer",   "Re-engagement", "Egg hatched"};
    static constexpr int NOTIFICATION_DELAY = 5;  // seconds

    CPTechTab();

    std::string_view title() const override { return "Tech"; }
    void OnShow() override { OnRefresh(); }
    void OnGui() override;

    // The console.
    void Output(std::string_view text);
    void OnClearConsoleButton();
    const std::string& outputText() const { return m_outputSb; }
    /// "<color=#ffffff3f>HH:MM:SS.mm: </color>", the hours running from 0 to 23.
    static std::string TimeStamp(TimeSpan elapsed);
    /// Lays a reply out for reading: four blanks of indent for each open brace or bracket, a member to a line.
    static std::string FormatJson(std::string_view json);
    void setStartTimestamp(DateTime start) { m_startTimestamp = start; }

    // The labels.
    void OnRefresh();
    /// Label and text, in the order shown.
    const std::vector<std::string>& labels() const { return m_labels; }
    static ESyncState SyncState();
    bool restoreProgressInteractable() const { return m_restoreProgressInteractable; }
    void OnToggleDebugServer(bool use);

    // The test buttons. Each reads the text typed beside it.
    void OnButton1(std::string_view input);
    void OnButton2(std::string_view input);
    void OnButton3(std::string_view input);
    void OnButton4();
    void OnButton5();
    void OnAdDone(bool success);
    void OnIntersitialDone(bool success);

    // The support view.
    void OnOpenTixdesk();
    void OnOpenTixdeskEnPayer();
    void OnOpenTixdeskEsPayer();
    void OnOpenTixdeskEnNonPayer();
    void OnOpenTixdeskEsNonPayer();
    void OnDebugTixdesk();

    // The crash reporter's tests.
    void OnCrashReportNonFatal();
    void OnCrashReportCrash();
    void OnCrashReportLog();
    void OnCrashReportRecordException();

    /// The survey form's address for this player.
    static std::string SurveyAddress();
    void OnOpenSurvey();
    void OnClearReferraUserIdButton();
    void OnSaveGame();
    void OnCorruptLocalProgress();
    void OnResetCloudInfo();
    void OnRestoreProgress();
    void OnTrackVXAEvent();
    void ScheduleLocalNotification();
    void OnSendClusteringRequest();

    // The install country.
    void Countries_Init();
    void Countries_OnSetOption(int optionId);
    int countrySelected() const { return m_countrySelected; }
    bool Country_IsInitializing() const { return m_countryIsInitializing; }
    void setNotificationSelected(int option) { m_notificationSelected = option; }

    /// The reply of the first test button's command.
    void OnGlobalEventReply(const ErrorPtr& error, const ServerResponse& response);

private:
    void DrawConsole();

    DateTime m_startTimestamp;
    std::string m_outputSb;
    size_t m_outputLinesShown = 0;
    bool m_followOutput = true;
    std::vector<std::string> m_labels;
    bool m_debugServer = false;
    bool m_restoreProgressInteractable = false;
    std::vector<std::string> m_countries;
    int m_countrySelected = -1;
    bool m_countryIsInitializing = false;
    int m_notificationSelected = 0;
    std::string m_input1;
    std::string m_input2;
    std::string m_input3;
};

}  // namespace game
