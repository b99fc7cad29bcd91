/*
 * Runs the panel's technical page: buttons that exercise the server, ads, support, crash
 * reporting, saved progress, notifications and the install country, above a console that logs what
 * they do. Handlers append stamped text to one output string, which is split into lines and drawn
 * at the end of the page. Replies from the server and the ads come back through callbacks that
 * write to the same string. The labels are a snapshot taken by OnRefresh, so a handler that
 * changes what they show calls it again. Actions that replace or reset the profile ask the
 * application to restart its flow instead of reloading here.
 */
#include "game/devtools/tech/CPTechTab.h"

#include "engine/panels/Gui.h"
#include "engine/reflect/Enum.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/GameAds.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSettings.h"
#include "game/app/editions/FlavourManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/logging/CrashReporterInit.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"
#include "game/platform/native/PlatformUtils.h"
#include "game/platform/notifications/GVNotificationsManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/Error.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/cloud/PersistenceCloudDriver.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/shop/ClusteringManager.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

// The tags are meant for DrawRichLine, which colours the word between them and draws the rest of
// the line plain.
constexpr std::string_view ERROR_PREFIX = "<color=red>ERROR!</color> ";

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

/// At the middle of the canvas that holds the panel.
void ShowFeedback(std::string_view text) {
    // The text needs the panel's parent to have a RectTransform; without a panel or such a parent
    // nothing is shown.
    const Ptr<RectTransform> panel = ControlPanel::isInstanceCreated() ? ControlPanel::panel() : nullptr;
    const Ptr<RectTransform> canvas = panel ? RectTransform::Of(panel->parent()) : nullptr;
    if (canvas) UIFeedbackText::CreateAndLaunch(text, Vec2(0.5f, 0.5f), canvas.get());
}

/// Draws a line of the console, whose "<color=X>" and "</color>" tags colour the text between them.
void DrawRichLine(std::string_view line) {
    static constexpr std::string_view OPEN = "<color=";
    static constexpr std::string_view CLOSE = "</color>";
    std::optional<Color> color;
    bool first = true;
    // Draws one run of text in the current colour. Later pieces join the first with no gap, so a
    // line cut at its tags still reads as one.
    const auto draw = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (!first) Gui::SameLine(0.f);
        first = false;
        if (color) {
            Gui::TextColored(*color, piece);
        } else {
            Gui::Text(piece);
        }
    };
    while (!line.empty()) {
        const size_t tag = line.find('<');
        // No tag is left, so the remainder is drawn after the loop.
        if (tag == std::string_view::npos) break;
        draw(line.substr(0, tag));
        line.remove_prefix(tag);
        if (line.starts_with(CLOSE)) {
            // Tags do not nest: a closing tag always goes back to plain text, not to an earlier
            // colour.
            color.reset();
            line.remove_prefix(CLOSE.size());
        } else if (const size_t end = line.find('>'); line.starts_with(OPEN) && end != std::string_view::npos) {
            // A colour that does not parse leaves the text plain, but its tag is still removed
            // from the line.
            color = Color::Parse(line.substr(OPEN.size(), end - OPEN.size()));
            line.remove_prefix(end + 1);
        } else {
            // Any other "<" is ordinary text: "<b>" is drawn as "<" and then "b>". Removing that
            // one character also keeps the loop moving forward.
            draw("<");
            line.remove_prefix(1);
        }
    }
    draw(line);
    // A line that is empty or holds only tags still takes up a row.
    if (first) Gui::Text("");
}

}  // namespace

// The start time must be set before the body runs, because clearing the console writes a heading,
// and Output stamps it with the time since then.
CPTechTab::CPTechTab() : m_startTimestamp(DateTime::UtcNow()) {
    OnClearConsoleButton();
    Countries_Init();
}

// The console

std::string CPTechTab::TimeStamp(TimeSpan elapsed) {
    // The elapsed time comes from the UTC clock, which can be set back; a negative span then
    // counts as zero.
    const int64_t milliseconds = std::max<int64_t>(0, elapsed.ticks() / TimeSpan::TICKS_PER_MILLISECOND);
    // A quarter of white, each channel truncated to a byte.
    const Color stamp{1.f, 1.f, 1.f, 0.25f};
    const auto byte = [](float channel) { return static_cast<int>(Math::Clamp01(channel) * 255.f); };
    // After 3,723,456 milliseconds this gives "<color=#ffffff3f>01:02:03.456: </color>": a quarter
    // of 255 is 63.75, truncated to 63, which is 3f. The hours start again from 0 after a day.
    return fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>{:02}:{:02}:{:02}.{:02}: </color>", byte(stamp.r),
                       byte(stamp.g), byte(stamp.b), byte(stamp.a), milliseconds / 3'600'000 % 24,
                       milliseconds / 60'000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
}

