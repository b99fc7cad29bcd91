/*
 * Shows one tutorial page at a time over the game and moves the player on when the page is
 * answered. InitStep picks the page named after the step, copies the target control into its
 * container and forwards the copy's taps to the original; OnAfterFrame then keeps the copy and its
 * glow over that original. Dialogues run on the shared key CNTutorialManager::dialogue: closing a
 * line either swaps the key for the next one or clears it and asks the manager for the step that
 * follows. CNClickHide and CNClickNext serve the pages left by a tap anywhere or by a next button.
 */
#include "game/china/features/tutorial/CNPopupTutorial.h"

#include <algorithm>

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialTargets.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/events/ChinaEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/values/Prefs.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/input/KeyTap.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UINotification.h"

namespace game {

DESCRIBE(CNPopupTutorial, _panelContainer, OpenOnce, DestroySelf)
DESCRIBE(CNDialogue, context, texture_dragon, texture_dialogue, bt_bg, btn, OnCloseIt)
DESCRIBE(CNDialogue_T, ShowHelicopterDeathTalk2, ShowClassicDeathTalk2, HelicopterDeathTalk2End)
DESCRIBE(CNClickHide)
DESCRIBE(CNClickNext, ClickNext)

namespace {

using enum CNTutorialStep;

// OnCreate walks the values from 0 up to END, so a step placed after END would never get its page.
constexpr int STEP_COUNT = static_cast<int>(END);
// Where a closed dialogue parks its portrait, so that the next PlayIntro slides it in from there.
constexpr Vec3 PORTRAIT_AWAY{-1750.f, -400.f, 0.f};
/// The login reward's button, as the guide shows it.
constexpr float GIFT_SIZE = 150.f;

CNTutorialManager& Manager() {
    return CNTutorialManager::SharedInstance();
}

// Without a users manager or a current user this gives 0, so the test for one played game in
// InitStep fails instead of reading through null.
int GamesPlayed() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return user ? user->gamesPlayed() : 0;
}

void Track(std::string_view step) {
    GVTrackingManager::Instance()->Notify_TutorialStep(step);
}

// Does nothing outside a run, so a step may ask for it on any screen.
void PauseRun(bool pause) {
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->PauseGame(pause, false);
}

bool HasNotch() {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    return channel && channel->IsNotchInScreen();
}

/// Moves the page's parts away from a notch on the right (or the left).
void ShiftForNotch(SceneObject& page, bool right, bool dialogOnly) {
    if (!HasNotch()) return;
    for (const std::string_view name : {"dialog", "container", "btn_effect"}) {
        // With dialogOnly set, as for CNTUTORIAL_TIP_EGG_0, just the line moves; the container and
        // the glow keep their place.
        if (dialogOnly && name != "dialog") continue;
        if (const Ptr<SceneObject> part = page.FindDescendant(name))
            right ? KPXTool::matchNotchRight(part->transform()) : KPXTool::matchNotchLeft(part->transform());
    }
}

// Adds the CanvasGroup where there is none, so the object has one after the call. Adjust relies on
// that when it hands the group to a fade.
void SetAlpha(SceneObject* object, float alpha) {
    if (!object) return;
    Ptr<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    if (!group) group = object->AddComponent<CanvasGroup>();
    group->setAlpha(alpha);
}

/// The same descendant in a copy as in its source, by the path from the root.
void PairUp(SceneObject& copy, SceneObject& source, const std::function<void(SceneObject&, SceneObject&)>& visit) {
    // Children are matched by index, so the walk is right only while both trees have the same
    // order of children: it has to run before either is rearranged. Where one side has fewer
    // children, the surplus of the other is passed over.
    visit(copy, source);
    const auto copies = copy.children();
    const auto sources = source.children();
    for (size_t i = 0; i < copies.size() && i < sources.size(); ++i) PairUp(*copies[i], *sources[i], visit);
}

}  // namespace

// The popup.

void CNPopupTutorial::OnCreate() {
    PopupPauseBase::OnCreate();
    Messenger::AddListener<MessengerEvents::CLOSE_CNTUTORIAL>({this, &CNPopupTutorial::HidePages});
    const auto offAtFirst = [](GenericBackButtonHandler& guard) { guard.setEnabled(false); };
    // Created switched off, so the back key is left alone until GuardBackKey finds a page on show.
    m_backGuard = object().AddComponent<GenericBackButtonHandler>(offAtFirst).get();
    if (!_panelContainer) return;
    // Both lists are filled in the same pass and share their index. A step without a page is left
    // out of both, so an index is not the step's number: if the page for value 1 is missing, the
    // page for value 2 stands at index 1. A page without a container still gets its entry, which
    // InitStep tests for null.
    for (int value = 0; value < STEP_COUNT; ++value) {
        const Ptr<SceneObject> page = _panelContainer->Find(EnumName(static_cast<CNTutorialStep>(value)));
        if (!page) continue;
        _tutorialList.emplace_back(page.get());
        _containerList.emplace_back(page->Find("container").get());
    }
}

void CNPopupTutorial::OnDestroy() {
    // Names the same object and method as in OnCreate, so the message cannot reach a popup that is
    // gone.
    Messenger::RemoveListener<MessengerEvents::CLOSE_CNTUTORIAL>({this, &CNPopupTutorial::HidePages});
    PopupPauseBase::OnDestroy();
}

