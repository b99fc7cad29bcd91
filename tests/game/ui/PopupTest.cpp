/*
 * Drives popups through their whole life: loading, opening, covering one another, waiting in a
 * queue, closing, and being kept or destroyed. Actions that animate are followed by RunFor so that
 * checks see the settled state, while checks right after a call pin down what must happen at once.
 * Popups are held in Ref handles, which turn false once the popup is destroyed; the cases use this
 * to tell a kept popup from a destroyed one. Buttons, the back key and the keyboard are worked
 * through their handlers or injected input, and answers are gathered in strings so that both their
 * order and any repeats show.
 */
#include "UiTest.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/Raycaster.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/popups/DisableOnPopup.h"
#include "game/ui/popups/PopupLauncher.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/popups/TitleUnderPopups.h"

namespace game {
namespace {

// Serves as the ordinary popup in many cases, so its prefab must keep what they look up in it: a
// title with TitleUnderPopups, a "message" object, the "stay" and "exit" buttons and a
// BackButtonHandler.
constexpr std::string_view PLAIN = PopupExitGameConfirmation::PATH;
using Config = IPopupMessage::Config;

// Writes a popup's own callbacks and the manager-wide broadcasts into one text, so that a single
// comparison checks the order of steps across both channels. The broadcast's details are ignored,
// so events of any other popup would be written down too while a diary is listening.
struct Diary : Trackable, IBroadcastListener {
    explicit Diary(PopupController& popup) {
        using enum BroadcastEventType;
        for (const auto event : {POPUP_OPENED, POPUP_CLOSED, POPUP_DESTROYED}) Broadcaster::AddListener(event, this);
        popup.OnOpenPreAnimation.Add({this, [this] { text += "opening "; }});
        popup.OnOpenPostAnimation.Add({this, [this] { text += "open "; }});
        popup.OnClosePreAnimation.Add({this, [this] { text += "closing "; }});
        popup.OnClosePostAnimation.Add({this, [this] { text += "closed "; }});
    }
    void OnBroadcastSignal(BroadcastEventType event, const BroadcastEventInfo&) override {
        text += fmt::format("{} ", EnumName(event));
    }

