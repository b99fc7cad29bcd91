/*
 * Checks the managers that stand between the game and the phone, from reachability, permissions
 * and reminders to sharing and the game service, against a simulated phone. A test scripts the
 * phone first, with a fixed constant, an action that records its arguments or a chosen answer to a
 * request. It then calls the manager and compares what was recorded or returned. Many answers
 * arrive on later frames, so frames or seconds are run before the result is read. The managers are
 * shared instances that keep state from one step of a test to the next, so the order of the steps
 * matters.
 */
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "game/GameFixture.h"
#include "game/analytics/identity/PellservicesManager.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/framework/GameContext.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/platform/native/NativeReceivers.h"
#include "game/platform/native/NativeSharingManager.h"
#include "game/platform/native/PermissionsManager.h"
#include "game/platform/native/PlatformUtils.h"
#include "game/platform/notifications/GVNotificationsManager.h"
#include "game/platform/notifications/NotificationsManager.h"
#include "game/platform/notifications/NotificationsToggle.h"
#include "game/platform/services/GameCenterButtonHandler.h"
#include "game/platform/services/GameCenterManager.h"
#include "game/platform/share/EmojiManager.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/PersistencePrefs.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;

class DeviceServices : public GameFixture {
protected:
    static Phone& phone() { return *Phone::current(); }
};

TEST_F(DeviceServices, ReachabilityIsPolledEveryFiveSecondsOrThriceAfterFocus) {
    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    EXPECT_TRUE(device->isOnline());
    RunFrames();
    Device::SetReachability(Reachability::None);
    // The lost connection goes unseen for four seconds, as the next poll is not yet due. After 5.5
    // seconds in all the poll has run.
    RunFor(4);
    EXPECT_TRUE(device->isOnline());
    RunFor(1.5);
    EXPECT_FALSE(device->isOnline());

    device->SetInternetReachabilityMode(EInternetReachabilityMode::UpdateAfterGainingFocus);
    RunFor(11);
    Device::SetReachability(Reachability::Carrier);
    // Eleven seconds is more than two of the five second periods, and the connection is still not
    // noticed: in this mode time alone brings no new reading.
    RunFor(11);
    EXPECT_FALSE(device->isOnline());
    // Losing and regaining the focus brings the first reading at once, without a frame in between.
    Engine::SetFocused(false);
    Engine::SetFocused(true);
    EXPECT_EQ(device->internetReachability(), InternetReachability::REACHABLE_VIA_CARRIER_DATA);
}

TEST_F(DeviceServices, TheInstallCountryFollowsTheSocialPlatformAndThenStays) {
    // Each row holds the locale's country, the social platform and the code expected. A lower case
    // cn is raised to CN, CN with VXA becomes US, FR with Weibo becomes CN, and FR with VXA stays
    // as it is.
    const std::array<std::string, 3> cases[] = {
        {"cn", "", "CN"}, {"CN", "VXA", "US"}, {"FR", "Weibo", "CN"}, {"FR", "VXA", "FR"}};
    for (const auto& [country, platform, expected] : cases) {
        // Cleared for each row, because a code that is already stored would be returned in place
        // of a new one.
        PersistencePrefs::CountryCodeOnInstall.Set("");
        PersistencePrefs::Social_PlatformKey.Set(platform);
        phone().ProvideConstant("java.util.Locale", "getCountry", country);
        EXPECT_EQ(PlatformUtils::Instance()->Country_GetCodeOnInstall(), expected);
    }
    // The last row stored FR, so the locale's change to KR no longer has an effect.
    phone().ProvideConstant("java.util.Locale", "getCountry", "KR");
    EXPECT_EQ(PlatformUtils::Instance()->Country_GetCodeOnInstall(), "FR");
}

