/*
 * Moves the menu from one screen to another: it swaps the panels, sends the camera to the new
 * screen's snap point and keeps the history that Back follows. GoToScreen runs the whole change:
 * it updates the history and the current screen, looks for an animated transition, then either
 * plays it through delayed calls or switches at once. Listeners hear of the request, the start,
 * the middle and the end. OnCreate has to sort the records into slots first, because GetScreenData
 * uses the id as an index.
 */
#include "game/menus/navigation/MenuTransitionManager.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/splines/BezierCurve.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuScreenScene.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/ui/input/InputLocker.h"

namespace game {

DESCRIBE(MenuScreenTransition, destination, showOverlay, path, initialPathPoint, finalPathPoint, overrideDuration,
         duration, overrideEase, ease)
DESCRIBE(ScreenData, screenId, ui, scene3d, cameraSetup, transitions)
DESCRIBE(MenuTransitionOverlay, m_anim, m_transitionDuration)
DESCRIBE(MenuTransitionManager, m_camera, m_dynamicPath, m_overlay, m_defaultTransitionDuration,
         m_defaultTransitionEase, m_dynamicPathStrength, m_screens)

namespace {

// Equal ends give 0, which avoids a division by zero. A falling range works too: from 0.8 to 0.2,
// the value 0.5 gives -0.3 / -0.6 = 0.5.
float InverseLerp(float a, float b, float x) {
    return a == b ? 0.f : Math::Clamp01((x - a) / (b - a));
}

}  // namespace

// MenuTransitionOverlay

void MenuTransitionOverlay::Play() {
    // The number of the parent's children is one past the last index, so the curtain asks for the
    // place after its siblings.
    object().setSiblingIndex(static_cast<int>(object().parent() ? object().parent()->children().size() : 0));
    if (m_anim) m_anim->SetTrigger("play");
}

void MenuTransitionOverlay::Stop() {
    if (m_anim) m_anim->SetTrigger("stop");
}

// MenuTransitionManager

void MenuTransitionManager::OnCreate() {
    // Data lists the records in any order; each goes to the slot of its id.
    std::vector<ScreenData> slots(static_cast<size_t>(MenuScreen::COUNT));
    // A record whose id is out of range is dropped, and of two with the same id the later wins. A
    // slot without data keeps a default record with empty references.
    for (ScreenData& record : m_screens) {
        const int id = static_cast<int>(record.screenId);
        if (id >= 0 && id < static_cast<int>(slots.size())) slots[id] = std::move(record);
    }
    m_screens = std::move(slots);
    for (ScreenData& record : m_screens) {
        if (record.ui) record.ui->object().SetActive(true);
    }
    if (m_overlay) m_overlay->object().SetActive(true);
}

void MenuTransitionManager::OnStart() {
    for (ScreenData& record : m_screens) {
        if (record.ui && record.screenId != m_currentScreen) record.ui->Hide(NavigationScreen::AnimType::NONE);
    }
    // A screen entered before the start is kept. Otherwise the one set in GameVars is used once
    // and cleared, so the next start makes the default choice.
    if (m_currentScreen == MenuScreen::NONE) {
        MenuScreen target = GameVars::menuInitialScreen();
        if (target == MenuScreen::NONE) {
            target = GameVars::playScreenShown() ? MenuScreen::DRAGON_SELECTION : MenuScreen::PLAY;
        } else {
            GameVars::setMenuInitialScreen(MenuScreen::NONE);
        }
        GoToScreen(target, false, false, true);
    }
    if (m_overlay) m_overlay->Stop();
}

// The result points into m_screens, so it holds only while that list keeps its size. A slot
// without data still yields a pointer, which is why callers also test ui and cameraSetup.
ScreenData* MenuTransitionManager::GetScreenData(MenuScreen id) {
    const int index = static_cast<int>(id);
    if (index < 0 || index >= static_cast<int>(m_screens.size())) return nullptr;
    return &m_screens[index];
}

// Nothing is popped here: GoToScreen removes the top entry when the target matches it. A call
// refused during the safety period thus leaves the history whole.
void MenuTransitionManager::Back(bool animate) {
    if (!m_screenHistory.empty()) GoToScreen(m_screenHistory.back(), animate, false, true);
}

// A transition in the data wins over the made one. The pointer leads into a record or to
// m_madeTransition, which the next made transition overwrites.
const MenuTransitionManager::Transition* MenuTransitionManager::FindTransition(MenuScreen from, MenuScreen to) {
    if (ScreenData* record = GetScreenData(from)) {
        for (const Transition& transition : record->transitions) {
            if (transition.destination == to) return &transition;
        }
    }
    if (from == MenuScreen::DRAGON_SELECTION && to == MenuScreen::LEAGUES_REWARD) {
        m_madeTransition = {.destination = to,
                            .showOverlay = true,
                            .overrideDuration = true,
                            .duration = m_defaultTransitionDuration,
                            .overrideEase = true,
                            .ease = Ease::InOutCubic};
        return &m_madeTransition;
    }
    return nullptr;
}

void MenuTransitionManager::GoToScreen(MenuScreen targetScreen, bool animate, bool forceTransition, bool allowBack) {
    if (!m_transitionAllowed && !forceTransition) return;
    if (targetScreen == m_currentScreen) return;
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_REQUESTED>(m_currentScreen, targetScreen);
    ScreenData* from = GetScreenData(m_currentScreen);
    ScreenData* to = GetScreenData(targetScreen);

    // Only the top entry counts as going back. With history [A] and B shown, going to A pops it
    // and leaves [], while going to C pushes B and gives [A, B].
    if (targetScreen != MenuScreen::NONE && m_currentScreen != MenuScreen::NONE) {
        if (!m_screenHistory.empty() && m_screenHistory.back() == targetScreen) {
            m_screenHistory.pop_back();
        } else if (allowBack && from && from->ui && from->ui->allowBackToThisScreen()) {
            m_screenHistory.push_back(m_currentScreen);
        }
    }

    m_prevScreen = m_currentScreen;
    m_currentScreen = targetScreen;
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_START>(m_prevScreen, m_currentScreen);
    m_transitionAllowed = false;
    m_isTransitioning = true;

    const Transition* transition = FindTransition(m_prevScreen, m_currentScreen);
    float safety = TRANSITION_SAFETY_PERIOD;
    if (transition && animate) {
        float duration = transition->overrideDuration ? transition->duration : m_defaultTransitionDuration;
        const Ease ease = transition->overrideEase ? transition->ease : m_defaultTransitionEase;
        const Transition chosen = *transition;  // a made one may be replaced before half time
        if (chosen.showOverlay && m_overlay) {
            // The curtain's own duration replaces the one from the record. The delayed call keeps
            // from and to, so m_screens must not be resized before half time.
            duration = m_overlay->transitionDuration();
            m_overlay->Play();
            RoutineRunner::DelayedCall({this,
                                        [this, from, to, chosen, duration, ease] {
                                            Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_EQUATOR>(
                                                m_prevScreen, m_currentScreen);
                                            PerformUITransition(from, to, duration);
                                            PerformCameraTransition(to, &chosen, duration, ease);
                                        }},
                                       duration * 0.5f, true);
        } else {
            PerformUITransition(from, to, duration);
            PerformCameraTransition(to, transition, duration, ease);
            RoutineRunner::DelayedCall({this,
                                        [this] {
                                            Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_EQUATOR>(
                                                m_prevScreen, m_currentScreen);
                                        }},
                                       duration * 0.5f, true);
        }
        // OnTransitionFinished releases this lock, so the two calls belong together.
        InputLocker::Lock();
        RoutineRunner::DelayedCall({this, &MenuTransitionManager::OnTransitionFinished}, duration, false);
        // The longer time counts: a transition of 0.8 s blocks others for 0.8 s, one of 0.3 s for
        // 0.5 s.
        safety = std::max(TRANSITION_SAFETY_PERIOD, duration);
    } else {
        // Also reached when animate is set but no transition was found. The negative duration
        // selects the instant form in both calls. END goes out at once, yet further changes still
        // wait for the safety period.
        PerformUITransition(from, to, -1.f);
        PerformCameraTransition(to, nullptr, -1.f, Ease::InOutCubic);
        m_isTransitioning = false;
        Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_EQUATOR>(m_prevScreen, m_currentScreen);
        Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_END>(m_prevScreen, m_currentScreen);
    }
    RoutineRunner::DelayedCall({this, &MenuTransitionManager::AllowTransitions}, safety, true);
}

void MenuTransitionManager::OnTransitionFinished() {
    InputLocker::Unlock();
    // Hide may only have started the "out" animation and left the object active, so the old panel
    // is switched off here.
    if (ScreenData* previous = GetScreenData(m_prevScreen); previous && previous->ui)
        previous->ui->object().SetActive(false);
    m_isTransitioning = false;
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_END>(m_prevScreen, m_currentScreen);
}

void MenuTransitionManager::PerformUITransition(ScreenData* from, ScreenData* to, float duration) {
    const auto type = duration > 0.f ? NavigationScreen::AnimType::AUTO : NavigationScreen::AnimType::NONE;
    // Hide must come first: it restores the multi-touch setting the old panel had saved, and Show
    // then saves that and applies its own. In the other order the restored value would overwrite
    // the new panel's.
    if (from && from->ui) from->ui->Hide(type);
    if (to && to->ui) to->ui->Show(type);
}

void MenuTransitionManager::PerformCameraTransition(ScreenData* to, const Transition* transition, float duration,
                                                    Ease ease) {
    CameraSnapPoint* setup = to ? to->cameraSetup.get() : nullptr;
    if (!setup) return;
    if (transition && transition->showOverlay) {
        const Ref<CameraSnapPoint> target = setup;
        RoutineRunner::DelayedCall({this,
                                    [this, target] {
                                        if (!target) return;
                                        // An earlier move along a path may have left this off.
                                        target->changePosition = true;
                                        target->Apply(m_camera);
                                    }},
                                   duration * 0.5f, true);
        return;
    }
    if (transition && duration > 0.f) {
        const bool hasPath = transition->path;
        if (hasPath) {
            // The tween below drives the position along the path, so the snap point has to leave
            // it alone. The old tween is killed before the path it reads is rebuilt.
            setup->changePosition = false;
            if (m_cameraTween) m_cameraTween.Kill();
            BuildDynamicPath(*transition);
            m_cameraTweenDelta = 0.f;
            m_cameraTween = Tween::Over(m_camera.get(), duration, [this](float value) {
                                m_cameraTweenDelta = value;
                                if (m_camera && m_dynamicPath)
                                    m_camera->transform().setPosition(m_dynamicPath->GetValue(value));
                            }).Ease(ease);
        } else {
            setup->changePosition = true;
        }
        setup->TweenTo(m_camera, duration, ease);
        Messenger::Broadcast<MessengerEvents::MENU_CAMERA_TRANSITION_START>(m_prevScreen, m_currentScreen, hasPath);
        return;
    }
    setup->changePosition = true;
    setup->Apply(m_camera);
}

// Copies part of the authored path into m_dynamicPath, bent so that it starts at the camera's
// present position and joins the authored course by the final point.
void MenuTransitionManager::BuildDynamicPath(const Transition& transition) {
    BezierCurve& source = *transition.path;
    if (!m_dynamicPath || !m_camera) return;
    BezierCurve& path = *m_dynamicPath;
    path.transform().setPosition(source.transform().position());
    path.Clear();
    const int i0 = source.GetPointIdx(transition.initialPathPoint);
    const int i1 = source.GetPointIdx(transition.finalPathPoint);
    if (i0 < 0 || i1 < 0) {
        Log::Error("{}: the path {} has no point \"{}\" or \"{}\"", object().Path(), source.object().Path(),
                   transition.initialPathPoint, transition.finalPathPoint);
        path.AddPoint(m_camera->transform().position());
        path.ForceUpdate();
        return;
    }
    const Vec3 offset = m_camera->transform().position() - source.GetPoint(i0)->globalPosition();
    const float d0 = source.GetDelta(i0);
    const float d1 = source.GetDelta(i1);
    // The points can be walked either way: from index 3 to 1 the step is -1 and the count 2, so 3,
    // 2 and 1 are copied.
    const int step = i0 < i1 ? 1 : -1;
    const int count = std::abs(i0 - i1);
    for (int k = 0; k <= count; ++k) {
        const int i = i0 + k * step;
        const BezierPoint& original = *source.GetPoint(i);
        const Vec3 world = original.globalPosition();
        const Vec3 handle1 = original.globalHandle1() - world;
        const Vec3 handle2 = original.globalHandle2() - world;
        // The pull fades along the path. With deltas 0.2, 0.5 and 0.8 and a camera 4 units off, f
        // is 1, 0.5 and 0, so the points shift by 4, by 2 times the strength, and by 0. The first
        // point skips the strength so that it lands exactly on the camera.
        const float f = 1.f - InverseLerp(d0, d1, source.GetDelta(i));
        Vec3 pull = offset * f;
        if (k != 0 && i != i1) pull = pull * m_dynamicPathStrength;
        BezierPoint& copy = path.AddPoint(original.Copy());
        copy.setGlobalPosition(world + pull);
        // Both handles shift by the same pull as their point, which keeps the tangents' direction
        // and length.
        copy.setGlobalHandle1(world + pull + handle1);
        copy.setGlobalHandle2(world + pull + handle2);
    }
    path.ForceUpdate();
}

}  // namespace game