    // Each entry ends with a space, which is why the expected texts do as well.
    std::string text;
};

}  // namespace

class PopupTest : public UiTest {
protected:
    // Closes and then waits out the closing animation, so callers can check the result straight
    // away. With destroy false the popup is kept, and a later request for its path can return it.
    void Close(PopupController* popup, bool destroy = true) {
        popup->Close(destroy);
        RunFor(0.5);
    }
};

TEST_F(PopupTest, TellsOfEachStepWhileTheGameIsPausedAndKeepsAReopeningToItself) {
    // Scaled time now stands still, so the steps after the animations are reached only if popups
    // animate on unscaled time.
    Time::setScale(0.f);
    const Ref popup = PopupManager::LoadPopup(PLAIN).get();
    Diary diary(*popup);
    popup->Open();
    EXPECT_TRUE(AudioController::IsPlaying("gv_popup_open"));
    RunFor(0.5);
    // Taking the text out empties the diary, so each comparison covers only the steps since the
    // one before.
    EXPECT_EQ(std::exchange(diary.text, {}), "opening POPUP_OPENED open ");
    popup->Reopen();
    // Twice the usual wait, because a reopening plays a closing and then an opening. The popup's
    // own four callbacks run, but nothing is broadcast, and the popup still counts as open.
    RunFor(1);
    EXPECT_EQ(std::exchange(diary.text, {}), "closing closed opening open ");
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    Close(popup);
    // Both broadcasts follow the closing animation, with the closing told before the destruction.
    EXPECT_EQ(diary.text, "closing closed POPUP_CLOSED POPUP_DESTROYED ");
}

TEST_F(PopupTest, ATitleGivesWayToARibbonOfAPopupAboveItNearOrAcrossItUntilThatPopupCloses) {
    const auto titleOf = [](const PopupController& popup) -> TitleUnderPopups& {
        return *popup.object().GetComponentInChildren<TitleUnderPopups>();
    };
    // Checks on each call that the alpha agrees with the covered state, fully 0 or fully 1, so
    // callers must first run enough frames for the title to catch up.
    const auto shown = [](const TitleUnderPopups& title) {
        EXPECT_EQ(title.GetComponent<CanvasGroup>()->alpha(), title.covered() ? 0.f : 1.f);
        return !title.covered();
    };
    const Ref lower = PopupManager::OpenPopupInstant(PLAIN).get();
    RunFrames(2);
    TitleUnderPopups& below = titleOf(*lower);
    EXPECT_TRUE(shown(below));
    const Ref upper = PopupManager::OpenPopupInstant(PLAIN).get();
    RunFor(1);
    TitleUnderPopups& above = titleOf(*upper);
    EXPECT_FALSE(shown(below));
    EXPECT_TRUE(shown(above)) << "the popup opened later lies above";

    // Moved up clear of it, by a little less and a little more than the room that counts as touching.
    const auto screenRect = [](const TitleUnderPopups& title) {
        // Starts from an empty rectangle at the first corner and grows it over all of them, so the
        // result does not depend on the order of the corners.
        const std::array corners = RectTransform::Of(title.object())->WorldCorners();
        Rect seen(RectTransform::WorldToScreen(corners[0], nullptr), {});
        for (const Vec3& corner : corners)
            seen = Rect::Union(seen, Rect(RectTransform::WorldToScreen(corner, nullptr), {}));
        return seen;
    };
    Transform& ribbon = above.object().transform();
    const Vec3 at = ribbon.localPosition();
    // The gap in pixels from the top of the lower title to the bottom of the upper one, negative
    // while they overlap: two titles 80 pixels high in the same place give -80.
    const float overlap = screenRect(above).yMin() - screenRect(below).yMax();
    // A trial move of 100 local units shows how many pixels one unit covers, so that the moves
    // below can be given in pixels whatever the canvas scale.
    ribbon.setLocalPosition(at + Vec3(0.f, 100.f, 0.f));
    const float perUnit = (screenRect(above).yMin() - screenRect(below).yMax() - overlap) / 100.f;
    // Places the upper ribbon so that the gap is the given number of pixels. With an overlap of
    // -80 and 0.5 pixels per unit, a gap of 11 needs (11 + 80) / 0.5 = 182 units. The shift starts
    // from the original position, so calls do not add up.
    const auto movedBy = [&](float pixels) {
        ribbon.setLocalPosition(at + Vec3(0.f, (pixels - overlap) / perUnit, 0.f));
        EXPECT_NEAR(screenRect(above).yMin() - screenRect(below).yMax(), pixels, 0.01f);
        RunFrames(2);
        return shown(below);
    };
    // Still covered at 11 pixels and free at 13, so the limit lies between the two.
    EXPECT_FALSE(movedBy(11.f));
    EXPECT_TRUE(movedBy(13.f));
    // Edges that just meet count as covering. This also leaves the lower title covered, which the
    // checks on a hidden ribbon below depend on.
    EXPECT_FALSE(movedBy(0.f));
    // The title of a popup that is not open, as one loaded and kept for later, gives way to nothing.
    const Ref kept = PopupManager::LoadPopup(PLAIN).get();
    // Made active without being opened, so its title is live in the scene although the popup is
    // not among the open ones.
    kept->object().SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(shown(titleOf(*kept)));
    kept->object().Destroy();
    above.object().SetActive(false);
    RunFrames(2);
    EXPECT_TRUE(shown(below)) << "a ribbon that is not shown hides nothing";
    above.object().SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(shown(below));

    // A heading on a screen under the popups gives way to any of them; one on a screen over them to none.
    SceneObject& heading = *Resources::LoadTemplate("UI/Kit/Title")->Instantiate(&screen().object());
    // Put exactly where the lower popup's title is, so that only the sorting order decides whether
    // it is covered.
    heading.transform().setPosition(below.object().transform().position());
    const TitleUnderPopups& onScreen = *heading.GetComponent<TitleUnderPopups>();
    // The order of the root canvas places all the popups against the screen; one less puts the
    // screen just under them and one more just over them.
    const Ptr<Canvas> popups = Canvas::Of(lower->object())->rootCanvas();
    Canvas& canvas = *screen().object().GetComponent<Canvas>();
    canvas.setSortingOrder(popups->sortingOrder() - 1);
    RunFrames(2);
    EXPECT_FALSE(shown(onScreen));
    canvas.setSortingOrder(popups->sortingOrder() + 1);
    RunFrames(2);
    EXPECT_TRUE(shown(onScreen));

    Close(upper);
    RunFrames(2);
    EXPECT_TRUE(shown(below)) << "again once the popup above has closed";
    // The screen was last left above the popups, where nothing could cover its heading, so it has
    // to go back under them before the remaining popup can be tested.
    canvas.setSortingOrder(popups->sortingOrder() - 1);
    RunFrames(2);
    EXPECT_FALSE(shown(onScreen)) << "the popup still open lies over the screen";
    Close(lower);
    RunFrames(2);
    EXPECT_TRUE(shown(onScreen));
}

// A heading with no place on the screen, on an object that is no rectangle, is covered by nothing.
TEST_F(PopupTest, AHeadingThatHasNoPlaceOnTheScreenIsNeverCovered) {
    const Ref popup = PopupManager::OpenPopupInstant(PLAIN).get();
    RunFrames(2);
    // Without a ribbon in the open popup there would be nothing to cover the heading, and the case
    // would prove nothing.
    ASSERT_TRUE(popup->object().GetComponentInChildren<TitleUnderPopups>());
    // The description has no 'rect', so the object has a plain transform and no corners to place
    // on the screen.
    const Ptr<SceneObject> loose =
        MakeTemplate("{'components': {'CanvasGroup': {}, 'TitleUnderPopups': {}}}").Instantiate(&screen().object());
    RunFrames(2);
    EXPECT_FALSE(loose->GetComponent<TitleUnderPopups>()->covered());
    EXPECT_EQ(loose->GetComponent<CanvasGroup>()->alpha(), 1.f);
    popup->Close(false);
    RunFor(0.5);
}

TEST_F(PopupTest, ReusesAKeptPopupButNeverOneThatIsOpenOrAboutToBeDestroyed) {
    const Ref first = PopupManager::OpenPopupInstant(PLAIN).get();
    // An open popup is never handed out a second time; asking for its path yields another
    // instance.
    EXPECT_NE(PopupManager::LoadPopup(PLAIN).get(), first.get());
    // Closed but not destroyed, the popup can be had again, and opening the path returns the very
    // same instance.
    Close(first, false);
    ASSERT_EQ(PopupManager::OpenPopupInstant(PLAIN).get(), first.get());

    Ref<PopupController> next;
    // Asks for the same path from inside the closing, when the old popup still exists but is due
    // to be destroyed. If it were reused here, next would turn false along with first.
    first->OnClosePostAnimation.Add([&next] { next = PopupManager::OpenPopupInstant(PLAIN); });
    Close(first);
    EXPECT_TRUE(next && !first);
}

TEST_F(PopupTest, APopupLoadedBeforeAnotherClosedStillTakesTaps) {
    const Ref earlier = PopupManager::OpenPopupInstant(PLAIN).get();
    // Loaded while the other is open, so when that one closes a popup is loaded but none is open.
    const Ref later = PopupManager::LoadPopup(PLAIN).get();
    Close(earlier);
    // With nothing open the popup canvas stops taking taps. Opening a popup has to turn the
    // raycaster on again, even for one loaded before it was turned off, or its buttons would not
    // answer.
    EXPECT_FALSE(PopupManager::canvas()->GetComponent<CanvasRaycaster>()->enabled());
    later->Open();
    EXPECT_TRUE(PopupManager::canvas()->GetComponent<CanvasRaycaster>()->enabled());
}

TEST_F(PopupTest, TheQueueShowsOneAtATimeAndClearDropsTheRest) {
    const Ref open = PopupManager::OpenPopupInstant(PLAIN).get();
    const Ref a = PopupManager::EnqueuePopup(PLAIN).get();
    const Ref b = PopupManager::EnqueuePopup(PLAIN).get();
    const Ref c = PopupManager::EnqueuePopup(PLAIN).get();
    // Queued a second time, b moves to the end instead of getting a second place: a, b, c becomes
    // a, c, b. That is why c, and not b, follows a below.
    PopupManager::EnqueuePopup(b);
    EXPECT_FALSE(a->isOpen());
    Close(open);
    EXPECT_EQ(PopupManager::openedPopups(), PopupManager::Popups{a});
    Close(a);
    EXPECT_EQ(PopupManager::openedPopups(), PopupManager::Popups{c});
    // At this point c is open and b is still waiting; both must be destroyed, the one on show and
    // the one never shown.
    PopupManager::Clear(true);
    RunFor(0.5);
    EXPECT_FALSE(b || c);
}

TEST_F(PopupTest, AWrongPathIsReportedAndBlocksNothing) {
    // The direct load throws, while the asynchronous one below reports an error and carries on.
    EXPECT_THROW(PopupManager::LoadPopup("UI/Nothing"), std::runtime_error);
    // The wrong path is asked for first, so the good one opens only if a failed request gives up
    // its turn.
    PopupManager::OpenPopupAsync("UI/Nothing");
    PopupManager::OpenPopupAsync(PLAIN);
    RunFrames(4);
    EXPECT_TRUE(TakeError("UI/Nothing couldn't be found"));
    EXPECT_TRUE(PopupManager::GetOpenPopup(PLAIN));
}

TEST_F(PopupTest, ACurtainAnywhereInAPopupShowsOnlyWhileItIsOpen) {
    const Ref popup = PopupManager::LoadPopup("ui/PF_CurtainPopup").get();
    // Held from before the opening, so all the checks look at the same object, even while it is
    // switched off.
    const Ref curtain = popup->object().FindDescendant("Curtain").get();
    ASSERT_TRUE(curtain);
    EXPECT_FALSE(curtain->activeSelf());
    popup->Open();
    // No frame is run between, so the curtain has to appear within Open itself.
    EXPECT_TRUE(curtain->activeSelf());
    // Kept rather than destroyed, because the curtain is looked at again after the closing and at
    // the next opening.
    Close(popup, false);
    EXPECT_FALSE(curtain->activeSelf());
    // Kept and opened again, the same curtain comes back with it.
    PopupManager::OpenPopupInstant("ui/PF_CurtainPopup");
    EXPECT_TRUE(curtain->activeSelf());
}

TEST_F(PopupTest, TheLoadingPopupGoesAtOnce) {
    PopupManager::PopupLoading_Open();
    // Closed in the same frame as it was opened. Only frames are run here, not the half second
    // given to other popups, so the closing must not wait for an animation of that length.
    PopupManager::CloseLoadingPopup();
    RunFrames();
    EXPECT_EQ(PopupManager::openPopupsCount(), 0);
}

// The question of deleting says yes on the left and no on the right, or, asked again to confirm, the other way round,
// so that a second tap where the first went does not confirm; the back key says no.
TEST_F(PopupTest, TheDeletionQuestionSwapsItsAnswersWhenAskedAgainAndTheBackKeySaysNo) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        std::string answers;
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupAskDelete::PATH);
        ASSERT_TRUE(popup);
        popup->GetComponent<PopupAskDelete>()->Init({[&answers] { answers += "yes "; }},
                                                    {[&answers] { answers += "no "; }}, "Delete?", "Sure?", swapped);
        popup->Open();
        RunFor(0.5);
        SceneObject& buttons = *popup->object().FindDescendant("buttons");
        Button& yes = *buttons.Find("yes")->GetComponent<Button>();
        Button& no = *buttons.Find("no")->GetComponent<Button>();
        // The answers sit 250 units to either side of the middle: yes is at -250 at first and at
        // 250 when swapped, and no takes the other side.
        EXPECT_EQ(yes.rectTransform().anchoredPosition().x, swapped ? 250.f : -250.f);
        EXPECT_EQ(no.rectTransform().anchoredPosition().x, swapped ? -250.f : 250.f);
        EXPECT_EQ(popup->object().FindDescendant("title")->GetComponentInChildren<Text>()->text(), "Delete?");
        EXPECT_EQ(popup->object().FindDescendant("message")->GetComponent<Text>()->text(), "Sure?");
        // The last "no" comes from the back key. All three are heard, so an answer does not close
        // this popup or bar further ones; whoever handles the answers has to close it.
        yes.onClick().Invoke();
        no.onClick().Invoke();
        popup->GetComponent<BackButtonHandler>()->Trigger();
        EXPECT_EQ(answers, "yes no no ");
        Close(popup.get());
    }
    // Following text ids, it writes them in the language, and again at each change of language.
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupAskDelete::PATH);
    // The literal texts given here are replaced by FollowLanguage, so neither of them may appear
    // in the checks below.
    popup->GetComponent<PopupAskDelete>()->Init({}, {}, "Delete?", "Sure?", false);
    popup->GetComponent<PopupAskDelete>()->FollowLanguage("TID_GEN_YES", "TID_GEN_OK");
    popup->Open();
    RunFor(0.5);
    const auto shown = [&] {
        return popup->object().FindDescendant("title")->GetComponentInChildren<Text>()->text() + " / " +
               popup->object().FindDescendant("message")->GetComponent<Text>()->text();
    };
    EXPECT_EQ(shown(), "Yes / OK");
    SetLanguage("lang_chinese");
    RunFrames();
    const auto localize = [](std::string_view tid) { return LocalizationManager::SharedInstance()->Localize(tid); };
    // If both languages had the same word, the next check could not tell a rewritten text from one
    // left as it was.
    ASSERT_NE(localize("TID_GEN_YES"), "Yes");
    EXPECT_EQ(shown(), localize("TID_GEN_YES") + " / " + localize("TID_GEN_OK"));
    // The language is shared beyond this popup, and other cases compare with English texts such as
    // "OK" and "Yes", so it is put back before leaving.
    SetLanguage("lang_english");
    Close(popup.get());
}