TEST_F(DeviceServices, AnAppIsThereOnlyWhenThePhoneKnowsItsPackage) {
    EXPECT_FALSE(XPromoManager::IsPloskfinGameInstalled()) << "a phone that knows no package";
    // An unknown package makes the lookup throw, as Android's own does. The failure has to end as
    // a plain false and not spread to the caller.
    phone().Provide("android.content.pm.PackageManager", "getPackageInfo", [](const Json& arguments) {
        if (arguments[0].AsString() != "com.zekt.Ploskfin") throw std::runtime_error("no such package");
        return Json::Object({{"packageName", arguments[0].AsString()}});
    });
    EXPECT_TRUE(XPromoManager::IsPloskfinGameInstalled());
    EXPECT_FALSE(PlatformUtils::Instance()->ApplicationExists("com.zekt.Other"));
}

TEST_F(DeviceServices, EachMessageBoxAndPermissionRequestIsAnsweredOnce) {
    const Ptr<ZEKTNativeReceiver> receiver = Make<ZEKTNativeReceiver>("ZEKTNativeReceiver");
    std::vector<int> answers;
    // Each callback adds its own number, positive for yes and negative for no, so the final list
    // shows which was called, with what answer and how often.
    receiver->ShowMessageBoxWithCallback("a", "b", [&](bool ok) { answers.push_back(ok ? 1 : -1); });
    receiver->ShowMessageBoxWithButtonsAndCallback("a", "b", "c", "d",
                                                   [&](bool ok) { answers.push_back(ok ? 2 : -2); });
    // A click with an unknown name adds no answer: the final list holds one entry for each box and
    // no more.
    receiver->MessageBoxClick("nonsense");
    RunFrames(2);
    // The three permissions are answered as one group. x and z are granted but y is refused, so
    // the callback gets a single no, seen as -3.
    receiver->SetRequestedPermissions({"x", "y", "z"}, [&](bool granted) { answers.push_back(granted ? 3 : -3); });
    receiver->PermissionReceivedSuccess("x");
    receiver->PermissionReceivedFailed("y");
    receiver->PermissionReceivedSuccess("z");
    EXPECT_EQ(answers, (std::vector{1, 2, -3}));
}

TEST_F(DeviceServices, APermissionsAnswerReachesEachListenerOnceOnALaterFrame) {
    struct Listener : Trackable, PermissionsListenerBase {
        void onAndroidPermissionResult(const std::string&, EPermissionStatus status) override {
            heard.push_back(status);
        }
        std::vector<EPermissionStatus> heard;
    } listener;
    const Ptr<PermissionsManager> permissions = PermissionsManager::SharedInstance();
    permissions->AddPermissionsListener(&listener);
    // Added a second time on purpose: the one entry expected below shows that this does not double
    // the notice.
    permissions->AddPermissionsListener(&listener);
    phone().SetAnswer(Phone::Request::Permission, Phone::Answer::No);
    permissions->RequestAndroidPermission(PermissionsManager::ANDROID_CAMERA_PERMISSION);
    // Nothing is heard while the request is being made, so a caller cannot count on an answer when
    // the call returns.
    EXPECT_TRUE(listener.heard.empty());
    RunFrames();
    EXPECT_EQ(listener.heard, std::vector{EPermissionStatus::E_PERMISSION_DENIED});
}

TEST_F(DeviceServices, RemindersAreCappedCarryEmojiAndGoWhenTheChoiceChanges) {
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    const Ptr<GVNotificationsManager> reminders = GVNotificationsManager::instance();
    reminders->Initialise();
    // 200000 seconds is more than two days. The phone is given 172800, which is 2 * 24 * 3600, the
    // longest delay allowed here.
    reminders->ScheduleEggHatchedNotification(200000);
    // The entry is copied, so it does not depend on the phone's list, which is emptied below. A
    // missing id makes at throw, which fails the test.
    const Phone::Notification egg = phone().notifications().at("sku.not.01");
    EXPECT_EQ(egg.seconds, 172800);
    EXPECT_TRUE(egg.body.starts_with("🥚 ")) << egg.body;

    // Even switching the reminders on takes away the one already scheduled, so anything still
    // wanted has to be scheduled again after this call.
    reminders->SetNotificationsEnabled(true);
    EXPECT_TRUE(phone().notifications().empty());
}

