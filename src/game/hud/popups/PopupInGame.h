#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/hud/popups/PopupPauseBase.h"

namespace engine {
class Slider;
}  // namespace engine

namespace game {

class Localizer;
class MapScroller;

/// The level map during a run. It stops the run while it is up; the pad's fourth button closes it again.
class PopupInGameMap : public PopupPauseBase {
    CLASS(PopupInGameMap, PopupPauseBase)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupInGameMap";

    /// Called as its opening ends and its closing begins.
    void ShowMapAnimationEvent();
    void HideMapAnimationEvent();
    Ptr<MapScroller> mapScroller() const { return m_mapScroller; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    Ref<MapScroller> m_mapScroller;
    bool m_firstFrame = true;
};

/// The missions of the run's dragon, while the run waits.
class PopupInGameMissions : public PopupPauseBase {
    CLASS(PopupInGameMissions, PopupPauseBase)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupInGameMissions";
};

/// The run's settings, with the button that gives up the run.
class PopupInGameSettings : public PopupPauseBase {
    CLASS(PopupInGameSettings, PopupPauseBase)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupInGameSettings";

    void OnEndGameButton();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClosePostAnimation() override;
    void OnClosed();

    bool m_endGame = false;
};

/// How strongly the dragon follows the device's tilt, and the way to take the present tilt as level.
class PopupTiltControl : public Component {
    CLASS(PopupTiltControl, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupTiltControl";

    void OnOpenPreAnimation();
    void OnSensitivityValueChanged(float value);
    void OnCalibrateButton();

private:
    Ref<Slider> m_sensitivitySlider;
};

/// Shows the calibration: a ring closes in on the target as it turns and takes its colour, then the target pulses.
/// It closes itself when done.
class PopupTiltCalibrationAnim : public Component {
    CLASS(PopupTiltCalibrationAnim, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupTiltCalibrationAnim";
    static constexpr float MIN_DURATION = 1.f;

    void OnOpenPreAnimation();
    float sequenceSeconds() const { return m_initialDelay + std::max(MIN_DURATION, m_totalDuration); }

private:
    void OnAfterLoad() override;
    void OnDone();

    Ref<SceneObject> m_targetObj;
    Ref<SceneObject> m_animatedObj;
    Ref<Localizer> m_calibratingInfoText;
    float m_initialDelay = 1.f;   // seconds
    float m_totalDuration = 3.f;  // seconds, at least MIN_DURATION
    Ease m_ease = Ease::Linear;

    Tween m_sequence;
};

}  // namespace game
