/*
 * Keeps a cone of fire in front of the dragon's mouth and derives the burning, the sprite flames
 * and the light from it. ExtendedStart requests the pools and works out the length, and BeginFury
 * replaces missing pools and takes out the light, which EndFury gives back. Each Breath call goes
 * from direction to reach to cone, and only then launches flames, turns the light and burns
 * creatures. The reach in m_actualLength is measured on one call in four and holds its value in
 * between.
 */
#include "game/fire/breath/FireBreath.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/breath/SpriteFlames.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

namespace {

constexpr std::string_view WATER_TAG = "Water";
constexpr int GROUND_TEST_PERIOD = 4;  // frames
/// The fire light turns this share of the way toward the breath's heading each frame.
constexpr float LIGHT_TURN = 0.15f;
/// The light's size: the breath's reach long and its far edge wide, times these.
constexpr float LIGHT_LENGTH = 1.25f;
constexpr float LIGHT_WIDTH = 1.75f;

}  // namespace

DESCRIBE(FireBreath, m_length, m_sizeCurve, m_particleSpawn, m_maxParticles, m_lifeTime, m_finalScale, m_flameParticle,
         m_flameUpParticle, m_superFlameParticle, m_superFlameUpParticle, m_flameLight)

void FireBreath::EnsurePool(Shared<PoolHandler>& handler, const std::string& name, int size) {
    if (name.empty() || (handler && handler->isValid())) return;
    handler = PoolManager::CreatePool(name, size, false, false);
}

void FireBreath::ExtendedStart() {
    m_flameHandler = PoolManager::RequestPool(m_flameParticle, m_maxParticles);
    m_flameUpHandler = PoolManager::RequestPool(m_flameUpParticle, m_maxParticles);
    m_superFlameHandler = PoolManager::RequestPool(m_superFlameParticle, m_maxParticles);
    m_superFlameUpHandler = PoolManager::RequestPool(m_superFlameUpParticle, m_maxParticles);
    m_lightHandler = PoolManager::RequestPool(m_flameLight, 1);
    m_groundMask = GameConstants::Layers::GROUND_WATER_FIREBLOCK;
    // Every layer but the player's, so that a ray starting at the mouth does not stop on the
    // dragon itself.
    m_noPlayerMask = ~LayerMask::Of(Layers::Find("Player"));
    m_fireDummyTransform = transform().Find("Fire_Dummy").get();
    if (const Ptr<DragonPlayer> player = dragon()) {
        if (const Ptr<DragonMotion> motion = player->dragonMotion()) m_headTransform = motion->head().get();
        const Definition def = player->data() ? player->data()->def() : Definition();
        // Replaces the configured length whenever there is a dragon: a base of 6 at scale 1.5
        // gives 9, and missing data counts as a base of 1.
        m_length = (def ? def->GetAsFloat("furyBaseLength", 1.f) : 1.f) * transform().localScale().x;
    }
    // Stands in for the measured reach until the first Breath call casts its ray; BeginFury
    // already sizes the light with it.
    m_actualLength = m_length;
    m_cone = {};
    m_cone.centre = FirePoint();
    m_direction = {};
    m_directionP = {};
    m_frame = 0;
    m_light = nullptr;
}

void FireBreath::BeginFury(Type type) {
    DragonBreathBehaviour::BeginFury(type);
    // A dragon that came after the level had built its pools has them built now.
    EnsurePool(m_flameHandler, m_flameParticle, m_maxParticles);
    EnsurePool(m_flameUpHandler, m_flameUpParticle, m_maxParticles);
    EnsurePool(m_superFlameHandler, m_superFlameParticle, m_maxParticles);
    EnsurePool(m_superFlameUpHandler, m_superFlameUpParticle, m_maxParticles);
    EnsurePool(m_lightHandler, m_flameLight, 1);
    // A light that is still out is kept, since its pool was requested with room for just one.
    if (!m_lightHandler || m_light) return;
    m_light = m_lightHandler->GetInstance().get();
    if (!m_light) return;
    m_light->transform().setPosition(Vec3(FirePoint(), 0.f));
    // Sized once, when the light is taken out; later changes of the reach do not resize it. A
    // reach of 8 gives a length of 10, and a far edge of 3 a width of 5.25.
    m_light->transform().setLocalScale(
        Vec3(m_actualLength * LIGHT_LENGTH, m_sizeCurve.Evaluate(1.f) * DragonScale() * LIGHT_WIDTH, 1.f));
}

