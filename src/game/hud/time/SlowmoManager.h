#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class GameCamera;
class GameSceneController;

/// A level's own slow motion: a trigger asks it for a lower time scale for a while, with a cooldown between two.
class SlowmoManager : public Component {
    CLASS(SlowmoManager, Component)

public:
    bool inProgress() const { return m_inProgress; }
    /// Real seconds since the slow motion started.
    float slowmoTime() const;
    bool canBeStarted() const { return CooldownExpired() && !m_inProgress; }
    bool InProgress() const { return m_inProgress; }
    bool CooldownExpired() const;
    bool RequestStartSlowmo(float timescaleToApply);
    void RequestStopSlowmo();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnAppQuit() override { m_isQuitting = true; }
    /// What a slow motion that ends gives back: the scale it found, or full speed once the run has let go of time.
    float ScaleToRestore() const;

    float m_cooldown = 5.f;
    bool m_isQuitting = false;
    bool m_inProgress = false;
    double m_startSlowmoTime = 0;
    double m_startCooldownTime = 0;
    float m_prevTimescale = 1.f;
    Ref<GameSceneController> m_game;
};

/// What starts and stops the slow motion of a level; the level binds `Activate` and `Deactivate`, for example to the
/// dragon entering and leaving its volume.
class SlowmoTrigger : public Component {
    CLASS(SlowmoTrigger, Component)

public:
    void Activate();
    void Deactivate();
    void StartSlowmo();
    void StopSlowmo();
    void ZoomCameraIn();
    void ZoomCameraOut();
    bool inProgress() const { return m_inProgress; }

protected:
    virtual bool InitializeSlowmoStart() { return true; }
    virtual bool InitializeSlowmoStop() { return false; }
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static Ptr<SlowmoManager> slowmo() { return s_slowmo; }

    float m_timescaleToApply = 0.3f;
    bool m_enableZoomIn = false;
    float m_zoomValue = 0.f;
    bool m_inProgress = false;

private:
    static inline Ref<SlowmoManager> s_slowmo;
    static inline Ref<GameCamera> s_gameCamera;
};

/// Slows the game while the dragon bursts up or down through it fast enough.
class SlowmoBreachTrigger : public SlowmoTrigger {
    CLASS(SlowmoBreachTrigger, SlowmoTrigger)

private:
    void OnCreate() override;
    void OnFrame() override;
    bool InitializeSlowmoStart() override;
    bool InitializeSlowmoStop() override;

    float m_minDuration = 3.f;
    float m_maxDuration = 5.f;
    float m_absMinVelocityAllowed = 2.f;
    float m_absMinYVelocityAllowed = 4.f;
    bool m_onlyAscendingDirection = true;
    bool m_triggerWhileInGR = false;
    bool m_externalStopRequested = false;
};

/// Slows the game for a few seconds, as at a death.
class SlowmoDeathTrigger : public SlowmoTrigger {
    CLASS(SlowmoDeathTrigger, SlowmoTrigger)

private:
    void OnFrame() override;

    float m_duration = 3.f;
};

}  // namespace game
