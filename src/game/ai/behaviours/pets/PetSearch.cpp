/*
 * Picks what a pet goes after near the dragon, then moves the pet to it. The search states wait
 * out a cooldown, look in a circle around the dragon whose radius grows with the dragon's size, or
 * choose a point ahead of it, and raise an event with the object found in m_param. PetChaseTarget
 * takes the object from its entry parameters, or else its machine's enemy, and marks it as a pet
 * target, which several of the searches then pass over. PetPointingCollectible leads the way to a
 * collectible until it is collected or too far off. Radii and speeds worked out in OnInitialise
 * stay as they are afterwards, so it has to run before the first update.
 */
#include "game/ai/behaviours/pets/PetSearch.h"

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/ai/body/Machine.h"
#include "game/app/InstanceManager.h"
#include "game/content/ContentNeeds.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/constants/Layers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/hud/root/UIGameEntitySignaler.h"
#include "game/hud/scoring/ChomvyLetters.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/world/cages/Cage.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(PetSearch)
DESCRIBE(PetSearchEntityTargetData, m_petSeachEntitySku)
DESCRIBE(PetSearchEntityTarget)
DESCRIBE(PetSearchBurnTargetData, dragonSizeRangeMultipier)
DESCRIBE(PetSearchBurnTarget)
DESCRIBE(PetSearchCageTargetData, m_dragonSizeRangeMultiplier)
DESCRIBE(PetSearchCageTarget)
DESCRIBE(PetSearchCollectibleTargetData, m_dragonSizeRangeMultiplier, m_type)
DESCRIBE(PetSearchCollectibleTarget)
DESCRIBE(PetSearchStunTargetData, dragonSizeRangeMultiplier, m_shutdownRange, m_ignoreSkus, ignoreTag)
DESCRIBE(PetSearchStunTarget)
DESCRIBE(PetSearchTaggedTargetData, tag, ignoreTag, maxValidTier, priority, checkType, checkTypeWithPlayerTier,
         ignoreSignal, dragonSizeRangeMultiplier, m_shutdownRange)
DESCRIBE(PetSearchTaggedTarget)
DESCRIBE(PetSearchShootTargetData, maxValidTier, minValidTier, checkType, ignoreSignal, dragonSizeRangeMultiplier,
         m_shutdownRange)
DESCRIBE(PetSearchShootTarget)
DESCRIBE(PetSearchShootAreaTargetData, m_shutdownRange, m_frontDistance, m_frontAreaSize)
DESCRIBE(PetSearchShootAreaTarget)
DESCRIBE(PetChaseTargetData, petChaseSku, checkCanBeBitten)
DESCRIBE(PetChaseTarget)
DESCRIBE(PetPointingCollectibleTargetData, m_speedMultiplier, m_playerDistance, m_closeRangeMultiplier,
         m_farRangeMultiplier)
DESCRIBE(PetPointingCollectible)

// It hunts with the pet's eater, which it switches on and gives its lists of prey to take and to leave.
CONTENT_NEEDS(PetSearchEntityTarget, [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!pilot.GetComponent<EatBehaviour>())
        say(fmt::format("{} finds no EatBehaviour or MachineEatBehaviour on the pet's object to eat with",
                        behaviour.name()));
})
// The pet shoots at a point of its own, which it leaves behind where it stands.
CONTENT_NEEDS(PetSearchShootAreaTarget,
              [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
                  // The name has to match the one that PetSearchShootAreaTarget::OnInitialise
                  // looks up, since that method returns early when the child is not there.
                  if (!pilot.transform().Find("target"))
                      say(fmt::format("{} shoots at its child \"target\", which the pet lacks", behaviour.name()));
              })
// The pointer that it shows is one that the pet brings out.
CONTENT_NEEDS(PetPointingCollectible, [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!pilot.GetComponent<UIGameEntitySpawn>())
        say(fmt::format("{} finds no UIGameEntitySpawn on the pet's object to point with", behaviour.name()));
})