void FireBreath::EndFury(bool increaseMegaFire) {
    DragonBreathBehaviour::EndFury(increaseMegaFire);
    if (!m_light) return;
    m_light->SetActive(false);
    if (m_lightHandler) m_lightHandler->ReturnInstance(m_light);
    // Cleared so that SteerLight leaves the returned object alone and the next BeginFury takes a
    // light again.
    m_light = nullptr;
}

Vec2 FireBreath::FirePoint() const {
    return (m_fireDummyTransform ? m_fireDummyTransform->position() : transform().position()).xy();
}

float FireBreath::DragonScale() const {
    // The x scale stands for the whole dragon, which presumes an even scale.
    return transform().localScale().x;
}

void FireBreath::OnTriggerEnter(Collider& other) {
    if (other.object().tag() == WATER_TAG && IsFuryOn()) PauseFury();
}

void FireBreath::OnTriggerExit(Collider& other) {
    if (other.object().tag() == WATER_TAG && isFuryPaused()) ResumeFury();
}

void FireBreath::Breath() {
    const Vec2 tip = FirePoint();
    const Vec2 head = m_headTransform ? m_headTransform->position().xy() : transform().position().xy();
    const Vec2 toTip = tip - head;
    // The breath points from head to fire point; if the two coincide it goes right, so the cone
    // has a direction in any case.
    m_direction = toTip.lengthSquared() > 0.f ? toTip.normalized() : Vec2(1.f, 0.f);
    m_directionP = Vec2(m_direction.y, -m_direction.x);
    const float reach = type() == Type::Mega ? m_length * m_superFuryLengthMultiplier : m_length;
    Vec2 puffDirection(0.f, 1.f);
    // Rays are cast when the counter is 0, which includes the first call after ExtendedStart. With
    // a reach of 6 and ground 4 away, the cone is 4 long until the next ray.
    if (m_frame == 0) {
        const Vec3 from(tip, 0.f);
        const Vec3 to = from + Vec3(m_direction, 0.f) * reach;
        const std::optional<RayHit> hit = Physics::Linecast(from, to, m_groundMask);
        m_actualLength = hit ? hit->distance : reach;
        // Puffs that meet a wall or a creature glance off it; the volumes of fog, water and the like are not solid.
        if (const std::optional<RayHit> block = Physics::Linecast(from, to, m_noPlayerMask, Triggers::Ignore))
            puffDirection = Vec2::Reflect(m_direction, block->normal.xy()).normalized();
    }
    m_cone = ConeGeometry::Make(tip, m_direction, m_actualLength, m_sizeCurve.Evaluate(1.f) * DragonScale());
    // A square round the cone's bounding circle, for quick rejection in IsInsideArea and Overlaps:
    // centre (5, 2) and radius 3 give a corner at (2, -1) and sides of 6. It must be refreshed
    // together with the cone, before the creature tests below.
    m_bounds2D =
        Rect(m_cone.centre.x - m_cone.radius, m_cone.centre.y - m_cone.radius, 2 * m_cone.radius, 2 * m_cone.radius);
    LaunchFlames(reach, puffDirection);
    SteerLight();
    m_frame = (m_frame + 1) % GROUND_TEST_PERIOD;

    // Flames and light are done by now; without an entity manager both the burning and the
    // breaking of cages are skipped.
    if (!EntityManager::isInstanceCreated()) return;
    const int count =
        EntityManager::instance()->GetOverlapingEntities(Vec3(m_cone.centre, 0.f), m_cone.radius, m_checkEntities);
    const KillType killType = KillTypeOfCurrentDragon();
    for (int i = 0; i < count; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity) continue;
        const Ptr<CircleArea2D> area = entity->circleArea();
        // The bounding circle only gathers candidates, and the cone decides. The position test
        // also covers entities that have no circle of their own.
        const bool hit = (area && Overlaps(CircleAreaBounds(area->center(), area->radius))) ||
                         IsInsideArea(entity->transform().position().xy());
        if (!hit) continue;
        // Mega fury burns regardless of tier.
        if (entity->IsBurnable(m_tier) || type() == Type::Mega) {
            if (const Ptr<IMachine> machine = entity->machine())
                machine->Burn(&transform(), EntityType::PLAYER, killType, false, FireColorType::RED);
        } else {
            // Sent on each Breath call while the entity stays in the cone, so listeners must cope
            // with repeats.
            Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(DragonTier::COUNT, entity->sku());
        }
    }
    BreakCagesIn(m_cone.centre, m_cone.radius);
}

