/*
 * Breaks a decoration when the dragon touches it, or only answers with particles and sound where
 * the zone effect is S. OnLevelLoaded finds the sibling components and views, fixes zone and
 * effect, and moves the collider to the plane of play; the contact handlers depend on that. Break
 * swaps the intact view for the destroyed one, pushes or hurts the dragon, announces the kill and
 * starts the respawn through AutoSpawnBehaviour. Spawn later swaps the views back, and m_spawned
 * keeps contacts from counting in between.
 */
#include "game/world/decorations/DestructibleDecoration.h"

#include "engine/audio/AudioController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/burning/FireColorSetupManager.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/views/Corpse.h"

namespace game {

DESCRIBE(DestructibleDecoration, m_zone1Interaction, m_knockBackStrength, m_damageOnDestruction,
         m_particleFaceDragonDirection, m_feedbackParticle, m_destroyParticle, m_onDestroyAudio, m_onFeedbackAudio,
         m_cameraShake)

namespace {

// Limit on the tilt of an effect from upright, so it never lies flat or points down.
constexpr float MAX_LEAN = 60.f;  // degrees

Ptr<DragonPlayer> Player() {
    return InstanceManager::isInstanceCreated() ? InstanceManager::player() : nullptr;
}

}  // namespace

void DestructibleDecoration::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void DestructibleDecoration::OnStart() {
    m_feedbackParticle.CreatePool();
    m_destroyParticle.CreatePool();
}

void DestructibleDecoration::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

// Both events it listens to call for the same setup, so the type is not looked at.
void DestructibleDecoration::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    OnLevelLoaded();
}

void DestructibleDecoration::OnLevelLoaded() {
    m_entity = GetComponent<Decoration>();
    m_autoSpawner = GetComponent<AutoSpawnBehaviour>();
    m_inflammableBehaviour = GetComponent<InflammableDecoration>();
    m_collider = GetComponent<BoxCollider>();

    const Ptr<ZoneManager> zones = InstanceManager::zoneManager();
    m_zone = zones ? zones->GetZone(transform().position().z) : ZoneManager::Zone::None;
    const Ptr<DragonPlayer> player = Player();
    // The effect is worked out for the dragon's tier at this moment and kept until the next load
    // or area entry. Without a player the lowest tier is assumed.
    if (zones && m_entity) {
        const DragonTier tier = player ? player->GetTierWhenBreaking() : DragonTier::TIER_0;
        m_effect = zones->GetDestructionEffectCode(*m_entity, tier);
    }
    if (m_zone == ZoneManager::Zone::None) {
        // Outside every zone it can no longer be broken.
        if (m_collider) m_collider->Destroy();
        Destroy();
        m_spawned = true;
        return;
    }

    m_view = object().Find("view");
    m_viewDestroyed = object().Find("view_destroyed");
    m_viewBurnedRenderes.clear();
    // The burnt view serves only when there is no "view_destroyed". Its renderers are gathered in
    // that case alone, and a filled list is what tells Break to repaint them.
    if (!m_viewDestroyed) {
        m_viewDestroyed = object().Find("view_burned");
        if (m_viewDestroyed) {
            for (Renderer* renderer : m_viewDestroyed->GetComponentsInChildren<Renderer>(true))
                m_viewBurnedRenderes.emplace_back(renderer);
        }
    }
    m_corpse = m_viewDestroyed ? m_viewDestroyed->GetComponentInChildren<Corpse>(true) : nullptr;
    if (BoxCollider* collider = m_collider) {
        // Read before the move below. For a decoration at depth 5, unturned and unscaled, with
        // centre (0, 1, 0), the box centre becomes (0, 1, -5) and lies at depth 0, while this
        // value stays (0, 1, 0).
        m_colliderCenter = collider->center();
        collider->setEnabled(true);
        // In Zone2 the dragon always passes through; elsewhere the interaction setting decides.
        collider->setTrigger(m_zone == ZoneManager::Zone::Zone2 || m_zone1Interaction == InteractionType::GoThrough);
        // The collider meets the dragon on the plane of play, whatever the decoration's depth.
        Vec3 onPlane = transform().position() + transform().up() * (m_colliderCenter.y * transform().localScale().y);
        onPlane.z = 0.f;
        collider->setCenter(transform().InverseTransformPoint(onPlane));
    }
    m_spawned = true;
}

