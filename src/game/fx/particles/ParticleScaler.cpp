/*
 * Multiplies the settings of emitters and trails by one scale. `ScalerBase` decides when this
 * happens, and `DoScale` sets the order: back to the recorded originals if `m_resetFirst` is on,
 * then `ChooseScale`, then `Scale`. Each kind of scaler records its own set of values in
 * `ReloadOriginalData`, and `Scale` reaches just the emitters or trails recorded there.
 * `ScaleEquipableParticle` scales nothing itself, but points the `ParticleScaler` it finds at the
 * body it is worn on.
 */
#include "game/fx/particles/ParticleScaler.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/fx/DragonParticleController.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/Ribbons.h"
#include "game/dragon/corpse/DragonCorpse.h"

namespace game {

DESCRIBE(ScalerBase, m_transform, m_resetFirst, m_whenScale, DoScale)
DESCRIBE(ParticleScaler, m_scaleOrigin, m_scale, m_scaleLifetime, m_scaleAllChildren, m_framesDelay)
DESCRIBE(HeriarchyParticleScaler, m_applyToChildren)
DESCRIBE(TrailScaler, m_applyToChildren)
DESCRIBE(ScaleEquipableParticle, m_addToBodyParts, m_stopInsideWater, m_stopWhenDead)

void ScalerBase::OnStart() {
    if (m_whenScale == WhenScale::START) DoScale();
}

void ScalerBase::OnEnable() {
    if (m_whenScale == WhenScale::ENABLE) DoScale();
    if (m_whenScale == WhenScale::AFTER_ENABLE) StartRoutine(ScaleAfterDelay());
}

void ScalerBase::OnFrame() {
    if (m_whenScale == WhenScale::ALWAYS)
        DoScale();
    else if (ticksOnce())
        setEnabled(false);
}

Routine ScalerBase::ScaleAfterDelay() {
    // A delay of 2 waits twice; 0 or less scales without waiting.
    for (int frames = framesDelay(); frames > 0; --frames) co_await NextFrame();
    DoScale();
}

void ScalerBase::DoScale() {
    // `Scale` multiplies what it finds, so scaling by 2 and then by 3 gives 6 without the reset
    // and 3 with it. The reset is made even when no scale is chosen, which leaves the originals in
    // place.
    if (m_resetFirst) ResetOriginalData();
    if (const std::optional<float> scale = ChooseScale()) Scale(*scale);
}

std::optional<float> ScalerBase::ChooseScale() const {
    return m_transform ? std::optional(m_transform->worldScale().x) : std::nullopt;
}

std::optional<float> ParticleScaler::ChooseScale() const {
    switch (m_scaleOrigin) {
        case ScaleOrigin::ATTRIBUTE_SCALE: return m_scale;
        case ScaleOrigin::TRANSFORM_SCALE: return ScalerBase::ChooseScale();
        case ScaleOrigin::DRAGON_SIZE:
            if (const Ptr<DragonPlayer> player = InstanceManager::player()) return player->transform().worldScale().x;
            break;
    }
    return std::nullopt;
}

void ParticleScaler::ReloadOriginalData() {
    // What the emitters hold at this moment becomes the original, so a call after a scaling would
    // make the scaled values the ones to return to.
    m_originalData.clear();
    for (ParticleEmitter* emitter : Targets<ParticleEmitter>(m_scaleAllChildren))
        m_originalData.push_back({emitter, *emitter});
}

void ParticleScaler::ResetOriginalData() {
    const auto scaled = [](auto& s) {
        // These are the fields that `ScaleSettings` may change, and the two must be kept in step:
        // one that is missing here would grow with every scaling.
        return std::tie(s.startSize, s.startSizes, s.gravity, s.startSpeed, s.startLifetime, s.shape.radius,
                        s.shape.length, s.shape.size, s.shape.meshScale, s.speedMultiplier, s.limit, s.limits, s.force);
    };
    for (const auto& [emitter, original] : m_originalData) {
        if (emitter) scaled(*emitter) = scaled(original);
    }
}

void ParticleScaler::Scale(float scale) {
    // Stored first because `ScaleSettings` reads it; a scale from a transform or the player thus
    // replaces the attribute.
    m_scale = scale;
    for (const PSDataRegistry& record : m_originalData) {
        if (!record.emitter) continue;
        ScaleSettings(*record.emitter);
        if (record.emitter->particleCount() > 0) ResizeLiveParticles(*record.emitter);
    }
}

void ParticleScaler::ScaleSettings(ParticleSettings& settings) const {
    // Speed and gravity grow with the size, so that particles fly the same path, only larger.
    for (ParticleValue* value : {&settings.startSize, &settings.gravity, &settings.startSpeed}) value->Scale(m_scale);
    if (settings.startSizes) settings.startSizes->Scale(m_scale);
    if (m_scaleLifetime) settings.startLifetime.Scale(m_scale);
    if (!settings.velocity.isZero()) settings.speedMultiplier.Scale(m_scale);
    if (settings.limit) settings.limit->Scale(m_scale);
    if (settings.limits) settings.limits->Scale(m_scale);
    settings.force.Scale(m_scale);

    if (settings.scaling == ParticleScaling::Shape) return;
    settings.shape.radius *= m_scale;
    settings.shape.length *= m_scale;
    settings.shape.size *= m_scale;
    settings.shape.meshScale *= m_scale;
}

void ParticleScaler::ResizeLiveParticles(ParticleEmitter& emitter) const {
    for (Particle& particle : emitter.EditParticles()) {
        // The point in the emitter's cycle at which the particle was born: at time 3, age 1 and
        // duration 4 it is 0.5. Evaluated there with the particle's own picks, a random size is
        // not rolled anew but changes with the scale.
        const float bornAt = (emitter.time() - particle.age) / emitter.duration;
        particle.startSize = emitter.startSizes ? emitter.startSizes->Evaluate(bornAt, particle.picks())
                                                : Vec3::one * emitter.startSize.Evaluate(bornAt, particle.Pick(0));
        if (m_scaleLifetime) particle.lifetime = emitter.startLifetime.Evaluate(bornAt, particle.Pick(1));
    }
}

void HeriarchyParticleScaler::ReloadOriginalData() {
    m_originalData.clear();
    for (ParticleEmitter* emitter : Targets<ParticleEmitter>(m_applyToChildren)) {
        m_originalData.push_back({emitter, emitter->gravity, emitter->startSpeed});
    }
}

void HeriarchyParticleScaler::ResetOriginalData() {
    for (const auto& [emitter, gravity, startSpeed] : m_originalData) {
        if (emitter) std::tie(emitter->gravity, emitter->startSpeed) = std::tie(gravity, startSpeed);
    }
}

void HeriarchyParticleScaler::Scale(float scale) {
    for (const PSDataRegistry& record : m_originalData) {
        if (!record.emitter) continue;
        // Only movement is scaled; size and shape stay as they were.
        record.emitter->gravity.Scale(scale);
        record.emitter->startSpeed.Scale(scale);
    }
}

std::optional<float> TrailScaler::ChooseScale() const {
    // With no `m_transform` set, the trail goes by its own object's scale, so there is always one
    // to apply.
    return ScalerBase::ChooseScale().value_or(transform().worldScale().x);
}

void TrailScaler::ReloadOriginalData() {
    m_originalTrailData.clear();
    for (TrailRenderer* trail : Targets<TrailRenderer>(m_applyToChildren)) {
        m_originalTrailData.push_back({trail, trail->widthMultiplier(), trail->time(), trail->minVertexDistance()});
    }
}

void TrailScaler::ResetOriginalData() {
    for (const auto& [trail, widthMultiplier, time, minVertexDistance] : m_originalTrailData) {
        if (!trail) continue;
        trail->setWidthMultiplier(widthMultiplier);
        trail->setTime(time);
        trail->setMinVertexDistance(minVertexDistance);
    }
}

void TrailScaler::Scale(float scale) {
    for (const TrailDataRegistry& record : m_originalTrailData) {
        if (!record.trail) continue;
        record.trail->setWidthMultiplier(record.trail->widthMultiplier() * scale);
        // Grows with the width, so that the spacing of the trail's points stays in proportion: at
        // scale 2, a width of 0.5 and a distance of 0.1 become 1 and 0.2.
        record.trail->setMinVertexDistance(record.trail->minVertexDistance() * scale);
    }
}

void ScaleEquipableParticle::OnStart() {
    const Ptr<DragonEquip> equip = GetComponentInParents<DragonEquip>();
    if (m_addToBodyParts && equip) {
        const Ptr<DragonParticleController> controller = equip->GetComponentInChildren<DragonParticleController>(true);
        if (controller) {
            DragonParticleController::BodyParticle body;
            body.m_stopInsideWater = m_stopInsideWater;
            body.m_stopWhenDead = m_stopWhenDead;
            body.m_particleReference = GetComponentInChildren<ParticleEmitter>(true).get();
            controller->AddBodyParticle(std::move(body));
        }
    }
    // The corpse is looked for only where there is no `DragonEquip`; with neither, the object's
    // own scale is the reference.
    const Ptr<DragonCorpse> corpse = equip ? nullptr : GetComponentInParents<DragonCorpse>();
    Setup(equip ? &equip->transform() : corpse ? &corpse->transform() : &transform());
}

void ScaleEquipableParticle::Setup(Transform* reference) {
    const Ptr<ParticleScaler> scaler = GetComponentInChildren<ParticleScaler>();
    if (!scaler) return;
    // All three are set before `DoScale`, which goes by the origin and the transform at once. With
    // ENABLE the effect is scaled again whenever the scaler is enabled.
    scaler->m_scaleOrigin = ParticleScaler::ScaleOrigin::TRANSFORM_SCALE;
    scaler->m_whenScale = ScalerBase::WhenScale::ENABLE;
    scaler->m_transform = reference;
    scaler->DoScale();
}

}  // namespace game