void FireBreath::LaunchFlames(float reach, Vec2 puffDirection) {
    const bool mega = type() == Type::Mega;
    const Shared<PoolHandler>& flames = mega ? m_superFlameHandler : m_flameHandler;
    const Shared<PoolHandler>& puffs = mega ? m_superFlameUpHandler : m_flameUpHandler;
    Transform* mouth = m_fireDummyTransform ? m_fireDummyTransform.get() : &transform();
    const Vec3 direction(m_direction, 0.f);
    // A missing pool skips the loop, and a pool that yields no flame ends it for this call.
    for (int i = 0; flames && i < m_particleSpawn; ++i) {
        const Ptr<SceneObject> instance = flames->GetInstance();
        const Ptr<FlameParticle> flame = instance ? instance->GetComponent<FlameParticle>() : nullptr;
        if (!flame) break;
        flame->setLifeTime(m_lifeTime);
        flame->setFinalScale(m_finalScale);
        // Flames travel the measured reach, not the full one, so they end where the ground does.
        flame->Activate(mouth, direction * m_actualLength, Random::Range(0.75f, 1.25f), m_sizeCurve);
    }
    // Puffs are half as many as flames, so a single flame would bring none. A reach of 0 must stop
    // here because it divides r below.
    if (m_particleSpawn <= 1 || reach <= 0.f) return;
    const Vec3 tip = mouth->position();
    for (int i = 0; puffs && i < m_particleSpawn / 2; ++i) {
        const Ptr<SceneObject> instance = puffs->GetInstance();
        const Ptr<FlameUp> puff = instance ? instance->GetComponent<FlameUp>() : nullptr;
        if (!puff) break;
        const float r = Random::Range(reach / 5, reach);
        // Puffs match the cone's width where they start: halfway along, the default curve from 0
        // to 3 gives 1.5 times the dragon's scale.
        const float startScale = m_sizeCurve.Evaluate(r / reach) * DragonScale();
        puff->m_moveDir = Vec3(puffDirection, 0.f);
        // A puff drawn beyond the measured reach is placed at its end and gets the factor 3
        // instead of 1.5: with a reach cut to 4, r = 5 starts at 4.
        puff->Activate(startScale, startScale * 1.25f, r / m_length + 0.1f,
                       startScale * (r > m_actualLength ? 3.f : 1.5f), tip + direction * std::min(r, m_actualLength),
                       mouth);
    }
}

void FireBreath::SteerLight() {
    if (!m_light) return;
    Transform& light = m_light->transform();
    light.setPosition(Vec3(m_cone.p0, 0.f));
    const float g = Vec2::Angle(Vec2(1.f, 0.f), m_direction);
    // The angle has no sign, so the sign comes from y. Turning by -g about back is a turn by g
    // about forward, which brings the light's x axis onto an upward direction.
    const Quat goal = Quat::AngleAxis(m_direction.y > 0.f ? -g : g, Vec3::back);
    // Closes 15 percent of the gap per call: 90 degrees off becomes 76.5, then about 65. The turn
    // depends on the number of calls, not on elapsed time.
    light.setLocalRotation(Quat::Slerp(light.localRotation(), goal, LIGHT_TURN));
}

bool FireBreath::IsInsideArea(Vec2 point) const {
    // The cone outlives the fury, so without the fury check its last shape would go on answering.
    // The box is tested first because it is cheaper than the triangle.
    return IsFuryOn() && m_bounds2D.Contains(point) && IsInsideTriangle(point);
}

bool FireBreath::Overlaps(const CircleAreaBounds& circle) const {
    if (!IsFuryOn() || !circle.Overlaps(m_bounds2D)) return false;
    // The centre test catches a circle lying wholly inside the cone, which touches no edge; the
    // edge tests catch one whose centre is outside.
    return IsInsideTriangle(circle.center().xy()) || circle.OverlapsSegment(m_cone.p0, m_cone.p1) ||
           circle.OverlapsSegment(m_cone.p1, m_cone.p2) || circle.OverlapsSegment(m_cone.p2, m_cone.p0);
}

}  // namespace game
