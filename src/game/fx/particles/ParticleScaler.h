// Emitters and trails do not follow the scale of what they hang from. These multiply their size-like settings instead.
#pragma once

#include "engine/particles/ParticleSettings.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
class TrailRenderer;
}  // namespace engine

namespace game {

/// When and from what the scalers scale. Scaling multiplies the present values, so without `m_resetFirst` each scaling
/// builds on the last.
class ScalerBase : public Component {
    CLASS(ScalerBase, Component)

public:
    enum class WhenScale { START, ENABLE, AFTER_ENABLE, MANUALLY, ALWAYS };

    void DoScale();
    virtual void Scale(float scale) = 0;
    /// Notes the present values as the ones to go back to. It runs at creation.
    virtual void ReloadOriginalData() = 0;
    virtual void ResetOriginalData() = 0;

    Ref<Transform> m_transform;
    bool m_resetFirst = false;
    WhenScale m_whenScale = WhenScale::START;

protected:
    /// None when there is nothing to take it from.
    virtual std::optional<float> ChooseScale() const;
    virtual int framesDelay() const { return 1; }
    /// Whether it switches itself off after its first frame unless it scales ALWAYS. Once off, only its owner enables
    /// it again, so ENABLE then scales at that first enabling alone.
    virtual bool ticksOnce() const { return true; }

    template <class T>
    std::vector<T*> Targets(bool childrenToo) const {
        return childrenToo ? GetComponentsInChildren<T>(true) : GetComponents<T>();
    }

private:
    void OnCreate() override { ReloadOriginalData(); }
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    Routine ScaleAfterDelay();
};

/// Scales everything about its emitters, the live particles included.
class ParticleScaler : public ScalerBase {
    CLASS(ParticleScaler, ScalerBase)

public:
    enum class ScaleOrigin { DRAGON_SIZE, TRANSFORM_SCALE, ATTRIBUTE_SCALE };

    void Scale(float scale) override;
    void ReloadOriginalData() override;
    void ResetOriginalData() override;

    ScaleOrigin m_scaleOrigin = ScaleOrigin::DRAGON_SIZE;
    float m_scale = 1.f;  // the last applied, and for ATTRIBUTE_SCALE the one to apply

private:
    struct PSDataRegistry {
        Ref<ParticleEmitter> emitter;
        ParticleSettings original;
    };

    std::optional<float> ChooseScale() const override;
    int framesDelay() const override { return m_framesDelay; }
    bool ticksOnce() const override { return false; }
    void ScaleSettings(ParticleSettings& settings) const;
    void ResizeLiveParticles(ParticleEmitter& emitter) const;

    bool m_scaleLifetime = false;
    bool m_scaleAllChildren = true;
    int m_framesDelay = 0;

    std::vector<PSDataRegistry> m_originalData;
};

/// Scales only gravity and start speed, for emitters whose sizes follow the hierarchy.
class HeriarchyParticleScaler : public ScalerBase {
    CLASS(HeriarchyParticleScaler, ScalerBase)

public:
    void Scale(float scale) override;
    void ReloadOriginalData() override;
    void ResetOriginalData() override;

private:
    struct PSDataRegistry {
        Ref<ParticleEmitter> emitter;
        ParticleValue gravity;
        ParticleValue startSpeed;
    };

    bool m_applyToChildren = false;

    std::vector<PSDataRegistry> m_originalData;
};

/// Scales the width of trails, by its own transform unless it is given another.
class TrailScaler : public ScalerBase {
    CLASS(TrailScaler, ScalerBase)

public:
    void Scale(float scale) override;
    void ReloadOriginalData() override;
    void ResetOriginalData() override;

private:
    struct TrailDataRegistry {
        Ref<TrailRenderer> trail;
        float widthMultiplier;
        float time;
        float minVertexDistance;
    };

    std::optional<float> ChooseScale() const override;

    bool m_applyToChildren = false;

    std::vector<TrailDataRegistry> m_originalTrailData;
};

/// Makes an effect that a dragon wears grow with that dragon.
class ScaleEquipableParticle : public Component {
    CLASS(ScaleEquipableParticle, Component)

public:
    void Setup(Transform* reference);

private:
    void OnStart() override;

    bool m_addToBodyParts = false;
    bool m_stopInsideWater = false;
    bool m_stopWhenDead = false;
};

}  // namespace game