void CPTechTab::Output(std::string_view text) {
    // The line break goes before a new entry, not after it, so the console does not end in an
    // empty row. A text of several lines, such as formatted JSON, gets one stamp on its first
    // line.
    if (!m_outputSb.empty()) m_outputSb += '\n';
    m_outputSb += TimeStamp(DateTime::UtcNow() - m_startTimestamp);
    m_outputSb += text;
}

void CPTechTab::OnClearConsoleButton() {
    m_outputSb.clear();
    // The heading is written at once, so a cleared console is never quite empty.
    Output("Gorvland v" + GameSettings::internalVersion().ToString() + " console output");
}

// Lays the text out in one pass without checking that it is valid. An input of {"a":[1,2],"b":{}}
// puts the array's 1 and 2 on rows of their own, two levels deep, and keeps {} closed on the row
// of "b".
std::string CPTechTab::FormatJson(std::string_view json) {
    constexpr std::string_view INDENT = "    ";
    std::string out;
    int depth = 0;
    const auto newLine = [&] {
        out += '\n';
        for (int level = 0; level < depth; ++level) out += INDENT;
    };
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"' || c == '\'') {
            // A quoted text is copied as it stands, escaped quotes and all.
            const size_t start = i;
            for (++i; i < json.size() && json[i] != c; ++i) {
                // Skips the character after a backslash, so an escaped quote does not end the
                // text.
                if (json[i] == '\\') ++i;
            }
            // The index now stands on the closing quote, or beyond the input when there is none.
            // The minimum holds it to the last character, so an unclosed text is copied to its
            // end: for "ab with no closing quote, all three characters.
            out += json.substr(start, std::min(i, json.size() - 1) - start + 1);
        } else if (c == '{' || c == '[') {
            out += c;
            // An empty one stays on its line.
            const size_t next = json.find_first_not_of(" \t\r\n", i + 1);
            // White space between the brackets is skipped, so "{ }" becomes "{}". Moving the index
            // to the closing bracket keeps it from being handled again and lowering the depth.
            if (next != std::string_view::npos && json[next] == (c == '{' ? '}' : ']')) {
                out += json[next];
                i = next;
                continue;
            }
            ++depth;
            newLine();
        } else if (c == '}' || c == ']') {
            // The depth drops before the break, so the closing bracket lines up with the row that
            // opened it. Surplus closing brackets stay at depth 0.
            depth = std::max(0, depth - 1);
            newLine();
            out += c;
        } else if (c == ',') {
            out += c;
            newLine();
        } else if (c == ':') {
            out += " : ";
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            out += c;
        }
    }
    return out;
}

// The labels

void CPTechTab::OnRefresh() {
    // Five of these services are tested for null below, and a missing one leaves its label with no
    // value, so the page can be refreshed before they exist.
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    const Ptr<ServerManager> server = ServerManager::SharedInstance();
    const Ptr<GVTrackingManager> tracking = GVTrackingManager::Instance();
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const Ptr<SocialPlatformManager> social = SocialPlatformManager::SharedInstance();
    m_labels = {
        "AccountId: " + (session ? session->GetUID() : std::string()),
        "Env: " + (server ? std::string(EnumName(server->GetServerConfig().m_eBuildEnvironment)) : std::string()),
        "TrackingId: " + (tracking ? tracking->GetTrackingID() : std::string()),
        "VXA profileId: " + (tracking ? tracking->GetVXAProfileID() : std::string()),
        "Ads: " + GameAds::instance()->GetInfo(),
        "Referral User Id: " + (user ? user->referrerUserId : std::string()),
        "Cloud Platform: " + (social ? social->CurrentPlatform_GetKey() : std::string()),
        "Cloud userId:" + (social ? social->CurrentPlatform_GetUserID() : std::string()),
        fmt::format("Logged in when quit: {}", TrueFalse(PersistencePrefs::Social_WasLoggedInWhenQuit())),
        fmt::format("Implicit merge state: {}", EnumName(PersistencePrefs::Social_ImplicitMergeState())),
        fmt::format("Sync state: {}", EnumName(SyncState())),
    };
    m_debugServer = DebugSettings::useDebugServer();
    // Decides whether the restore button can be pressed, as of this refresh; OnRestoreProgress
    // reads the backup again for itself.
    m_restoreProgressInteractable = !PersistencePrefs::BackupProgress().empty();
}

