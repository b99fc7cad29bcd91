/*
 * Works out where the breath reaches on each fury frame and burns what is there, while
 * FireBreathDynamic views draw it. Breath takes direction, angle and length from the mouth, the
 * dragon's turning and a ground cast and stores them in members; only then does it burn entities,
 * because IsInsideArea and Overlaps read those members. The fury methods show and hide the view
 * that belongs to the fury type. Water triggers and the mouth's height choose between that view's
 * two modes.
 */
#include "game/fire/breath/FireBreathNew.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/math/MathUtils.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

namespace {

constexpr std::string_view WATER_TAG = "Water";
constexpr int GROUND_TEST_PERIOD = 4;  // frames
constexpr Vec3 FLAME_ROTATION{0.f, 0.f, 180.f};

}  // namespace

DESCRIBE(FireBreathNew, m_length)

void FireBreathNew::ExtendedStart() {
    m_groundMask = GameConstants::Layers::GROUND_WATER_FIREBLOCK;
    m_actualLength = m_length;
    m_direction = {};
    m_frame = 0;
    m_motion = dragon() ? dragon()->dragonMotion().get() : GetComponent<DragonMotion>().get();
    FindMouth();
}

// Called from ExtendedStart and from CreateView, so a view can be made before the start. A mouth
// once found is kept; without one, users fall back on the dragon's own transform.
void FireBreathNew::FindMouth() {
    if (!m_mouthTransform) m_mouthTransform = SceneObjectExt::FindTransformRecursive(&object(), "mouth").get();
}

Vec3 FireBreathNew::mouthPosition() const {
    return m_mouthTransform ? m_mouthTransform->position() : transform().position();
}

void FireBreathNew::RecalculateSize() {
    const Ptr<DragonPlayer> player = dragon();
    if (!player || !player->data()) return;
    float length = player->data()->furyBaseLength();
    // The power-up is a percentage: a base of 5 with 20 percent gives 6, and a scale of 1.5 then
    // makes m_length 9.
    length += length * lengthPowerUpPercentage() / 100.f;
    const float scale = transform().localScale().x;
    // Half the length is passed because setEffectScale casts twice what it is given: 3 * 1.5 * 2
    // is 9 again, so the view reaches as far as m_length.
    if (m_standardInstance) m_standardInstance->setEffectScale(length * 0.5f, scale);
    if (m_superInstance) m_superInstance->setEffectScale(length * m_superFuryLengthMultiplier * 0.5f, scale);
    m_length = length * scale;
}

// The flame views

Ref<FireBreathDynamic> FireBreathNew::CreateView(SceneObject* flameTemplate, Ref<FireBreathDynamic> previous) {
    // The old view goes first, so setting a flame again does not leave two under the mouth.
    if (previous) previous->object().Destroy();
    FindMouth();
    if (!flameTemplate) return nullptr;
    Transform* mouth = m_mouthTransform ? m_mouthTransform.get() : &transform();
    const Ptr<SceneObject> instance = flameTemplate->Instantiate(&mouth->object(), Keep::World);
    instance->transform().setLocalPosition(Vec3());
    // Half a turn about z points the view's right along the mouth's left, which is the way Breath
    // takes and the way the view casts its flame.
    instance->transform().setLocalEuler(FLAME_ROTATION);
    const Ptr<FireBreathDynamic> view = instance->GetComponent<FireBreathDynamic>();
    if (view) view->EnableFlame(false, false);
    instance->SetActive(false);
    return view.get();
}

void FireBreathNew::setDragonFlameStandard(SceneObject* flameTemplate) {
    m_dragonFlameStandard = flameTemplate;
    m_standardInstance = CreateView(flameTemplate, m_standardInstance);
}

void FireBreathNew::setDragonFlameSuper(SceneObject* flameTemplate) {
    m_dragonFlameSuper = flameTemplate;
    m_superInstance = CreateView(flameTemplate, m_superInstance);
}

Ptr<FireBreathDynamic> FireBreathNew::FlameOf(Type type) const {
    return type == Type::Standard ? m_standardInstance.get() : m_superInstance.get();
}

void FireBreathNew::ShowNormalMode() {
    // Without a running fury only the callers' water flags change; EnableFlame is handed
    // m_insideWater when the flame next shows.
    if (!IsFuryOn() || isFuryPaused()) return;
    if (const Ptr<FireBreathDynamic> flame = FlameOf(type())) flame->SwitchToNormalMode();
}

void FireBreathNew::ShowWaterMode() {
    if (!IsFuryOn() || isFuryPaused()) return;
    if (const Ptr<FireBreathDynamic> flame = FlameOf(type())) flame->SwitchToWaterMode();
}

void FireBreathNew::OnTriggerEnter(Collider& other) {
    if (other.object().tag() != WATER_TAG) return;
    m_insideWater = true;
    // The mouth's height at the moment of entry stands for the surface from here on, and Breath
    // compares the mouth with it.
    if (m_mouthTransform) m_waterY = m_mouthTransform->position().y;
    m_waterMode = true;
    ShowWaterMode();
}

void FireBreathNew::OnTriggerExit(Collider& other) {
    if (other.object().tag() != WATER_TAG) return;
    m_insideWater = false;
    m_waterMode = false;
    ShowNormalMode();
}

// Fury

void FireBreathNew::BeginFury(Type type) {
    DragonBreathBehaviour::BeginFury(type);
    StartRoutine(ShowFlameAfterDelay(type));
}

Routine FireBreathNew::ShowFlameAfterDelay(Type type) {
    co_await Seconds(FLAME_DELAY);
    // Fury may have ended or been paused during the wait. A paused one needs nothing here, since
    // ResumeFury enables the flame itself.
    if (isFuryPaused() || !IsFuryOn()) co_return;
    if (const Ptr<FireBreathDynamic> flame = FlameOf(type)) flame->EnableFlame(true, m_insideWater);
}

