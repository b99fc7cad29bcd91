#pragma once

#include "engine/base/Delegate.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class Collider;
struct Collision;

/// A piece of behaviour on a scene object. Its constructor does nothing but set defaults: the object and the stored
/// fields come afterwards, and set-up belongs in `OnCreate`.
class Component : public Object {
    CLASS(Component, Object)

public:
    /// The `ORDER` of the engine's own components, which are ready before the game's are created.
    static constexpr int ENGINE_ORDER = -1000;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *m_object; }
    Transform& transform() const { return m_object->transform(); }
    const std::string& name() const { return m_object->name(); }

    /// Its own switch, which stays on when it is the object that goes inactive.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Whether it is between `OnEnable` and `OnDisable`.
    bool activeAndEnabled() const { return m_live; }
    /// Whether `OnCreate` has begun, and `OnDestroy` has not.
    bool created() const { return m_stage == Stage::Creating || m_stage == Stage::Created; }

    /// Removes this component, not its object, at the end of the frame or so many seconds of game time later.
    void Destroy(float delay = 0.f);
    void DestroyNow();

    // The searches of `SceneObject`.
    template <class T>
    Ptr<T> GetComponent() const {
        return m_object->GetComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return m_object->GetComponents<T>();
    }
    template <class T>
    Ptr<T> GetComponentInChildren(bool inactiveToo = false) const {
        return m_object->GetComponentInChildren<T>(inactiveToo);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool inactiveToo = false) const {
        return m_object->GetComponentsInChildren<T>(inactiveToo);
    }
    template <class T>
    Ptr<T> GetComponentInParents() const {
        return m_object->GetComponentInParents<T>();
    }

    /// Runs its first stretch now. It ends when the object is deactivated or this component destroyed, but not when
    /// this is disabled. On an inactive object it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { ++m_routineEpoch; }

    /// Calls back after so many seconds of game time, and then every `interval` if that is above 0; never from inside
    /// this call. It fires on an inactive object or a disabled component too. `name` is for cancelling.
    void CallAfter(std::string_view name, float seconds, Callback<> callback, float interval = 0.f);
    void CancelCall(std::string_view name);
    void CancelAllCalls();
    bool IsCallPending(std::string_view name) const;

    // Every one lives among others of its size: see `Places`. Its place lies on a line, and no component may be
    // aligned further. There is no aligned form: one whose constructor threw would lose its place, as the compilers
    // then give it back through no form of `delete` that is told the size.
    static void* operator new(size_t size);
    static void operator delete(void* place, size_t size);

    std::string DebugName() const override;
    Object* Resolve(std::string_view reference, const Filter& wanted) override;

    // Hooks that other systems call. Contacts reach a disabled component too.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnRectChanged() {}
    /// Its fields have been written by name, as a clip does.
    virtual void OnValuesAnimated() {}

protected:
    /// Once, when its object is first active, enabled or not. Among components of one `ORDER` that wake together,
    /// every `OnCreate` comes before any `OnEnable`.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, when enabled and active, before its first frame hook.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Its object has gone inactive. Unlike `OnDisable`, a disabled component gets this too.
    virtual void OnObjectDeactivated() {}
    /// Only if it was created. References to it and to all that goes with it still work here.
    virtual void OnDestroy() {}

    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}
    virtual void OnLowMemory() {}
    /// A child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    /// Its object, or one above it, has a new parent.
    virtual void OnParentChanged() {}

private:
    friend class Engine;
    friend class Lifecycle;
    friend class RunningRoutine;
    friend class SceneObject;

    enum class Stage : uint8_t { New, Creating, Created, Destroyed };

    // The hooks of every frame. These bodies take the component off the hook's list, which is how a frame visits only
    // those that override it; they are private so that no override calls them.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnAfterFrame();
    virtual void OnAfterDrawing();

    bool m_enabled = true;
    bool m_live = false;
    bool m_started = false;
    bool m_dying = false;
    Stage m_stage = Stage::New;
    uint8_t m_listedHooks = 0;  // one bit for each `FrameHook`
    uint8_t m_idleHooks = 0;
    uint32_t m_routineEpoch = 0;
    SceneObject* m_object = nullptr;
};

// These need `Component` complete.

template <class T>
T* SceneObject::Match(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return ObjectCast<T>(component);
    }
}

}  // namespace engine

#include "engine/scene/Transform.h"
