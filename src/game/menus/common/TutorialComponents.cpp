/*
 * Ties pieces of the interface to the player's tutorial progress and play count.
 * ShowOnTutorialStep works out one yes or no from the user's profile and applies it again each
 * time a tutorial step is toggled. TutorialPopupTrigger works the other way: it writes a step as
 * completed when asked to, and on the missions screen it also brings up the guide's tip after a
 * short delay. TutorialFinger loops a drag gesture between two objects with a tween sequence, and
 * RandomTid hands one drawn text id to the Localizer beside it.
 */
#include "game/menus/common/TutorialComponents.h"

#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/PetCollection.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ShowOnTutorialStep, m_mode, m_reverseMode, m_targetSteps, m_targetRuns, m_ignoreByPet, m_ignoreByDragonTier,
         m_dragonTier, Apply)
DESCRIBE(TutorialPopupTrigger, m_targetStep, m_checkOnEnable, Check)
DESCRIBE(TutorialFinger, ResetDrag, ClearSequence)
DESCRIBE(RandomTid, m_tids, m_socialTids)

namespace {

// By default none of these ids is in RandomTid's m_socialTids, so they can be drawn when the
// social platform is off as well.
constexpr std::array CHINA_TIPS{"TID_TIP_LOADING_Y201", "TID_TIP_LOADING_Y202", "TID_TIP_LOADING_Y203",
                                "TID_TIP_LOADING_Y204", "TID_TIP_LOADING_Y205", "TID_TIP_LOADING_Y206"};

}  // namespace

// ShowOnTutorialStep

void ShowOnTutorialStep::OnCreate() {
    // The first state is set here, as no event may come for steps completed long ago. The listener
    // stays from creation to destruction, not from enable to disable: in GAME_OBJECT_ACTIVATION
    // mode Apply may switch off this very object, which must still hear the later step that
    // switches it on.
    Apply();
    Messenger::AddListener<MessengerEvents::TUTORIAL_STEP_TOGGLED>({this, &ShowOnTutorialStep::OnStepToggled});
}

void ShowOnTutorialStep::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::TUTORIAL_STEP_TOGGLED>({this, &ShowOnTutorialStep::OnStepToggled});
}

// The early returns for a missing user, an unlocked pet or a high enough dragon give true before
// m_reverseMode is looked at, so they show the piece in both modes.
bool ShowOnTutorialStep::Check() const {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return true;
    if (m_ignoreByPet && user->petCollection() && user->petCollection()->unlockedPetsCount() > 0) return true;
    if (m_ignoreByDragonTier) {
        const auto highest = user->GetHighestDragon();
        if (highest && highest->tier() >= m_dragonTier) return true;
    }
    // All the target steps and the run count must be met together. With m_targetRuns at 3 and two
    // games played, done is false: the piece is off, or on when m_reverseMode is set. With no
    // target steps, the runs alone decide.
    bool done = user->gamesPlayed() >= m_targetRuns;
    for (const TutorialStep step : m_targetSteps) done = done && user->IsTutorialStepCompleted(step);
    bool result = m_reverseMode ? !done : done;
    // Joined after the reversal, so with this key stored a user with exactly one game played
    // passes even in reverse mode. At zero or two games the key changes nothing.
    if (Preferences::Has("CNTUTORIALSTEP3OK")) result = result || user->gamesPlayed() == 1;
    return result;
}

// A missing Selectable or CanvasGroup leaves the object as it is. The run count, pets and dragon
// tier are read afresh at each call, but a change in them does not lead here by itself.
void ShowOnTutorialStep::Apply() {
    const bool passed = Check();
    switch (m_mode) {
        case Mode::GAME_OBJECT_ACTIVATION: object().SetActive(passed); break;
        case Mode::SELECTABLE_INTERACTABLE:
            if (const Ptr<Selectable> selectable = GetComponent<Selectable>()) selectable->setInteractable(passed);
            break;
        case Mode::CANVAS_GROUP_INTERACTABLE:
            if (const Ptr<CanvasGroup> group = GetComponent<CanvasGroup>()) group->setInteractable(passed);
            break;
    }
}

// TutorialPopupTrigger

bool TutorialPopupTrigger::OnMissionsScreen() const {
    const Ptr<SceneObject> parent = object().parent();
    return parent && parent->name() == "PF_MissionsScreen";
}

void TutorialPopupTrigger::OnEnable() {
    if (m_checkOnEnable) Check();
    // The goals may have been on show before the guide pointed the way to them, as when the player went on from the
    // roster before the guide had spoken there: its tip on the roster's play button, which leads here, would then
    // stand over the goals with nothing to go on to. Each time the goals come back at that tip, the tip on the
    // missions comes as at their first showing.
    if (m_shownOnce && OnMissionsScreen() &&
        CNTutorialManager::SharedInstance().currentStep() == CNTutorialStep::CNTUTORIAL_GOTOMISSION)
        RoutineRunner::DelayedCall({this, &TutorialPopupTrigger::ShowMissionsTip}, MISSIONS_TIP_DELAY, true);
}

