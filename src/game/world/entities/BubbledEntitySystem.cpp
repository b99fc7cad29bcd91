/*
 * Carries each bubble from request to release. AddEntity and RemoveEntity only note the creature;
 * Update then handles the removals, starts what is queued and advances the growing and the
 * shrinking bubbles, in that order. A body becomes bubbled in StartActive and is freed in
 * UpdateEnding, so it stays held while its bubble shrinks. Level broadcasts empty the queue and
 * both bubble lists and fetch the particle pools, and Update does nothing unless a level is
 * loaded.
 */
#include "game/world/entities/BubbledEntitySystem.h"

#include "engine/base/Time.h"
#include "game/ai/body/Machine.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/fx/particles/ParticleData.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {
namespace {

// Progress per second, multiplied by the bubble's speed, which is its diameter: a bubble of 1 is
// full after 0.25 seconds, one of 2 after 0.125.
constexpr float GROW_RATE = 4.f;
// Works likewise with the size at which the shrinking began: from 1 it takes a sixth of a second.
constexpr float SHRINK_RATE = 6.f;

}  // namespace

void BubbledEntitySystem::OnCreateInstance() {
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED}) {
        Broadcaster::AddListener(event, this);
    }
}

void BubbledEntitySystem::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    using enum BroadcastEventType;
    if (eventType == GAME_LEVEL_LOADED || eventType == GAME_AREA_ENTER) Load();
    if (eventType == GAME_AREA_EXIT || eventType == GAME_ENDED) Unload();
}

void BubbledEntitySystem::Load() {
    // Bubbles of an area that was left are forgotten.
    m_queue.clear();
    m_active.clear();
    m_ending.clear();
    m_bubbleHandler = ParticleManager::CreatePool(BUBBLE_PARTICLE);
    m_splashHandler = ParticleManager::CreatePool(SPLASH_PARTICLE);
    m_loaded = true;
}

void BubbledEntitySystem::Unload() {
    m_queue.clear();
    m_active.clear();
    m_ending.clear();
    m_loaded = false;
}

void BubbledEntitySystem::AddEntity(IEntity* entity, float time) {
    const Ptr<IMachine> machine = entity ? entity->machine() : nullptr;
    if (!machine || machine->IsBubbled() || machine->IsDying()) return;
    const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance();
    // Without a registry nothing counts as freezing.
    if (freezing && freezing->IsFreezing(machine.get())) return;
    instance()->EnqueueEntity(entity, time);
}

void BubbledEntitySystem::RemoveEntity(IEntity* entity) {
    if (entity) instance()->m_deadEntities.emplace_back(entity);
}

void BubbledEntitySystem::EnqueueEntity(IEntity* entity, float time) {
    m_queue.emplace_back(entity, time);
}

// Without a circle area the diameter is taken as 1 and the centre as the body's position, or the
// entity's own when it has no body. The diameter may be left out.
Vec3 BubbledEntitySystem::CentreOf(IEntity& entity, float* diameter) {
    if (const Ptr<CircleArea2D> circle = entity.circleArea()) {
        if (diameter) *diameter = 2.f * circle->radius;
        return circle->center();
    }
    if (diameter) *diameter = 1.f;
    return entity.machine() ? entity.machine()->position() : entity.transform().position();
}

void BubbledEntitySystem::Update() {
    if (!m_loaded) return;
    // Removals go before the queue, so a creature that was queued and then removed before this
    // tick never gets a bubble.
    for (const Ref<IEntity>& dead : m_deadEntities) {
        std::erase_if(m_queue, [&](const auto& queued) { return queued.first == dead; });
        for (Bubble& active : m_active) {
            // With no time left, UpdateActive moves it to the ending ones in this same tick.
            if (active.entity == dead) active.timer = 0.f;
        }
    }
    m_deadEntities.clear();

    // The queue is emptied before it is walked, so a request made meanwhile waits for the next
    // tick instead of changing the list under the loop.
    for (auto& [entity, time] : std::exchange(m_queue, {})) {
        if (entity) StartActive(*entity, time);
    }
    const float dt = Time::Delta();
    UpdateActive(dt);
    UpdateEnding(dt);
}