void DestructibleDecoration::Spawn(ISpawner*) {
    setEnabled(true);
    if (m_view) m_view->SetActive(true);
    if (m_viewDestroyed) m_viewDestroyed->SetActive(false);
    m_spawned = true;
    if (BoxCollider* collider = m_collider) {
        // Break left the collider a trigger. Zone2 wants it that way, so only Zone1 may need it
        // solid again.
        if (m_zone == ZoneManager::Zone::Zone1) collider->setTrigger(m_zone1Interaction == InteractionType::GoThrough);
        collider->setEnabled(true);
    }
}

bool DestructibleDecoration::CanBreakByShooting() const {
    return m_effect != ZoneManager::ZoneEffect::S && enabled() && m_spawned;
}

Vec3 DestructibleDecoration::ColliderCentre() const {
    return m_collider ? m_collider->center() : Vec3{};
}

// A broken decoration takes no contact, so the trigger left behind by Break cannot break it twice.
// While fury is paused, touching counts again.
bool DestructibleDecoration::IsDragonContact(const Collider& other) const {
    if (!enabled() || !m_spawned || other.object().tag() != "Player") return false;
    const Ptr<DragonPlayer> player = Player();
    const Ptr<DragonBreathBehaviour> breath = player ? player->breathBehaviour() : nullptr;
    // During fury the fire deals with decorations.
    return !(breath && breath->state() == DragonBreathBehaviour::State::BREATHING && !breath->isFuryPaused());
}

void DestructibleDecoration::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !IsDragonContact(*collision.collider) || collision.contacts.empty()) return;
    if (m_effect != ZoneManager::ZoneEffect::S) {
        Break(true);
        return;
    }
    // Takes away the shift of the box towards the plane of play, which brings the contact point
    // back to the decoration's depth. With a shift of -5, a contact at depth 0 ends up at depth 5.
    const Vec3 at = collision.contacts.front().point - (ColliderCentre() - m_colliderCenter);
    Feedback(at + m_feedbackParticle.offset, true);
}

// Estimates where the dragon crosses the box: on the side nearer to it, at its own height. With
// the centre at x 10 and a width of 4, a dragon at x 13 gives 12 and one at x 7 gives 8.
Vec3 DestructibleDecoration::SidePoint() const {
    const Vec3 centre = transform().position() + m_colliderCenter;
    const float halfWidth = m_collider ? m_collider->size().x / 2 : 0.f;
    const Ptr<DragonPlayer> player = Player();
    const Vec3 dragon = player ? player->transform().position() : centre;
    return {centre.x < dragon.x ? centre.x + halfWidth : centre.x - halfWidth, dragon.y, centre.z};
}

// Unless told that it is turned, the effect takes the decoration's rotation. Facing the dragon
// comes last and replaces either rotation.
void DestructibleDecoration::Feedback(Vec3 at, bool turned) {
    const Ptr<SceneObject> effect = m_feedbackParticle.Spawn(at);
    if (effect) {
        if (!turned) effect->transform().setLocalRotation(transform().rotation());
        if (m_particleFaceDragonDirection) FaceDragon(*effect);
    }
}

// A trigger reports no contact point, unlike a solid collision, so SidePoint supplies one.
void DestructibleDecoration::OnTriggerEnter(Collider& other) {
    if (!IsDragonContact(other)) return;
    if (m_effect != ZoneManager::ZoneEffect::S) {
        Break(true);
        return;
    }
    Feedback(SidePoint() + m_feedbackParticle.offset, false);
    if (!m_onFeedbackAudio.empty()) AudioController::Play(m_onFeedbackAudio, transform().position() + m_colliderCenter);
}

// Only effect S answers on the way out; with the others, the entry has already led to a break.
void DestructibleDecoration::OnTriggerExit(Collider& other) {
    if (!IsDragonContact(other) || m_effect != ZoneManager::ZoneEffect::S) return;
    Feedback(SidePoint() + transform().rotation() * m_feedbackParticle.offset, false);
    if (!m_onFeedbackAudio.empty()) AudioController::Play(m_onFeedbackAudio, transform().position() + m_colliderCenter);
}