CPTechTab::ESyncState CPTechTab::SyncState() {
    // Disabled needs both: no platform key and a merge state other than Ok. With a key, or with
    // the merge done, the result depends on the cloud driver: InSync if it exists, is logged in
    // and the facade reports itself synced, otherwise OutOfSync.
    if (PersistencePrefs::Social_PlatformKey().empty() &&
        PersistencePrefs::Social_ImplicitMergeState() != EMergeState::Ok) {
        return ESyncState::Disabled;
    }
    const Ptr<PersistenceFacade> facade = PersistenceFacade::instance();
    const Ptr<PersistenceCloudDriver> cloud = facade->CloudDriver();
    return cloud && cloud->IsLoggedIn() && facade->Sync_IsSynced() ? ESyncState::InSync : ESyncState::OutOfSync;
}

void CPTechTab::OnToggleDebugServer(bool use) {
    // The copy drives the checkbox until the next OnRefresh reads the setting again.
    m_debugServer = use;
    DebugSettings::setUseDebugServer(use);
}

// The test buttons

void CPTechTab::OnButton1(std::string_view input) {
    // The input is only echoed to the console and does not shape the request. The answer arrives
    // in OnGlobalEventReply.
    Output("Button 1 pressed with params " + std::string(input));
    Output("GlobalEvent_GetCurrent");
    GameServerManager::SharedInstance()->GlobalEvent_GetEvent(0, {this, &CPTechTab::OnGlobalEventReply});
}

// An error takes precedence over any body that came with it. A reply with neither is logged as an
// error too, so a request that was answered never ends in silence.
void CPTechTab::OnGlobalEventReply(const ErrorPtr& error, const ServerResponse& response) {
    if (error) {
        Output(std::string(ERROR_PREFIX) + error->ToString());
    } else if (!response.response.empty()) {
        Output(FormatJson(response.response));
    } else {
        Output(std::string(ERROR_PREFIX) + "Invalid response but no error was given");
    }
}

void CPTechTab::OnButton2(std::string_view input) {
    Output("Button 2 pressed with params " + std::string(input));
}

void CPTechTab::OnButton3(std::string_view) {
    GVCustomizerManager::instance()->CheckAndApply();
}

void CPTechTab::OnButton4() {
    // The callback only logs the outcome; nothing is granted from this page.
    GameAds::instance()->ShowRewarded(EAdPurpose::REVIVE, {this, &CPTechTab::OnAdDone});
}

void CPTechTab::OnButton5() {
    GameAds::instance()->ShowInterstitial({this, &CPTechTab::OnIntersitialDone});
}

void CPTechTab::OnAdDone(bool success) {
    Output(fmt::format("OnAdDone success = {}", TrueFalse(success)));
}

void CPTechTab::OnIntersitialDone(bool success) {
    Output(fmt::format("OnInterstitialDone success = {}", TrueFalse(success)));
}

// The support view

void CPTechTab::OnOpenTixdesk() {
    PopupSettings::CS_OpenPopup();
    // The debug information is read after the popup call, so it describes the state that the call
    // left behind.
    Output("Open Tixdesk" + PopupSettings::CS_GetDebugInfo());
}

// This handler and the three after it fix the language and the payer flag, the second argument, so
// that support can be opened as each kind of player; the last argument is false in all four.
void CPTechTab::OnOpenTixdeskEnPayer() {
    PopupSettings::CS_OpenPopup("en", true, false);
    Output("Open Tixdesk en Payer");
}

void CPTechTab::OnOpenTixdeskEsPayer() {
    PopupSettings::CS_OpenPopup("es", true, false);
    Output("Open Tixdesk es Payer");
}

void CPTechTab::OnOpenTixdeskEnNonPayer() {
    PopupSettings::CS_OpenPopup("en", false, false);
    Output("Open Tixdesk en Non Payer");
}

void CPTechTab::OnOpenTixdeskEsNonPayer() {
    PopupSettings::CS_OpenPopup("es", false, false);
    Output("Open Tixdesk es Non Payer");
}