void FireBreathNew::EndFury(bool increaseMegaFire) {
    if (const Ptr<FireBreathDynamic> flame = FlameOf(type())) flame->EnableFlame(false, false);
    DragonBreathBehaviour::EndFury(increaseMegaFire);
}

void FireBreathNew::PauseFury() {
    DragonBreathBehaviour::PauseFury();
    if (const Ptr<FireBreathDynamic> flame = FlameOf(type())) flame->EnableFlame(false, false);
}

void FireBreathNew::ResumeFury() {
    DragonBreathBehaviour::ResumeFury();
    if (const Ptr<FireBreathDynamic> flame = FlameOf(type())) flame->EnableFlame(true, m_insideWater);
}

// The arc

void FireBreathNew::Breath() {
    const Vec3 mouth = mouthPosition();
    const Vec3 left = m_mouthTransform ? -m_mouthTransform->right() : transform().right();
    // Edge on, its left leaves the plane of play too short to give a way: straight ahead instead.
    const Vec2 way = left.xy().normalized();
    m_direction = way == Vec2() ? Vec2(1.f, 0.f) : way;
    const float reach = type() == Type::Mega ? m_length * m_superFuryLengthMultiplier : m_length;
    const float turning = m_motion ? m_motion->angularVelocity().length() : 0.f;
    // Turning at 5 is halfway from 0 to 10 and gives 45 + 45 * 0.5 = 67.5 degrees; the clamp holds
    // faster turns at 90. Without a DragonMotion the angle stays at 45.
    m_arcAngle = MIN_ARC_ANGLE +
                 (MAX_ARC_ANGLE - MIN_ARC_ANGLE) *
                     std::clamp((turning - MIN_ANGULAR_SPEED) / (MAX_ANGULAR_SPEED - MIN_ANGULAR_SPEED), 0.f, 1.f);
    // One frame in four casts for ground; the three between reuse m_actualLength, though the
    // direction is taken afresh each time.
    if (m_frame == 0) {
        const std::optional<RayHit> hit =
            Physics::Linecast(mouth, mouth + Vec3(m_direction, 0.f) * reach, m_groundMask);
        m_actualLength = hit ? hit->distance : reach;
    }
    m_frame = (m_frame + 1) % GROUND_TEST_PERIOD;
    // A square with the mouth at its centre holds the arc whichever way it points: a mouth at (10,
    // 5) and a length of 4 give x from 6 to 14 and y from 1 to 9.
    m_bounds2D = Rect(mouth.x - m_actualLength, mouth.y - m_actualLength, 2 * m_actualLength, 2 * m_actualLength);

    BurnEntities(mouth);
    BreakCagesIn(mouth.xy(), m_actualLength);

    if (m_insideWater && m_mouthTransform) {
        // Touching the water does not put the mouth under it: with m_waterY at 2, a mouth at 2.3
        // breathes the normal flame and one at 1.9 the underwater flame. m_waterMode makes the
        // switch happen only on a crossing.
        const bool above = m_mouthTransform->position().y > m_waterY;
        if (above && m_waterMode) {
            ShowNormalMode();
            m_waterMode = false;
        } else if (!above && !m_waterMode) {
            ShowWaterMode();
            m_waterMode = true;
        }
    }
    DragonBreathBehaviour::Breath();
}

void FireBreathNew::BurnEntities(Vec3 mouth) {
    if (!EntityManager::isInstanceCreated()) return;
    // This gathers candidates into a fixed buffer of BUFFER_SIZE entries; the arc tests below
    // decide which are hit.
    const int count = EntityManager::instance()->GetOverlapingEntities(mouth, m_actualLength, m_checkEntities);
    const KillType killType = KillTypeOfCurrentDragon();
    for (int i = 0; i < count; ++i) {
        Entity* entity = m_checkEntities[i];
        if (!entity) continue;
        const Ptr<CircleArea2D> area = entity->circleArea();
        const Vec3 point = entity->usePreyCircleAreaCenter() && area ? area->center() : entity->transform().position();
        // An entity whose point lies outside the arc still counts when its circle touches it, so a
        // large one burns at its edge. One without a circle area is judged by its point alone.
        const bool hit = IsInsideArea(point.xy()) || (area && Overlaps(CircleAreaBounds(area->center(), area->radius)));
        if (!hit || !entity->IsBurnable()) continue;
        // Mega fury burns whatever the tier. In a standard one, an entity that can burn, but not
        // at this tier, asks for a bigger dragon instead.
        if (entity->IsBurnable(m_tier) || type() == Type::Mega) {
            if (const Ptr<IMachine> machine = entity->machine())
                machine->Burn(&transform(), EntityType::PLAYER, killType, type() == Type::Mega, m_currentColor);
        } else {
            Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(DragonTier::COUNT, entity->sku());
        }
    }
}

bool FireBreathNew::IsInsideArea(Vec2 point) const {
    // Outside fury the arc members are left over from an earlier breath, so nothing counts as
    // inside. The plain rectangle test spares far points the arc test.
    if (!IsFuryOn() || !m_bounds2D.Contains(point)) return false;
    return MathUtils::TestArcVsPoint(mouthPosition(), m_arcAngle, m_actualLength, Vec3(m_direction, 0.f),
                                     Vec3(point, 0.f));
}

bool FireBreathNew::Overlaps(const CircleAreaBounds& circle) const {
    if (!IsFuryOn()) return false;
    return MathUtils::TestArcVsCircle(mouthPosition(), m_arcAngle, m_actualLength, Vec3(m_direction, 0.f),
                                      circle.center(), circle.radius());
}

}  // namespace game