// Tilts the effect from upright towards the flight within the plane of play, by at most 60
// degrees. Flight to the right is 90 degrees from up and gives -60 about the forward axis, flight
// to the left gives 60, and straight up gives 0. Without a dragon motion the rotation is left
// alone.
void LeanTowardsDragonFlight(SceneObject& effect) {
    const Ptr<DragonPlayer> player = Player();
    const Ptr<DragonMotion> motion = player ? player->dragonMotion() : nullptr;
    if (!motion) return;
    Vec3 flight = motion->direction();
    flight.z = 0.f;
    flight = flight.normalized();
    const float angle = std::min(Vec3::Angle(Vec3::up, flight), MAX_LEAN);
    const float sign = Vec3::Cross(Vec3::up, flight).z < 0.f ? -1.f : 1.f;
    effect.transform().setRotation(Quat::AngleAxis(angle * sign, Vec3::forward));
}

void DestructibleDecoration::FaceDragon(SceneObject& effect) const {
    LeanTowardsDragonFlight(effect);
}

void DestructibleDecoration::BurnedView() {
    const std::shared_ptr<Material> burned =
        FireColorSetupManager::instance()->GetDecorationBurnedMaterial(FireColorType::RED);
    for (Renderer* renderer : m_viewBurnedRenderes) {
        if (!renderer) continue;
        std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
        // Each material slot gets the burnt material, and the number of slots stays the same.
        std::ranges::fill(materials, burned);
        renderer->setSharedMaterials(materials);
    }
}

// The argument only decides the brief hit stop at the end; everything else happens for any cause.
void DestructibleDecoration::Break(bool player) {
    // Repainted while the destroyed view is still hidden, so it appears burnt from the start.
    if (!m_viewBurnedRenderes.empty()) BurnedView();
    const Quat rotation = transform().rotation();
    if (const Ptr<SceneObject> effect =
            m_destroyParticle.Spawn(transform().position() + rotation * m_destroyParticle.offset, rotation);
        effect && m_particleFaceDragonDirection)
        FaceDragon(*effect);

    const Ptr<DragonPlayer> dragon = Player();
    const Ptr<DragonMotion> motion = dragon ? dragon->dragonMotion() : nullptr;
    if (m_zone == ZoneManager::Zone::Zone1 && m_knockBackStrength > 0.f && motion) {
        Vec3 away = motion->position() - (transform().position() + ColliderCentre());
        away.z = 0.f;
        // The floor of 1 makes the logarithm at least 0, so the dragon is never pulled in. Speed
        // 10 with strength 2 gives about 3, while speed 0.4 with strength 2 gives 0.
        const float push = std::log(std::max(motion->velocity().length() * m_knockBackStrength, 1.f));
        motion->AddForce(away.normalized() * push, true);
    }
    if (m_damageOnDestruction > 0.f && dragon && dragon->dragonHealthBehaviour())
        dragon->dragonHealthBehaviour()->ReceiveDamage(m_damageOnDestruction, DamageType::NORMAL, nullptr, true, "",
                                                       nullptr);
    if (!m_onDestroyAudio.empty()) AudioController::Play(m_onDestroyAudio, transform().position() + ColliderCentre());
    // Listeners run while the intact view is still showing and before the respawn has begun.
    m_onDestroy.Invoke();

    if (m_view) m_view->SetActive(false);
    if (m_viewDestroyed) m_viewDestroyed->SetActive(true);
    // Starts the wait for the next appearance or, once the limit is reached, may have the whole
    // object destroyed after a short delay.
    if (m_autoSpawner) m_autoSpawner->StartRespawn();
    if (m_inflammableBehaviour) m_inflammableBehaviour->setEnabled(false);
    if (m_corpse) m_corpse->Spawn(false, false);
    // From here on touches and shots are turned away until Spawn, and the trigger lets the dragon
    // fly through the remains.
    m_spawned = false;
    if (m_collider) m_collider->setTrigger(true);

    if (const Ptr<Decoration> entity = m_entity) {
        // Set before the broadcast, so listeners to the kill can already read who caused it.
        entity->onDieStatus.source = IEntity::Type::PLAYER;
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform(), entity.get(), entity->reward(),
                                                             KillType::NONE);
    }
    if (m_cameraShake > 0.f) Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_cameraShake, 1.f);
    if (player) {
        if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) time->HitStop(1);
    }
}

}  // namespace game