// The loading popup shows its line in the language, or none for no text id.
TEST_F(PopupTest, TheLoadingPopupWritesItsLineOrHidesIt) {
    const Ptr<PopupController> popup = PopupManager::PopupLoading_Open();
    ASSERT_TRUE(popup);
    // Taken once, while the line can still be seen; the same Text is checked after each
    // InitWithText, which may be called on a popup that is already open.
    Text& line = *popup->object().FindDescendant("message")->GetComponent<Text>();
    popup->GetComponent<PopupLoading>()->InitWithText("TID_GEN_OK");
    RunFrames();
    EXPECT_TRUE(line.object().activeSelf());
    EXPECT_EQ(line.text(), "OK");
    popup->GetComponent<PopupLoading>()->InitWithText("");
    EXPECT_FALSE(line.object().activeSelf());
    PopupManager::CloseLoadingPopup();
    RunFrames();
}

// A notice writes its title, text and button in the language; its button calls what it was given, else closes it.
TEST_F(PopupTest, ANoticeWritesItsTextsAndItsButtonCallsBackOrCloses) {
    for (const bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback);
        int called = 0;
        const Ref popup = PopupManager::LoadPopup(PopupQuit::PATH).get();
        ASSERT_TRUE(popup);
        // Both arms of the conditional must have the same type, so the lambda is wrapped in a
        // Callback<>, and an empty Callback<> stands for none given.
        popup->GetComponent<PopupQuit>()->Configure("TID_EXIT_GAME_TITLE", "TID_GEN_OK", "TID_GEN_YES",
                                                    withCallback ? Callback<>{[&called] { ++called; }} : Callback<>{});
        popup->Open();
        RunFor(0.5);
        EXPECT_EQ(popup->object().FindDescendant("title")->GetComponentInChildren<Text>()->text(), "Leaving so soon?");
        EXPECT_EQ(popup->object().FindDescendant("message")->GetComponent<Text>()->text(), "OK");
        SceneObject& ok = *popup->object().FindDescendant("ok");
        EXPECT_EQ(ok.GetComponentInChildren<Text>()->text(), "Yes");
        ok.GetComponent<Button>()->onClick().Invoke();
        RunFor(0.5);
        // With a callback the button calls it once and leaves the popup open, so the callback's
        // owner must do the closing. Without one the button closes the popup and destroys it,
        // which turns the Ref false.
        EXPECT_EQ(called, withCallback ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(popup), withCallback) << "closed by the button only without a callback";
        // Only the pass with a callback still has a popup here; closing it lets the next pass
        // start with none.
        if (popup) Close(popup.get());
    }
}