TEST_F(DeviceServices, RemindersAvoidTheNight) {
    const auto avoid = GVNotificationsManager::AvoidSilentHours;
    // 23:30 moves to 8:00 on the next day, here over the end of May into June. 7:59:59 moves to
    // 8:00 on the same day, and 22:59 is still early enough to stay unchanged.
    EXPECT_EQ(avoid({2025, 5, 31, 23, 30}), DateTime(2025, 6, 1, 8));
    EXPECT_EQ(avoid({2025, 5, 31, 7, 59, 59}), DateTime(2025, 5, 31, 8));
    EXPECT_EQ(avoid({2025, 5, 31, 22, 59}), DateTime(2025, 5, 31, 22, 59));
}

TEST_F(DeviceServices, OnlyKnownAndValidEmojiCodesAreReplaced) {
    // A colon counts only as part of a known code. The one between a and b stays, :nope: is kept
    // as plain text, and the spare colon at the end survives.
    EXPECT_EQ(EmojiManager::ReplaceEmojis("a:b:fire: :nope: :fire::"), "a:b🔥 :nope: 🔥:");
    // D800 is a surrogate and no character by itself, 110000 is one past the last code point,
    // 10FFFF, and 12xy is not hexadecimal throughout. Invalid codes give an empty text and do not
    // throw.
    for (const char* invalid : {"D800", "110000", "12xy", ""}) EXPECT_EQ(EmojiManager::UnicodeToString(invalid), "");
}

TEST_F(DeviceServices, ThePushTokenIsSentOnceAfterTheLogin) {
    NotificationsManager::SharedInstance()->Initialise();
    // The token comes in as a message addressed by object and method name, with the event
    // described in JSON.
    Native::Send(
        "GameContext", "onNativeEvent",
        TestJson(
            "{'EVENT_TYPE':'EventTypeNotification','EVENT_NAME':'NotificationsGCMInfo','EVENT_PARAMS':{'regID':'r'}}")
            .ToString());
    RunFrames(5);
    // The token is known by now but is held back, as nobody is logged in.
    EXPECT_EQ(backend().CountRequests("/api/device/register"), 0);
    LogInToServer();
    // The login sets off the sending, and two seconds leave room for a second request to show up
    // if there were one.
    RunFor(2);
    EXPECT_EQ(backend().CountRequests("/api/device/register"), 1);
}

TEST_F(DeviceServices, GameServiceScreensWaitForTheSignInAndOpenASecondApart) {
    std::vector<double> shownAt;
    // The time of each opening is recorded, so that both the number of screens and the gap between
    // them can be checked.
    phone().ProvideAction(standin::FRAMEWORK, "GameCenter_ShowAchievements",
                          [&](const Json&) { shownAt.push_back(Time::Now()); });
    const Ptr<GameCenterManager> service = GameCenterManager::SharedInstance();
    service->Initialise({});
    phone().SetAnswer(Phone::Request::GameService, Phone::Answer::No);
    service->ShowAchievements();
    RunFor(2);
    EXPECT_TRUE(shownAt.empty());

    phone().SetAnswer(Phone::Request::GameService, Phone::Answer::Yes);
    // Two screens open after this one call. The request made while the sign-in was refused was
    // kept, and it is served along with the new one, at least a second apart.
    service->ShowAchievements();
    RunFor(3);
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_GE(shownAt[1] - shownAt[0], 1);
    service->UnauthenticateLocalPlayer();
    // Signing out empties the current id, but asking with true still returns one, so a known id
    // outlives the sign-in.
    EXPECT_EQ(service->GetUserId(), "");
    EXPECT_NE(service->GetUserId(true), "");
}