namespace {

// Cuts the list at each separator and keeps empty pieces: "a;b" gives "a" and "b", while "a;;b"
// gives an empty item in the middle and "a;" one at the end. Only a wholly empty list gives no
// items. Nothing is trimmed, so a space after a separator becomes part of the sku and Contains
// will not match it.
std::vector<std::string> Split(const std::string& list, char separator) {
    std::vector<std::string> items;
    if (list.empty()) return items;
    size_t start = 0;
    for (size_t at = list.find(separator); at != std::string::npos; at = list.find(separator, start)) {
        items.push_back(list.substr(start, at - start));
        start = at + 1;
    }
    // What follows the last separator has none behind it to end it, so the loop leaves it for this
    // line. With "a;b", the loop stores "a" and sets start to 2, and "b" is added here.
    items.push_back(list.substr(start));
    return items;
}

float Squared(float value) {
    return value * value;
}

bool Contains(const std::vector<std::string>& list, const std::string& sku) {
    return std::ranges::find(list, sku) != list.end();
}

LayerMask GroundAndObstacle() {
    return LayerMask::Named({"Ground", "Obstacle"});
}

// With no eater nothing is refused, so callers can pass a null pointer for a pet that does not
// eat.
bool Refuses(const EatBehaviour* eater, const std::string& sku) {
    return eater && eater->GetSpecialEatAction(sku) == SpecialEatAction::CannotEat;
}

}  // namespace

// The shared frame of the searches.

bool PetSearch::Waited() {
    // The call that takes the cooldown to zero or below still returns false, and the search begins
    // on the next one. From 0.05 with steps of 0.02, three calls return false (0.03, 0.01, -0.01)
    // and the fourth returns true.
    if (m_cooldown <= 0.f) return true;
    m_cooldown -= Time::Delta();
    return false;
}

// The span looks into m_found, so it holds only until the next query that fills that buffer.
// Without an entity manager it is empty, and the callers' loops simply do not run.
std::span<Entity*> PetSearch::Around(float radius) {
    if (!EntityManager::isInstanceCreated()) return {};
    const int count = EntityManager::instance()->GetOverlapingEntities(DragonPosition(), radius, m_found);
    return std::span(m_found).first(count);
}

// Null covers three cases at once: an entity with no machine, one whose machine is not a Machine,
// and one that is dying or dead. Callers therefore need a single null check before they use the
// body.
Ptr<Machine> PetSearch::LivingBody(const Entity& entity) {
    auto* body = dynamic_cast<Machine*>(entity.machine().get());
    return body && !body->IsDying() && !body->IsDead() ? body : nullptr;
}

Vec3 PetSearch::CentreOf(const Entity& entity) {
    const Ptr<CircleArea2D> area = entity.circleArea();
    return area ? area->center() : entity.transform().position();
}

// The common ending of the stun, tagged and shoot searches: they all raise PetSearchStunTarget's
// event, so a brain listens for that one whichever search found the prey. The sensor and the
// warning signal are set before the transition, so the enemy is already in place when the next
// state begins.
void PetSearch::Target(Entity& entity) {
    const Ptr<CircleArea2D> area = entity.circleArea();
    // The sensor gets the squared radius, so an area of radius 3 gives 9. An entity without an
    // area counts as a point with reach 0.
    const float reach = area ? area->radius * area->radius : 0.f;
    if (auto* body = dynamic_cast<Machine*>(m_machine.get()))
        body->sensor().SetupEnemy(&entity.transform(), reach, nullptr);
    m_machine->SetSignal(Signal::Warning, true);
    m_param.object = &entity.object();
    Transition(PetSearchStunTarget::onEnemyTargeted, m_param);
}

// Creatures to eat.

void PetSearchEntityTarget::OnInitialise() {
    m_eater = m_pilot->GetComponent<EatBehaviour>().get();
    // Only a MachineEatBehaviour supplies a tier here; with another eater m_eaterTier keeps the
    // value it had.
    if (const auto* eater = dynamic_cast<MachineEatBehaviour*>(m_eater.get())) m_eaterTier = eater->eaterTier();
    const std::string& sku = data().m_petSeachEntitySku;
    // Both ranges build on the dragon's size. With size 2, a search multiplier of 5 and a
    // preferred multiplier of 1.5, ordinary prey is sought within 10 and listed prey within 15.
    m_radius = DragonSize() * Movement(sku, "searchDistanceMultiplier", 1.f);
    m_preferedFactor = Movement(sku, "preferedRangeMultiplier", 1.f);
    const Definition row = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PET_MOVEMENT, sku);
    if (row) {
        m_prefered = Split(row->GetAsString("preferedEntitiesList", ""), ';');
        m_noEat = Split(row->GetAsString("searchButNoEatEntityList", ""), ';');
        m_ignoreNotListed = row->GetAsBool("ignoreNotListedUnits", false);
    }
    // The lists read above still steer the search when there is no eater; only the eater's own
    // exceptions are skipped.
    if (!m_eater) return;
    for (const std::string& prey : m_prefered) m_eater->AddToEatExceptionList(prey);
    for (const std::string& prey : m_noEat) m_eater->AddToIgnoreList(prey);
}

