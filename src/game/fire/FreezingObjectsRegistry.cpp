/*
 * Freezes and thaws entities by moving them between two lists: m_entities holds those that may
 * start to freeze, m_freezing those with a level above zero. Each step tests entity centres
 * against the registered circles, raises or lowers the levels and hands them to the entities. A
 * separate pair of lists runs timers that grow and shrink particle instances along one curve.
 * FreezingRegister ties a circle to a scene object by registering it at start and removing it on
 * destruction.
 */
#include "game/fire/FreezingObjectsRegistry.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/content/DefinitionsManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

namespace {

// Creatures edible only from a higher tier than this are never marked to shatter.
constexpr int MAX_KILL_TIER = 6;

Vec2 CentreOf(const Entity& entity) {
    const Ptr<CircleArea2D> area = entity.circleArea();
    return area ? area->center().xy() : entity.transform().position().xy();
}

// Removes one match at most, so an element that was added twice needs two removals.
template <class List, class Pred>
void EraseFirst(List& list, Pred pred) {
    const auto found = std::find_if(list.begin(), list.end(), pred);
    if (found != list.end()) list.erase(found);
}

}  // namespace

DESCRIBE(FreezingObjectsRegistry, m_scaleUpCurve, m_scaleUpDuration, m_freezeParticle)
DESCRIBE(FreezingRegister, m_radius)

void FreezingObjectsRegistry::OnCreate() {
    s_instance = this;
    // Without this definition the static speeds keep the values they already have.
    if (const Definition constants = DefinitionsManager::SharedInstance()->GetDefinition(
            DefinitionsCategory::FREEZE_CONSTANTS, "freezeConstant")) {
        s_freezingSpeed = constants->GetAsFloat("freezingSpeed", 1.f);
        s_defrostSpeed = constants->GetAsFloat("defrostSpeed", 0.5f);
    }
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void FreezingObjectsRegistry::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    // Clears the pointer only if it still refers to this object, so a registry created in the
    // meantime stays reachable.
    if (s_instance.get() == this) s_instance = nullptr;
}

void FreezingObjectsRegistry::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::GAME_LEVEL_LOADED) return;
    // The default applies only where no valid particle was set beforehand.
    if (!m_freezeParticle.IsValid()) m_freezeParticle = ParticleData(std::string(DEFAULT_FREEZE_PARTICLE));
    m_freezeParticle.CreatePool();
}

std::shared_ptr<FreezingObjectsRegistry::Registry> FreezingObjectsRegistry::Register(Transform* transform,
                                                                                     float distance) {
    auto area = std::make_shared<Registry>();
    area->m_transform = transform;
    // Stored squared so that AreaAround can compare without a square root: a distance of 5 is kept
    // as 25.
    area->m_distanceSqr = distance * distance;
    m_registry.push_back(area);
    // The caller shares the area with the registry, so a check type or tier set on it later takes
    // effect at the next step.
    return area;
}

void FreezingObjectsRegistry::AddRegister(const std::shared_ptr<Registry>& area) {
    if (area) m_registry.push_back(area);
}

void FreezingObjectsRegistry::RemoveRegister(const std::shared_ptr<Registry>& area) {
    EraseFirst(m_registry, [&](const auto& a) { return a == area; });
}

void FreezingObjectsRegistry::RegisterEntity(Entity* entity) {
    if (!entity || !entity->circleArea()) return;
    entity->SetFreezingLevel(0.f);
    m_entities.emplace_back(entity);
}

// The entity may be in either list, depending on whether it is freezing now, so both are searched.
void FreezingObjectsRegistry::UnregisterEntity(Entity* entity) {
    const Ref<Entity> ref(entity);
    EraseFirst(m_entities, [&](const Ref<Entity>& e) { return e == ref; });
    EraseFirst(m_freezing, [&](const Freezing& f) { return f.entity == ref; });
}

bool FreezingObjectsRegistry::IsFreezing(const Entity* entity) const {
    return entity && std::any_of(m_freezing.begin(), m_freezing.end(),
                                 [&](const Freezing& f) { return f.entity.get() == entity; });
}

bool FreezingObjectsRegistry::IsFreezing(const IMachine* machine) const {
    return machine && std::any_of(m_freezing.begin(), m_freezing.end(),
                                  [&](const Freezing& f) { return f.entity && f.entity->machine().get() == machine; });
}

