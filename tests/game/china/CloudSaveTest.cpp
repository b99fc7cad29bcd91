#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/cloud/CloudSaveGroup.h"
#include "game/china/platform/cloud/KPXCloudSaveManager.h"
#include "game/content/LocalizationManager.h"
#include "game/live/LiveFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/common/TutorialComponents.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class CloudSaveTest : public LiveFixture {
protected:
    // The login has to be through before a test body runs, because the account's open id is the
    // key under which copies are stored. EXPECT is used here since gtest's ASSERT macros return
    // from the function, which a constructor does not allow.
    CloudSaveTest() {
        Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
        RunFrames(5);
        OriginQuick::Login();
        // Login is answered some frames later, so the state is polled until it turns, and a login
        // that does not come through is reported here and not as a puzzling mismatch further down.
        EXPECT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));
        Settle();
    }

    static KPXCloudSaveManager& cloud() { return *KPXCloudSaveManager::instance(); }

    /// What another device left on the payment server for this account: the profile as it stands, with `coins`.
    void KeepCopyElsewhere(int64_t coins, std::vector<std::string> devices) {
        // The coins are changed just long enough to be written into the copy and are then put
        // back. The copy and the local profile thus differ in coins alone, and finding the copy's
        // number in the profile later proves that a merge took place. Other fields are copied as
        // they stand, so a test that wants them in the copy must set them before this call.
        const int64_t now = user().coins();
        user().SetCurrency(Currency::SOFT, coins, 0);
        const std::string copy = user().ToJson().ToString();
        user().SetCurrency(Currency::SOFT, now, 0);
        StoreCopy(copy, std::move(devices));
    }

    /// That text as the account's copy on the payment server, signed as any reply of it.
    void StoreCopy(const std::string& copy, std::vector<std::string> devices) {
        // Read at the time of the call, so the copy lands under whichever account is logged in
        // now.
        const std::string account = KPXManager::instance()->openId();
        // A failed ASSERT leaves this helper but not the test that called it; the checks after the
        // next login would then run without a stored copy.
        ASSERT_TRUE(backend().WithStore([&](standin::Store& store) {
            Json list = Json::Array();
            for (const std::string& device : devices) list.Add(device);
            // The copy is kept as a string and not as nested JSON, which lets a test store text
            // that does not parse. The first device is taken as the bound one, so the list must
            // hold at least one name.
            store.Document("cloudsave")
                .Set(account, Json::Object({{"copy", copy}, {"current_bound", devices.front()}, {"devices", list}}));
        }));
    }

    // Init comes first so that the fetch begins from a manager started over. The login callback is
    // called directly, without going through the channel's login again, and Settle lets the reply
    // arrive before the caller looks at the state.
    void LogInAgain() {
        cloud().Init();
        KPXManager::instance()->OnLoginChannelSuccess();
        Settle();
    }
};