void CPTechTab::OnDebugTixdesk() {
    Output(PopupSettings::CS_GetDebugInfo());
}

// The crash reporter

void CPTechTab::OnCrashReportNonFatal() {
    // The four handlers of this section differ in the CrashReporterInit call they make. The
    // console line comes first in each, ahead of anything the call itself may log.
    Output(std::string(CrashReporterInit::NAME) + ": non-fatal exception");
    CrashReporterInit::LogCrashReportNonFatal();
}

void CPTechTab::OnCrashReportCrash() {
    Output(std::string(CrashReporterInit::NAME) + ": crash");
    CrashReporterInit::LogCrashReportCrash();
}

void CPTechTab::OnCrashReportLog() {
    Output(std::string(CrashReporterInit::NAME) + ": log");
    CrashReporterInit::LogCrashReport();
}

void CPTechTab::OnCrashReportRecordException() {
    Output(std::string(CrashReporterInit::NAME) + ": record exception");
    CrashReporterInit::LogCrashReportException();
}

// Progress and identity

std::string CPTechTab::SurveyAddress() {
    const Ptr<GVTrackingManager> tracking = GVTrackingManager::Instance();
    const std::string id = tracking ? tracking->GetVXAProfileID() : std::string();
    // An id of "ab12" gives "?UID=ab12"; without tracking, or with an empty id, it is
    // "?UID=Not_Available". The configured address must not carry a query of its own, since the
    // "?" is always added.
    return DebugSettings::surveyFormAddress() + "?UID=" + (id.empty() ? "Not_Available" : id);
}

void CPTechTab::OnOpenSurvey() {
    const std::string address = SurveyAddress();
    Output("Open Survey: " + address);
    GameSettings::OpenUrl(address);
}

void CPTechTab::OnClearReferraUserIdButton() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    // The id and the state are reset together, so no confirmed state is left without a referrer.
    // Nothing is saved here; OnRefresh only updates the label.
    user->referrerUserId.clear();
    user->referralState = ReferralState::PENDING_CONFIRMATION;
    OnRefresh();
}

void CPTechTab::OnSaveGame() {
    const Ptr<PersistenceFacade> facade = PersistenceFacade::instance();
    // The save is requested before the upload starts. An upload already running is left alone, and
    // no second one is queued for it.
    facade->Save_Request(true);
    if (const Ptr<PersistenceCloudDriver> cloud = facade->CloudDriver(); cloud && !cloud->Upload_IsRunning())
        cloud->Upload();
}

void CPTechTab::OnCorruptLocalProgress() {
    const Ptr<PersistenceLocalDriver> local = PersistenceFacade::instance()->LocalDriver();
    if (!local) return;
    // The restart is requested inside the callback, so it depends on the override getting that
    // far.
    local->OverrideWithCorruptProgress([] { ApplicationManager::instance()->setNeedsToRestartFlow(true); });
    // No save may follow before the flow starts again and loads.
    local->IsLoadedInGame = false;
}

void CPTechTab::OnResetCloudInfo() {
    if (const Ptr<PersistenceLocalDriver> local = PersistenceFacade::instance()->LocalDriver())
        local->setPrefs_SocialId({});
    // With the key empty and the merge state at None, SyncState answers Disabled, which is what
    // the refresh below then shows. The preferences are reset before the restart is requested, so
    // the new flow starts from them.
    PersistencePrefs::Social_PlatformKey.Set({});
    PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::None);
    PersistencePrefs::Social_WasLoggedInWhenQuit.Set(false);
    OnRefresh();
    ApplicationManager::instance()->setNeedsToRestartFlow(true);
}