// The question before leaving: staying closes it and the game goes on; leaving asks the game to end and closes it.
TEST_F(PopupTest, TheQuestionBeforeLeavingClosesAndOnlyItsLeaveButtonEndsTheGame) {
    // The order matters: nothing here withdraws a request to quit, so one made by "exit" could
    // still be standing when "stay" is checked.
    for (const std::string_view answer : {"stay", "exit"}) {
        SCOPED_TRACE(answer);
        const Ref popup = PopupManager::OpenPopupInstant(PopupExitGameConfirmation::PATH).get();
        ASSERT_TRUE(popup);
        RunFor(0.5);
        popup->object().FindDescendant(answer)->GetComponent<Button>()->onClick().Invoke();
        RunFor(0.5);
        EXPECT_FALSE(popup);
        EXPECT_EQ(Engine::quitRequested(), answer == "exit");
    }
}

// The flash shows its white shade from the opening on, and goes by itself once the shade has faded.
TEST_F(PopupTest, TheFlashShowsItsShadeAtTheOpeningAndGoesByItself) {
    const Ref popup = PopupManager::OpenPopupInstant("UI/Popups/Misc/PF_PopupFlashFX").get();
    ASSERT_TRUE(popup);
    const Ptr<SceneObject> shade = popup->object().Find("shade");
    ASSERT_TRUE(shade);
    // Checked before any frame has run, so the shade has to be switched on by the opening itself.
    EXPECT_TRUE(shade->activeSelf());
    RunFrames();
    // Still more than half opaque after the first frames, so the flash is really seen before it
    // fades.
    EXPECT_GT(shade->GetComponent<Image>()->color().a, 0.5f);
    RunFor(1);
    EXPECT_FALSE(popup);
}