void TutorialPopupTrigger::OnStart() {
    if (!OnMissionsScreen()) return;
    m_shownOnce = true;
    const Ptr<SceneObject> parent = object().parent();
    // The day's mission replacements by video that are left, over the missions, clear of the menu's counters.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) {
        if (const Ptr<SceneObject> line = menu->UseInstance(REST_SKIP_PATH, parent.get(), Vec3::zero))
            if (const Ptr<RectTransform> rect = RectTransform::Of(*line)) rect->setAnchoredPosition({-330.f, -125.f});
    }
    RoutineRunner::DelayedCall({this, &TutorialPopupTrigger::ShowMissionsTip}, MISSIONS_TIP_DELAY, true);
}

// Runs after a delay, so the parent and its "Content" child are looked up now and not handed over
// from the caller. If either is missing, no tip is shown.
void TutorialPopupTrigger::ShowMissionsTip() {
    const Ptr<SceneObject> parent = object().parent();
    const Ptr<SceneObject> content = parent ? parent->Find("Content") : nullptr;
    if (content) CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_INMISSION, content.get());
}

// Can be called from outside as well as from OnEnable, so it first makes sure that the component
// is really on show. A step already completed is not written a second time.
void TutorialPopupTrigger::Check() {
    if (!activeAndEnabled()) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (user && !user->IsTutorialStepCompleted(m_targetStep)) user->SetTutorialStepCompleted(m_targetStep, true);
}

// TutorialFinger

void TutorialFinger::OnCreate() {
    m_image = GetComponent<Image>().get();
}

void TutorialFinger::ClearSequence() {
    if (m_sequence) m_sequence.Kill();
}

// Replaces the running gesture, if there is one. Both ends are stored before the null test, so a
// null end stops the finger, and ResetDrag then has nothing to start either.
void TutorialFinger::SetupDrag(SceneObject* start, SceneObject* end) {
    ClearSequence();
    m_start = start;
    m_end = end;
    if (!start || !end) return;
    const Ref<SceneObject> from = start;
    const Ref<SceneObject> to = end;
    const Ref<Image> image = m_image;
    Transform& self = transform();
    // The distance serves as the seconds of the move, which gives a speed of one world unit per
    // second. Ends 2.5 units apart make a loop of 0.5 + 0.2 + 2.5 + 0.2 + 0.5 = 3.9 seconds.
    const float moveTime = (end->transform().position() - start->transform().position()).length();
    // The factor multiplies DEFAULT_SCALE, whose x is negative, so the finger stays mirrored: a
    // factor of 2 gives (-2, 2, 2).
    const auto scale = [&self](float factor) {
        return Tween::To(
            &self, [&self] { return self.localScale(); }, [&self](Vec3 s) { self.setLocalScale(s); },
            DEFAULT_SCALE * factor, 0.5f);
    };
    const auto fade = [this, image](float alpha) {
        return Tween::To(
            this, [image] { return image ? image->color().a : 0.f; },
            [image](float a) {
                if (image) image->SetAlpha(a);
            },
            alpha, 0.5f);
    };
    // Each round begins with the call that puts the finger back, large and transparent, at the
    // start object's current position. The end position and the move time are fixed when the
    // sequence is built, so after the end object has moved ResetDrag is needed to measure again.
    m_sequence = Tween::Sequence(this)
                     .AppendCall({this,
                                  [this, from, image] {
                                      transform().setLocalScale(DEFAULT_SCALE * 2.f);
                                      if (from) transform().setPosition(from->transform().position());
                                      if (image) image->setColor({1.f, 1.f, 1.f, 0.f});
                                  }})
                     .Append(scale(1.f).Ease(Ease::OutBack))
                     .Join(fade(1.f))
                     .AppendInterval(0.2f)
                     .Append(Tween::To(
                         this, [&self] { return self.position(); }, [&self](Vec3 p) { self.setPosition(p); },
                         end->transform().position(), moveTime))
                     .AppendInterval(0.2f)
                     .Append(scale(2.f))
                     .Join(fade(0.f))
                     .Loops(Tween::FOREVER, TweenLoop::Restart);
}

// RandomTid

void RandomTid::OnEnable() {
    for (const char* tip : CHINA_TIPS) m_tids.emplace_back(tip);
    const Ptr<SocialPlatformManager> social = SocialPlatformManager::SharedInstance();
    const bool socialOn = social && social->GetIsEnabled();
    // The first supported platform gives the name, which is then kept for later enablings.
    if (m_platformName.empty() && socialOn && !social->GetSupportedPlatformIds().empty())
        m_platformName = social->GetPlatformName(social->GetSupportedPlatformIds().front());
    std::vector<std::string> candidates;
    for (const std::string& tid : m_tids) {
        const bool isSocial = std::ranges::find(m_socialTids, tid) != m_socialTids.end();
        // A social tip needs a platform name to fill its text, so it is a candidate only while the
        // platform is enabled and the name is known.
        if (!isSocial || (socialOn && !m_platformName.empty())) candidates.push_back(tid);
    }
    if (candidates.empty()) return;
    const std::string& tid = candidates[Random::Index(candidates)];
    const Ptr<Localizer> localizer = GetComponent<Localizer>();
    if (!localizer) return;
    // The drawn id is looked up again because the candidates mix both kinds, and only a social
    // text takes the platform name as its parameter.
    if (std::ranges::find(m_socialTids, tid) != m_socialTids.end()) {
        localizer->Localize(tid, {m_platformName});
    } else {
        localizer->Localize(tid);
    }
}

}  // namespace game