void CPTechTab::OnRestoreProgress() {
    // Held as a copy, because the callback below empties the stored backup while this text may
    // still be in use.
    const std::string backup = PersistencePrefs::BackupProgress();
    // The button's state may be older than the backup, so an empty one is caught here and reported
    // on screen.
    if (backup.empty()) {
        ShowFeedback(NO_BACKUP_TEXT);
        return;
    }
    const Ptr<PersistenceLocalDriver> local = PersistenceFacade::instance()->LocalDriver();
    // The backup goes only once it has taken the progress's place: one that does not load stays to be tried again.
    const bool loaded = local && local->Override(backup, [] {
        PersistencePrefs::BackupProgress.Set({});
        ApplicationManager::instance()->setNeedsToRestartFlow(true);
    });
    // A missing local driver counts as a failure too. Returning here leaves the session and the
    // backed-up ids as they were, so the identity changes only along with the progress.
    if (!loaded) {
        Output(std::string(ERROR_PREFIX) + "The progress backup does not load");
        return;
    }
    // The restored progress may belong to another anonymous player. The session is logged out
    // before it is given that id, and the backed-up ids are cleared once used. Without a backed-up
    // anonymous id the current session stays.
    if (const std::string anonymousId = PersistencePrefs::BackupAnonymousUserId(); !anonymousId.empty()) {
        const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
        session->LogOutFromServer(false, false);
        session->SetAnonymousPlatformUserID(anonymousId);
        PersistencePrefs::BackupUserId.Set({});
        PersistencePrefs::BackupAnonymousUserId.Set({});
    }
}

// Tracking, notifications and clusters

void CPTechTab::OnTrackVXAEvent() {
    if (const Ptr<GVTrackingManager> tracking = GVTrackingManager::Instance())
        tracking->Notify_CustomerSupportRequested();
}

void CPTechTab::ScheduleLocalNotification() {
    GVNotificationsManager& notifications = *GVNotificationsManager::instance();
    // The cases follow the positions of NOTIFICATIONS, from which the page fills its list, so an
    // entry added or moved there needs the same change here. A position without a case schedules
    // nothing.
    switch (m_notificationSelected) {
        case 0: notifications.ScheduleNewMissionsNotification(NOTIFICATION_DELAY); break;
        case 1: notifications.ScheduleNewChestsNotification(NOTIFICATION_DELAY); break;
        case 2: notifications.ScheduleNewDailyReward(NOTIFICATION_DELAY); break;
        case 3: notifications.ScheduleNewFreeOffer(NOTIFICATION_DELAY); break;
        case 4: notifications.ScheduleReengagementNotification(NOTIFICATION_DELAY); break;
        case 5: notifications.ScheduleEggHatchedNotification(NOTIFICATION_DELAY); break;
        default: break;
    }
}

void CPTechTab::OnSendClusteringRequest() {
    ClusteringManager::instance()->SendRequestToServer();
}

// The install country

void CPTechTab::Countries_Init() {
    // While this is set, Countries_OnSetOption ignores calls, so filling the list cannot be taken
    // for a developer's choice and overwrite the install country.
    m_countryIsInitializing = true;
    m_countries.assign(PlatformUtils::COUNTRY_CODES.begin(), PlatformUtils::COUNTRY_CODES.end());
    const std::string installed = PlatformUtils::Instance()->Country_GetCodeOnInstall();
    const auto found = std::ranges::find(m_countries, installed);
    // A code that is not in the list shows the first country, but only on screen: nothing is
    // stored until one is chosen.
    m_countrySelected = found == m_countries.end() ? 0 : static_cast<int>(found - m_countries.begin());
    m_countryIsInitializing = false;
}

void CPTechTab::Countries_OnSetOption(int optionId) {
    if (m_countryIsInitializing || optionId < 0 || optionId >= static_cast<int>(m_countries.size())) return;
    m_countrySelected = optionId;
    // Stores the code itself rather than its position, and then shows RESTART_TEXT over the panel.
    FlavourManager::SetCountryCodeOnInstall(m_countries[optionId]);
    ShowFeedback(RESTART_TEXT);
}

// The page