TEST_F(DeviceServices, TheIdentitySessionOpensAtTheStartEventAndIsRetried) {
    const Ptr<VXAManager> identity = VXAManager::SharedInstance();
    // Neither the start event before Initialise nor another event after it reports a failure. The
    // false further down comes from the start event once the phone fails to open the session.
    EXPECT_TRUE(identity->LogEvent("game.start", Json::Object()));
    identity->Initialise("app", "build", "1", "sku", {}, 4);
    EXPECT_TRUE(identity->LogEvent("other", Json::Object()));

    phone().SetAnswer(Phone::Request::Identity, Phone::Answer::Fail);
    EXPECT_FALSE(identity->LogEvent("game.start", Json::Object()));
    phone().SetAnswer(Phone::Request::Identity, Phone::Answer::Yes);
    // The phone would agree from here on, but nothing asks it until the retry is due. The session
    // is still closed after four seconds and open after six.
    RunFor(4);
    EXPECT_FALSE(identity->CheckVXASessionOpened());
    RunFor(2);
    EXPECT_TRUE(identity->CheckVXASessionOpened());
    // Opening the session also writes the profile id to the preferences, where it can be read
    // without the manager.
    EXPECT_EQ(Preferences::GetString("PELLSERVICES.LastProfileID"), identity->GetProfileID());
}

TEST_F(DeviceServices, AnUnfinishedOrOversizedEventCacheIsDropped) {
    PellservicesManager::WriteUnsentEventsToCache("events");
    EXPECT_EQ(PellservicesManager::LoadUnsentEventsFromCache(), "events");
    // Without this file the cache counts as unfinished, and loading it gives nothing, although the
    // events themselves were written. The assertion makes sure that the file was there to delete.
    ASSERT_TRUE(Files::Delete(Files::UserFolder() / "vxaLogs/vxaLogsStoredSec.0"));
    EXPECT_EQ(PellservicesManager::LoadUnsentEventsFromCache(), "");

    // Six bytes are kept under a limit of six, and dropped under one of five.
    PellservicesManager::WriteUnsentEventsToCache("events");
    // The limit is the last argument of Initialise. The cache check takes it from this manager, so
    // a further call is what changes it.
    VXAManager::SharedInstance()->Initialise("", "", "", "", {}, 6);
    PellservicesManager::CheckAndRemoveCachedIfFileIsTooBig();
    EXPECT_EQ(PellservicesManager::LoadUnsentEventsFromCache(), "events");
    VXAManager::SharedInstance()->Initialise("", "", "", "", {}, 5);
    PellservicesManager::CheckAndRemoveCachedIfFileIsTooBig();
    EXPECT_EQ(PellservicesManager::LoadUnsentEventsFromCache(), "");
}

TEST_F(DeviceServices, AShareHandsItsWholeContentToTheShareSheetInOrder) {
    std::string shared;
    // The arguments are kept as one JSON text, so the comparison below covers their order and
    // types as well as their values.
    phone().ProvideAction(standin::FRAMEWORK, "NativeSharingManager_ShareContent",
                          [&](const Json& arguments) { shared = arguments.ToString(); });
    NativeSharingManager::SharedInstance()->Share({.m_strSubject = "My dragon",
                                                   .m_strBody = "Look at it fly",
                                                   .m_strFilePaths = {"shots/a.png", "shots/b.png"},
                                                   .m_strURL = "https://example.com/gorvland"});
    // The paths are joined by a semicolon into a single argument. The last three values are not
    // set by the caller: the image type, the flag and the chooser's title are filled in on the way
    // to the phone.
    EXPECT_EQ(shared, Json::Parse(R"(["My dragon", "Look at it fly", "shots/a.png;shots/b.png",
        "https://example.com/gorvland", "image/*", true, "Select sharing app"])")
                          .ToString());
}

