/*
 * Runs a flame made of two parallel sets of particle emitters, one for air and one for under
 * water, and fits it to the world around it. OnCreate prepares the layer masks and impact pools
 * and makes the emitters; EnableFlame and the two Switch methods then start and stop the sets,
 * while the physics step does the rest. There WhipUpdate must come first, since it sets
 * m_collisionDistance, which places the whip's end. Turning the flame off leaves the object active
 * until its particles have died, and WhipUpdate then deactivates it.
 */
#include "game/fire/breath/FireBreathDynamic.h"

#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/fx/particles/ParticleData.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/widgets/ScreenOverlays.h"
#include "game/world/spatial/WaterAreaManager.h"

namespace game {

namespace {

/// The whip ends this far along the effect's scale.
constexpr float WHIP_REACH = 0.38f;
/// The normal set fades out ten times faster than it shows.
constexpr float HIDE_SPEED = 10.f;
constexpr float INHERIT_VELOCITY = 0.975f;

// An empty list gives an empty mask, so an entry without layers matches no hit in OnFlameHit.
LayerMask MaskOf(const std::vector<std::string>& layers) {
    LayerMask mask;
    for (const std::string& name : layers) mask = mask | LayerMask::Of(Layers::Find(name));
    return mask;
}

}  // namespace

DESCRIBE(FireBreathDynamic::ParticleSetup, name, anchor, deactivate)
DESCRIBE(FireBreathDynamic::CollisionTemplate, m_CollisionLayers, m_CollisionTemplate, m_CollisionDelay, m_type)
DESCRIBE(FireBreathDynamic, m_distance, m_frameColor, m_collisionTemplates, m_fireParticles, m_underWaterParticles,
         m_debugScale)

void FireBreathDynamic::OnCreate() {
    m_waterLayerMask = LayerMask::Of(Layers::Find("Water"));
    m_allLayerMask = {};
    for (CollisionTemplate& entry : m_collisionTemplates) {
        entry.m_iCollisionLayerMask = MaskOf(entry.m_CollisionLayers);
        // WhipUpdate casts against this union, so the flame passes through a layer that no entry
        // names.
        m_allLayerMask = m_allLayerMask | entry.m_iCollisionLayerMask;
        std::string name = entry.m_CollisionTemplate;
        // Splits at the last slash: "a/b/Spark" gives the path "a/b" and the pool name "Spark". An
        // entry with no name left gets no handler, and OnFlameHit passes over it.
        if (const size_t slash = name.rfind('/'); slash != std::string::npos) {
            entry.m_CollisionTemplatePath = name.substr(0, slash);
            name = name.substr(slash + 1);
        }
        if (!name.empty()) entry.m_handler = ParticleManager::CreatePool(std::string_view(name));
    }
    m_whipEnd = transform().Find("WhipEnd").get();
    m_collisionPlane = transform().Find("WhipEnd/collisionPlane").get();
    CreateInstances();
}

void FireBreathDynamic::LoadParticlesAhead() const {
    for (const auto* setups : {&m_fireParticles, &m_underWaterParticles}) {
        for (const ParticleSetup& setup : *setups) ParticleManager::LoadLeveledParticle(setup.name);
    }
}

// Both OnCreate and EnableFlame come here; m_created makes the later call return at once, so the
// emitters are not made twice.
void FireBreathDynamic::CreateInstances() {
    if (m_created) return;
    m_created = true;
    m_fireRushMaterials.clear();
    const auto create = [this](const std::vector<ParticleSetup>& setups, std::vector<Ref<ParticleEmitter>>& instances) {
        for (const ParticleSetup& setup : setups) {
            Transform* anchor = setup.anchor ? setup.anchor.get() : &transform();
            if (const Ptr<ParticleEmitter> emitter = ParticleManager::InitLeveledParticle(setup.name, anchor)) {
                instances.emplace_back(emitter.get());
                if (const Ptr<Renderer> renderer = emitter->GetComponent<Renderer>()) {
                    // The queue is noted before DarkZoneUpdate moves it, because the offset is
                    // added to this number and leaving the dark restores it.
                    if (std::shared_ptr<Material> material = renderer->material())
                        m_fireRushMaterials.push_back({material, material->renderQueue()});
                }
            } else {
                instances.emplace_back(nullptr);  // keeps the indices of the setups
            }
        }
    };
    create(m_fireParticles, m_fireParticlesInstances);
    create(m_underWaterParticles, m_underWaterParticlesInstances);
    // A scale set before this point has not reached the new emitters, so it is applied again. Half
    // of m_collisionMaxDistance undoes the doubling in setEffectScale: a stored reach of 8 gives a
    // d of 4 and the same reach of 8.
    setEffectScale(m_collisionMaxDistance * 0.5f, 1.f);
}

void FireBreathDynamic::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::BOOST_TOGGLED, this);
}

