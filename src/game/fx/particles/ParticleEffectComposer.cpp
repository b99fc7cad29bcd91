/*
 * Measures the scale that the effect inherits from its parent, cancels it on the transform and
 * hands it on as a plain number. `OnAfterFrame` drives everything: a new parent leads to
 * `CheckParentScales`, then come rotation, speed and materials, and last, if the total scale
 * changed or a flag was set, the transform and the `ParticleScaler`. `OnStart` runs the first such
 * pass, so `SetInitialParent` and `SetDecorationOneScaleForced` have to be called before it to
 * count in `FirstModelScale`.
 */
#include "game/fx/particles/ParticleEffectComposer.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/reflect/Describe.h"
#include "game/fx/particles/ParticleScaler.h"

namespace game {
namespace {

// Values of "_Overlay".
constexpr float OVERLAY = 6.f;
constexpr float NO_OVERLAY = 2.f;

double ToHundredths(float scale) {
    return Math::Round(scale * 100.0) / 100;
}

/// An axis that is scaled to nothing is left alone.
Vec3 Inverse(Vec3 scale) {
    // A scale of (2, 0.5, 0) gives (0.5, 2, 1).
    const auto inverse = [](float axis) { return axis == 0.f ? 1.f : 1.f / axis; };
    return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
}

}  // namespace

DESCRIBE(ParticleEffectComposer, m_Scale, m_bFlipX, m_bFlipY, m_bIgnoreParentScale, m_IgnoreParentRotation,
         m_InitialLocalRotation, m_CameraFacing, m_bOverlay, mTimeScale, UIParticle, Initialize)

void ParticleEffectComposer::OnCreate() {
    for (Animator* animator : GetComponentsInChildren<Animator>()) mParticleAnimators.emplace_back(animator);
    m_kParticleScaler = GetComponent<ParticleScaler>();
    if (!m_kParticleScaler) m_kParticleScaler = object().AddComponent<ParticleScaler>();
    for (ParticleEmitter* emitter : GetComponentsInChildren<ParticleEmitter>()) {
        const Ptr<ParticleRenderer> renderer = emitter->GetComponent<ParticleRenderer>();
        mParticleGOInfos.push_back({emitter, renderer ? renderer->material() : nullptr});
    }
}

void ParticleEffectComposer::Change(bool& flag, bool value) {
    flag = value;
    // A flip does not alter the total scale, so without this mark `FeedMaterial` would not write
    // the new `_Scaling`.
    m_DirtyScale = true;
}

void ParticleEffectComposer::SetInitialParent(const Transform* parent, bool forceThisScaleAlways) {
    if (!parent) return;
    m_kInitialParentLossyScale = parent->worldScale();
    m_bForceInitialParentScaleAlways = forceThisScaleAlways;
}

void ParticleEffectComposer::OnAfterFrame() {
    if (!m_kCurrentParentTransform || m_kCurrentParentTransform.get() != transform().parent()) {
        m_kCurrentParentTransform = transform().parent();
        CheckParentScales();
    }
    KeepRotation();
    for (const Ref<Animator>& animator : mParticleAnimators) animator->setSpeed(mTimeScale);

    const double total = m_Scale * m_ModelScale;
    // The exchange stands first so that the mark is cleared even when the total has changed as
    // well. Since `m_PreviousScale` starts at -1, a first total of 1 counts as a change.
    const bool rescaled = std::exchange(m_DirtyScale, false) || total != m_PreviousScale;
    m_PreviousScale = total;
    for (const TParticleScaleInfo& info : mParticleGOInfos) {
        info.particleSystem->simulationSpeed = mTimeScale;
        if (info.material) FeedMaterial(info, rescaled);
    }
    if (!rescaled) return;

    transform().setLocalScale(m_kDefaultTransformScale *
                              (m_bDecorationOneSaleForced ? 1.f : static_cast<float>(total)));
    if (!m_kParticleScaler) return;
    m_kParticleScaler->m_scale = static_cast<float>(total);
    m_kParticleScaler->DoScale();
}

void ParticleEffectComposer::KeepRotation() {
    if (m_CameraFacing) return;
    if (m_IgnoreParentRotation) {
        transform().setRotation(m_InitialLocalRotation);
    } else if (m_kCurrentParentTransform) {
        transform().setRotation(m_kCurrentParentTransform->rotation() * m_InitialLocalRotation);
    }
}

void ParticleEffectComposer::FeedMaterial(const TParticleScaleInfo& info, bool rescaled) const {
    Material& material = *info.material;
    const bool drawsMeshes = info.particleSystem->GetComponent<ParticleRenderer>()->look() == ParticleLook::Mesh;
    // Follows the effect as it moves, so it is written every frame and not just after a rescale.
    material.SetVector("_Center", Vec4(drawsMeshes ? Vec3::zero : transform().position(), 0.f));
    if (rescaled) {
        material.SetFloat("_Overlay", m_bOverlay ? OVERLAY : NO_OVERLAY);
        material.SetVector("_Scaling", {m_bFlipX ? -1.f : 1.f, m_bFlipY ? -1.f : 1.f, 1.f, 0.f});
    }
    if (!material.HasProperty("_ShineScale") || !material.HasProperty("_ShineRandomMax")) return;

    // Rolled anew each frame, so that the shine flickers.
    float shine = 0.f;
    if (const float most = material.GetFloat("_ShineRandomMax"); most > 0.f) {
        // Size and sign are rolled apart: with a limit of 2, a sign roll of 0.7 and a size roll of
        // 0.25 give -0.5.
        const float sign = Random::Value() > 0.5f ? -1.f : 1.f;
        shine = most * Random::Value() * sign;
    }
    material.SetFloat("_ShineRandomScale", shine);
}

double ParticleEffectComposer::FirstModelScale() {
    if (m_bDecorationOneSaleForced) return 1;
    if (m_kCurrentParentTransform && !m_bForceInitialParentScaleAlways) {
        // A parent scaled (2, 4, 1) gives (0.5, 0.25, 1) here and a model scale of 2, from x
        // alone. With `m_Scale` at 1 the local scale becomes (1, 0.5, 2), which under that parent
        // is 2 on every axis.
        m_kDefaultTransformScale = Inverse(m_kCurrentParentTransform->worldScale());
        return ToHundredths(m_kCurrentParentTransform->worldScale().x);
    }
    return ToHundredths(m_kInitialParentLossyScale.value_or(Vec3::one).x);
}

void ParticleEffectComposer::CheckParentScales() {
    // Measured at the first check alone. A later change of parent keeps this value unless one of
    // the two cases below applies, and of those the last wins.
    if (!std::exchange(m_bParentScalesChecked, true)) m_ModelScale = FirstModelScale();
    if (UIParticle) {
        m_kDefaultTransformScale = Inverse(transform().worldScale());
        m_ModelScale = ToHundredths(transform().worldScale().x);
    }
    if (m_bIgnoreParentScale) {
        m_kDefaultTransformScale = Vec3::one;
        m_ModelScale = 1;
    }
    if (!m_kCurrentParentTransform) return;
    const Vec3 inverse = Inverse(m_kCurrentParentTransform->worldScale());
    for (const SceneObject* child : object().children()) {
        // Under a parent scaled 2, a child at 3 moves to 1.5. The product builds on the present
        // position, so running it on every frame would draw the children further in each time.
        child->transform().setLocalPosition(child->transform().localPosition() * inverse);
    }
}

}  // namespace game
