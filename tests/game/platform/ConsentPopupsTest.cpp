/*
 * Drives the consent popups through their own controls and checks what reaches the consent
 * manager, the restart flag and the tracking queue. The fixture first sets the country's rules:
 * FR, an age limit of 16 and consent required. A test then opens a popup, finds its parts by name,
 * moves sliders and toggles, presses a button and reads back the cached age and consents.
 * LoadPopup leaves the popup closed, so a test can initialise or rewire it before calling Open.
 */
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/platform/consent/ConsentPopups.h"
#include "game/platform/consent/LegalPopups.h"

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "game/GameFixture.h"
#include "game/app/ApplicationManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class ConsentPopups : public GameFixture {
protected:
    ConsentPopups() { consent().SetDataFromLocal("FR", 16, true, false); }

    static GDPRManager& consent() { return *GDPRManager::SharedInstance(); }
    // Takes the first T at or below the named object, so the control may sit on one of its
    // children. Both the object and the control must exist, as neither result is checked before
    // use.
    template <class T>
    static T& Part(const Component& popup, std::string_view name) {
        return *popup.object().FindDescendant(name)->GetComponentInChildren<T>();
    }
};

TEST_F(ConsentPopups, OnlyAChangeInTheSettingsIsStoredAndRestartsTheGame) {
    consent().SetUserAge(30);
    // Accepting with nothing changed goes first, so that the restart seen further down can only
    // come from the toggle.
    PopupManager::OpenPopupInstant(PopupConsentSettings::PATH)->GetComponent<PopupConsentSettings>()->OnAccept();
    EXPECT_FALSE(ApplicationManager::instance()->NeedsToRestartFlow());

    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupConsentSettings::PATH);
    Part<Toggle>(*popup, "ads").setIsOn(false);
    EXPECT_TRUE(popup->object().FindDescendant("tooltip")->activeSelf());
    Part<Button>(*popup, "accept").onClick().Invoke();
    // One accept stores both consents: the ads toggle turned marketing to 0 and left tracking at
    // 1.
    EXPECT_EQ(consent().GetCachedUserTrackingConsentGiven(), 1);
    EXPECT_EQ(consent().GetCachedUserMarketingConsentGiven(), 0);
    EXPECT_TRUE(ApplicationManager::instance()->NeedsToRestartFlow());
}

// The ask before the system's own about targeted ads: each answer closes it, is called back once and is told.
TEST_F(ConsentPopups, TheTargetedAdsAskClosesOnEitherAnswerAndTellsIt) {
    struct Closings : Trackable {
        int count = 0;
    };
    // The event queue belongs to the concrete manager. A cast to a reference throws if some other
    // implementation is installed.
    const auto& queue = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance()).eventQueue();
    std::vector<bool> answers;
    for (const bool accept : {false, true}) {
        const Ptr<SceneObject> made =
            MakeTemplate(
                "{'rect': {}, 'components': {'Animator': {}, 'PopupController': {}, 'PopupTargetedAdsATT': {}}}")
                .Instantiate();
        Closings closings;
        made->GetComponent<PopupController>()->OnClosePreAnimation.Add({&closings, [&closings] { ++closings.count; }});
        PopupTargetedAdsATT& ask = *made->GetComponent<PopupTargetedAdsATT>();
        ask.Init([&](bool accepted) { answers.push_back(accepted); }, "rewarded", "revive");
        accept ? ask.OnClickAccept() : ask.OnClickCancel();
        EXPECT_EQ(closings.count, 1) << accept;
        // The newest event is the one just told. Its name is asserted before its values are read,
        // because the results of Find are dereferenced.
        const GVTrackingManagerImp::GVTrackingEvent& told = queue.back();
        ASSERT_EQ(told.name, "custom.player.prepopup");
        EXPECT_EQ(std::get<std::string>(*told.Find("value")), accept ? "accept" : "deny");
        EXPECT_EQ(std::get<int>(*told.Find("prePopupCounter")), accept ? 0 : 1);
    }
    // One entry for each popup, in the order asked, shows that no answer was called back twice.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(ConsentPopups, AChildMustGiveAnAgeAndCannotConsent) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupConsentLoadingCoppaGdpr::PATH_COPPA_GDPR);
    popup->GetComponent<PopupConsentLoading>()->Init();
    popup->Open();
    // Accept stays locked until the slider has been moved, so an age cannot be stored without a
    // choice.
    EXPECT_FALSE(Part<Button>(*popup, "accept").interactable());
    Part<Slider>(*popup, "slider").setValue(9.f);
    EXPECT_TRUE(Part<Button>(*popup, "accept").interactable());
    // 9 is under the limit of 16, so the box is off, and accepting stores 0 for tracking.
    EXPECT_FALSE(Part<Toggle>(*popup, "box").isOn());
    Part<Button>(*popup, "accept").onClick().Invoke();
    EXPECT_EQ(consent().GetCachedUserAge(), 9);
    EXPECT_EQ(consent().GetCachedUserTrackingConsentGiven(), 0);
}

TEST_F(ConsentPopups, APlayerOfExactlyTheCountrysAgeMayConsent) {
    // Asserted first, because the test only means something if 16 is exactly the limit.
    ASSERT_EQ(consent().GetAgeToCheck(), 16);
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupConsentLoadingCoppaGdpr::PATH_COPPA_GDPR);
    popup->GetComponent<PopupConsentLoading>()->Init();
    popup->Open();
    Part<Slider>(*popup, "slider").setValue(16.f);
    Part<Toggle>(*popup, "box").setIsOn(true);
    Part<Button>(*popup, "accept").onClick().Invoke();
    EXPECT_EQ(consent().GetCachedUserAge(), 16);
    EXPECT_EQ(consent().GetCachedUserTrackingConsentGiven(), 1);
}

TEST_F(ConsentPopups, ASettingsTextThatScrollsShowsItsTopAMomentAfterThePopupComesUp) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupConsentSettings::PATH);
    // The view is 400 high and its content 1600, so there is something to scroll.
    SceneObject& text = *MakeTemplate(
                             "{'rect': {'size': [1500, 400]}, 'components': {'ScrollView': {'content': 'content', "
                             "'movement': 'Clamped'}}, 'children': {'content': {'rect': {'size': [1500, 1600]}}}}")
                             .Instantiate();
    text.transform().SetParent(&popup->object().FindDescendant("body")->transform(), Keep::Local);
    ScrollView& scroll = *text.GetComponent<ScrollView>();
    PopupConsentSettings& settings = *popup->GetComponent<PopupConsentSettings>();
    // The reference is written through the class description, so the cast has to match the field's
    // declared type, Ref<ScrollView>.
    const Field* field = settings.objectClass().FindField("scroll");
    ASSERT_TRUE(field);
    *static_cast<Ref<ScrollView>*>(field->In(&settings).address) = &scroll;
    // It starts at the bottom, 0, so that the 1 expected at the end can only come from the popup.
    scroll.setVerticalNormalizedPosition(0.f);

    popup->Open();
    RunFor(0.1);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);
    // At 0.1 seconds the text had not moved, and by 0.3 it is at its top: the jump comes after a
    // delay, not within Open.
    RunFor(0.2);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);
}

}  // namespace

}  // namespace game
