#include "game/fire/breath/FireBreath.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

namespace {

constexpr std::string_view WATER_TAG = "Water";
constexpr int GROUND_TEST_PERIOD = 4;  // frames

}  // namespace

DESCRIBE(FireBreath, m_length, m_sizeCurve)

void FireBreath::ExtendedStart() {
    // TODO(fire): the pools of the sprite flames, the rising puffs and the fire light, which this breath does not show
    m_groundMask = GameConstants::Layers::GROUND_WATER_FIREBLOCK;
    m_fireDummyTransform = transform().Find("Fire_Dummy").get();
    if (const Ptr<DragonPlayer> player = dragon()) {
        if (const Ptr<DragonMotion> motion = player->dragonMotion()) m_headTransform = motion->head().get();
        const Definition def = player->data() ? player->data()->def() : Definition();
        m_length = (def ? def->GetAsFloat("furyBaseLength", 1.f) : 1.f) * transform().localScale().x;
    }
    m_actualLength = m_length;
    m_cone = {};
    m_cone.centre = FirePoint();
    m_direction = {};
    m_directionP = {};
    m_frame = 0;
}

Vec2 FireBreath::FirePoint() const {
    return (m_fireDummyTransform ? m_fireDummyTransform->position() : transform().position()).xy();
}

float FireBreath::DragonScale() const {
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
    m_direction = toTip.lengthSquared() > 0.f ? toTip.normalized() : Vec2(1.f, 0.f);
    m_directionP = Vec2(m_direction.y, -m_direction.x);
    const float reach = type() == Type::Mega ? m_length * m_superFuryLengthMultiplier : m_length;
    if (m_frame == 0) {
        const Vec3 from(tip, 0.f);
        const std::optional<RayHit> hit = Physics::Linecast(from, from + Vec3(m_direction, 0.f) * reach, m_groundMask);
        m_actualLength = hit ? hit->distance : reach;
    }
    m_frame = (m_frame + 1) % GROUND_TEST_PERIOD;
    m_cone = ConeGeometry::Make(tip, m_direction, m_actualLength, m_sizeCurve.Evaluate(1.f) * DragonScale());
    m_bounds2D =
        Rect(m_cone.centre.x - m_cone.radius, m_cone.centre.y - m_cone.radius, 2 * m_cone.radius, 2 * m_cone.radius);

    if (!EntityManager::isInstanceCreated()) return;
    const int count =
        EntityManager::instance()->GetOverlapingEntities(Vec3(m_cone.centre, 0.f), m_cone.radius, m_checkEntities);
    const KillType killType = KillTypeOfCurrentDragon();
    for (int i = 0; i < count; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity) continue;
        const Ptr<CircleArea2D> area = entity->circleArea();
        const bool hit = (area && Overlaps(CircleAreaBounds(area->center(), area->radius))) ||
                         IsInsideArea(entity->transform().position().xy());
        if (!hit) continue;
        if (entity->IsBurnable(m_tier) || type() == Type::Mega) {
            if (const Ptr<IMachine> machine = entity->machine())
                machine->Burn(&transform(), EntityType::PLAYER, killType, false, FireColorType::RED);
        } else {
            Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(DragonTier::COUNT, entity->sku());
        }
    }
    BreakCagesIn(m_cone.centre, m_cone.radius);
}

bool FireBreath::IsInsideArea(Vec2 point) const {
    return IsFuryOn() && m_bounds2D.Contains(point) && IsInsideTriangle(point);
}

bool FireBreath::Overlaps(const CircleAreaBounds& circle) const {
    if (!IsFuryOn() || !circle.Overlaps(m_bounds2D)) return false;
    return IsInsideTriangle(circle.center().xy()) || circle.OverlapsSegment(m_cone.p0, m_cone.p1) ||
           circle.OverlapsSegment(m_cone.p1, m_cone.p2) || circle.OverlapsSegment(m_cone.p2, m_cone.p0);
}

}  // namespace game