TEST_F(PopupTest, AMessageAnswersTheBackKeyAsConfiguredAndOnlyOnce) {
    using enum Config::EButtonsMode;
    // With cancel and a visible close button, the back key closes the message without calling
    // either answer. Without the close button it answers cancel where there is one, and confirm
    // where there is only an extra button beside it.
    for (const auto& [mode, closable, expected] :
         {std::tuple(ConfirmAndCancel, true, ""), std::tuple(ConfirmAndCancel, false, "cancel"),
          std::tuple(ConfirmAndExtra, false, "confirm")}) {
        std::string answers;
        const Ref popup = PopupManager::PopupMessage_Open({.MessageText = "Literal",
                                                           .OnConfirm = [&answers] { answers += "confirm"; },
                                                           .OnCancel = [&answers] { answers += "cancel"; },
                                                           .ButtonMode = mode,
                                                           .IsButtonCloseVisible = closable})
                              .get();
        RunFor(0.5);
        EXPECT_EQ(popup->object().FindDescendant("message")->GetComponent<Text>()->text(), "Literal");
        popup->GetComponent<BackButtonHandler>()->Trigger();
        // The popup is still there, closing, when the second press comes. A repeated answer would
        // show up as "cancelcancel", and in the first row any answer at all is too many.
        popup->GetComponent<BackButtonHandler>()->Trigger();
        RunFor(0.5);
        EXPECT_EQ(answers, expected);
        EXPECT_FALSE(popup);
    }
}