// The copy and its target stay set: OnAfterFrame passes over a copy whose page is switched off,
// and InitStep drops both at the next step.
void CNPopupTutorial::HidePages() {
    for (const Ref<SceneObject>& page : _tutorialList)
        if (page) page->SetActive(false);
    m_shownIndex = -1;
    GuardBackKey(false);
}

// Follows shownPage, so a caller has to change the page or m_shownIndex before calling it.
void CNPopupTutorial::GuardBackKey(bool reRegister) {
    if (!m_backGuard) return;
    const bool shown = shownPage() != nullptr;
    // Registered anew, the guard stands above the popups opened before this page, as the map that a tip points into.
    if (reRegister || !shown) m_backGuard->setEnabled(false);
    m_backGuard->setEnabled(shown);
}

// Asks the page as well as the index, since a page can switch itself off, as CNClickHide does,
// while m_shownIndex still points at it.
Ptr<SceneObject> CNPopupTutorial::shownPage() const {
    if (m_shownIndex < 0 || m_shownIndex >= static_cast<int>(_tutorialList.size())) return nullptr;
    const Ptr<SceneObject> page = _tutorialList[m_shownIndex].get();
    return page && page->activeSelf() ? page : nullptr;
}

// Brings up the page of a step and, given a target, a copy of it that can be tapped. The width and
// height count only for a target without a RectTransform, and 0 keeps the copy's own measure: 0 by
// 250 on a copy of 180 by 90 gives 180 by 250.
void CNPopupTutorial::InitStep(CNTutorialStep step, SceneObject* target, float width, float height) {
    Manager().SaveTutorialStep();
    // Dropped before the old copies are destroyed, so a step without a target leaves OnAfterFrame
    // nothing to follow.
    m_target = nullptr;
    m_tutorialGo = nullptr;
    // Every container is emptied, not just that of the new page, so no copy from an earlier step
    // is left in a page that is shown again later.
    for (const Ref<SceneObject>& container : _containerList) {
        if (!container) continue;
        for (SceneObject* child : container->children()) child->Destroy();
    }
    const std::string_view name = EnumName(step);
    int index = 0;
    bool found = false;
    for (size_t i = 0; i < _tutorialList.size(); ++i) {
        if (!_tutorialList[i]) continue;
        const bool shown = _tutorialList[i]->name() == name;
        _tutorialList[i]->SetActive(shown);
        if (shown) index = static_cast<int>(i), found = true;
    }
    // Has to be set before the calls below: GlowBehind, Adjust and ShowGift find the page through
    // it, and -1 tells them that no page bears the step's name.
    m_shownIndex = found ? index : -1;
    // Unscaled, so the wait for keys in OnFrame ends whatever the game's time scale is.
    m_shownAt = Time::UnscaledNow();
    SceneObject* page = index < static_cast<int>(_tutorialList.size()) ? _tutorialList[index].get() : nullptr;
    SceneObject* container = index < static_cast<int>(_containerList.size()) ? _containerList[index].get() : nullptr;

    if (target && container) {
        const Ptr<SceneObject> copy = target->Instantiate(container);
        copy->setName(target->name());
        m_tutorialGo = copy.get();
        // Comes before Adjust, which gives the pet's pill a handler of its own; run afterwards,
        // this would clear that handler and put the plain forwarding back.
        ForwardTaps(*copy, *target);
        // A starting value: LayOver multiplies it until both cover the same span on the screen. A
        // copy that waits in the middle keeps it.
        copy->transform().setLocalScale(target->transform().localScale());
        // The copy is what the player taps in place of the original: it lies over it, in its shape. A target without
        // a rectangle of its own takes the step's size.
        const bool shaped = RectTransform::Of(*target) != nullptr;
        if (!shaped) {
            if (const Ptr<RectTransform> rect = RectTransform::Of(*copy)) {
                const Vec2 size = rect->size();
                rect->SetSize({width > 0.f ? width : size.x, height > 0.f ? height : size.y});
            }
        }
        // The pet's pill may stand out of sight in its list: then its copy waits in the page's middle.
        if (step == CNTUTORIAL_TIP_EGG_3 && !OnScreen(*target)) {
            // m_target stays null here, so OnAfterFrame leaves the copy in the middle instead of
            // pulling it to the pill.
            copy->transform().setLocalPosition(Vec3::zero);
        } else {
            m_target = target;
            LayOver(*copy, *target);
        }
        Adjust(step, *copy, *target);
        // The original may be switched off, so the copy is switched on whatever state it came
        // with.
        copy->SetActive(true);
        // Only now, with the copy shaped and placed, do its corners give the right middle for the
        // glow.
        GlowBehind(*copy);
    }

    if (step == CNTUTORIAL_TALK_SIGN_0) ShowGift();

    if (step == CNTURORIAL_GOPAUSE) {
        // With exactly one game played the key of step 2 is written here as well; with 0, or with
        // 2 and more, only that of step 3.
        if (GamesPlayed() == 1) Prefs::SetBoolPlayer(CNTutorialManager::STEP2_OK_KEY, true);
        Prefs::SetBoolPlayer(CNTutorialManager::STEP3_OK_KEY, true);
    }
    if (step == CNTUTORIAL_MAP_INTRO || step == CNTUTORIAL_MAP_CLOSE) PauseRun(false);
    if (step == CNTUTORIAL_TIP_CHEST_6) {
        // The run is held while this tip shows; the condition above lets it go again when
        // CNTUTORIAL_MAP_CLOSE comes.
        PauseRun(true);
        if (page && m_tutorialGo) TapLineForTarget(*page, *m_tutorialGo);
    }
    if (page) FitPage(step, *page);
    // Added after ForwardTaps, which clears the copied button's calls; a tap then runs the
    // original's handlers and OpenOnce.
    if (step == CNTUTORIAL_TIP_SIGN_0 && m_tutorialGo) {
        if (const Ptr<Button> button = m_tutorialGo->GetComponent<Button>())
            button->onClick().Add({this, &CNPopupTutorial::OpenOnce});
    }
    // Last, as the guard follows shownPage, which needs both the index and the active page.
    GuardBackKey(true);
}