TEST_F(DeviceServices, TheRemindersSwitchShowsTheChoiceAndChangesItUntilItIsPutAway) {
    const Ptr<GVNotificationsManager> reminders = GVNotificationsManager::instance();
    reminders->Initialise();
    // The choice is made before the row exists, so the switch has to read it when it comes up.
    reminders->SetNotificationsEnabled(false);
    // The slider's path is a dot, the object itself, which carries both components.
    SceneObject& source = MakeTemplate("{'components': {'Slider': {}, 'NotificationsToggle': {'slider': '.'}}}");
    const Ptr<SceneObject> row = source.Instantiate();
    NotificationsToggle& toggle = *row->GetComponent<NotificationsToggle>();
    EXPECT_FALSE(toggle.toggled()) << "it shows the choice made";
    toggle.setToggled(true);
    EXPECT_TRUE(reminders->GetNotificationsEnabled());
    // The row is only made inactive and not destroyed, so its switch can still be set, as the next
    // line does.
    row->SetActive(false);
    toggle.setToggled(false);
    EXPECT_TRUE(reminders->GetNotificationsEnabled()) << "put away, it changes nothing";
    reminders->SetNotificationsEnabled(false);
    row->SetActive(true);
    EXPECT_FALSE(toggle.toggled());
}

TEST_F(DeviceServices, TheGameServiceButtonOpensItsAppOnceThePlayerIsSignedIn) {
    int launched = 0;
    phone().ProvideAction(standin::FRAMEWORK, "GameCenter_LaunchGameCenterApp", [&](const Json&) { ++launched; });
    const Ptr<GameCenterManager> service = GameCenterManager::SharedInstance();
    service->Initialise({});
    phone().SetAnswer(Phone::Request::GameService, Phone::Answer::Yes);
    service->ShowAchievements();  // which signs the player in
    RunFor(2);
    // Asserted, because without the sign-in a count of 0 would say nothing about the button.
    ASSERT_TRUE(service->CheckIfAuthenticated());
    const Ptr<SceneObject> button = MakeTemplate("{'components': {'GameCenterButtonHandler': {}}}").Instantiate();
    button->GetComponent<GameCenterButtonHandler>()->OnButton();
    RunFor(2);
    EXPECT_EQ(launched, 1);
}

TEST_F(DeviceServices, TheRootOfTheManagersStartsThePhonesPermissionsOnceEachTimeItIsMade) {
    int started = 0;
    phone().ProvideAction("KestioNative", "PermissionsManager_Initialise", [&](const Json&) { ++started; });
    // A context made earlier has to go first. CreateInstance does nothing while one exists, as the
    // second call below shows.
    GameContext::DestroyInstance();
    GameContext::CreateInstance();
    EXPECT_EQ(started, 1);
    GameContext::CreateInstance();
    EXPECT_EQ(started, 1);
}

TEST_F(DeviceServices, ThePhoneCallReceiverRegistersItselfAndNamesEachCallState) {
    std::vector<std::string> registered;
    // Has to be in place before the receiver is made, because the receiver registers while it is
    // being made.
    phone().ProvideAction("com.zekt.ZEKTPhonecallReciever", "Init",
                          [&](const Json& arguments) { registered.push_back(arguments[0].text()); });
    // The receiver passes on its own object name, and this is the name to which the notices below
    // are addressed.
    const Ptr<ZEKTPhoneCallReciever> receiver = Make<ZEKTPhoneCallReciever>("PhoneCalls");
    EXPECT_EQ(registered, std::vector<std::string>{"PhoneCalls"});

    std::vector<ZEKTPhoneCallReciever::CallState> heard;
    receiver->OnPhoneCallStateUpdate.Add([&](ZEKTPhoneCallReciever::CallState state) { heard.push_back(state); });
    // Six notices are sent and four states are expected. The start of an outgoing call gives none,
    // and the two endings give a single Ended between them.
    for (const char* notice : {"onIncomingCallReceived", "onIncomingCallAnswered", "onOutgoingCallStarted",
                               "onMissedCall", "onOutgoingCallEnded", "onIncomingCallEnded"})
        Native::Send("PhoneCalls", notice, "");
    RunFrames(2);
    using enum ZEKTPhoneCallReciever::CallState;
    EXPECT_EQ(heard, (std::vector{Ringing, Answered, Missed, Ended}));
}