// Searches in two passes. The first looks for listed creatures in the preferred range and, if it
// raises an event, ends the update. The second takes anything the eater can eat in the normal
// range, unless the pet's row limits it to its lists. Both passes fill m_found, so the second
// overwrites what the first one gathered.
void PetSearchEntityTarget::OnUpdate() {
    if (m_cooldown > 0.f) {
        m_cooldown -= Time::Delta();
        return;
    }
    // The eater is switched on only once the cooldown is over, so this state does not enable it
    // while it waits.
    if (m_eater) m_eater->setEnabled(true);
    if (!EntityManager::isInstanceCreated()) return;
    EntityManager& entities = *EntityManager::instance();
    const LayerMask mask = GroundAndObstacle();
    // A creature that a chase has marked through setIsPetTarget is left to the pet already after
    // it.
    const auto free = [](const IMachine& body) { return !body.isPetTarget(); };
    if (!m_prefered.empty() || !m_noEat.empty()) {
        bool found = false;
        const int count = entities.GetOverlapingEntities(DragonPosition(), m_radius * m_preferedFactor, m_found);
        for (Entity* entity : std::span(m_found).first(count)) {
            const Ptr<Machine> body = PetSearch::LivingBody(*entity);
            if (!body || !free(*body)) continue;
            BrainEvent event = onEnemyInRange;
            // The no-eat list is asked first, so a sku on both lists raises onEnemyInRangeNoEat.
            // Such a creature need not be bitable, while a preferred one must be.
            if (Contains(m_noEat, entity->sku())) {
                event = onEnemyInRangeNoEat;
            } else if (!Contains(m_prefered, entity->sku()) || !body->CanBeBitten()) {
                continue;
            }
            if (!InSight(PetSearch::CentreOf(*entity), mask)) continue;
            // Every success is raised; the last one stands.
            m_param.object = &entity->object();
            Transition(event, m_param);
            found = true;
        }
        if (found) return;
    }
    if (m_ignoreNotListed) return;
    const int count = entities.GetOverlapingEntities(DragonPosition(), m_radius, m_found);
    for (Entity* entity : std::span(m_found).first(count)) {
        const Ptr<IMachine> body = entity->machine();
        // The pet's own machine can turn up in the circle, so it is compared by address and passed
        // over.
        if (!body || body.get() == m_machine.get() || Refuses(m_eater.get(), entity->sku())) continue;
        // Here the prey must be edible in general and for the eater's tier. The first pass makes
        // no such check, so a listed creature can be picked whatever its tier.
        if (!entity->IsEdible() || !entity->IsEdible(m_eaterTier) || !body->CanBeBitten() || !free(*body)) continue;
        if (!InSight(PetSearch::CentreOf(*entity), mask)) continue;
        m_param.object = &entity->object();
        // As in the first pass, the loop goes on after a hit. m_param is shared, so it ends up
        // holding the last creature that passed.
        Transition(onEnemyInRange, m_param);
    }
}

// Creatures to burn.

void PetSearchBurnTarget::OnInitialise() {
    m_radius = DragonSize() * data().dragonSizeRangeMultipier;
    m_mask = GroundAndObstacle();
}

void PetSearchBurnTarget::OnUpdate() {
    if (!Waited()) return;
    const Ptr<DragonPlayer> dragon = Dragon();
    const Ptr<DragonBreathBehaviour> breath = dragon ? dragon->breathBehaviour() : nullptr;
    // Mega breath lifts only the tier limit: the creature must still be burnable at all, alive,
    // bitable and in sight. A dragon without a breath behaviour is held to its tier.
    const bool mega = breath && breath->type() == BreathType::Mega;
    // The tier is read at every search, so a change of tier counts from the next one.
    const DragonTier tier = DragonTierNow();
    for (Entity* entity : Around(m_radius)) {
        if (!entity->IsBurnable() || !(mega || entity->IsBurnable(tier))) continue;
        const Ptr<Machine> body = LivingBody(*entity);
        if (!body || !body->CanBeBitten() || !InSight(CentreOf(*entity), m_mask)) continue;
        m_param.object = &entity->object();
        // The first match ends the search, so the order in which the entities were found decides,
        // not their distance.
        return Transition(onEnemyInBurnRange, m_param);
    }
}