float FreezingObjectsRegistry::FreezingLevel(const Entity* entity) const {
    for (const Freezing& f : m_freezing) {
        if (f.entity.get() == entity) return f.level;
    }
    return 0.f;
}

void FreezingObjectsRegistry::CustomUpdate() {
    FreezingStep(Time::Delta());
    ScalingStep(Time::Delta());
}

// Returns the first registered area around the centre, so where circles overlap the earlier one
// decides. The edge counts as outside: with a distance of 5, an offset of (3, 4) gives 25 < 25,
// which fails.
const FreezingObjectsRegistry::Registry* FreezingObjectsRegistry::AreaAround(const Entity& entity) const {
    const Vec2 centre = CentreOf(entity);
    for (const auto& area : m_registry) {
        if (!area->m_transform) continue;
        if ((area->m_transform->position().xy() - centre).lengthSquared() < area->m_distanceSqr) return area.get();
    }
    return nullptr;
}

bool FreezingObjectsRegistry::PassesCheck(const Registry& area, const Entity& entity) const {
    switch (area.m_checkType) {
        case FreezingCheckType::NONE: return true;
        case FreezingCheckType::EAT: return entity.IsEdible(area.m_dragonTier) || entity.CanBeHolded(area.m_dragonTier);
        case FreezingCheckType::BURN: return entity.IsBurnable(area.m_dragonTier);
    }
    return false;
}

bool FreezingObjectsRegistry::RollKill(const Entity& entity) const {
    if (!m_killOnFrozen) return false;
    const int tier = static_cast<int>(entity.edibleFromTier());
    if (tier > MAX_KILL_TIER || tier >= std::ssize(m_killTiers)) return false;
    // The roll must fall below the tier's entry, so an entry of 0 never kills.
    return m_killTiers[tier] > static_cast<float>(Random::Range(0, 100));
}

// Works in three passes: pick the entities that start to freeze, advance those already freezing,
// then append the picked ones. Appending last gives a newcomer exactly one step of freezing in its
// first frame.
void FreezingObjectsRegistry::FreezingStep(float deltaTime) {
    const float freeze = deltaTime * s_freezingSpeed;
    const float defrost = deltaTime * s_defrostSpeed;
    m_toFreeze.clear();
    // Runs parallel to m_toFreeze: both grow together, and the last pass reads them by the same
    // index.
    std::vector<bool> kills;
    if (!m_registry.empty()) {
        // Goes backwards so that erasing an element shifts only those already visited.
        for (auto i = std::ssize(m_entities) - 1; i >= 0; --i) {
            Entity* entity = m_entities[i];
            if (!entity) continue;
            const Registry* area = AreaAround(*entity);
            if (!area || !PassesCheck(*area, *entity)) continue;
            m_toFreeze.emplace_back(entity);
            // Rolled once, on entry, so the chance doesn't grow with the time spent in the area.
            // An entity that thaws fully and returns is rolled anew.
            kills.push_back(RollKill(*entity));
            m_entities.erase(m_entities.begin() + i);
        }
    }
    for (auto i = std::ssize(m_freezing) - 1; i >= 0; --i) {
        Freezing& f = m_freezing[i];
        Entity* entity = f.entity;
        if (!entity) {
            m_freezing.erase(m_freezing.begin() + i);
            continue;
        }
        // Only the position counts here; the area's check type was applied when the entity began
        // to freeze.
        if (AreaAround(*entity)) {
            f.level = std::min(f.level + freeze, 1.f);
            entity->SetFreezingLevel(f.level);
            if (f.kill && f.level >= 1.f && entity->machine()) entity->machine()->Smash(EntityType::PLAYER);
            continue;
        }
        // Thawing at 0.5 per second takes a level of 1 down to 0 in two seconds.
        f.level -= defrost;
        if (f.level <= 0.f) {
            entity->SetFreezingLevel(0.f);
            // Back among the candidates, it can start to freeze again from the next step on, as
            // this step's picking is over.
            m_entities.emplace_back(entity);
            m_freezing.erase(m_freezing.begin() + i);
        } else {
            entity->SetFreezingLevel(f.level);
        }
    }
    for (size_t i = 0; i < m_toFreeze.size(); ++i) {
        Entity* entity = m_toFreeze[i];
        if (!entity) continue;
        m_freezing.push_back({entity, std::min(freeze, 1.f), kills[i]});
        entity->SetFreezingLevel(m_freezing.back().level);
    }
}