// Returns at once when m_tutorialGo is set, so the calls from OnAfterFrame make one copy at most.
// While the hub's button is not there yet it also returns, and the next frame tries again.
void CNPopupTutorial::ShowGift() {
    if (m_tutorialGo || m_shownIndex < 0 || m_shownIndex >= static_cast<int>(_containerList.size())) return;
    SceneObject* container = _containerList[m_shownIndex].get();
    const Ptr<SceneObject> gift = CNTutorialTargets::LoginEventButton();
    if (!container || !gift) return;
    const Ptr<SceneObject> copy = gift->Instantiate(container);
    copy->setName(gift->name());
    // Only to be seen: the guide's line takes the tap, and the next page the gift's own.
    Ptr<CanvasGroup> group = copy->GetComponent<CanvasGroup>();
    if (!group) group = copy->AddComponent<CanvasGroup>();
    group->setBlocksRaycasts(false);
    copy->transform().setLocalScale(gift->transform().localScale());
    if (const Ptr<RectTransform> rect = RectTransform::Of(*copy)) rect->SetSize({GIFT_SIZE, GIFT_SIZE});
    m_tutorialGo = copy.get();
    // Setting the target hands the copy to OnAfterFrame, which lays it over the gift in each frame
    // while it is in sight.
    m_target = gift.get();
    copy->transform().setPosition(OverOriginal(*copy, *gift));
    copy->SetActive(true);
}

void CNPopupTutorial::OnFrame() {
    const Ptr<SceneObject> page = shownPage();
    // A key counts only once the page has stood for KEYS_AFTER, so the press that brought the page
    // up does not answer it too.
    if (!page || Time::UnscaledNow() - m_shownAt < CNClickHide::KEYS_AFTER || !KeyTap::GoOnPressed()) return;
    // Not through a popup opened over the page, nor while the keys' focus stands on a control elsewhere; the page's own
    // controls may hold it.
    const Ptr<SceneObject> focus = EventSystem::selected();
    if (KeyTap::FocusTakesPress() && !(focus && focus->IsBelow(page.get()))) return;
    const Ptr<Button> button = PointedButton(*page);
    if (!button || !KeyTap::InReach(button->object())) return;
    button->onClick().Invoke();
}

// Finds the button that a key press stands for, or null where there is none or more than one.
// Pages with a CNDialogue or a CNClickHide read the keys in their own OnFrame, so they are refused
// here, or one press would count twice.
Ptr<Button> CNPopupTutorial::PointedButton(SceneObject& page) const {
    if (page.GetComponentInChildren<CNDialogue>(true) || page.GetComponent<CNClickHide>()) return nullptr;
    const auto takesTaps = [](const Ptr<Button>& button) {
        return button && button->interactable() && button->activeAndEnabled();
    };
    // On such a page the key stands for the next button or for nothing: a copied control beside it
    // is not considered.
    if (page.GetComponent<CNClickNext>()) {
        const Ptr<SceneObject> next = page.Find("next");
        const Ptr<Button> button = next ? next->GetComponent<Button>() : nullptr;
        return takesTaps(button) ? button : nullptr;
    }
    if (!m_tutorialGo || !m_tutorialGo->IsBelow(&page)) return nullptr;
    if (const Ptr<Button> own = m_tutorialGo->GetComponent<Button>(); takesTaps(own)) return own;
    // A copied panel: the one control in it that a tap may reach, as the claim of the day's reward.
    Ptr<Button> only;
    for (Button* button : m_tutorialGo->GetComponentsInChildren<Button>(false)) {
        if (!takesTaps(button) || !KeyTap::InReach(button->object())) continue;
        // Two buttons within reach leave open which one is meant, so the key does nothing. A panel
        // with a live claim and a live close gives null; with the close switched off, as Adjust
        // does for CNTUTORIAL_TIP_SIGN_1, it gives the claim.
        if (only) return nullptr;
        only = button;
    }
    return only;
}

void CNPopupTutorial::OnAfterFrame() {
    // A dialogue page puts itself away at the end of its lines.
    if (m_backGuard && m_backGuard->enabled() && !shownPage()) GuardBackKey(false);
    // The hub with the gift comes with this step, a frame after the page.
    if (Manager().currentStep() == CNTUTORIAL_TALK_SIGN_0 && shownPage()) ShowGift();
    // The target is null for a copy that waits in the page's middle, and that copy is left where
    // it is.
    if (!m_tutorialGo || !m_target || !m_tutorialGo->activeInHierarchy()) return;
    LayOver(*m_tutorialGo, *m_target);
    // The glow too is laid out anew with the page, whether the copy moved or not.
    GlowBehind(*m_tutorialGo);
}