// Cages to break.

void PetSearchCageTarget::OnInitialise() {
    m_radius = DragonSize() * data().m_dragonSizeRangeMultiplier;
    m_mask = GroundAndObstacle();
}

void PetSearchCageTarget::OnUpdate() {
    if (!Waited() || !EntityManager::isInstanceCreated()) return;
    const int count = EntityManager::instance()->GetOverlapingCages(DragonPosition(), m_radius, m_cages);
    for (Cage* cage : std::span(m_cages).first(count)) {
        const Ptr<CageBehaviour> behaviour = cage->behaviour();
        // The pet is sent to the cage's centre target rather than to the cage itself. A cage with
        // no behaviour or no such centre cannot be aimed at and is skipped.
        const Ptr<Transform> centre = behaviour ? behaviour->centerTarget() : nullptr;
        if (!centre || behaviour->broken() || !InSight(centre->position(), m_mask)) continue;
        m_param.object = &centre->object();
        // The loop does not stop here: with several cages in sight, each raises the event and
        // m_param keeps the last.
        Transition(onCageInRange, m_param);
    }
}

// Collectibles to point at.

void PetSearchCollectibleTarget::OnInitialise() {
    const float radius = DragonSize() * data().m_dragonSizeRangeMultiplier;
    // Kept squared so that OnUpdate can compare without a square root: size 2 and multiplier 10
    // give 400.
    m_radiusSqr = radius * radius;
}

void PetSearchCollectibleTarget::OnUpdate() {
    if (!Waited()) return;
    const Vec3 dragon = DragonPosition();
    Ptr<SceneObject> candidate;
    // Each kind offers at most one candidate, which is then measured against the radius. If the
    // manager is missing, candidate stays null and the search ends without an event.
    switch (data().m_type) {
        case CollectibleType::LETTERS:
            if (const Ptr<ChomvyLettersManager> letters = InstanceManager::chomvyLettersManager())
                candidate = letters->GetClosestActiveLetter(dragon);
            break;
        case CollectibleType::CHEST:
            if (CollectiblesManager::isInstanceCreated()) {
                if (const Ptr<CollectibleChest> chest = CollectiblesManager::GetClosestActiveChest(dragon))
                    candidate = &chest->object();
            }
            break;
        case CollectibleType::EGG:
            if (CollectiblesManager::isInstanceCreated()) {
                if (const Ptr<CollectibleEgg> egg = CollectiblesManager::egg(); egg && !egg->collected())
                    candidate = &egg->object();
            }
            break;
    }
    // A collectible exactly on the radius counts as out of range. Sight is not checked, so one
    // behind a wall can still be pointed at.
    if (!candidate || (candidate->transform().position() - dragon).lengthSquared() >= m_radiusSqr) return;
    m_param.object = candidate.get();
    Transition(onCollectibleInRange, m_param);
}

// Creatures to stun.

void PetSearchStunTarget::OnInitialise() {
    m_radius = DragonSize() * data().dragonSizeRangeMultiplier;
    m_mask = GroundAndObstacle();
    // This list is split at commas, while the entity search splits its lists at semicolons.
    m_ignore = Split(data().m_ignoreSkus, ',');
}

void PetSearchStunTarget::OnUpdate() {
    if (!Waited()) return;
    for (Entity* entity : Around(m_radius)) {
        if (entity->HasTag(data().ignoreTag)) continue;
        const Ptr<Machine> body = LivingBody(*entity);
        if (!body || body.get() == m_machine.get() || body->isPetTarget()) continue;
        // The side of the dragon is judged from the creature's transform, but the line of sight
        // runs to the centre of its area, and the two can differ.
        if (!InFrontOfDragon(entity->transform().position()) || Contains(m_ignore, entity->sku())) continue;
        if (!InSight(CentreOf(*entity), m_mask)) continue;
        return Target(*entity);
    }
}

// Creatures with tags.

void PetSearchTaggedTarget::OnInitialise() {
    m_eater = m_pilot->GetComponent<EatBehaviour>().get();
    m_radius = DragonSize() * data().dragonSizeRangeMultiplier;
    // Read once here, so checkTypeWithPlayerTier compares with the tier the dragon had when the
    // state was initialised.
    m_playerTier = DragonTierNow();
}