TEST_F(CloudSaveTest, ASignedCopyIsMergedAndAForgedOneRefused) {
    // Without a login there is no account to store a copy for, and the rest of the test would say
    // nothing.
    ASSERT_TRUE(KPXManager::instance()->HasLogin());
    KeepCopyElsewhere(12345, {"another-device"});

    // Tampered with on its way, the copy never arrives, and the player is told why.
    backend().SetFault({.kind = Fault::Kind::WrongSignature, .only = "cloudsavefetch"});
    // The fault has to be in place before this call, as the fetch happens within it. It is limited
    // to the fetch request, so the other traffic of the login is answered as usual.
    LogInAgain();
    // Both flags stay down: no copy is held, and the fetch does not count as done. An account that
    // truly has no copy gives false and then true, so the pair is what tells a refused reply from
    // an empty one.
    EXPECT_FALSE(cloud().HasCloudSavedProfile());
    EXPECT_FALSE(cloud().hasFetchedCloudProfile());
    EXPECT_NE(PopupManager::GetOpenPopup(PopupNoNetwork::PATH), nullptr);
    // A merge after a refused fetch must not bring in the copy; its 12345 coins are the mark to
    // look for.
    cloud().MergeProfile();
    EXPECT_NE(user().coins(), 12345);

    // The popup of the refused login is removed and the fault lifted. The stored copy is the same
    // as before, so the signature alone makes the difference between the two halves of the test.
    PopupManager::Clear(false);
    backend().SetFault({});
    LogInAgain();
    // One other device is on the list and this one is not, so the state is UNENABLED and not
    // bound, while the copy itself is available for a merge.
    EXPECT_EQ(cloud().cloudState(), CloudState::UNENABLED);
    EXPECT_FALSE(cloud().bingCurrentDeviceSuccess());
    ASSERT_TRUE(cloud().HasCloudSavedProfile());
    // Counts the names stored with the copy, here just \"another-device\"; this device is not
    // added to the number.
    EXPECT_EQ(cloud().allDeviceNumber(), 1);
    cloud().MergeProfile();
    EXPECT_EQ(user().coins(), 12345);
}

TEST_F(CloudSaveTest, ASignedCopyThatIsNoProfileIsNoFetchAndAMergeKeepsThePlayersOwn) {
    // Two values unlike a fresh profile's serve as marks: if a merge reset the player or took
    // something from the bad copy, the 12 runs or the 777 coins would be gone.
    user().setGamesPlayed(12);
    user().SetCurrency(Currency::SOFT, 777, 0);
    // The first text is JSON cut short; the other two are valid JSON, an array and a bare string,
    // but not the object a profile is written as. Parsing without an error is therefore not enough
    // for a copy to be accepted.
    for (const std::string copy : {"{\"coins\": 1", "[1, 2]", "\"profile\""}) {
        SCOPED_TRACE(copy);
        StoreCopy(copy, {"another-device"});
        LogInAgain();
        EXPECT_FALSE(cloud().HasCloudSavedProfile());
        EXPECT_FALSE(cloud().hasFetchedCloudProfile()) << "not taken for an account without a copy";
        // This is where the flag above matters. For an account known to have no copy a merge
        // starts the progress afresh, as the next test shows, so taking unreadable text for a
        // missing copy would wipe the player's progress.
        cloud().MergeProfile();
        EXPECT_EQ(user().coins(), 777) << "nothing is reset";
        EXPECT_EQ(user().gamesPlayed(), 12);
    }
}

TEST_F(CloudSaveTest, AnAccountWithoutACopyStartsAfreshAndThreeOtherDevicesAreTooMany) {
    // A run count that must not survive the merge below.
    user().setGamesPlayed(12);
    LogInAgain();
    // No copy was stored, and the answer to that is still an answer: the fetch counts as done, no
    // saved profile is there, and no device was ever bound.
    EXPECT_TRUE(cloud().hasFetchedCloudProfile());
    EXPECT_FALSE(cloud().HasCloudSavedProfile());
    EXPECT_TRUE(cloud().neverBingDevice());
    cloud().MergeProfile();
    // The 12 runs give way to the run count from which the cloud save is available, so the fresh
    // start does not fall below the point where the feature is offered.
    EXPECT_EQ(user().gamesPlayed(), KPXCloudSaveManager::ENABLE_CLOUD_SAVE_AT_RUN);

    // The limit counts this device as well. With a, b and c stored it would be the fourth and gets
    // MAXDEVICE; with a and b it would be the third and may still join, hence UNENABLED.
    KeepCopyElsewhere(10, {"a", "b", "c"});
    LogInAgain();
    EXPECT_EQ(cloud().cloudState(), CloudState::MAXDEVICE);
    KeepCopyElsewhere(10, {"a", "b"});
    LogInAgain();
    EXPECT_EQ(cloud().cloudState(), CloudState::UNENABLED);
}

