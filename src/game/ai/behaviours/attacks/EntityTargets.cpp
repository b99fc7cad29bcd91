/*
 * Lets a creature find another entity, chase it, tell when it is near, and point a body part at
 * the enemy. The search sends the object it found along with its event; the chase takes its target
 * from there, or falls back on the machine's enemy when the event carries none. The near check
 * takes its target the same way and passes it on with its own event. The search also feeds its
 * lists to the eater, which the chase switches on when it starts and off when it ends.
 */
#include "game/ai/behaviours/attacks/EntityTargets.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/content/ContentNeeds.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {
namespace {

/// Entries are not trimmed, and empty ones stay.
std::vector<std::string> SplitList(const std::string& list) {
    // "Bird, Cow" gives "Bird" and " Cow", and the space keeps the second from matching the sku
    // "Cow". An empty list gives no entries instead of one empty entry, which OnUpdate relies on
    // to skip the listed search.
    std::vector<std::string> skus;
    if (list.empty()) return skus;
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', start)) {
        skus.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    skus.push_back(list.substr(start));
    return skus;
}

bool Contains(const std::vector<std::string>& list, const std::string& sku) {
    return std::ranges::find(list, sku) != list.end();
}

Vec3 CentreOf(const Entity& entity) {
    const Ptr<CircleArea2D> area = entity.circleArea();
    return area ? area->center() : entity.transform().position();
}

}  // namespace

DESCRIBE(SearchEntityTargetData, preferedEntitiesList, searchButNoEatEntityList, ignoreNotListedUnits, sightRadius)
DESCRIBE(SearchEntityTarget)
DESCRIBE(PursuitEntityTargetData, speed, attackPoint, chaseTimeout)
DESCRIBE(PursuitEntityTarget)
DESCRIBE(IsTargetCloseEnoughData, m_distance)
DESCRIBE(IsTargetCloseEnough)
DESCRIBE(LookAtAttackTargetData, pivotName)
DESCRIBE(LookAtAttackTarget)

namespace {

/// It turns the part of the creature that it names, and nothing without one.
void NeedsItsPivot(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    const auto* data = dynamic_cast<const LookAtAttackTargetData*>(ContentNeeds::BehaviourData(pilot, behaviour));
    if (!data) return;
    if (data->pivotName.empty())
        say(fmt::format("{} names no pivot to turn at the enemy", behaviour.name()));
    else if (!SceneObjectExt::FindTransformRecursive(&const_cast<SceneObject&>(pilot.object()), data->pivotName))
        say(fmt::format("{} turns \"{}\", which the creature's tree lacks", behaviour.name(), data->pivotName));
}

}  // namespace

CONTENT_NEEDS(LookAtAttackTarget, NeedsItsPivot)
CONTENT_NEEDS(PursuitEntityTarget, ContentNeeds::NeedsItsAttackPoint<PursuitEntityTargetData>)

void SearchEntityTarget::OnInitialise() {
    m_eatBehaviour = m_pilot->GetComponent<EatBehaviour>().get();
    if (const auto* eater = dynamic_cast<MachineEatBehaviour*>(m_eatBehaviour.get())) m_eaterTier = eater->eaterTier();
    m_collidersMask = LayerMask::Named({"Ground", "Obstacle"});
    m_preferedEntities = SplitList(data().preferedEntitiesList);
    m_searchButNoEatList = SplitList(data().searchButNoEatEntityList);
    if (!m_eatBehaviour) return;
    // A sku in both lists is hunted and never eaten.
    for (const std::string& sku : m_preferedEntities) m_eatBehaviour->AddToEatExceptionList(sku);
    for (const std::string& sku : m_searchButNoEatList) m_eatBehaviour->AddToIgnoreList(sku);
}

bool SearchEntityTarget::IsListed(const Entity& entity) const {
    // Prey on the no-eat list need not be bitable, since it is only hunted; preferred prey must
    // be. Pet targets are left out in both cases.
    const bool noEat = Contains(m_searchButNoEatList, entity.sku());
    if (!noEat && !Contains(m_preferedEntities, entity.sku())) return false;
    const Ptr<IMachine> machine = entity.machine();
    return machine && !machine->isPetTarget() && (noEat || machine->CanBeBitten());
}

bool SearchEntityTarget::IsEdibleForIt(const Entity& entity) const {
    // With an eater its own answer decides, as OnInitialise gave it both lists; without one, the
    // no-eat list alone can refuse.
    const bool refused = m_eatBehaviour
                             ? m_eatBehaviour->GetSpecialEatAction(entity.sku()) == SpecialEatAction::CannotEat
                             : Contains(m_searchButNoEatList, entity.sku());
    if (refused) return false;
    const Ptr<IMachine> machine = entity.machine();
    return entity.IsEdible() && entity.IsEdible(m_eaterTier) && machine && machine->CanBeBitten() &&
           !machine->isPetTarget();
}

bool SearchEntityTarget::InSight(const Entity& entity) const {
    const Vec3 to = CentreOf(entity) - position();
    // The ray ends at the entity's centre, so a wall behind it does not hide it.
    return !Physics::Raycast({position(), to.normalized()}, to.length(), m_collidersMask);
}

Ptr<Entity> SearchEntityTarget::Find(const std::function<bool(const Entity&)>& qualifies) const {
    // At most 40 entities are looked at, and the first that passes is taken, which need not be the
    // nearest.
    std::array<Entity*, MAX_CHECKED> found{};
    const int count = EntityManager::instance()->GetOverlapingEntities(position(), data().sightRadius, found);
    for (Entity* entity : std::span(found).first(count)) {
        // The ray comes last, so it is cast only for entities that already qualify.
        if (entity->machine().get() != m_machine.get() && qualifies(*entity) && InSight(*entity)) return entity;
    }
    return nullptr;
}

