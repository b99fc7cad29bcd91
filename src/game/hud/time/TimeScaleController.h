#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Component.h"

namespace game {

/// The one writer of the game's time scale during a run. Each frame it picks the scale from its causes, first match
/// winning: paused, the dragon dead or reviving, slow motion, hit stop. Its own timers run on real time.
class TimeScaleController : public Component {
    CLASS(TimeScaleController, Component)

public:
    enum class PlayerState { NONE, DEAD, REVIVING };

    static constexpr float DEAD_TIME_SCALE = 0.25f;
    static constexpr float HIT_STOP_DELAY = 0.1f;

    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool paused() const { return m_paused; }
    // Reported by the revive panel.
    void Dead() { m_playerState = PlayerState::DEAD; }
    void ReviveStart() { m_playerState = PlayerState::REVIVING; }
    void Revived() { m_playerState = PlayerState::NONE; }
    PlayerState playerState() const { return m_playerState; }

    /// A short stop after a blow. The number of frames is not used: the length is the scene's.
    void HitStop(int frames = 1);
    /// The scale follows the curve over the normalised time of the slow motion.
    void StartSlowMotion(float duration, const Curve& curve);
    void StartSlowMotion(float duration, float timescale);
    void StopSlowMotion() { m_slowMoTimer = 0.f; }
    /// Back to full speed, and this controller goes.
    void GoingToResults();

    /// The scale that this frame asks for.
    float ChooseTimeScale() const;
    /// While set, hit stops do not slow the game.
    void setIgnoreHitStops(bool ignore) { m_ignoreHitStops = ignore; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    PlayerState m_playerState = PlayerState::NONE;
    bool m_paused = false;
    float m_hitStopTimer = 0.f;
    float m_hitStopDuration = 0.1f;
    float m_hitStopDelay = HIT_STOP_DELAY;
    bool m_ignoreHitStops = false;
    float m_slowMoTimer = 0.f;
    float m_slowMoDuration = 0.f;
    std::optional<Curve> m_slowMoCurve;
    float m_slowMoTimescale = 0.f;
};

}  // namespace game