// The cheaper checks of state and tags come first, and the line of sight is tested last, only for
// creatures that passed the rest.
bool PetSearchTaggedTarget::Passes(const Entity& entity) const {
    const PetSearchTaggedTargetData& record = data();
    const Ptr<Machine> body = LivingBody(entity);
    if (!body || body.get() == m_machine.get() || !body->CanBeBitten() || body->isPetTarget()) return false;
    if (!entity.HasTag(record.tag) || entity.HasTag(record.ignoreTag)) return false;
    // One limit serves each of the branches below: the player's tier if the record asks for it,
    // otherwise maxValidTier. A creature burnable from tier 3 is turned away by a limit of 2 and
    // accepted by a limit of 3.
    const DragonTier limit = record.checkTypeWithPlayerTier ? m_playerTier : record.maxValidTier;
    if (record.checkType == CheckType::Burnable) {
        if (entity.burnableFromTier() > limit) return false;
    } else if (record.checkTypeWithPlayerTier) {
        // Against the player's tier, being grabbable is enough, and the pet's own eater is not
        // asked. Against maxValidTier the prey must be edible and not refused by the eater.
        if (!entity.IsEdible(limit) && !entity.CanBeGrabbed(limit)) return false;
    } else if (!entity.IsEdible(limit) || Refuses(m_eater.get(), entity.sku())) {
        return false;
    }
    // With SignalType::None the check is off; otherwise a creature showing that signal is passed
    // over.
    if (record.ignoreSignal != SignalType::None && body->GetSignal(record.ignoreSignal)) return false;
    return InFrontOfDragon(entity.transform().position()) &&
           InSight(CentreOf(entity), GameConstants::Layers::GROUND_PLAYER_OBSTACLE);
}

void PetSearchTaggedTarget::OnUpdate() {
    if (!Waited()) return;
    // Taken in the order found, whatever the priority says.
    for (Entity* entity : Around(m_radius)) {
        if (Passes(*entity)) return Target(*entity);
    }
}

// Creatures to shoot.

void PetSearchShootTarget::OnInitialise() {
    m_eater = m_pilot->GetComponent<EatBehaviour>().get();
    m_radius = DragonSize() * data().dragonSizeRangeMultiplier;
}

// Like the tagged search's test, but with no tags and with a lower tier limit as well as an upper
// one.
bool PetSearchShootTarget::Passes(const Entity& entity) const {
    const PetSearchShootTargetData& record = data();
    const Ptr<Machine> body = LivingBody(entity);
    if (!body || body.get() == m_machine.get() || !body->CanBeBitten() || body->isPetTarget()) return false;
    if (record.checkType == CheckType::Burnable) {
        const DragonTier from = entity.burnableFromTier();
        // Both ends are included: with limits 1 and 3, creatures burnable from 1, 2 or 3 pass, and
        // those from 0 or 4 do not.
        if (from < record.minValidTier || from > record.maxValidTier) return false;
    } else if (!entity.IsEdible(record.maxValidTier) || entity.edibleFromTier() < record.minValidTier ||
               Refuses(m_eater.get(), entity.sku())) {
        return false;
    }
    if (record.ignoreSignal != SignalType::None && body->GetSignal(record.ignoreSignal)) return false;
    return InFrontOfDragon(entity.transform().position()) &&
           InSight(CentreOf(entity), GameConstants::Layers::GROUND_OBSTACLE);
}

void PetSearchShootTarget::OnUpdate() {
    if (!Waited()) return;
    for (Entity* entity : Around(m_radius)) {
        if (Passes(*entity)) return Target(*entity);
    }
}

// A point to shoot at.

void PetSearchShootAreaTarget::OnInitialise() {
    const Ptr<Transform> target = m_pilot->transform().Find("target");
    if (!target) return;
    // It stays where it is put, whatever the pet does.
    target->SetParent(m_pilot->transform().parent(), Keep::World);
    m_target = target.get();
    if (auto* body = dynamic_cast<Machine*>(m_machine.get())) body->sensor().SetupEnemy(target.get(), 0.f, nullptr);
    // The object is the same at every shot, so it is stored once and OnUpdate only moves it before
    // raising the event.
    m_param.object = &target->object();
}