void FireBreathDynamic::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::BOOST_TOGGLED, this);
}

void FireBreathDynamic::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    // The flame keeps up with a boosting dragon.
    for (ParticleEmitter* emitter : GetComponentsInChildren<ParticleEmitter>(true))
        emitter->inheritVelocity = INHERIT_VELOCITY;
}

void FireBreathDynamic::setEffectScale(float baseLength, float dragonScale) {
    const float d = baseLength * dragonScale;
    // A straight line through the two reference lengths: 2.68 gives 1, 5.535 gives 2, and 4 gives
    // 1.32 / 2.855 + 1, about 1.46. Lengths outside that span are extrapolated, not clamped. A
    // positive m_debugScale replaces the result but leaves the cast's reach alone.
    m_effectScale = m_debugScale > 0.f
                        ? m_debugScale
                        : (d - CURRENT_DRAGONBABY_REFERENCEVALUE) /
                                  (CURRENT_DRAGONCLASSIC_REFERENCEVALUE - CURRENT_DRAGONBABY_REFERENCEVALUE) +
                              1.f;
    m_collisionMaxDistance = 2.f * d;
    for (auto* set : {&m_fireParticlesInstances, &m_underWaterParticlesInstances}) {
        for (ParticleEmitter* emitter : *set) {
            if (emitter) emitter->transform().setLocalScale(Vec3::one * m_effectScale);
        }
    }
}

// Stopping here does not deactivate an emitter's object, unlike StopSet. Playing activates it
// first, in case StopSet hid it when the flame last went out.
void FireBreathDynamic::PlaySet(std::vector<Ref<ParticleEmitter>>& set, bool play) {
    for (ParticleEmitter* emitter : set) {
        if (!emitter) continue;
        if (play) {
            emitter->object().SetActive(true);
            emitter->Play();
        } else {
            emitter->Stop();
        }
    }
}

// Emitter i belongs to setup i; the null entries that CreateInstances leaves for failed particles
// keep the two lists in step.
void FireBreathDynamic::StopSet(std::vector<Ref<ParticleEmitter>>& set, const std::vector<ParticleSetup>& setups) {
    for (size_t i = 0; i < set.size(); ++i) {
        ParticleEmitter* emitter = set[i];
        if (!emitter) continue;
        emitter->Stop();
        if (i < setups.size() && setups[i].deactivate) emitter->object().SetActive(false);
    }
}

void FireBreathDynamic::EnableFlame(bool value, bool insideWater) {
    if (value) {
        // WhipUpdate may have deactivated the object after the last flame, so it is woken before
        // its emitters play.
        object().SetActive(true);
        CreateInstances();
        m_showFlame = !insideWater;
        if (!insideWater) PlaySet(m_fireParticlesInstances, true);
        if (insideWater) PlaySet(m_underWaterParticlesInstances, true);
    } else {
        StopSet(m_fireParticlesInstances, m_fireParticles);
        StopSet(m_underWaterParticlesInstances, m_underWaterParticles);
        m_showFlame = false;
    }
    m_enableState = value;
}

void FireBreathDynamic::SwitchToWaterMode() {
    m_insideWater = true;
    m_showFlame = false;
    m_waterHeigth = transform().position().y;
    PlaySet(m_fireParticlesInstances, false);
    PlaySet(m_underWaterParticlesInstances, true);
}

void FireBreathDynamic::SwitchToNormalMode() {
    m_insideWater = false;
    m_showFlame = true;
    PlaySet(m_fireParticlesInstances, true);
    PlaySet(m_underWaterParticlesInstances, false);
}

bool FireBreathDynamic::AnyAlive() const {
    for (const auto* set : {&m_fireParticlesInstances, &m_underWaterParticlesInstances}) {
        for (const ParticleEmitter* emitter : *set) {
            if (emitter && emitter->IsAlive()) return true;
        }
    }
    return false;
}

void FireBreathDynamic::OnPhysicsStep() {
    WhipUpdate();
    if (m_whipEnd) {
        Vec3 local = m_whipEnd->localPosition();
        // The whip's end stops at the nearer of the obstacle and its own reach: m_distance 1 at
        // scale 2 gives 0.76, and an obstacle at 0.5 pulls it in to 0.5.
        local.x = std::min(m_collisionDistance, m_distance * m_effectScale * WHIP_REACH);
        m_whipEnd->setLocalPosition(local);
    }
    DarkZoneUpdate();
}