void CNPopupTutorial::GlowBehind(const SceneObject& copy) {
    if (m_shownIndex < 0 || m_shownIndex >= static_cast<int>(_tutorialList.size()) || !_tutorialList[m_shownIndex])
        return;
    const Ptr<SceneObject> effect = _tutorialList[m_shownIndex]->FindDescendant("btn_effect");
    if (!effect) return;
    // At the middle of the copy, wherever its pivot is.
    Vec3 at = copy.transform().position();
    if (const Ptr<RectTransform> rect = RectTransform::Of(copy)) {
        const std::array<Vec3, 4> corners = rect->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (100, 50) and
        // (300, 150) give (200, 100), while with a pivot at the left edge the position would have
        // x 100.
        at = (corners[0] + corners[2]) * 0.5f;
    }
    effect->transform().setPosition(at);
}

// Gives the position at which the copy covers the original: the original's position goes to the
// screen through its own camera and back to the world through the copy's. A canvas without a
// camera is taken to hold screen coordinates already, so that half of the way falls away.
Vec3 CNPopupTutorial::OverOriginal(const SceneObject& copy, const SceneObject& original) {
    // The original's canvas and the tutorial's own may see the screen through different cameras: they meet on it.
    const auto cameraOf = [](const SceneObject& object) -> Ptr<Camera> {
        const Ptr<Canvas> canvas = Canvas::Of(object);
        return canvas ? canvas->eventCamera() : nullptr;
    };
    const Vec3 from = original.transform().position();
    const Ptr<Camera> originalCamera = cameraOf(original);
    const Vec3 screen = originalCamera ? originalCamera->WorldToScreenPoint(from) : from;
    const Ptr<Camera> copyCamera = cameraOf(copy);
    const Vec3 here = copy.transform().position();
    if (!copyCamera) return {screen.x, screen.y, here.z};
    // The way back from the screen needs a depth. The copy's own is used, so it moves across the
    // screen without coming nearer to its camera or going farther away.
    const Vec3 depth = copyCamera->WorldToScreenPoint(here);
    return copyCamera->ScreenToWorldPoint({screen.x, screen.y, depth.z});
}

namespace {

Ptr<Camera> EventCameraOf(const SceneObject& object) {
    const Ptr<Canvas> canvas = Canvas::Of(object);
    return canvas ? canvas->eventCamera() : nullptr;
}

/// The width and height of a rectangle on the screen.
Vec2 ScreenSpan(const RectTransform& rect) {
    const std::array<Vec3, 4> corners = rect.WorldCorners();
    const Ptr<Camera> camera = EventCameraOf(rect.object());
    const Vec2 low = RectTransform::WorldToScreen(corners[0], camera.get());
    const Vec2 high = RectTransform::WorldToScreen(corners[2], camera.get());
    // Absolute, as a mirrored rectangle has its corners the other way round. LayOver takes a span
    // of 0 as one it cannot scale by.
    return {std::abs(high.x - low.x), std::abs(high.y - low.y)};
}

}  // namespace

// Only the middle is tested, with the edges counted in: on a screen 1920 wide a middle at x 1920
// passes and one at 1921 does not, however much of the control still shows. An active original
// without a rectangle passes too.
bool CNPopupTutorial::OnScreen(const SceneObject& original) {
    if (!original.activeInHierarchy()) return false;
    const Ptr<RectTransform> rect = RectTransform::Of(original);
    if (!rect) return true;
    const Vec2 middle = rect->screenCenter();
    return middle.x >= 0.f && middle.y >= 0.f && middle.x <= static_cast<float>(Screen::Width()) &&
           middle.y <= static_cast<float>(Screen::Height());
}

// Gives the copy the original's pivot, size, span on the screen and place. The place comes last,
// because it is the pivot that lands on the original's position. As this runs every frame, each
// value is written only where it differs.
void CNPopupTutorial::LayOver(SceneObject& copy, const SceneObject& original) {
    const Ptr<RectTransform> made = RectTransform::Of(copy);
    const Ptr<RectTransform> source = RectTransform::Of(original);
    if (made && source && source->size().x > 0.f && source->size().y > 0.f) {
        // Its own rectangle whatever the anchors do in the page's container, and its pivot, which is what is placed.
        if (made->pivot() != source->pivot()) made->setPivot(source->pivot());
        if (made->size() != source->size()) made->SetSize(source->size());
        // The page's canvas may scale the screen apart from the original's: the copy takes the original's span on it.
        const Vec2 want = ScreenSpan(*source);
        const Vec2 have = ScreenSpan(*made);
        // Both spans are tested before the division, so a rectangle with no extent leaves the
        // scale as it is.
        if (want.x > 0.f && want.y > 0.f && have.x > 0.f && have.y > 0.f) {
            Vec3 scale = copy.transform().localScale();
            // An original 200 wide on the screen over a copy 160 wide gives 1.25, and a copy scale
            // of 0.8 becomes 1. On the next frame the spans agree, the ratio is 1 and the scale is
            // left alone; the small tolerance keeps rounding from rewriting it each time.
            const float x = want.x / have.x;
            const float y = want.y / have.y;
            if (std::abs(x - 1.f) > 1e-4f || std::abs(y - 1.f) > 1e-4f) {
                scale.x *= x;
                scale.y *= y;
                copy.transform().setLocalScale(scale);
            }
        }
    }
    const Vec3 at = OverOriginal(copy, original);
    if (copy.transform().position() != at) copy.transform().setPosition(at);
}