void BubbledEntitySystem::StartActive(IEntity& entity, float time) {
    // Other kinds of body are passed over, as the bubbled state is set through Machine.
    auto* machine = dynamic_cast<Machine*>(entity.machine().get());
    if (!machine) return;
    machine->Bubbled(true);
    float diameter = 1.f;
    const Vec3 centre = CentreOf(entity, &diameter);
    if (m_splashHandler) m_splashHandler->Spawn(nullptr, centre);
    // Without a pool or an instance the creature is still held, only with no bubble to see.
    const Ptr<SceneObject> bubble = m_bubbleHandler ? m_bubbleHandler->Spawn(nullptr, &machine->transform()) : nullptr;
    if (bubble) bubble->transform().setLocalScale(Vec3::zero);
    m_active.insert(m_active.begin(),
                    {.entity = &entity, .bubble = bubble, .timer = time, .scale = diameter, .speed = diameter});
}

void BubbledEntitySystem::StartEnd(Bubble bubble) {
    if (const Ptr<IEntity> entity = bubble.entity) {
        if (m_splashHandler) m_splashHandler->Spawn(nullptr, CentreOf(*entity));
    }
    const Ptr<SceneObject> shown = bubble.bubble;
    // Shrinks from the size now shown, so a bubble cut short doesn't jump. One of diameter 2 that
    // is half grown starts to shrink from 1, also with speed 1.
    bubble.scale = bubble.speed = shown ? shown->transform().localScale().x : 1.f;
    bubble.progress = 0.f;
    m_ending.insert(m_ending.begin(), std::move(bubble));
}

void BubbledEntitySystem::UpdateActive(float dt) {
    for (Bubble& active : m_active) active.timer -= dt;
    // Runs backwards, so that erasing an entry moves only those already visited.
    for (size_t i = m_active.size(); i-- > 0;) {
        if (m_active[i].timer > 0.f) continue;
        // Moved out before the erase, which would destroy it in the list.
        Bubble done = std::move(m_active[i]);
        m_active.erase(m_active.begin() + static_cast<ptrdiff_t>(i));
        StartEnd(std::move(done));
    }
    for (Bubble& active : m_active) {
        active.progress += dt * GROW_RATE * active.speed;
        if (const Ptr<SceneObject> bubble = active.bubble)
            bubble->transform().setLocalScale(Vec3::one * Math::Lerp(0.f, active.scale, active.progress));
    }
}

void BubbledEntitySystem::UpdateEnding(float dt) {
    for (size_t i = m_ending.size(); i-- > 0;) {
        Bubble& ending = m_ending[i];
        // Checked before the progress is advanced, so a bubble that reaches 1 in this tick is
        // given back, and its creature freed, in the next.
        if (ending.progress < 1.f) continue;
        if (const Ptr<IEntity> entity = ending.entity) {
            if (auto* machine = dynamic_cast<Machine*>(entity->machine().get())) machine->Bubbled(false);
        }
        // Given back even when the creature is gone, or the pool would lose the instance.
        if (const Ptr<SceneObject> bubble = ending.bubble; bubble && m_bubbleHandler)
            m_bubbleHandler->ReturnInstance(bubble);
        m_ending.erase(m_ending.begin() + static_cast<ptrdiff_t>(i));
    }
    for (Bubble& ending : m_ending) {
        ending.progress += dt * SHRINK_RATE * ending.speed;
        if (const Ptr<SceneObject> bubble = ending.bubble)
            bubble->transform().setLocalScale(Vec3::one * Math::Lerp(ending.scale, 0.f, ending.progress));
    }
}

}  // namespace game