// Either kind of message writes a text id in the language, else the literal text beside it; a text id wins over a
// literal.
TEST_F(PopupTest, AMessageWritesItsTextIdInTheLanguageElseItsLiteralText) {
    using Type = Config::ETextType;
    const std::string ok = LocalizationManager::SharedInstance()->Localize("TID_GEN_OK", {});
    // If the lookup merely gave the id back, a message that shows the raw id would pass as
    // translated.
    ASSERT_NE(ok, "TID_GEN_OK");
    for (const Type type : {Type::DEFAULT, Type::SYSTEM}) {
        // The first row spells out the tuple type, because the bare braces of the others have no
        // type of their own and are converted to it.
        for (const auto& [tid, literal, shown] :
             {std::tuple<std::string, std::string, std::string>("TID_GEN_OK", "", ok),
              {"", "Literal", "Literal"},
              {"TID_GEN_OK", "Literal", ok}}) {
            SCOPED_TRACE(fmt::format("{} '{}' '{}'", static_cast<int>(type), tid, literal));
            const Ref popup =
                PopupManager::PopupMessage_Open({.TextType = type, .MessageTid = tid, .MessageText = literal}).get();
            RunFor(0.5);
            ASSERT_TRUE(popup);
            EXPECT_EQ(popup->object().FindDescendant("message")->GetComponent<Text>()->text(), shown);
            // Kept, so the next pass may be handed the same popup; a text left over from the
            // previous message would then fail the check.
            popup->Close(false);
            RunFor(0.5);
        }
    }
}