void CNPopupTutorial::ForwardTaps(SceneObject& copy, SceneObject& source) {
    PairUp(copy, source, [](SceneObject& made, SceneObject& original) {
        const Ptr<Button> button = made.GetComponent<Button>();
        const Ptr<Button> real = original.GetComponent<Button>();
        if (!button || !real) return;
        // Calls that the copy brought along are dropped, or they would run in addition to those of
        // the original.
        button->onClick().calls().clear();
        // Kept as a Ref and tested at the tap, since the original may be gone by then.
        Ref<Button> kept = real.get();
        // The original may stand in a group that is out of sight on this screen, as the hub's buttons on the roster:
        // the copy is what the player sees, and only a button that is itself switched off refuses.
        button->onClick().Add({button.get(), [kept] {
                                   if (kept && kept->interactable()) kept->onClick().Invoke();
                               }});
    });
}

void CNPopupTutorial::TapLineForTarget(SceneObject& page, SceneObject& copy) {
    // The guide's line says what to tap: a tap on the line does it too, as a tap on the glowing button does, for a
    // player who reads the line and not the corner of the screen.
    const Ptr<SceneObject> line = page.Find("dialog");
    const Ptr<Button> go = copy.GetComponent<Button>();
    if (!line || !go) return;
    // The button stays on the line from one tip to the next, so it is added only where there is
    // none.
    Ptr<Button> button = line->GetComponent<Button>();
    if (!button) button = line->AddComponent<Button>();
    // The line is text to be read, so it shows no pressed or highlighted look.
    button->setTransition(Transition::None);
    // The page and its line are shown again for each tip: only the copy of this one may answer.
    button->onClick().calls().clear();
    button->onClick().Clear();
    // Aims at the copy, whose own handler passes the tap on to the original. When the next step
    // destroys the copy, the test finds nothing and the line stays quiet.
    Ref<Button> kept = go.get();
    button->onClick().Add({button.get(), [kept] {
                               if (kept && kept->interactable()) kept->onClick().Invoke();
                           }});
    // Without this the line's picture would let the tap through and the button would get none.
    if (const Ptr<Image> image = line->GetComponent<Image>()) image->setRaycastTarget(true);
}

// Changes the copy, and for one step parts of the page, to suit what the player should do there;
// the target's own parts are not altered.
void CNPopupTutorial::Adjust(CNTutorialStep step, SceneObject& copy, SceneObject& target) {
    switch (step) {
        case CNTUTORIAL_INMISSION: {
            // The missions come in one after the other while the guide names them, and the map's line last.
            float delay = 0.3f;
            for (const std::string_view part : {"Mission1", "Mission2", "Map"}) {
                const Ptr<SceneObject> row = copy.FindDescendant(part);
                if (!row) continue;
                // This also gives the row the CanvasGroup that the fade below works on.
                SetAlpha(row.get(), 0.f);
                Tweens::Fade(row->GetComponent<CanvasGroup>(), 1.f, 0.3f).Delay(delay).Unscaled();
                // Each fade lasts 0.3, so three rows start at 0.3, 0.6 and 0.9, each as the one
                // before ends. A missing row is skipped above and costs no delay.
                delay += 0.3f;
            }
            break;
        }
        case CNTUTORIAL_TIP_SIGN_1:
            if (const Ptr<SceneObject> anim = copy.FindDescendant("BtnAnim")) anim->SetActive(false);
            // The panel's own close comes after the claim, at the next tip.
            if (const Ptr<SceneObject> close = copy.Find("close")) close->SetActive(false);
            break;
        case CNTUTORIAL_TIP_EGG_3:
            if (const Ptr<SceneObject> pill = copy.FindDescendant("PetPillButton")) {
                if (const Ptr<Button> button = pill->GetComponent<Button>()) {
                    // Replaces the forwarding set by ForwardTaps: this tap goes to
                    // TapTutorialPetPill and not to the button that was copied.
                    button->onClick().calls().clear();
                    button->onClick().Add({button.get(), [] { CNTutorialTargets::TapTutorialPetPill(); }});
                }
            }
            break;
        case CNTUTORIAL_TIP_CHEST_7: {
            if (const Ptr<SceneObject> pc = copy.FindDescendant("PcBtn")) {
                // Set outright, so the button shows at full size and strength whatever state the
                // original was copied in.
                pc->transform().setLocalScale({1.f, 1.f, 1.f});
                SetAlpha(pc.get(), 1.f);
            }
            const Ptr<SceneObject> ad = copy.FindDescendant("AdBtn");
            if (ad) {
                const Ptr<SceneObject> button = ad->FindDescendant("ButtonAd");
                // The advert's button stays in sight but takes no tap during this tip, and
                // PointedButton passes over it as well. Where ButtonAd is missing, the control is
                // looked for on AdBtn itself.
                if (const Ptr<Button> control = (button ? button : ad)->GetComponent<Button>())
                    control->setInteractable(false);
            }
            if ((!ad || !ad->activeSelf()) && m_shownIndex >= 0) {
                // InitStep sets the index only from an entry it has just found to be non-null, so
                // the page is used without a test.
                SceneObject& page = *_tutorialList[m_shownIndex];
                for (const auto& [part, x] : {std::pair{"dialog", 100.f}, std::pair{"btn_effect", 80.f}}) {
                    if (const Ptr<SceneObject> found = page.FindDescendant(part)) {
                        Vec3 at = found->transform().localPosition();
                        at.x = x;
                        found->transform().setLocalPosition(at);
                    }
                }
            }
            break;
        }
        default: break;
    }
    (void)target;
}