float FreezingObjectsRegistry::ScaleAt(float timer) const {
    // A duration of zero goes straight to the end of the curve instead of dividing by zero.
    return m_scaleUpCurve.Evaluate(m_scaleUpDuration > 0.f ? timer / m_scaleUpDuration : 1.f);
}

// Growing timers run from 0 up to the duration and shrinking ones from the duration down to 0,
// both through ScaleAt. With the linear curve and 0.25 seconds, a timer of 0.05 gives a fifth of
// the entry's scale.
void FreezingObjectsRegistry::ScalingStep(float deltaTime) {
    for (auto i = std::ssize(m_scaleUp) - 1; i >= 0; --i) {
        Scaling& s = m_scaleUp[i];
        s.timer += deltaTime;
        if (s.instance) s.instance->transform().setLocalScale(Vec3::one * ScaleAt(s.timer) * s.scale);
        if (s.timer > m_scaleUpDuration || !s.instance) m_scaleUp.erase(m_scaleUp.begin() + i);
    }
    for (auto i = std::ssize(m_scaleDown) - 1; i >= 0; --i) {
        Scaling& s = m_scaleDown[i];
        s.timer -= deltaTime;
        if (s.instance) s.instance->transform().setLocalScale(Vec3::one * ScaleAt(s.timer) * s.scale);
        if (s.timer <= 0.f) {
            // The callback is moved out and the entry erased before the call, since the callback
            // may itself change m_scaleDown and leave s dangling. It runs even if the instance has
            // gone by then.
            ScaleDownDone done = std::move(s.callback);
            m_scaleDown.erase(m_scaleDown.begin() + i);
            if (done) done();
        }
    }
}

void FreezingObjectsRegistry::ScaleUpParticle(SceneObject* instance, float scale) {
    const Ref<SceneObject> ref(instance);
    // A shrink under way is dropped without its callback, so the two lists don't pull the same
    // instance both ways.
    EraseFirst(m_scaleDown, [&](const Scaling& s) { return s.instance == ref; });
    m_scaleUp.push_back({ref, 0.f, scale, {}});
}

void FreezingObjectsRegistry::ScaleDownParticle(SceneObject* instance, ScaleDownDone callback) {
    const Ref<SceneObject> ref(instance);
    EraseFirst(m_scaleUp, [&](const Scaling& s) { return s.instance == ref; });
    // Shrinks from the size the instance has now: growth cut off at 0.4 goes from 0.4 down,
    // without a jump to full size. Only x is read, as ScalingStep sets all axes alike.
    const float start = instance ? instance->transform().localScale().x : 1.f;
    m_scaleDown.push_back({ref, m_scaleUpDuration, start, std::move(callback)});
}

void FreezingObjectsRegistry::ForceReturnInstance(SceneObject* instance) {
    const Ref<SceneObject> ref(instance);
    std::erase_if(m_scaleUp, [&](const Scaling& s) { return s.instance == ref; });
    std::erase_if(m_scaleDown, [&](const Scaling& s) { return s.instance == ref; });
}

// The areas stay registered; only the entities are forgotten, without a reset of the level they
// were last given.
void FreezingObjectsRegistry::ClearEntities() {
    m_entities.clear();
    m_freezing.clear();
    m_toFreeze.clear();
}

void FreezingObjectsRegistry::ClearScalings() {
    m_scaleUp.clear();
    // Pending shrink callbacks are dropped here uncalled.
    m_scaleDown.clear();
}

void FreezingRegister::OnStart() {
    if (const Ptr<FreezingObjectsRegistry> registry = FreezingObjectsRegistry::instance())
        m_area = registry->Register(&transform(), m_radius);
}

void FreezingRegister::OnDestroy() {
    // If no registry existed at start, m_area is null and matches nothing, as neither way of
    // adding an area stores a null.
    if (const Ptr<FreezingObjectsRegistry> registry = FreezingObjectsRegistry::instance())
        registry->RemoveRegister(m_area);
}

}  // namespace game