// Return with nothing focused answers as the glow, the only button or the back key does, and never picks for the
// player a choice that the back key leaves open; the first arrow lands on that answer, or on confirm.
TEST_F(PopupTest, AMessageTakesReturnOnlyForTheAnswerThatItsButtonsOrBackKeyMakeTheDefault) {
    using enum Config::EButtonsMode;
    using Back = Config::EBackButtonStratety;
    using Glow = Config::EHighlightButton;
    // Pushes a key down and lets it go again, with frames run after each step, so that the release
    // is seen before the next press and a second Return counts as a new one.
    const auto press = [this](Key key) {
        Input::Inject({input::KeyChange{key}});
        RunFrames();
        Input::Inject({input::KeyChange{key, false}});
        RunFrames();
    };
    // One way of setting up a message, with the results expected from Return and from the first
    // arrow key.
    struct Case {
        Config::EButtonsMode mode;
        Back back;
        Glow glow;
        bool closable;
        // Also tells whether the popup should be gone: an answer closes it, and no answer leaves
        // it open.
        std::string_view returned;  // what Return answered; empty when the popup is still open
        std::string_view focused;   // the button that the first arrow lands on
    };
    // The glow outranks the back key: with PerformExtra but Confirm glowing, Return confirms.
    // Where the back key does nothing, or would merely close a message with confirm and extra,
    // Return answers nothing and the first arrow lands on confirm. With confirm and cancel, Return
    // cancels even beside a close button, although the back key in the case above closes such a
    // message without an answer.
    for (const Case& row : {
             Case{Confirm, Back::Default, Glow::None, true, "confirm", "confirm"},
             Case{ConfirmAndCancel, Back::PerformCancel, Glow::None, false, "cancel", "cancel"},
             Case{ConfirmAndCancel, Back::Default, Glow::None, false, "cancel", "cancel"},
             Case{ConfirmAndCancel, Back::Default, Glow::None, true, "cancel", "cancel"},
             Case{ConfirmAndExtra, Back::PerformExtra, Glow::Confirm, false, "confirm", "confirm"},
             Case{ConfirmAndExtra, Back::Default, Glow::None, false, "confirm", "confirm"},
             Case{ConfirmAndExtraAndCancel, Back::PerformExtra, Glow::None, true, "extra", "extra"},
             Case{ConfirmAndCancel, Back::None, Glow::None, false, "", "confirm"},
             Case{ConfirmAndExtra, Back::Default, Glow::None, true, "", "confirm"},
         }) {
        SCOPED_TRACE(fmt::format("{} {} {} {}", int(row.mode), int(row.back), int(row.glow), row.closable));
        std::string answers;
        // Used twice for each row, because the Return test may use up the first popup and the
        // arrow test needs a new one with nothing focused yet.
        const auto open = [&] {
            return Ref(PopupManager::PopupMessage_Open({.MessageText = "Which?",
                                                        .OnConfirm = [&answers] { answers += "confirm"; },
                                                        .OnCancel = [&answers] { answers += "cancel"; },
                                                        .ExtraButtonTid = "TID_GEN_OK",
                                                        .OnExtra = [&answers] { answers += "extra"; },
                                                        .BackButtonStrategy = row.back,
                                                        .ButtonMode = row.mode,
                                                        .HighlightButton = row.glow,
                                                        .IsButtonCloseVisible = row.closable})
                           .get());
        };
        Ref popup = open();
        // The key that opened it does not answer it before it has opened.
        press(Key::Return);
        EXPECT_EQ(answers, "");
        // Lets the opening finish. The early Return must not be remembered either, or the answer
        // would appear twice below.
        RunFor(0.5);
        press(Key::Return);
        RunFor(0.5);
        EXPECT_EQ(answers, row.returned);
        // The popup is gone exactly when Return was expected to answer.
        EXPECT_EQ(!popup, !row.returned.empty());
        if (popup) popup->GetComponent<PopupController>()->Close(true);
        RunFor(0.5);

        popup = open();
        RunFor(0.5);
        press(Key::Down);
        // Stops here if the arrow focused nothing, since the next check goes through the selected
        // object.
        ASSERT_TRUE(EventSystem::selected());
        // The focused object is a child of the one that bears the button's name, so the name is
        // read from its parent.
        EXPECT_EQ(EventSystem::selected()->parent()->name(), row.focused);
        // A pointer's press ends the keys' turn, for the next row.
        Input::Inject({input::MouseChange{}});
        RunFrames();
        // The release is injected as well, so that no mouse button is still held down when the
        // next row starts.
        Input::Inject({input::MouseChange{MouseButton::Left, false}});
        RunFrames();
        if (popup) popup->GetComponent<PopupController>()->Close(true);
        RunFor(0.5);
    }
}

TEST_F(PopupTest, TheBackKeyPressesTheCloseButtonOnceThePopupIsOpen) {
    const Ref popup = PopupManager::OpenPopupInstant(PLAIN).get();
    // Pressed during the opening, this must have no effect. If it closed the popup, or were saved
    // up for later, the popup would be closing or gone by the time of the second press.
    popup->GetComponent<BackButtonHandler>()->Trigger();
    RunFor(0.5);
    popup->GetComponent<BackButtonHandler>()->Trigger();
    EXPECT_TRUE(AudioController::IsPlaying("UI_Back"));
    RunFor(0.5);
    EXPECT_FALSE(popup);
}

