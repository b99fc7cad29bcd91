#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/tween/Tween.h"
#include "game/core/pools/Pool.h"
#include "game/core/values/Range.h"

namespace game {

enum class Currency;

/// Money flying into a counter: for a while it sends pooled icons from one point of the world to another, in game time.
///
///     ParticlesTrailFX::LoadAndLaunch(ParticlesTrailFX::COINS, canvas, from, to)->setTotalDuration(1.f);
class ParticlesTrailFX : public Component {
    CLASS(ParticlesTrailFX, Component)

public:
    static constexpr std::string_view COINS = "UI/FX/PF_CoinsTransferFX";
    static constexpr std::string_view PC = "UI/FX/PF_PCTransferFX";
    static constexpr std::string_view GOLDEN_FRAGMENTS = "UI/FX/PF_GoldenFragmentsTransferFX";

    /// Empty for a currency that has no trail.
    static std::string_view GetDefaultTemplatePathForCurrency(Currency currency);

    // Each gives none if its template is missing. The trail removes itself when its last icon has landed.
    static Ptr<ParticlesTrailFX> LoadAndLaunch(std::string_view path, Transform* parent, Vec3 from, Vec3 to);
    static Ptr<ParticlesTrailFX> InstantiateAndLaunch(const SceneObject* source, Transform* parent, Vec3 from, Vec3 to);
    static Ptr<ParticlesTrailFX> CreateAndLaunch(SceneObject* particleTemplate, Transform* parent, Vec3 from, Vec3 to,
                                                 float duration);

    Ptr<SceneObject> particleTemplate() const { return m_template; }
    void setParticleTemplate(SceneObject* source) { m_template = source; }
    Vec3 fromPos() const { return m_from; }
    void setFromPos(Vec3 position) { m_from = position; }
    Vec3 toPos() const { return m_to; }
    void setToPos(Vec3 position) { m_to = position; }
    bool autoKill() const { return m_autoKill; }
    void setAutoKill(bool kill) { m_autoKill = kill; }
    /// For how many seconds it emits.
    float totalDuration() const { return m_totalDuration; }
    void setTotalDuration(float seconds) { m_totalDuration = seconds; }
    /// Icons a second.
    float rate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }
    /// On a screen's canvas, in tenths of its height a second; elsewhere in units of the world.
    Range speed() const { return m_speed; }
    void setSpeed(Range speed) { m_speed = speed; }
    void setInRelativeDuration(float share) { m_inRelativeDuration = share; }
    void setOutRelativeDuration(float share) { m_outRelativeDuration = share; }
    void setEase(Ease ease) { m_ease = ease; }
    void setRotationSpeed(Range degreesPerSecond) { m_rotationSpeed = degreesPerSecond; }
    void setAmplitude(Range share) { m_amplitude = share; }
    void setAmplitudeEase(Ease ease) { m_amplitudeEase = ease; }
    bool active() const { return m_active; }
    float activeTime() const { return m_activeTime; }

    void StartFX();
    void StopFX();
    /// Icons on their way fly on.
    void PauseFX();
    void ResumeFX();
    /// Lands every icon at once, and destroys the trail.
    void KillFX();

    BoundEvent<> OnStarted;
    BoundEvent<> OnStop;
    BoundEvent<> OnPause;
    BoundEvent<> OnResume;
    BoundEvent<> OnFinish;
    BoundEvent<> OnKill;

private:
    struct Flight {
        Vec3 from;
        Vec3 offset;
        Vec3 sway;
        Vec3 spin;  // degrees over the whole flight
    };

    void OnFrame() override;
    void Launch(Transform* parent, Vec3 from, Vec3 to);
    void SpawnParticle();
    float speedUnit() const;
    void Place(SceneObject& particle, const Flight& flight, float progress) const;

    Ref<SceneObject> m_template;
    Vec3 m_from;
    Vec3 m_to = Vec3::one;
    bool m_autoKill = false;
    float m_totalDuration = 5.f;
    float m_rate = 30.f;
    float m_inRelativeDuration = 0.15f;  // shares of a flight, for growing and for shrinking
    float m_outRelativeDuration = 0.25f;
    Ease m_ease = Ease::InOutQuad;
    Range m_speed{5.f, 10.f};
    Range m_rotationSpeed{360.f, 540.f};
    Range m_amplitude{-0.15f, 0.15f};  // the sway, as a share of the distance
    Ease m_amplitudeEase = Ease::InOutQuad;

    std::vector<Tween> m_activeTweens;
    double m_lastEmissionTime = 0;
    float m_activeTime = 0.f;
    bool m_active = false;
    bool m_autoKillPending = false;
};

}  // namespace game
