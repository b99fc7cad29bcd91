#pragma once

#include "engine/scene/Component.h"
#include "game/core/singletons/ISingleton.h"

namespace game {

namespace ISingleton {

/// The active object of that name, or else a new one. It survives scene changes.
SceneObject& FindOrCreateKeptObject(std::string_view name);
/// A component of the class under the holder of all singletons. None while the engine shuts down.
Component* CreateComponent(const Class& type, std::string_view ownPath);

}  // namespace ISingleton

/// Base of a manager that needs the engine's hooks. It is made at the first use: from the template at `T::PATH` if it
/// declares one, else from "Singletons/PF_<class>", else on a bare object. It survives scene changes.
///
///     class PoolManager : public SingletonComponent<PoolManager> {
///         CLASS(PoolManager, SingletonComponent<PoolManager>)
template <class T>
class SingletonComponent : public Component {
public:
    /// None until its own `OnCreate` and `OnEnable` have returned, and once the application has destroyed it on
    /// quitting.
    static Ptr<T> instance() {
        if (!m_instance) [[unlikely]]
            CreateInstance();
        return m_instance;
    }
    static bool isInstanceCreated() { return m_instance; }

    /// With `force`, an existing instance is replaced.
    static void CreateInstance(bool force = false) {
        if (force) DestroyInstance();
        if (m_instance || !ISingleton::MayCreate(m_state)) return;
        m_state = ISingleton::EState::CREATING_INSTANCE;
        m_instance = static_cast<T*>(ISingleton::CreateComponent(T::StaticClass(), ISingleton::OwnPath<T>()));
        m_state = ISingleton::EState::READY;
    }

    /// Destroys its whole object at once. The next use makes a new one.
    static void DestroyInstance() {
        if (!m_instance || m_state != ISingleton::EState::READY) return;
        m_state = ISingleton::EState::DESTROYING_INSTANCE;
        m_instance->object().DestroyNow();
    }

protected:
    /// An instance that goes other than by `DestroyInstance` is never made again. An override of either calls this one.
    void OnDestroy() override {
        if (m_instance.get() != this) return;
        m_instance = nullptr;
        if (m_state != ISingleton::EState::DESTROYING_INSTANCE) m_state = ISingleton::EState::APPLICATION_QUITTING;
    }
    void OnAppQuit() override { m_state = ISingleton::EState::APPLICATION_QUITTING; }

private:
    static inline ISingleton::EState m_state = ISingleton::EState::INIT;
    static inline Ref<T> m_instance;
};

/// Base of a component of which the first one created is the instance, for as long as it lives.
template <class T>
class ScopedSingletonComponent : public Component {
public:
    static Ptr<T> Instance() { return s_instance; }

protected:
    /// An override calls this one.
    void OnCreate() override {
        if (!s_instance) s_instance = static_cast<T*>(this);
    }

private:
    static inline Ref<T> s_instance;
};

}  // namespace game