TEST_F(PopupTest, APieceHidesWhileAnotherPopupCoversItsOwn) {
    const Ref lower = PopupManager::LoadPopup(PLAIN).get();
    SceneObject& piece = *lower->object().FindDescendant("message");
    // Added between loading and opening, so the opening of the piece's own popup is covered too:
    // that must not hide it.
    piece.AddComponent<DisableOnPopup>();
    lower->Open();
    EXPECT_TRUE(piece.activeSelf());
    const Ref upper = PopupManager::OpenPopupInstant(PLAIN).get();
    // Hidden as soon as the other popup opens, with no frame run between.
    EXPECT_FALSE(piece.activeSelf());
    Close(upper);
    EXPECT_TRUE(piece.activeSelf());
}

TEST_F(PopupTest, ALauncherOpensOnceAndReloadsWithAFreshPopup) {
    const Ptr<PopupLauncher> launcher = Make<PopupLauncher>();
    launcher->ChangePath(PLAIN);
    launcher->OpenPopup();
    // The second call finds the popup open and must not open another; the count of 1 at the end
    // depends on this as well.
    launcher->OpenPopup();
    const Ref first = launcher->popup().get();
    // A reload closes and destroys the popup on show and opens a new instance, so there is still
    // just one open and the old Ref is false.
    launcher->OpenPopup(true);
    RunFor(0.5);
    EXPECT_FALSE(first);
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
}

TEST_F(PopupTest, ALauncherTellsEachOpeningOfAnInformationPopupAndReadiesEachNewOne) {
    auto* tracking = dynamic_cast<GVTrackingManagerImp*>(GVTrackingManager::Instance().get());
    ASSERT_TRUE(tracking);
    // Counts over the whole queue, so the totals add up through the case: 1, 2, then 3. The report
    // carries the last part of the popup's path as its name, and the launcher's INFO_POPUP_IBUTTON
    // appears in it as "info_button".
    const auto reports = [tracking] {
        int found = 0;
        for (const auto& event : tracking->eventQueue()) {
            // A missing key gives null, so both values are tested before they are read; std::get
            // would throw if a value held something other than a string.
            const TrackingValue* name = event.Find("popupName");
            const TrackingValue* action = event.Find("action");
            if (event.name == "custom.player.infopopup" && name && action &&
                std::get<std::string>(*name) == "PF_PopupInfoPets" && std::get<std::string>(*action) == "info_button")
                ++found;
        }
        return found;
    };
    PopupLauncher& launcher = *Show(R"({'components': {'PopupLauncher': {
        'popupPath': 'UI/Popups/Tutorial/PF_PopupInfoPets', 'trackingAction': 'INFO_POPUP_IBUTTON'}}})")
                                   .GetComponent<PopupLauncher>();
    // Holds the popups in the order they were readied. They are plain pointers, good for comparing
    // but not for telling whether a popup still exists.
    std::vector<PopupController*> readied;
    launcher.OnPopupInit.Add([&readied](PopupController* popup) { readied.push_back(popup); });

    launcher.OpenPopup();
    launcher.OpenPopup();
    RunFor(0.5);
    EXPECT_EQ(reports(), 1) << "a popup that is open is not opened again";
    // Closed but kept, so that the next opening can use the same instance.
    launcher.ClosePopup(false);
    RunFor(0.5);
    launcher.OpenPopup();
    RunFor(0.5);
    EXPECT_EQ(reports(), 2);
    // Readying happens at each real opening, not once for each instance: the kept popup is listed
    // twice, while the call made when it was already open added nothing.
    ASSERT_EQ(readied.size(), 2u);
    EXPECT_EQ(readied[0], readied[1]) << "the kept popup is the one opened again";

    // A Ref is taken before the reload, because it turns false when the popup is destroyed, which
    // the pointer in the list cannot show.
    const Ref<PopupController> kept = readied[1];
    launcher.OpenPopup(true);
    // Longer than the usual half second, since the old popup has to close before the new one has
    // opened fully.
    RunFor(1);
    EXPECT_EQ(reports(), 3);
    ASSERT_EQ(readied.size(), 3u);
    EXPECT_FALSE(kept) << "a reload opens a fresh popup";
    EXPECT_EQ(launcher.popup().get(), readied[2]);
    EXPECT_TRUE(launcher.popup()->isOpen());
}

}  // namespace game
