/*
 * Keeps every scene object in one store and decides when each component hook runs. A change of
 * active state passes through `RefreshActive`, which flags the whole tree first and then calls
 * `Create` and `SyncEnabled`; newly live components wait for `RunStarts`, and only then enter the
 * lists that `Run` visits. Destroying takes two stages: `DestroyNow` runs the last hooks and
 * detaches, while the memory stays until `ReleaseMemory`, so raw pointers held across a hook
 * remain readable. All of this shares `s_state`.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/Guard.h"
#include "engine/base/Time.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

constexpr size_t HOOK_COUNT = static_cast<size_t>(FrameHook::Count);
// One bit for each hook: with four hooks this is (1 << 4) - 1 = 15.
constexpr uint8_t ALL_HOOKS = (1 << HOOK_COUNT) - 1;

/// The components that get one frame hook, by `ORDER`. An entry leaves on the first visit that finds it unwanted.
using HookList = std::map<int, std::vector<Ref<Component>>>;

// `at` is a time on the `Time::Now` clock, or 0 when no delay was asked for.
struct Doomed {
    Ref<Object> target;
    double at;
};

struct State {
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::array<HookList, HOOK_COUNT> hookLists;
    /// By class index: the frame hooks that the class is known not to override.
    std::vector<uint8_t> idleHooks;
    std::vector<Ref<Component>> toStart;
    std::vector<Doomed> doomed;
    std::vector<SceneObject*> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
};

State& s_state = *new State;  // never destroyed: `Clear` empties it while the systems that components use still stand

uint8_t Bit(FrameHook hook) {
    return static_cast<uint8_t>(1 << static_cast<int>(hook));
}

int OrderOf(const Component* component) {
    return component->objectClass().order();
}

/// None for a class that has no `CLASS` line of its own, since it may override what its base does not.
uint8_t* IdleHooksOfClass(const Component& component) {
    const Class& type = component.objectClass();
    if (&type.id() != &typeid(component)) return nullptr;
    // The table grows on demand, which may move it, so the returned pointer holds only until the
    // next call.
    if (type.index() >= s_state.idleHooks.size()) s_state.idleHooks.resize(type.index() + 1);
    return &s_state.idleHooks[type.index()];
}

constexpr std::array<std::string_view, HOOK_COUNT> HOOK_NAMES = {"OnPhysicsStep", "OnFrame", "OnAfterFrame",
                                                                 "OnAfterDrawing"};

/// Runs one component's hook, and names it among the frame's costs if it took long while they are kept.
template <class Call>
void RunTimed(Component& component, std::string_view hook, const Call& call) {
    if (!FrameCosts::enabled()) return Guard(&component, call);
    const auto start = FrameCosts::Clock::now();
    Guard(&component, call);
    if (const double seconds = FrameCosts::SecondsSince(start); seconds >= FrameCosts::NAMED_HOOK)
        FrameCosts::Add(TypeName(typeid(component)) + "." + std::string(hook), seconds);
}

template <class Pointer>
void SortByOrder(std::vector<Pointer>& components) {
    // Reads each component's class, so the list must hold no null entry. The sort is stable:
    // components of equal order keep the sequence in which they were gathered.
    const auto before = [](const Component* a, const Component* b) { return OrderOf(a) < OrderOf(b); };
    if (!std::is_sorted(components.begin(), components.end(), before)) {
        std::stable_sort(components.begin(), components.end(), before);
    }
}

}  // namespace

SceneObject& Lifecycle::Adopt(std::unique_ptr<SceneObject> object) {
    // The object remembers its slot so that `ReleaseMemory` can take it out without a search.
    object->m_storeIndex = static_cast<uint32_t>(s_state.objects.size());
    return *s_state.objects.emplace_back(std::move(object));
}

void Lifecycle::CollectChanges(SceneObject& object, std::vector<Component*>& waking,
                               std::vector<Component*>& sleeping) {
    // A root has no parent to ask, so a dormant one counts as lying below something inactive, and
    // nothing in its tree wakes.
    const bool above = object.m_parent ? object.m_parent->m_activeInHierarchy : !object.dormant();
    const bool active = above && object.m_activeSelf && !object.m_dying && !object.m_preparing;
    // When the flag holds, nothing below can have changed on its account, so the branch is
    // skipped. A caller must therefore pass the very object whose own state changed, not just an
    // ancestor of it.
    if (active == object.m_activeInHierarchy) return;

    object.m_activeInHierarchy = active;
    for (Component* component : object.m_components) {
        if (!active) component->StopAllRoutines();
        // The plain transform has no hooks, and is half of all components.
        if (component == object.m_transform && typeid(*component) == typeid(Transform)) continue;
        (active ? waking : sleeping).push_back(component);
    }
    for (SceneObject* child : object.m_children) CollectChanges(*child, waking, sleeping);
}

void Lifecycle::RefreshActive(SceneObject& root) {
    RefreshActive(std::array{&root});
}

void Lifecycle::RefreshActive(std::span<SceneObject* const> roots) {
    // All flags change before any hook runs. Each hook is then decided by the state at its turn, so that whatever an
    // earlier hook has changed again is respected.
    std::vector<Component*> waking;
    std::vector<Component*> sleeping;
    for (SceneObject* root : roots) CollectChanges(*root, waking, sleeping);

    for (Component* component : sleeping) {
        SyncEnabled(*component);
        // Asked again after `SyncEnabled`, because the disable hook may have reactivated the
        // object.
        if (component->created() && !component->m_object->m_activeInHierarchy) {
            Guard(component, [&] { component->OnObjectDeactivated(); });
        }
    }

    SortByOrder(waking);
    // Goes order by order: with orders 0, 0 and 5, both zeros get `OnCreate`, then both get
    // `OnEnable`, and only then is the 5 created. Components of one order can thus rely on each
    // other's `OnCreate` in `OnEnable`.
    for (auto first = waking.begin(); first != waking.end();) {
        const int order = OrderOf(*first);
        const auto last = std::find_if(first, waking.end(), [&](Component* c) { return OrderOf(c) != order; });
        for (Component* component : std::span(first, last)) Create(*component);
        for (Component* component : std::span(first, last)) SyncEnabled(*component);
        first = last;
    }
}

void Lifecycle::Create(Component& component) {
    using Stage = Component::Stage;
    if (component.m_stage != Stage::New || component.m_dying || !component.m_object->m_activeInHierarchy) return;
    component.m_stage = Stage::Creating;
    Guard(&component, [&] { component.OnCreate(); });
    // `OnCreate` may have destroyed its own component, and the stage `Destroyed` must not be
    // overwritten.
    if (component.m_stage == Stage::Creating) component.m_stage = Stage::Created;
}

void Lifecycle::SyncEnabled(Component& component) {
    const bool live = component.m_enabled && component.m_stage == Component::Stage::Created && !component.m_dying &&
                      component.m_object->m_activeInHierarchy;
    if (live == component.m_live) return;

    // Set before the hook runs, so that a nested call from within it compares against the new
    // state and does not repeat the same hook.
    component.m_live = live;
    component.m_object->MarkBranchChanged();
    if (!live) return Guard(&component, [&] { component.OnDisable(); });

    // A component that has not started gets no frame hooks yet; `RunStarts` lists it. If it is
    // switched off and on before then, it is queued twice, and `m_started` makes the second entry
    // harmless.
    if (component.m_started) {
        List(component);
    } else {
        s_state.toStart.emplace_back(&component);
    }
    Guard(&component, [&] { component.OnEnable(); });
}

void Lifecycle::List(Component& component) {
    if ((component.m_listedHooks | component.m_idleHooks) == ALL_HOOKS) return;
    if (const uint8_t* idle = IdleHooksOfClass(component)) component.m_idleHooks |= *idle;
    for (size_t i = 0; i < HOOK_COUNT; ++i) {
        const uint8_t bit = Bit(static_cast<FrameHook>(i));
        // A bit in `m_listedHooks` means that an entry is still in the list, even if the component
        // was disabled meanwhile. Enabling it again before the next visit therefore adds no second
        // entry.
        if ((component.m_listedHooks | component.m_idleHooks) & bit) continue;
        component.m_listedHooks |= bit;
        s_state.hookLists[i][OrderOf(&component)].emplace_back(&component);
    }
}

void Lifecycle::MarkIdle(Component& component, FrameHook hook) {
    // The entry itself stays until `Run` next comes to it. The class's bit spares later instances
    // from being listed for this hook at all.
    component.m_idleHooks |= Bit(hook);
    if (uint8_t* idle = IdleHooksOfClass(component)) *idle |= Bit(hook);
}

void Lifecycle::RunStarts() {
    const FrameCosts::Scope cost("OnStart, all");
    // A start hook may enable further components, which land in the emptied queue and are started
    // in another round before this returns.
    while (!s_state.toStart.empty()) {
        std::vector<Ref<Component>> batch = std::exchange(s_state.toStart, {});
        // Gone components are removed first, since sorting looks into each one.
        std::erase_if(batch, [](const Ref<Component>& component) { return !component; });
        SortByOrder(batch);
        for (Component* component : batch) {
            // An earlier start in the batch may have destroyed or disabled this one. If disabled,
            // it is queued again when it is next enabled.
            if (!component || !component->m_live || component->m_started) continue;
            // Set before `OnStart`, so that a component which turns itself off and on in there is
            // listed rather than started again.
            component->m_started = true;
            List(*component);
            RunTimed(*component, "OnStart", [&] { component->OnStart(); });
        }
    }
}

void Lifecycle::RunHook(Component& component, FrameHook hook) {
    switch (hook) {
        case FrameHook::PhysicsStep: return component.OnPhysicsStep();
        case FrameHook::Frame: return component.OnFrame();
        case FrameHook::AfterFrame: return component.OnAfterFrame();
        case FrameHook::AfterDrawing: return component.OnAfterDrawing();
        case FrameHook::Count: return;
    }
}

void Lifecycle::Run(FrameHook hook) {
    constexpr size_t PREFETCH_AHEAD = 8;
    RunStarts();
    const FrameCosts::Scope cost(HOOK_NAMES[static_cast<size_t>(hook)]);
    const uint8_t bit = Bit(hook);
    for (auto& [order, list] : s_state.hookLists[static_cast<size_t>(hook)]) {
        // By index, since hooks add to the list. What they add waits for the next frame.
        const size_t count = list.size();
        // Wanted entries move forward over dropped ones as the loop goes. If 5 entries lose those
        // at 1 and 3, `kept` ends at 3, places 3 and 4 are erased, and whatever hooks appended
        // from place 5 on slides down behind the rest.
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            if (i + PREFETCH_AHEAD < count) __builtin_prefetch(list[i + PREFETCH_AHEAD].get());
            Component* component = list[i];
            if (!component) continue;
            if (!component->m_live || component->m_idleHooks & bit) {
                // Cleared along with the entry, or `List` would take the component for listed and
                // never add it again.
                component->m_listedHooks &= ~bit;
                continue;
            }
            list[kept++] = list[i];
            RunTimed(*component, HOOK_NAMES[static_cast<size_t>(hook)], [&] { RunHook(*component, hook); });
        }
        list.erase(list.begin() + kept, list.begin() + count);
    }
}

void Lifecycle::DestroyLater(Object& objectOrComponent, float delay) {
    // A delay of 2 asked for at time 10 gives 12, and `DestroyDue` passes the entry over until the
    // clock reaches that.
    s_state.doomed.push_back({&objectOrComponent, delay > 0.f ? Time::Now() + delay : 0});
}

void Lifecycle::DestroyDue() {
    // By index, since a destroy hook may doom more.
    for (size_t i = 0; i < s_state.doomed.size(); ++i) {
        if (s_state.doomed[i].at > Time::Now()) continue;
        // Copied out of the entry, since a hook that dooms more may move the whole vector.
        Object* target = s_state.doomed[i].target;
        if (auto* object = ObjectCast<SceneObject>(target)) object->DestroyNow();
        if (auto* component = ObjectCast<Component>(target)) component->DestroyNow();
    }
    std::erase_if(s_state.doomed, [](const Doomed& doomed) { return !doomed.target; });
}

void Lifecycle::RunDestroyHook(Component& component) {
    // Dying rules out being live, so `SyncEnabled` runs `OnDisable` here if the component was
    // live, ahead of `OnDestroy`.
    component.m_dying = true;
    SyncEnabled(component);
    // Read before the stage changes. A component that was never created gets no `OnDestroy`.
    const bool created = component.created();
    component.m_stage = Component::Stage::Destroyed;
    if (created) Guard(&component, [&] { component.OnDestroy(); });
}

void Lifecycle::DestroyNow(std::span<SceneObject* const> roots) {
    std::vector<SceneObject*> objects;
    for (SceneObject* root : roots) {
        root->Walk(true, [&](SceneObject& object) {
            // The flag is set as the object is collected, so one reached twice, such as a child
            // listed beside its parent, or one already being destroyed, is taken once.
            if (!std::exchange(object.m_dying, true)) objects.push_back(&object);
            return false;
        });
    }
    if (objects.empty()) return;

    RefreshActive(roots);
    for (const SceneObject* object : objects) {
        // Walks a copy, because a hook may destroy a sibling component and so shorten the real
        // list.
        for (Component* component : std::vector(object->m_components)) RunDestroyHook(*component);
    }

    // A hook may have given one of them a new child, which goes with it. None of them can have been moved.
    for (const SceneObject* object : objects) {
        const auto& children = object->m_children;
        if (std::any_of(children.begin(), children.end(), [](const SceneObject* child) { return !child->m_dying; })) {
            DestroyNow(std::vector(children));
        }
    }

    std::vector<SceneObject*> bereaved;
    // From the back, where siblings are cheapest to remove.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject& object = **it;
        for (Component* component : object.m_components) component->EndLife();
        object.EndLife();
        // Only parents that survive are told, and only after the whole branch is unlinked, so that
        // they see the final set of children.
        if (object.m_parent && !object.m_parent->m_dying) bereaved.push_back(object.m_parent);
        object.Unlink();
        object.m_scene = nullptr;
        s_state.deadObjects.push_back(&object);
    }
    for (const SceneObject* parent : bereaved) parent->NotifyChildrenChanged();
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.m_dying) return;
    RunDestroyHook(component);
    component.EndLife();

    SceneObject& object = *component.m_object;
    std::erase(object.m_components, &component);
    auto& owned = object.m_ownedComponents;
    const auto found = std::find_if(owned.begin(), owned.end(), [&](auto& c) { return c.get() == &component; });
    // Ownership moves to the dead list instead of ending here, as the component may be the one
    // whose hook is running.
    s_state.deadComponents.push_back(std::move(*found));
    owned.erase(found);
}

void Lifecycle::ReleaseMemory() {
    // A destructor may destroy more: dropping the last hold on a template does.
    while (!s_state.deadComponents.empty() || !s_state.deadObjects.empty()) {
        // The list is moved out before it is cleared, so a destructor that destroys more adds to a
        // fresh list, which the outer loop then handles.
        std::exchange(s_state.deadComponents, {}).clear();

        std::vector<std::unique_ptr<SceneObject>> released;
        for (const SceneObject* object : std::exchange(s_state.deadObjects, {})) {
            auto& objects = s_state.objects;
            const uint32_t index = object->m_storeIndex;
            // The last object fills the gap: with 5 stored, releasing slot 1 moves the object from
            // slot 4 there and gives it index 1. The freed ones wait in `released` until the store
            // is consistent, since their destructors may change it.
            std::swap(objects[index], objects.back());
            objects[index]->m_storeIndex = index;
            released.push_back(std::move(objects.back()));
            objects.pop_back();
        }
    }
}

void Lifecycle::Clear() {
    ReleaseMemory();
    // Repeats because hooks and destructors may make new objects. Only roots are gathered, as
    // their descendants go with them.
    while (!s_state.objects.empty()) {
        std::vector<SceneObject*> roots;
        for (const auto& object : s_state.objects) {
            if (!object->m_parent) roots.push_back(object.get());
        }
        DestroyNow(roots);
        ReleaseMemory();
    }
    s_state = {};
}

}  // namespace engine