// Looks at the whole chain of parents, so a button that is active itself but sits on a hidden page
// counts as not shown. The path must exist below the component, because the object found is used
// without a check.
bool Shown(const Component& at, std::string_view path) {
    return at.object().Find(path)->activeInHierarchy();
}

TEST_F(CloudSaveTest, TheTipsPagesEndInTheirOwnButtons) {
    // Opens the popup anew for one kind of tips. Earlier popups are cleared first, so a lookup by
    // path cannot find the previous case's popup, and the type is set before Open so that the
    // popup comes up with its pages already chosen. The first number picks the kind: 0 for
    // binding, 1 for the merge, 2 for the changed account.
    const auto open = [this](int type, int subType, std::function<void()> callBack) {
        PopupManager::Clear(false);
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCloudSaveTips::PATH);
        const Ptr<PopupCloudSaveTips> tips = popup->GetComponent<PopupCloudSaveTips>();
        tips->InitTipsType(type, subType, std::move(callBack));
        popup->Open();
        RunFrames(2);
        return tips;
    };
    // Binding: the next button flips between two pages, and there is never a confirm button.
    Ptr<PopupCloudSaveTips> tips = open(0, 0, nullptr);
    EXPECT_TRUE(Shown(*tips, "window/body/bind/page1"));
    tips->OnBtnNext();
    EXPECT_TRUE(Shown(*tips, "window/body/bind/page2"));
    tips->OnBtnNext();
    EXPECT_TRUE(Shown(*tips, "window/body/bind/page1"));
    EXPECT_FALSE(Shown(*tips, "window/buttons/confirm"));
    tips->OnBtnClose();
    // Leaves a second for the closing to finish before the popup is looked up by its path.
    RunFor(1);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupCloudSaveTips::PATH), nullptr) << "its close button closes it";
    // The merge that ends in its merge button.
    tips = open(1, 1, nullptr);
    // The merge button is held back until the last page, where it takes the place of the next
    // button, so the player passes both pages before merging.
    EXPECT_FALSE(Shown(*tips, "window/buttons/merge"));
    tips->OnBtnNext();
    EXPECT_TRUE(Shown(*tips, "window/body/merge/page2"));
    EXPECT_TRUE(Shown(*tips, "window/buttons/merge"));
    EXPECT_FALSE(Shown(*tips, "window/buttons/next"));
    // The changed account: only its confirm button leaves it, and runs the callback.
    bool confirmed = false;
    // The callback writes to a local by reference, which works because the confirm button is
    // pressed while the test body is still running.
    tips = open(2, 1, [&] { confirmed = true; });
    // With neither a close nor a next button the player cannot step past this notice without
    // confirming it.
    EXPECT_FALSE(Shown(*tips, "window/close"));
    EXPECT_FALSE(Shown(*tips, "window/buttons/next"));
    EXPECT_TRUE(Shown(*tips, "window/buttons/confirm"));
    tips->OnBtnConfirm();
    EXPECT_TRUE(confirmed);
}

