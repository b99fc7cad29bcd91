#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/events/ProfileEvents.h"
#include "game/meta/roster/DragonTier.h"
#include "game/profile/TutorialStep.h"

namespace engine {
class Image;
}

namespace game {

/// Shows, or makes usable, a piece of the interface once the player has learnt the given lessons and played enough.
class ShowOnTutorialStep : public Component {
    CLASS(ShowOnTutorialStep, Component)

public:
    enum class Mode { GAME_OBJECT_ACTIVATION, SELECTABLE_INTERACTABLE, CANVAS_GROUP_INTERACTABLE };

    bool Check() const;
    void Apply();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStepToggled(AnyTutorialStep step, bool completed) { Apply(); }

    Mode m_mode = Mode::GAME_OBJECT_ACTIVATION;
    bool m_reverseMode = false;
    std::vector<TutorialStep> m_targetSteps;
    int m_targetRuns = 0;
    bool m_ignoreByPet = false;
    bool m_ignoreByDragonTier = false;
    DragonTier m_dragonTier = DragonTier::TIER_0;
};

/// Marks a lesson as seen when its piece of the interface is shown.
class TutorialPopupTrigger : public Component {
    CLASS(TutorialPopupTrigger, Component)

public:
    static constexpr std::string_view REST_SKIP_PATH = "CN/Prefabs/Popups/cn_rest_skip";

    void Check();

private:
    void OnEnable() override;
    void OnStart() override;
    bool OnMissionsScreen() const;
    void ShowMissionsTip();

    /// Real seconds between the goals coming on show and the guide's tip on their missions.
    static constexpr float MISSIONS_TIP_DELAY = 0.5f;

    TutorialStep m_targetStep = TutorialStep::INIT;
    bool m_checkOnEnable = false;
    bool m_shownOnce = false;  // the goals have had their first frame
};

/// A pointing finger that drags from one object to another, over and over.
class TutorialFinger : public Component {
    CLASS(TutorialFinger, Component)

public:
    static constexpr std::string_view PATH = "UI/Common/PF_TutorialFinger";
    static constexpr Vec3 DEFAULT_SCALE{-1.f, 1.f, 1.f};  // drawn mirrored

    void SetupDrag(SceneObject* start, SceneObject* end);
    void ResetDrag() { SetupDrag(m_start, m_end); }
    void ClearSequence();
    void Show(bool instant) {}
    void Hide(bool instant) {}

private:
    void OnCreate() override;

    Tween m_sequence;
    Ref<SceneObject> m_start;
    Ref<SceneObject> m_end;
    Ref<Image> m_image;
};

/// Shows one of its tips, picked at random, each time it is enabled.
class RandomTid : public Component {
    CLASS(RandomTid, Component)

private:
    void OnEnable() override;

    std::vector<std::string> m_tids;
    std::vector<std::string> m_socialTids{"TID_TIP_LOADING_FACEBOOK", "TID_TIP_LOADING_CLOUDSAVING_02"};
    std::string m_platformName;
};

}  // namespace game