// Fits the page to a notch and reports the step. Nothing here remembers what was sent, so a step
// shown twice calls Track twice.
void CNPopupTutorial::FitPage(CNTutorialStep step, SceneObject& page) {
    // This works on the page's own rectangle as a whole, where ShiftForNotch moves named parts one
    // by one.
    const auto safeZone = [&] { KPXTool::matchNotchSafeZone(RectTransform::Of(page).get()); };
    switch (step) {
        case CNTUTORIAL_START:
            // The first step's start and stop and the start of the run go out together, in this
            // order, as soon as its page is up.
            Track("step1_start");
            Track("step1_stop");
            Track("run1_begin");
            break;
        case CNTUTORIAL_DRAGON_SELECTION: Track("step2_start"); break;
        case CNTUTORIAL_GOTOMISSION: ShiftForNotch(page, true, false); break;
        case CNTUTORIAL_GOTOGAME:
            ShiftForNotch(page, true, false);
            Track("step2_stop");
            break;
        case CNTUTORIAL_INSECONDGAME_D: Track("step3_start"); break;
        case CNTURORIAL_GOPAUSE:
            safeZone();
            Track("step3_stop");
            break;
        case CNTUTORIAL_TALK_SIGN_0: Track("step4_start"); break;
        case CNTUTORIAL_TIP_SIGN_0: safeZone(); break;
        case CNTUTORIAL_TALK_SIGN_2: Track("step4_stop"); break;
        case CNTUTORIAL_TIP_EGG_0:
            ShiftForNotch(page, true, true);
            Track("step5_start");
            break;
        case CNTUTORIAL_TIP_EGG_2: Track("step5_stop"); break;
        case CNTUTORIAL_TALK_EGG_1: Track("step6_start"); break;
        case CNTUTORIAL_TIP_EGG_3: ShiftForNotch(page, false, false); break;
        case CNTUTORIAL_TALK_EGG_3: Track("step6_stop"); break;
        case CNTUTORIAL_TIP_CHEST_0: ShiftForNotch(page, false, false); break;
        case CNTUTORIAL_TIP_CHEST_1:
            ShiftForNotch(page, true, false);
            Track("step7_start");
            break;
        case CNTUTORIAL_TIP_CHEST_5:
            ShiftForNotch(page, true, false);
            Track("step7_stop");
            break;
        case CNTUTORIAL_TALK_CHEST_2: Track("step8_start"); break;
        case CNTUTORIAL_TIP_CHEST_6:
        case CNTUTORIAL_MAP_CLOSE: safeZone(); break;
        case CNTUTORIAL_TIP_CHEST_8: Track("step8_stop"); break;
        default: break;
    }
}

void CNPopupTutorial::OpenOnce() {
    // The flag is set in the same step as it is read, so a second quick tap returns before the
    // login events are opened again.
    if (std::exchange(_openOnce, true)) return;
    CNTutorialTargets::OpenLoginEvents();
}

void CNPopupTutorial::DestroySelf() {
    object().Destroy();
}

// A dialogue.

void CNDialogue::OnEnable() {
    // Hides the text first, so the line set below is not seen until the intro ends.
    PlayIntro();
    if (!HasFixedText() && context && !CNTutorialManager::dialogue.empty())
        context->Localize(CNTutorialManager::dialogue);
}

void CNDialogue::OnFrame() {
    // PlayIntro switches the button off until the picture has faded in, so this test also keeps a
    // key from skipping a line that has not appeared.
    if (!btn || !btn->interactable() || !btn->activeAndEnabled()) return;
    // Not through a popup that covers the line, as the pause opened over a hint of a run.
    if (!KeyTap::GoOnPressed() || KeyTap::FocusTakesPress() || !KeyTap::InReach(btn->object())) return;
    btn->onClick().Invoke();
}

// Goes by the text object's name: one with "fixed" in it keeps the text it has, and neither
// OnEnable nor OnCloseIt writes a line into it. Without a text object the answer is false.
bool CNDialogue::HasFixedText() const {
    return context && Strings::Contains(context->object().name(), "fixed");
}

void CNDialogue::PlayIntro() {
    if (btn) btn->setInteractable(false);
    if (context) context->object().SetActive(false);
    if (texture_dragon) {
        const std::string name = texture_dragon->sprite() ? texture_dragon->sprite()->name() : "";
        Tweens::MoveLocalAxis(&texture_dragon->object().transform(), 0, CNTutorialManager::localPositionX(name), 0.5f)
            .Ease(Ease::InOutCubic)
            .Delay(0.4f)
            .Unscaled();
    }
    if (texture_dialogue) {
        // The dialogue may be gone before the fade ends, so the callback holds a Ref and tests it.
        Ref<CNDialogue> self = this;
        Tweens::Fade(texture_dialogue.get(), 1.f, 0.6f)
            .Delay(0.8f)
            .Unscaled()
            .OnComplete({this, [self] {
                             if (!self) return;
                             if (self->context) self->context->object().SetActive(true);
                             if (self->btn) self->btn->setInteractable(true);
                         }});
    }
    if (bt_bg) Tweens::Fade(bt_bg.get(), 0.8f, 0.3f).Unscaled();
}

// Callers hide the text first. The picture goes clear at once, waits 0.25 and returns in 0.2, so
// the new line shows after 0.45; without a picture the text is back immediately.
void CNDialogue::FadeToNextLine() {
    if (!texture_dialogue) {
        if (context) context->object().SetActive(true);
        return;
    }
    texture_dialogue->setColor(texture_dialogue->color().WithAlpha(0.f));
    Ref<CNDialogue> self = this;
    Tweens::Fade(texture_dialogue.get(), 1.f, 0.2f).Delay(0.25f).Unscaled().OnComplete({this, [self] {
                                                                                            if (self && self->context)
                                                                                                self->context->object()
                                                                                                    .SetActive(true);
                                                                                        }});
}