TEST_F(CloudSaveTest, AMergeOnTheRosterShowsItsPhotoButtonAndItsBarAsTheMergedLessonsHaveIt) {
    // The copy of a player of five runs, merged into the progress of one who has not had a run yet.
    user().setGamesPlayed(5);
    KeepCopyElsewhere(4321, {"another-device"});
    LogInAgain();
    ASSERT_TRUE(cloud().HasCloudSavedProfile());
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    // Both buttons are built into the roster screen by the test, below the objects it already has.
    SceneObject& roster = menu.GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object();
    SceneObject& bar = *roster.FindDescendant("BottomBar");
    // The pets button shows from the second run on; the photo button waits for a merge.
    const Ptr<SceneObject> pets =
        MakeTemplate("{'components': {'ShowOnTutorialStep': {'targetSteps': ['SECOND_RUN']}}}")
            .Instantiate(&bar, Keep::Local);
    pets->setName("BtnPets");
    const Ptr<SceneObject> photo = SceneObject::Create("BtnPhotoContainer");
    photo->transform().SetParent(&roster.transform(), Keep::Local);
    // Starts hidden, so if it is active later, the merge is what showed it.
    photo->SetActive(false);
    // Goes to a screen, puts the player back to no runs and merges from there. It runs twice on
    // one login: the copy fetched above is still at hand for the second merge. A failed ASSERT
    // inside ends just this lambda.
    const auto merge = [&](MenuScreen screen) {
        PopupManager::Clear(false);
        menu.GoToScreen(screen, true);
        ASSERT_TRUE(RunUntil([&] { return menu.currentScreen() == screen; }));
        // Needed for the second round in particular: the first merge has brought the copy's five
        // runs, with which the pets button would already show. Apply makes the button follow the
        // zero at once, and the ASSERT makes sure it really starts hidden.
        user().setGamesPlayed(0);
        pets->GetComponent<ShowOnTutorialStep>()->Apply();
        ASSERT_FALSE(pets->activeSelf());
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCloudSaveTips::PATH);
        popup->GetComponent<PopupCloudSaveTips>()->InitTipsType(1, 1, nullptr);
        popup->Open();
        RunFrames(2);
        popup->GetComponent<PopupCloudSaveTips>()->OnBtnMerge();
        Settle();
        // A finished merge leads the player to the settings popup, whichever screen it began on.
        EXPECT_NE(PopupManager::GetOpenPopup(PopupSettings::PATH), nullptr);
    };
    // Elsewhere in the menu the roster is left as it is, to be set out when it is next shown.
    merge(MenuScreen::PLAY);
    // The coins prove that the merge itself went through, so the photo button staying hidden is
    // due to the screen and not to a merge that failed.
    EXPECT_EQ(user().coins(), 4321);
    EXPECT_FALSE(photo->activeSelf());
    merge(MenuScreen::DRAGON_SELECTION);
    // On the roster itself the merge has to refresh what is already in view: the photo button
    // appears, and the pets button follows the five merged runs.
    EXPECT_TRUE(photo->activeSelf());
    EXPECT_TRUE(pets->activeSelf());
}

TEST_F(CloudSaveTest, ThePanelShowsTheAccountsCopyOrTheIdOfAnAccountWithTooManyDevices) {
    KeepCopyElsewhere(777, {"a"});
    LogInAgain();
    // Removes whatever the login opened, so the tips popup found further down must come from the
    // panel.
    PopupManager::Clear(false);
    const Ptr<SceneObject> panel =
        Resources::LoadTemplate(CloudSaveGroup::PATH)->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    RunFrames(2);
    const Ptr<CloudSaveGroup> group = panel->GetComponent<CloudSaveGroup>();
    EXPECT_EQ(group->shownState(), CloudState::UNENABLED);
    EXPECT_TRUE(Shown(*group, "normal/login/loggedIn"));
    EXPECT_TRUE(Shown(*group, "normal/copy/summary"));
    // Compared with the manager's own count, so the test does not depend on how many pets the
    // profile happens to own.
    EXPECT_EQ(panel->Find("normal/copy/summary/pets/value")->GetComponent<Text>()->text(),
              std::to_string(cloud().cloudPetCount()));
    // Not the bound device: the merge is offered.
    EXPECT_NE(PopupManager::GetOpenPopup(PopupCloudSaveTips::PATH), nullptr);
    // The count is taken while the tips are open; pressing the enable button must not stack a
    // second popup on them.
    const int open = PopupManager::openPopupsCount();
    group->OnBtnEnable();
    RunFrames(2);
    EXPECT_EQ(PopupManager::openPopupsCount(), open) << "the tips already show";
    // True as the first argument brings up the merge pages; the next test passes false and gets
    // the normal ones.
    group->CheckCloudState(true, false);
    EXPECT_TRUE(Shown(*group, "merge/first"));
    // Merging takes two presses. The first merely swaps the question for a confirmation, and the
    // profile is replaced after the second.
    group->OnBtnFirstMerge();
    EXPECT_TRUE(Shown(*group, "merge/confirm"));
    group->OnBtnConfirmMerge();
    EXPECT_EQ(user().coins(), 777);

    // No CheckCloudState follows this login, so the open panel has to take up the new state by
    // itself.
    KeepCopyElsewhere(10, {"a", "b", "c"});
    LogInAgain();
    EXPECT_TRUE(Shown(*group, "maxDevice"));
    // The open id is what the player can quote for an account that has no room for this device.
    EXPECT_EQ(panel->Find("maxDevice/id/label")->GetComponent<Text>()->text(),
              "OPENID: " + KPXManager::instance()->openId());
}