void FireBreathDynamic::DarkZoneUpdate() {
    if (m_fireRushMaterials.empty()) return;
    const bool dark = HUDDarkZoneEffect::IsEnabled();
    // Queues are rewritten only when the overlay changes state, and from the stored queue, not the
    // current one, so repeated changes do not add up: 3000 becomes 4000 and then 3000 again.
    if (dark == m_darkCavesEffect) return;
    for (const matInstanceBackup& backup : m_fireRushMaterials) {
        if (backup.mat) backup.mat->setRenderQueue(backup.renderQueue + (dark ? DARK_ZONE_QUEUE_OFFSET : 0));
    }
    m_darkCavesEffect = dark;
}

void FireBreathDynamic::SetCollisionPlane(Transform* plane) {
    for (const auto* set : {&m_fireParticlesInstances, &m_underWaterParticlesInstances}) {
        for (ParticleEmitter* emitter : *set) {
            if (emitter) emitter->collision.plane = plane;
        }
    }
}

void FireBreathDynamic::WhipUpdate() {
    const float dt = Time::Delta();
    // Fills in one second while the normal flame shows and empties in a tenth of a second when it
    // does not.
    m_showFlameTimer = std::clamp(m_showFlameTimer + (m_showFlame ? dt : -HIDE_SPEED * dt), 0.f, 1.f);
    // Waits until the flame is off, the timer has run out and no emitter is alive, so that
    // deactivating the object does not cut off particles still in sight.
    if (!m_enableState && m_showFlameTimer <= 0.f && !AnyAlive()) {
        object().SetActive(false);
        return;
    }
    m_collisionDistance = m_collisionMaxDistance;
    const Vec3 from = transform().position();
    const Vec3 along = transform().right();
    // With no layers to hit or no reach there is no cast, and the way counts as clear.
    const std::optional<RayHit> hit = m_allLayerMask == LayerMask{} || m_collisionDistance <= 0.f
                                          ? std::nullopt
                                          : Physics::Raycast(Ray(from, along), m_collisionDistance, m_allLayerMask);
    // Shortens m_collisionDistance to the hit, so the water test below starts from the shortened
    // tip.
    if (hit) OnFlameHit(*hit);
    if (m_insideWater && m_collisionDistance > 0.f) {
        // Under water the flame stops where it meets the surface, seen from below.
        const Vec3 end = from + along * m_collisionDistance;
        // Casting back from the tip meets the surface from its outer side. With the tip 10 away
        // and the surface 4 from the mouth, the ray travels 6, and 10 - 6 leaves the flame 4 long.
        const std::optional<RayHit> surface = Physics::Raycast(Ray(end, -along), m_collisionDistance, m_waterLayerMask);
        if (surface && m_collisionPlane) {
            m_collisionPlane->setPosition(surface->point);
            // The normal is turned over so that the plane faces down into the water, where the
            // particles are.
            m_collisionPlane->setRotation(Quat::FromTo(Vec3::up, -surface->normal));
            m_collisionDistance -= surface->distance;
            SetCollisionPlane(m_collisionPlane);
            return;
        }
    }
    // After a clear cast the plane is taken away; otherwise the particles would go on bouncing
    // where it was last laid.
    SetCollisionPlane(hit ? m_collisionPlane.get() : nullptr);
}

void FireBreathDynamic::OnFlameHit(const RayHit& hit) {
    const int layer = hit.collider->object().layer();
    const bool wet = WaterAreaManager::isInstanceCreated() && WaterAreaManager::instance()->IsInsideWater(hit.point);
    for (CollisionTemplate& entry : m_collisionTemplates) {
        if ((entry.m_iCollisionLayerMask & LayerMask::Of(layer)) == LayerMask{}) continue;
        if (entry.m_type == CollisionTemplate::Type::WATER_SURFACE) continue;
        // Leaves NORMAL entries for a dry hit and INSIDE_WATER entries for a wet one.
        if ((entry.m_type == CollisionTemplate::Type::NORMAL) == wet) continue;
        // The entries share m_lastTime, so the delay runs from the last impact of whichever entry
        // made it: with 0.5 and an impact at 10, the next comes after 10.5. Once one entry has
        // spawned, later ones with a positive delay are held back in the same pass too.
        if (Time::Now() <= m_lastTime + entry.m_CollisionDelay || !entry.m_handler) continue;
        if (const Ptr<SceneObject> impact = entry.m_handler->Spawn(nullptr, hit.point))
            impact->transform().setRotation(Quat::LookRotation(-Vec3::forward, hit.normal));
        m_lastTime = static_cast<float>(Time::Now());
    }
    if (m_collisionPlane) {
        m_collisionPlane->setPosition(hit.point);
        m_collisionPlane->setRotation(Quat::FromTo(Vec3::up, hit.normal));
    }
    m_collisionDistance = hit.distance;
}

}  // namespace game
