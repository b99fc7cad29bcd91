/*
 * Burns creatures within a radius of the dragon's centre point and shows the fire as an opening
 * burst and a lasting ring. ExtendedStart creates the emitters hidden, and the fury methods then
 * switch them by fury type. Each Breath call measures the radius into m_actualLength on one call
 * in four, gathers creatures and tests them with IsInsideArea and Overlaps, which read that same
 * radius.
 */
#include "game/fire/breath/FireBreathCircle.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

namespace {

constexpr int GROUND_TEST_PERIOD = 4;  // frames

}  // namespace

DESCRIBE(FireBreathCircle, m_length, m_fireCenter, m_particleCenter, m_fireParticle, m_fireParticleStart,
         m_megaFireParticle, m_megaFireParticleStart)

void FireBreathCircle::ExtendedStart() {
    m_centerTransform = SceneObjectExt::FindTransformRecursive(&object(), m_fireCenter).get();
    m_groundMask = GameConstants::Layers::GROUND_WATER_FIREBLOCK;
    m_actualLength = m_length;
    m_direction = {};
    m_frame = 0;
    Ptr<Transform> anchor = SceneObjectExt::FindTransformRecursive(&object(), m_particleCenter);
    if (!anchor) anchor = &transform();
    // An empty name or a failed creation gives null, which Show and OnAfterFrame accept, so each
    // effect is optional.
    const auto make = [&](const std::string& name) -> Ref<ParticleEmitter> {
        if (name.empty()) return nullptr;
        const Ptr<ParticleEmitter> emitter = ParticleManager::InitLeveledParticle(name, anchor);
        if (emitter) Show(emitter, false);
        return emitter.get();
    };
    m_fireParticleInstance = make(m_fireParticle);
    m_fireParticleStartInstance = make(m_fireParticleStart);
    m_megaFireParticleInstance = make(m_megaFireParticle);
    m_megaFireParticleStartInstance = make(m_megaFireParticleStart);
}

Vec3 FireBreathCircle::Centre() const {
    return m_centerTransform ? m_centerTransform->position() : transform().position();
}

void FireBreathCircle::RecalculateSize() {
    const Ptr<DragonPlayer> player = dragon();
    if (!player || !player->data()) return;
    float length = player->data()->furyBaseLength();
    // Starts from the dragon's data each time, so repeated calls do not pile up the bonus: a base
    // of 6 with 50 percent gives 9, and 18 at scale 2. Without a dragon or its data the old length
    // stays.
    length += length * lengthPowerUpPercentage() / 100.f;
    m_length = length * transform().localScale().x;
}

Ptr<ParticleEmitter> FireBreathCircle::RingOf(Type type) const {
    // Any type but Standard picks the mega ring, Type::None included, so callers that may hold
    // None have to check first.
    return type == Type::Standard ? m_fireParticleInstance.get() : m_megaFireParticleInstance.get();
}

Ptr<ParticleEmitter> FireBreathCircle::BurstOf(Type type) const {
    return type == Type::Standard ? m_fireParticleStartInstance.get() : m_megaFireParticleStartInstance.get();
}

void FireBreathCircle::Show(ParticleEmitter* emitter, bool shown) {
    if (!emitter) return;
    emitter->object().SetActive(shown);
    if (shown) emitter->Play();
}

void FireBreathCircle::BeginFury(Type type) {
    DragonBreathBehaviour::BeginFury(type);
    // Without this check Type::None would show the mega burst.
    if (type == Type::Standard || type == Type::Mega) Show(BurstOf(type), true);
    StartRoutine(ShowRingAfterDelay(type));
}

Routine FireBreathCircle::ShowRingAfterDelay(Type type) {
    co_await Seconds(RING_DELAY);
    // Fury may have ended or paused during the wait. After a pause, ResumeFury shows the ring, so
    // nothing is lost by skipping it here.
    if (!isFuryPaused() && IsFuryOn()) Show(RingOf(type), true);
}

void FireBreathCircle::EndFury(bool increaseMegaFire) {
    // Both are hidden before the base class ends the fury, so type() is read while that fury is
    // still the current one.
    Show(RingOf(type()), false);
    Show(BurstOf(type()), false);
    DragonBreathBehaviour::EndFury(increaseMegaFire);
}