TEST_F(CloudSaveTest, ABoundDevicesPanelTellsAFirstBindFromAMergeAndAnUnboundOneGreysTheCopy) {
    const Ptr<SceneObject> panel =
        Resources::LoadTemplate(CloudSaveGroup::PATH)->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    const Ptr<CloudSaveGroup> group = panel->GetComponent<CloudSaveGroup>();
    // Devices are listed by user id, whereas the copy is filed under the open id. Putting this id
    // in the list is what makes the running device a bound one.
    const std::string self = KPXManager::instance()->userId();
    const Color orange(1.f, 0.7f, 0.f, 1.f), grey(0.5f, 0.5f, 0.5f, 1.f);
    // One device list and what the panel must show for it. Of firstBound, merged and login exactly
    // one is true in each row, as they stand for sections that take each other's place.
    struct Case {
        std::vector<std::string> devices;
        CloudState state;
        bool firstBound, merged, login;
        const char* tips;
        Color copy;
    };
    // The device's own id decides the state, and the length of the list tells the bound cases
    // apart: alone it is a first bind, with \"b\" beside it a merge. Without the own id the length
    // makes no difference to the section, the tip or the colour.
    const Case cases[] = {
        {{self}, CloudState::ENABLED, true, false, false, "TID_CN_SAVE_CLOUD_UI01_MSG08", orange},
        {{self, "b"}, CloudState::ENABLED, false, true, false, "TID_CN_SAVE_CLOUD_UI01_MSG08", orange},
        {{"a"}, CloudState::UNENABLED, false, false, true, "TID_CN_SAVE_CLOUD_UI01_MSG09", grey},
        {{"a", "b"}, CloudState::UNENABLED, false, false, true, "TID_CN_SAVE_CLOUD_UI01_MSG09", grey},
    };
    const LocalizationManager& words = *LocalizationManager::SharedInstance();
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.devices.size());
        KeepCopyElsewhere(321, expected.devices);
        LogInAgain();
        PopupManager::Clear(false);
        // One panel serves all four cases, so each refresh must also hide what the case before had
        // shown.
        group->CheckCloudState(false, false);
        ASSERT_EQ(group->shownState(), expected.state);
        EXPECT_EQ(Shown(*group, "normal/firstBound"), expected.firstBound);
        EXPECT_EQ(Shown(*group, "normal/merged"), expected.merged);
        EXPECT_EQ(Shown(*group, "normal/login"), expected.login);
        EXPECT_EQ(Shown(*group, "normal/copy/bound"), expected.state == CloudState::ENABLED);
        EXPECT_EQ(panel->Find("normal/cloudTips")->GetComponentInChildren<Text>()->text(), words.Get(expected.tips));
        EXPECT_EQ(panel->Find("normal/copy/summary/saved/value")->GetComponent<Text>()->color(), expected.copy);
        // The number covers every device on the list, this one included: {self, \"b\"} reads 2, as
        // does {\"a\", \"b\"}.
        EXPECT_EQ(panel->Find("normal/devices")->GetComponentInChildren<Text>()->text(),
                  words.Localize("TID_CN_SAVE_CLOUD_UI11_MSG03", {std::to_string(expected.devices.size())}));
    }
}

