#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Material;
class ParticleEmitter;
}  // namespace engine

namespace game {

class ParticleScaler;

/// The root of an effect made of emitters and animated parts. It gives the whole one scale, speed and rotation,
/// whatever it hangs from, and feeds the emitters' materials.
class ParticleEffectComposer : public Component {
    CLASS(ParticleEffectComposer, Component)

public:
    bool FlipX() const { return m_bFlipX; }
    bool FlipY() const { return m_bFlipY; }
    bool IgnoreParentScale() const { return m_bIgnoreParentScale; }
    void setFlipX(bool flip) { Change(m_bFlipX, flip); }
    void setFlipY(bool flip) { Change(m_bFlipY, flip); }
    void setIgnoreParentScale(bool ignore) { Change(m_bIgnoreParentScale, ignore); }
    void setOverlay(bool overlay) { m_bOverlay = overlay; }
    void setTimeScale(float scale) { mTimeScale = scale; }

    /// The scale to go by while it has no parent or, if forced, always.
    void SetInitialParent(const Transform* parent, bool forceThisScaleAlways);
    void SetDecorationOneScaleForced() { m_bDecorationOneSaleForced = true; }
    /// Takes the present local rotation as the one to keep.
    void Initialize() { m_InitialLocalRotation = transform().localRotation(); }

private:
    struct TParticleScaleInfo {
        Ref<ParticleEmitter> particleSystem;
        std::shared_ptr<Material> material;  // its renderer's own; may be none
    };

    void OnCreate() override;
    void OnStart() override { OnAfterFrame(); }
    void OnAfterFrame() override;

    void Change(bool& flag, bool value);
    void CheckParentScales();
    double FirstModelScale();
    void KeepRotation();
    void FeedMaterial(const TParticleScaleInfo& info, bool rescaled) const;

    double m_Scale = 1;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    bool m_bIgnoreParentScale = false;
    bool m_IgnoreParentRotation = false;
    Quat m_InitialLocalRotation;
    bool m_CameraFacing = false;
    bool m_bOverlay = false;
    float mTimeScale = 1.f;
    bool UIParticle = false;

    double m_ModelScale = 1;
    double m_PreviousScale = -1;
    bool m_DirtyScale = false;
    std::vector<TParticleScaleInfo> mParticleGOInfos;
    std::vector<Ref<Animator>> mParticleAnimators;
    Ref<Transform> m_kCurrentParentTransform;
    std::optional<Vec3> m_kInitialParentLossyScale;
    bool m_bForceInitialParentScaleAlways = false;
    Ref<ParticleScaler> m_kParticleScaler;
    Vec3 m_kDefaultTransformScale = Vec3::one;  // cancels the parent's scale
    bool m_bDecorationOneSaleForced = false;
    bool m_bParentScalesChecked = false;
};

}  // namespace game