void CNDialogue::SetPortrait(std::string_view path, Vec2 size, Vec2 at) {
    if (!texture_dragon) return;
    texture_dragon->setSprite(Resources::Load<Sprite>(path));
    const Ptr<RectTransform> rect = RectTransform::Of(texture_dragon->object());
    if (!rect) return;
    // Only x decides: {0, 0} asks for the sprite's own size, while {1650, 1200} is set as it
    // stands.
    if (size.x > 0.f) {
        rect->setSizeDelta(size);
    } else {
        texture_dragon->SetNativeSize();
    }
    // The start of the slide: the tween below moves the portrait along x only, so its height is
    // settled here.
    rect->setAnchoredPosition(at);
    Tweens::MoveLocalAxis(&texture_dragon->object().transform(), 0, CNTutorialManager::localPositionX(path), 0.5f)
        .Ease(Ease::InOutCubic)
        .Unscaled();
}

void CNDialogue::OnCloseIt() {
    if (context) context->object().SetActive(false);
    // The call does more than answer. On true it has put the next key into the shared line; on
    // false it has cleared that line and may already have asked the manager for the next step.
    if (HaveNextText()) {
        if (!HasFixedText() && context) context->Localize(CNTutorialManager::dialogue);
        FadeToNextLine();
        return;
    }
    object().SetActive(false);
    // Restores the state from which PlayIntro starts, since the object is switched off and not
    // destroyed: the portrait aside and both pictures clear.
    if (texture_dragon) texture_dragon->object().transform().setLocalPosition(PORTRAIT_AWAY);
    if (texture_dialogue) texture_dialogue->setColor(texture_dialogue->color().WithAlpha(0.f));
    if (bt_bg) bt_bg->setColor(bt_bg->color().WithAlpha(0.f));
}

bool CNDialogue::HaveNextText() {
    // A reference, so what is written here is the key that OnCloseIt localizes next.
    std::string& line = CNTutorialManager::dialogue;
    CNTutorialManager& manager = Manager();
    const auto next = [&](std::string_view text) {
        line = text;
        return true;
    };
    // Lines are chained by key. Closing this one gives TALK_MISSION_2 and true; closing that one
    // matches none of these tests, falls through to the exchange below and leads to
    // CNTUTORIAL_GOTOMISSION.
    if (line == "TID_CNTUTORIAL_TALK_MAXLVUNLOCK") {
        SetPortrait(HELICOPTER_PORTRAIT, {0.f, 0.f}, {-700.f, 480.f});
        return next("TID_CNTUTORIAL_TALK_MISSION_2");
    }
    if (line == "TID_CNTUTORIAL_TALK_SIGN_2") return next("TID_CNTUTORIAL_TALK_EGG_0");
    if (line == "TID_CNTUTORIAL_TALK_EGG_1") return next("TID_CNTUTORIAL_TALK_EGG_2");
    if (line == "TID_CNTUTORIAL_TALK_EGG_3") {
        SetPortrait(CLASSIC_PORTRAIT, {1650.f, 1200.f}, {-900.f, 620.f});
        return next("TID_CNTUTORIAL_TALK_EGG_4");
    }
    // The key is taken out before a step is asked for, so a new line set on the way is not wiped
    // afterwards. A key that matches nothing below just closes the dialogue.
    const std::string ended = std::exchange(line, "");
    if (ended == "TID_CNTUTORIAL_TALK_MISSION_2") {
        if (const Ptr<SceneObject> play = CNTutorialTargets::DragonSelectionPlayButton())
            manager.ShowTutorial(CNTUTORIAL_GOTOMISSION, play.get(), 0.f, 0.f);
    } else if (ended == "TID_CNTUTORIAL_TALK_MISSION_3") {
        // Passed on without a test, as InitStep accepts a null target and shows the page with no
        // copy in it.
        manager.ShowTutorial(CNTURORIAL_GOPAUSE, CNTutorialTargets::TaskList().get(), 500.f, 200.f);
    } else if (ended == "TID_CNTUTORIAL_TALK_SIGN_0") {
        if (const Ptr<SceneObject> button = CNTutorialTargets::LoginEventButton()) {
            // Switched off on the original before the step is asked for, so the copy comes without
            // a badge too.
            if (const Ptr<UINotification> badge = button->GetComponentInChildren<UINotification>(true))
                badge->object().SetActive(false);
            manager.ShowTutorial(CNTUTORIAL_TIP_SIGN_0, button.get(), GIFT_SIZE, GIFT_SIZE);
        }
    } else if (ended == "TID_CNTUTORIAL_TALK_EGG_0") {
        if (const Ptr<SceneObject> egg = CNTutorialTargets::DragonSelectionEggButton())
            manager.ShowTutorial(CNTUTORIAL_TIP_EGG_0, egg.get(), 350.f, 250.f);
    } else if (ended == "TID_CNTUTORIAL_TALK_EGG_2") {
        if (const Ptr<SceneObject> pill = CNTutorialTargets::TutorialPetPill())
            manager.ShowTutorial(CNTUTORIAL_TIP_EGG_3, pill.get(), 300.f, 400.f);
    } else if (ended == "TID_CNTUTORIAL_TALK_EGG_4") {
        if (const Ptr<SceneObject> edit = CNTutorialTargets::CustomiseButton())
            manager.ShowTutorial(CNTUTORIAL_TIP_CHEST_0, edit.get(), 0.f, 250.f);
    } else if (ended == "TID_CNTUTORIAL_TALK_CHEST_2") {
        manager.ShowTutorial(CNTUTORIAL_MAP_INTRO);
        Messenger::Broadcast<MessengerEvents::CNTUTORIAL_SHOW_MAPBUTTON>();
    } else if (ended == "TID_CNTUTORIAL_TALK_CHEST_3") {
        manager.ShowTutorial(CNTUTORIAL_MAP_CLOSE);
    } else if (ended == "TID_CNTUTORIAL_TALK_CHEST_4") {
        manager.ShowTutorial(CNTUTORIAL_TIP_CHEST_8);
    }
    return false;
}