void CPTechTab::OnGui() {
    // The table is ended only when it was begun, as the pair requires.
    if (Gui::BeginTable("Ids", 2)) {
        for (const std::string& label : m_labels) {
            Gui::TableNextColumn();
            Gui::Text(label);
        }
        Gui::EndTable();
    }
    // The checkbox writes the new state into the member itself; the handler then passes it on to
    // DebugSettings.
    if (Gui::Checkbox("Debug server", m_debugServer)) OnToggleDebugServer(m_debugServer);
    Gui::SameLine();
    Gui::SetNextItemWidth(Gui::FontSize() * 4.f);
    // The list works on a copy, so the selection changes only if Countries_OnSetOption accepts it.
    if (int option = m_countrySelected; Gui::Combo("Install country", option, m_countries))
        Countries_OnSetOption(option);
    Gui::SameLine();
    if (Gui::Button("Refresh")) OnRefresh();
    Gui::Separator();

    const float field = Gui::FontSize() * 8.f;
    Gui::SetNextItemWidth(field);
    Gui::InputText("##input1", m_input1);
    Gui::SameLine();
    if (Gui::Button("Get the global event")) OnButton1(m_input1);
    Gui::SameLine();
    Gui::SetNextItemWidth(field);
    Gui::InputText("##input2", m_input2);
    Gui::SameLine();
    if (Gui::Button("Echo")) OnButton2(m_input2);
    Gui::SameLine();
    if (Gui::Button("Customiser")) OnButton3(m_input3);
    Gui::SameLine();
    if (Gui::Button("Rewarded ad")) OnButton4();
    Gui::SameLine();
    if (Gui::Button("Interstitial ad")) OnButton5();

    if (Gui::Button("Support")) OnOpenTixdesk();
    Gui::SameLine();
    if (Gui::Button("en payer")) OnOpenTixdeskEnPayer();
    Gui::SameLine();
    if (Gui::Button("es payer")) OnOpenTixdeskEsPayer();
    Gui::SameLine();
    if (Gui::Button("en non payer")) OnOpenTixdeskEnNonPayer();
    Gui::SameLine();
    if (Gui::Button("es non payer")) OnOpenTixdeskEsNonPayer();
    Gui::SameLine();
    if (Gui::Button("Support info")) OnDebugTixdesk();
    Gui::SameLine();
    if (Gui::Button("Survey")) OnOpenSurvey();

    if (Gui::Button("Non-fatal error")) OnCrashReportNonFatal();
    Gui::SameLine();
    if (Gui::Button("Crash")) OnCrashReportCrash();
    Gui::SameLine();
    if (Gui::Button("Crash log")) OnCrashReportLog();
    Gui::SameLine();
    if (Gui::Button("Record exception")) OnCrashReportRecordException();
    Gui::SameLine();
    if (Gui::Button("Support event")) OnTrackVXAEvent();
    Gui::SameLine();
    if (Gui::Button("Cluster")) OnSendClusteringRequest();

    if (Gui::Button("Save")) OnSaveGame();
    Gui::SameLine();
    if (Gui::Button("Corrupt the save")) OnCorruptLocalProgress();
    Gui::SameLine();
    if (Gui::Button("Reset the cloud")) OnResetCloudInfo();
    Gui::SameLine();
    // The disabled state has to be closed again whether or not the button was drawn active, or it
    // would spread to the controls after it.
    Gui::BeginDisabled(!m_restoreProgressInteractable);
    if (Gui::Button("Restore the backup")) OnRestoreProgress();
    Gui::EndDisabled();
    Gui::SameLine();
    if (Gui::Button("Clear the referral")) OnClearReferraUserIdButton();

    // Built again in every draw, as the list takes its choices as a vector of strings.
    std::vector<std::string> notifications(NOTIFICATIONS.begin(), NOTIFICATIONS.end());
    Gui::SetNextItemWidth(Gui::FontSize() * 9.f);
    Gui::Combo("##notification", m_notificationSelected, notifications);
    Gui::SameLine();
    if (Gui::Button("Schedule")) ScheduleLocalNotification();
    Gui::SameLine();
    if (Gui::Button("Clear the console")) OnClearConsoleButton();
    Gui::Separator();
    // Drawn last, so a line written by a button above appears in the same frame.
    DrawConsole();
}

void CPTechTab::DrawConsole() {
    Gui::BeginChild("Output", {}, true);
    size_t lines = 0;
    // Walks the string without copying it. "a\nb" has size 3: the first pass takes 0 to 1, the
    // second 2 to 3, and start becomes 4, which ends the loop with two lines. The test includes
    // the size itself, so an empty string still counts as one row.
    for (size_t start = 0; start <= m_outputSb.size(); ++lines) {
        const size_t end = std::min(m_outputSb.find('\n', start), m_outputSb.size());
        DrawRichLine(std::string_view(m_outputSb).substr(start, end - start));
        start = end + 1;
    }
    // A console that is being followed stays at its end.
    if (lines != m_outputLinesShown && m_followOutput) Gui::ScrollToBottom();
    m_outputLinesShown = lines;
    // Measured now and used by the next draw. Within the last hundredth of the scroll range the
    // console counts as followed, as it does while everything fits and both values are 0; once the
    // developer scrolls further up, new lines no longer pull the view down.
    m_followOutput = Gui::ScrollY() >= Gui::ScrollMaxY() * 0.99f;
    Gui::EndChild();
}

}  // namespace game