void PetSearchShootAreaTarget::OnUpdate() {
    if (!Waited()) return;
    const float size = DragonSize();
    const Vec2 spread = Random::InsideUnitCircle() * data().m_frontAreaSize * size;
    // The point lies ahead along the dragon's heading, scattered inside a circle. With size 2,
    // front distance 3 and area size 1, the circle's centre is 6 ahead and the point falls within
    // 2 of it.
    Vec3 point = DragonPosition() + DragonHeading() * data().m_frontDistance * size + Vec3(spread.x, spread.y, 0.f);
    // Dropping the depth keeps the point in the plane z = 0, whatever the dragon's position and
    // heading add to it.
    point.z = 0.f;
    if (m_target) m_target->setPosition(point);
    m_machine->SetSignal(Signal::Warning, true);
    Transition(onEnemyTargeted, m_param);
}

// The chase.

void PetChaseTarget::OnInitialise() {
    const std::string& sku = data().petChaseSku;
    m_speed = DragonMaxSpeed() * Movement(sku, "chaseSpeedMultiplier", 1.f);
    m_timeout = Movement(sku, "chaseTimeout", 1.f);
    // A range from which End draws the seconds it sends along with its event.
    m_cooldown = {Movement(sku, "chaseCooldownMin", 0.f), Movement(sku, "chaseCooldownMax", 1.f)};
    m_eater = m_pilot->GetComponent<MachineEatBehaviour>().get();
    // The layer's name has a capital, as everywhere else.
    m_groundLayer = Layers::Find("Ground");
    BeAlert();
}

void PetChaseTarget::OnEnter(const EventParams& params) {
    m_pilot->SetMoveSpeed(m_speed, true);
    m_pilot->SlowDown(false);
    m_target = nullptr;
    m_targetEntity = nullptr;
    m_targetMachine = nullptr;
    SceneObject* given = params.object.get();
    // The parameters go first; the machine's enemy, which the searches set through the sensor, is
    // the fallback. With neither, m_target stays null and the first update that is not spent
    // eating ends the chase.
    if (!given && m_machine->enemy()) given = &m_machine->enemy()->object();
    if (given) {
        m_target = &given->transform();
        m_targetEntity = given->GetComponent<Entity>().get();
        m_targetMachine = given->GetComponent<IMachine>().get();
    }
    // The mark keeps other pets' searches off this prey. It must be taken back by Release, or
    // those searches would go on skipping the creature after the chase.
    if (m_targetMachine) m_targetMachine->setIsPetTarget(true);
    m_timer = 0.f;
}

// Forgetting the machine makes a second call harmless: OnUpdate may release early, and OnExit
// calls this again.
void PetChaseTarget::Release() {
    if (m_targetMachine) m_targetMachine->setIsPetTarget(false);
    m_targetMachine = nullptr;
}

void PetChaseTarget::End(BrainEvent event) {
    m_param.object = nullptr;
    // The floor of zero keeps a negative draw from being sent as a wait. The object is cleared
    // too, so the next state is not handed the old prey.
    m_param.seconds = std::max(0.f, m_cooldown.GetRandom());
    Transition(event, m_param);
}

void PetChaseTarget::OnUpdate() {
    // While the pet eats, nothing below runs: the timer stands still, and neither a collision nor
    // a lost target ends the chase.
    if (m_eater && m_eater->IsEating()) return m_pilot->SlowDown(true);
    if (data().checkCanBeBitten && m_targetMachine && !m_targetMachine->CanBeBitten()) {
        // Dropping the target here makes the check for a null m_target below end the chase in the
        // same update, unless a ground collision ends it first.
        Release();
        m_target = nullptr;
        m_targetEntity = nullptr;
    }
    if (Has(Signal::Collision)) {
        const Ptr<SceneObject> touched = m_machine->GetSignalParams(Signal::Collision).object.get();
        // Only the ground layer ends the chase; touching anything else is ignored.
        if (touched && touched->layer() == m_groundLayer) return End(onCollisionDetected);
    }
    if (!m_target || !m_target->object().activeInHierarchy()) return End(onEnemyOutOfSight);
    m_pilot->SlowDown(false);
    m_timer += Time::Delta();
    if (m_timer >= m_timeout) return End(onChaseTimeout);
    const Vec3 aim = m_targetEntity ? PetSearch::CentreOf(*m_targetEntity) : m_target->position();
    // The speed falls as the pet closes in, between a quarter of m_speed and all of it. With
    // m_speed 8, a DistanceSqrTo of 100 gives 8, one of 4 gives 4, and one of 1 gives 2, so the
    // pet never slows to a stop short of its prey.
    m_pilot->SetMoveSpeed(std::min(m_speed, std::max(0.25f * m_speed, DistanceSqrTo(aim))), true);
    m_pilot->GoTo(aim);
}