TEST_F(DeviceServices, HowTheAppWasOpenedIsReadAgainOnlyAfterAPause) {
    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    // The first check takes a reading and keeps it. The loop starts from this value, the icon.
    EXPECT_EQ(device->CheckAppOpenedBy(), EAppOpenedBy::E_OPENED_BY_ICON);
    // Each opener has to differ from the one before it, beginning with the icon read above, or the
    // check made before the pause would fail.
    const std::pair<const char*, EAppOpenedBy> openers[] = {{"push", EAppOpenedBy::E_OPENED_BY_PUSH_NOTIFICATION},
                                                            {"local", EAppOpenedBy::E_OPENED_BY_LOCAL_NOTIFICATION},
                                                            {"icon", EAppOpenedBy::E_OPENED_BY_ICON}};
    for (const auto& [opener, expected] : openers) {
        phone().ProvideConstant(standin::FRAMEWORK, "GetAppOpenedBy", opener);
        EXPECT_NE(device->CheckAppOpenedBy(), expected) << opener << ": no pause, no new reading";
        // Pausing and resuming is enough to drop the kept reading, with no frame run in between.
        Engine::SetPaused(true);
        Engine::SetPaused(false);
        EXPECT_EQ(device->CheckAppOpenedBy(), expected) << opener;
        EXPECT_EQ(device->CheckAppOpenedBy(), expected) << opener << ": a second check keeps it";
    }
}

TEST_F(DeviceServices, FreeSpaceIsCountedInWholeUnitsButTheLastAndWrittenInTheLargestUnitAboveAThousandAndTwentyFour) {
    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    constexpr int64_t KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
    // 1536 bytes is 1.5 * 1024. Exactly one GB is still written as 1024 megabytes, since a value
    // has to be above 1024 to move up a unit, while 5 GB is 5120 megabytes and does move.
    // Terabytes are the largest unit, so 5120 of them stay as they are.
    const std::pair<int64_t, const char*> spaces[] = {
        {1536, "1.50KB"}, {GB, "1024.00MB"}, {5 * GB, "5.00GB"}, {5 * TB * KB, "5120.00TB"}};
    for (const auto& [bytes, written] : spaces) {
        phone().ProvideConstant(standin::FRAMEWORK, "GetDeviceFreeDiskSpace", bytes);
        EXPECT_EQ(device->GetDeviceFreeDiskSpaceFormatted(), written) << bytes;
    }
    // The kilobytes left over are dropped before the megabytes are counted.
    phone().ProvideConstant(standin::FRAMEWORK, "GetDeviceFreeDiskSpace", MB + KB - 1);
    // The free space is 1049599 bytes, just under 1025 kilobytes. It is cut to 1024 whole
    // kilobytes, which makes exactly 1.0 megabyte. Asked for in kilobytes, the division by 1024 is
    // the last one, so its fraction is kept.
    EXPECT_EQ(device->GetDeviceFreeDiskSpace(EFreeDiskSpaceIn::MB), 1.0);
    EXPECT_EQ(device->GetDeviceFreeDiskSpace(EFreeDiskSpaceIn::KB), (MB + KB - 1) / 1024.0);
}

TEST_F(DeviceServices, OnlyAListedAchievementHasItsTotalReported) {
    std::vector<std::string> reported;
    phone().ProvideAction(standin::FRAMEWORK, "GameCenter_ReportAchievementTotal",
                          [&](const Json& arguments) { reported.push_back(arguments[0].text()); });
    const Ptr<GameCenterManager> service = GameCenterManager::SharedInstance();
    service->Initialise({{.m_strSKU = "ach.runner"}});
    phone().SetAnswer(Phone::Request::GameService, Phone::Answer::Yes);
    // Signed in beforehand, so that a missing report can only be due to the list of achievements.
    service->AuthenticateLocalPlayer();
    RunFor(2);
    ASSERT_TRUE(service->CheckIfAuthenticated());
    // This name is the beginning of the listed ach.runner, so only a comparison of whole names
    // keeps it out.
    service->ReportAchievementTotal("ach.run", 3);
    service->ReportAchievementTotal("ach.runner", 3);
    EXPECT_EQ(reported, std::vector<std::string>{"ach.runner"});
}

}  // namespace

}  // namespace game