// A dialogue inside a hint of a run.

void CNDialogue_T::OnCloseIt() {
    // This kind has no chain of lines to run out of: with fixed text a tap destroys it, and
    // otherwise each tap brings the line that WhichText gives.
    if (HasFixedText()) {
        object().Destroy();
        return;
    }
    if (context) context->object().SetActive(false);
    FadeToNextLine();
    // Set after the fade has begun, yet the old line is not seen: the text is still hidden, or,
    // without a picture, changes within the same call.
    if (context) context->Localize(WhichText());
}

void CNDialogue_T::ShowHelicopterDeathTalk2() {
    ShowDeathTalk2(CNTutorialTriggerSteps::F_DEATHTALK2);
}

void CNDialogue_T::ShowClassicDeathTalk2() {
    ShowDeathTalk2(CNTutorialTriggerSteps::F_CLASSIC_DEATHTALK2);
}

// The step's enum name doubles as the Prefs key that tells whether the line was said before.
void CNDialogue_T::ShowDeathTalk2(CNTutorialTriggerSteps step) {
    // The second line ends the run; where this device has said it before, it would not come again, and the knocked
    // out dragon would wait for ever.
    if (Prefs::Has(EnumName(step))) {
        HelicopterDeathTalk2End();
        return;
    }
    Messenger::Broadcast<MessengerEvents::CN_TUTORIAL_EVENT_TRIGGER>(step);
}

void CNDialogue_T::HelicopterDeathTalk2End() {
    // The run is ended before CurrentDragon changes, so the user's choice is not switched under a
    // run still being flown.
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->EndGame(false);
    if (CNTutorialManager::isTutorialClassicPreUse()) {
        if (const Ptr<UserProfile> user = UsersManager::currentUser()) user->CurrentDragon = CNTutorialManager::BABY;
    }
}

// Tap handlers of the pages.

void CNClickHide::OnEnable() {
    // Restarted with each showing, as the wait for keys counts from it.
    m_shownAt = Time::UnscaledNow();
}

void CNClickHide::OnFrame() {
    // Only a touch that lands while the page shows: the release of the tap that led here is not one.
    const auto landed = [](const Touch& touch) { return touch.phase == TouchPhase::Began; };
    // Return, Space or the pad's first button go on too, as on a dialogue's line, but not through a popup over the page
    // nor while the keys' focus stands on a control elsewhere. The page's own full-screen button may hold the focus.
    const Ptr<SceneObject> focus = EventSystem::selected();
    const bool focusElsewhere = KeyTap::FocusTakesPress() && !(focus && focus->IsBelow(&object()));
    const bool key = Time::UnscaledNow() - m_shownAt >= KEYS_AFTER && KeyTap::GoOnPressed() && !focusElsewhere &&
                     KeyTap::InReach(object());
    // A touch or a left click counts at once, since only its landing is looked at; a key has to
    // outlast KEYS_AFTER.
    if (std::ranges::none_of(Input::touches(), landed) && !Input::WasPressed(MouseButton::Left) && !key) return;
    object().SetActive(false);
    CNTutorialManager& manager = Manager();
    // The step is read after this call, so HideTutorial has to leave currentStep as it was.
    manager.HideTutorial();
    if (manager.currentStep() == CNTURORIAL_GOPAUSE) PauseRun(false);
    // END has no page in the popup's list, as OnCreate stops short of it.
    if (manager.currentStep() == CNTUTORIAL_TIP_CHEST_8) manager.ShowTutorial(END);
}

void CNClickNext::ClickNext() {
    CNTutorialManager& manager = Manager();
    // The page's own name decides what comes next. InitStep finds the page by the same name, so
    // renaming the object breaks both.
    const std::string_view name = object().name();
    if (name == "CNTUTORIAL_INMISSION") {
        if (const Ptr<SceneObject> play = CNTutorialTargets::GoalsPlayButton())
            // At the button's own size, which the goals lay out for the screen.
            manager.ShowTutorial(CNTUTORIAL_GOTOGAME, play.get(), 0.f, 0.f);
    } else if (name == "CNTUTORIAL_TIP_SIGN_3") {
        manager.ShowTutorial(CNTUTORIAL_TIP_SIGN_1, CNTutorialTargets::LoginEventsPanel().get(), 0.f, 0.f);
    } else if (name == "CNTUTORIAL_MAP_SCALE") {
        // Set before the page is shown, because CNDialogue::OnEnable reads the key as the page
        // comes up.
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_CHEST_3";
        manager.ShowTutorial(CNTUTORIAL_TALK_CHEST_3);
    }
}

}  // namespace game