void SearchEntityTarget::OnUpdate() {
    // What it found goes with the event, for the chase that follows to go after it and not after the dragon.
    if (!m_preferedEntities.empty() || !m_searchButNoEatList.empty()) {
        if (const Ptr<Entity> prey = Find([this](const Entity& entity) { return IsListed(entity); }))
            return Transition(onEnemyInRange, {.object = &prey->object()});
    }
    // With the flag set only listed prey will do, so with both lists empty as well nothing is
    // found.
    if (data().ignoreNotListedUnits) return;
    if (const Ptr<Entity> prey = Find([this](const Entity& entity) { return IsEdibleForIt(entity); }))
        Transition(onEnemyInRange, {.object = &prey->object()});
}

void PursuitEntityTarget::OnEnter(const EventParams& params) {
    m_pilot->SetMoveSpeed(data().speed, true);
    m_pilot->SlowDown(false);
    // Clears the last chase first, since the enemy is tried only while m_target is empty.
    Forget();
    if (const Ptr<SceneObject> given = params.object.get()) {
        m_target = &given->transform();
        m_targetEntity = given->GetComponent<Entity>().get();
        if (m_targetEntity) m_targetMachine = m_targetEntity->machine().get();
    }
    if (!m_target && m_machine->enemy()) {
        m_target = EnemyPart(data().attackPoint).get();
        SceneObject& enemy = m_machine->enemy()->object();
        m_targetEntity = enemy.GetComponent<Entity>().get();
        m_targetMachine = enemy.GetComponent<IMachine>().get();
    }
    if (m_eatBehaviour) m_eatBehaviour->setEnabled(true);
    m_timer = 0.f;
}

void PursuitEntityTarget::Forget() {
    m_target = nullptr;
    m_targetEntity = nullptr;
    m_targetMachine = nullptr;
}

bool PursuitEntityTarget::HitTheGround() const {
    if (!Has(Signal::Collision)) return false;
    const Ptr<SceneObject> touched = m_machine->GetSignalParams(Signal::Collision).object.get();
    // The layer's name has a capital, as everywhere else.
    return touched && touched->layer() == Layers::Find("Ground");
}

void PursuitEntityTarget::OnUpdate() {
    // Prey that can no longer be bitten is dropped here, and the target check below then reports
    // it lost, unless the ground was hit, which goes first.
    if (m_targetMachine && !m_targetMachine->CanBeBitten()) Forget();
    if (HitTheGround()) return Transition(onCollisionDetected);
    if (!m_target || !m_target->object().activeInHierarchy()) return Transition(onEnemyOutOfSight);
    Chase();
}

void PursuitEntityTarget::Chase() {
    // An eater that is eating slows the chase down, and stops its clock.
    if (m_eatBehaviour && m_eatBehaviour->IsEating()) return m_pilot->SlowDown(true);
    m_pilot->SlowDown(false);
    m_timer += Time::Delta();
    // Only time spent chasing counts. A timeout of 0 ends the chase at the first update that gets
    // here, before any steering.
    if (m_timer >= data().chaseTimeout) return Transition(onChaseTimeout);
    // An entity is chased by its centre; the transform's position serves for a target without an
    // Entity.
    const Vec3 aim = m_targetEntity ? CentreOf(*m_targetEntity) : m_target->position();
    // The squared distance serves as the speed, held between a quarter of the full speed and all
    // of it, so the chaser slows down close up. At speed 1.5, 2 units away gives 4, capped to 1.5;
    // 1 unit gives 1; 0.5 units gives 0.25, raised to 0.375.
    const float closeness = std::max(DistanceSqrTo(aim), data().speed * 0.25f);
    m_pilot->SetMoveSpeed(std::min(data().speed, closeness), true);
    m_pilot->GoTo(aim);
}

void PursuitEntityTarget::OnInitialise() {
    m_eatBehaviour = m_pilot->GetComponent<MachineEatBehaviour>().get();
}

void PursuitEntityTarget::OnExit() {
    Forget();
    if (m_eatBehaviour) m_eatBehaviour->setEnabled(false);
}

void IsTargetCloseEnough::OnEnter(const EventParams& params) {
    // An event without an object keeps the target from an earlier entry.
    if (!params.object) return;
    m_target = &params.object->transform();
    m_targetEntity = params.object->GetComponent<Entity>().get();
}

void IsTargetCloseEnough::OnUpdate() {
    float distance = 0.f;
    if (m_targetEntity) {
        const Ptr<CircleArea2D> area = m_targetEntity->circleArea();
        const float radius = area ? area->radius : 0.f;
        // Compared with a squared m_distance. For a distance of 3 and a radius of 4, the event
        // goes out nearer than 5 units from the centre, as 25 - 16 = 9. Inside the circle the
        // value is negative and passes too.
        distance = DistanceSqrTo(CentreOf(*m_targetEntity)) - radius * radius;
    } else if (m_target) {
        distance = DistanceSqrTo(m_target->position());
    } else {
        return;
    }
    // The target goes with the event, for a bite at it to follow.
    if (distance < m_distance) Transition(onCloseEnough, {.object = &m_target->object()});
}

void LookAtAttackTarget::OnInitialise() {
    m_pivot = SceneObjectExt::FindTransformRecursive(&m_pilot->object(), data().pivotName);
}

void LookAtAttackTarget::OnUpdate() {
    // The target is the enemy taken in OnEnter, so a new enemy is not followed until the state is
    // entered again.
    if (m_pivot && m_target) m_pivot->LookAt(m_target->position());
}

}  // namespace game