TEST_F(CloudSaveTest, TheWayToTheCloudSaveLeadsToTheMergesTipsOrToTheSaveTabAndSaysWhich) {
    LocalizationManager& words = *LocalizationManager::SharedInstance();
    // Each row holds the type, the message, the button's label and the popup the button must lead
    // to. No copy is stored, so the type alone picks the way.
    const std::tuple<int, const char*, const char*, std::string_view> cases[] = {
        {0, "TID_CN_SAVE_CLOUD_UI13_MSG02", "TID_CN_SAVE_CLOUD_BTN13", PopupCloudSaveTips::PATH},
        {1, "TID_CN_SAVE_CLOUD_UI13_MSG01", "TID_CN_SAVE_CLOUD_BTN02", PopupSettings::PATH}};
    for (const auto& [type, message, label, next] : cases) {
        PopupManager::Clear(false);
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupGotoCloudSave::PATH);
        // Set before Open, so that the popup comes up with the texts of its type.
        popup->GetComponent<PopupGotoCloudSave>()->InitUI(type);
        popup->Open();
        RunFrames(2);
        EXPECT_EQ(popup->object().Find("window/body/message")->GetComponent<Text>()->text(), words.Get(message))
            << type;
        EXPECT_EQ(popup->object().Find("window/buttons/open/label")->GetComponent<Text>()->text(), words.Get(label))
            << type;
        popup->GetComponent<PopupGotoCloudSave>()->OnBtnOpen();
        Settle();
        // The popup must give way to the one it leads to, so both sides are checked: this one gone
        // and the next one open.
        EXPECT_FALSE(PopupManager::GetOpenPopup(PopupGotoCloudSave::PATH)) << type;
        EXPECT_TRUE(PopupManager::GetOpenPopup(next)) << type;
    }
}

TEST_F(CloudSaveTest, TheMenusCloudMarksThisDeviceAndLeadsToTheSaveTab) {
    const Ptr<SceneObject> icon =
        Resources::LoadTemplate(CloudIconState::PATH)->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    // Another device keeps the account's progress.
    const Ptr<CloudIconState> cloudIcon = icon->GetComponent<CloudIconState>();
    KeepCopyElsewhere(555, {"another-device"});
    LogInAgain();
    // The icon is refreshed by hand after each login, so the marks are compared with the state of
    // that moment.
    cloudIcon->Refresh();
    EXPECT_FALSE(icon->Find("button/success")->activeSelf());
    EXPECT_TRUE(icon->Find("button/failed")->activeSelf());
    // This one does.
    KeepCopyElsewhere(555, {KPXManager::instance()->userId()});
    LogInAgain();
    // The success mark rests on this, so a failed bind is reported here and not as a wrong icon.
    ASSERT_TRUE(cloud().bingCurrentDeviceSuccess());
    cloudIcon->Refresh();
    EXPECT_TRUE(icon->Find("button/success")->activeSelf());
    EXPECT_FALSE(icon->Find("button/failed")->activeSelf());

    PopupManager::Clear(false);
    // Starts the manager over without a login after it. The fetched copy expected below must
    // therefore come from the press on the icon.
    cloud().Init();
    cloudIcon->OnBtnCloud();
    Settle();
    EXPECT_TRUE(cloud().hasFetchedCloudProfile());
    const Ptr<PopupController> settings = PopupManager::GetOpenPopup(PopupSettings::PATH);
    ASSERT_TRUE(settings);
    // On the save tab, whose panel shows.
    const auto panels = settings->object().GetComponentsInChildren<CloudSaveGroup>(false);
    // Exactly one panel may be in the popup, and it has to be active together with its parents; a
    // panel on a tab that is not selected would fail the second check.
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(panels[0]->object().activeInHierarchy());
}

}  // namespace
}  // namespace game