void FireBreathCircle::PauseFury() {
    DragonBreathBehaviour::PauseFury();
    // Only the ring is hidden; a burst that has started is left to play on.
    Show(RingOf(type()), false);
}

void FireBreathCircle::ResumeFury() {
    DragonBreathBehaviour::ResumeFury();
    Show(RingOf(type()), true);
}

void FireBreathCircle::OnAfterFrame() {
    // Done after the frame's movement, since the emitters hang below the dragon and would
    // otherwise take over its turn.
    if (!IsFuryOn() || type() == Type::None) return;
    // The ring stays upright whatever the dragon's turn.
    for (ParticleEmitter* emitter : {RingOf(type()).get(), BurstOf(type()).get()}) {
        if (emitter) emitter->transform().setRotation(Quat::identity);
    }
}

void FireBreathCircle::Breath() {
    const Vec3 centre = Centre();
    // The negated right axis serves as the way ahead. It steers only the ground ray, as the fire
    // itself is round.
    const Vec3 left = m_centerTransform ? -m_centerTransform->right() : -transform().right();
    // Edge on, its left leaves the plane of play too short to give a way: straight ahead instead.
    const Vec2 way = left.xy().normalized();
    m_direction = way == Vec2() ? Vec2(1.f, 0.f) : way;
    const float reach = type() == Type::Mega ? m_length * m_superFuryLengthMultiplier : m_length;
    if (m_frame == 0) {
        const std::optional<RayHit> hit =
            Physics::Linecast(centre, centre + Vec3(m_direction, 0.f) * reach, m_groundMask);
        // One ray ahead sets the radius on all sides: with a reach of 6 and ground 4 away, the
        // ring burns only to 4 behind the dragon too.
        m_actualLength = hit ? hit->distance : reach;
    }
    m_frame = (m_frame + 1) % GROUND_TEST_PERIOD;
    m_bounds2D = Rect(centre.x - m_actualLength, centre.y - m_actualLength, 2 * m_actualLength, 2 * m_actualLength);

    if (EntityManager::isInstanceCreated()) {
        const int count = EntityManager::instance()->GetOverlapingEntities(centre, m_actualLength, m_checkEntities);
        for (int i = 0; i < count; ++i) {
            Entity* entity = m_checkEntities[i];
            if (!entity) continue;
            const Ptr<CircleArea2D> area = entity->circleArea();
            const bool hit = (area && Overlaps(CircleAreaBounds(area->center(), area->radius))) ||
                             IsInsideArea(entity->transform().position().xy());
            // Creatures that no tier can burn are passed over silently, so the message below
            // concerns only those that a higher tier could burn.
            if (!hit || !entity->IsBurnable()) continue;
            // Mega fury overrides the tier, but not the plain IsBurnable test above.
            if (entity->IsBurnable(m_tier) || type() == Type::Mega) {
                if (const Ptr<IMachine> machine = entity->machine())
                    machine->Burn(&transform(), EntityType::PLAYER, KillType::BURNT, type() == Type::Mega,
                                  FireColorType::RED);
            } else {
                Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(DragonTier::COUNT, entity->sku());
            }
        }
    }
    BreakCagesIn(centre.xy(), m_actualLength);
    // The base class runs last, when direction, radius and bounds of this call are in place.
    DragonBreathBehaviour::Breath();
}

bool FireBreathCircle::IsInsideArea(Vec2 point) const {
    // Squares are compared to spare a root, and the edge is outside: with a radius of 5, a point
    // (3, 4) away gives 25, which is not below 25.
    return IsFuryOn() && (Vec3(point, 0.f) - Centre()).lengthSquared() < m_actualLength * m_actualLength;
}

bool FireBreathCircle::Overlaps(const CircleAreaBounds& circle) const {
    // A large creature whose edge reaches into the fire does not count until its centre does.
    return IsFuryOn() && (Vec3(circle.center().xy(), 0.f) - Centre()).lengthSquared() < m_actualLength * m_actualLength;
}

}  // namespace game