void PetChaseTarget::OnExit() {
    // Whichever event ended the chase, the mark on the prey is removed here if OnUpdate has not
    // done so already.
    Release();
    m_pilot->SlowDown(true);
    m_target = nullptr;
    m_targetEntity = nullptr;
}

// Pointing the way.

void PetPointingCollectible::OnInitialise() {
    const float size = DragonSize();
    m_guide = size * data().m_playerDistance;
    // The close and far limits are stored squared because OnUpdate compares squared lengths, while
    // m_guide stays a plain distance since it scales a direction. With size 2, a close multiplier
    // of 5 gives 100 and a player distance of 3 gives 6.
    m_closeSqr = Squared(size * data().m_closeRangeMultiplier);
    m_farSqr = Squared(size * data().m_farRangeMultiplier);
    m_speed = DragonMaxSpeed() * data().m_speedMultiplier;
    m_pointer = m_pilot->GetComponent<UIGameEntitySpawn>().get();
}

// Switches the pointer and the child named in m_childName together. That name must still be the
// one used on entry when OnExit hides the pointer, or the old child would stay switched on.
void PetPointingCollectible::ShowPointer(bool show) {
    const Ptr<SceneObject> instance = m_pointer ? m_pointer->instance() : nullptr;
    if (!instance) return;
    instance->SetActive(show);
    if (const Ptr<Transform> child = instance->transform().Find(m_childName)) child->object().SetActive(show);
}

void PetPointingCollectible::OnEnter(const EventParams& params) {
    m_collectible = params.object.get();
    // The kind is found from the component the object carries, and Collected relies on it: it
    // fetches that same component without a null check.
    m_kind = Kind::None;
    m_childName.clear();
    if (m_collectible) {
        if (m_collectible->GetComponent<CollectibleEgg>()) {
            m_kind = Kind::Egg;
            m_childName = "egg";
        } else if (m_collectible->GetComponent<CollectibleChest>()) {
            m_kind = Kind::Chest;
            m_childName = "treasure";
        } else if (const Ptr<ChomvyLetter> letter = m_collectible->GetComponent<ChomvyLetter>()) {
            m_kind = Kind::Letter;
            m_childName = fmt::format("letter_{}", ChomvyLettersManager::ToChar(letter->letter()));
        }
    }
    m_pilot->SlowDown(true);
    m_pilot->SetMoveSpeed(m_speed, true);
    ShowPointer(true);
}

bool PetPointingCollectible::Collected() const {
    // A missing collectible counts as collected, so the state ends instead of pointing at nothing.
    if (!m_collectible) return true;
    switch (m_kind) {
        case Kind::Egg: return m_collectible->GetComponent<CollectibleEgg>()->collected();
        case Kind::Chest: {
            const auto& chest = m_collectible->GetComponent<CollectibleChest>()->chestData();
            // A chest without data counts as not yet collected, so the pet keeps pointing at it.
            return chest && chest->collected();
        }
        case Kind::Letter:
            return ChomvyLettersManager::IsLetterCollected(m_collectible->GetComponent<ChomvyLetter>()->letter());
        case Kind::None: return false;
    }
    return false;
}

void PetPointingCollectible::OnUpdate() {
    if (Collected()) Transition(onCollected);
    // Collected is also true for a null collectible, so this guard has to stand before its
    // position is read.
    if (!m_collectible) return;
    const Vec3 target = m_collectible->transform().position();
    const Vec3 dragon = DragonPosition();
    const Vec3 d = target - dragon;
    Vec3 goal;
    if (d.lengthSquared() < m_closeSqr) {
        // Close by, the pet goes to a spot 4 units above the collectible itself instead of keeping
        // its place near the dragon.
        goal = target + Vec3(0.f, 4.f, 0.f);
    } else if (d.lengthSquared() > m_farSqr) {
        return Transition(onTooFarPointing);
    } else {
        // In between, the pet stays m_guide away from the dragon on the line to the collectible.
        // With the dragon at (0, 0), the collectible at (30, 0) and a guide distance of 6, it
        // heads for (6, 0).
        goal = dragon + d.normalized() * m_guide;
    }
    m_pilot->GoTo(goal);
}

void PetPointingCollectible::OnExit() {
    ShowPointer(false);
}

}  // namespace game
