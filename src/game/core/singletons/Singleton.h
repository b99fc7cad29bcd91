#pragma once

#include "engine/base/FrameStep.h"
#include "engine/base/Ref.h"
#include "game/core/singletons/ISingleton.h"

namespace game {

/// The part of `Singleton` that does not depend on its type.
class SingletonBase : public Trackable {
protected:
    /// The instance is reachable in both, which it is not in its constructor.
    virtual void OnCreateInstance() {}
    virtual void OnDestroyInstance() {}
    /// An override calls its base's.
    virtual void OnApplicationQuit() = 0;

private:
    template <class>
    friend class Singleton;

    void ListenForQuit();
    /// Ends its life, and so all its listening. The memory lasts until the frame ends.
    static void Retire(std::unique_ptr<SingletonBase> instance);
};

/// Base of a plain manager: `class EggManager : public Singleton<EggManager>`. It is made at the first use.
template <class T>
class Singleton : public SingletonBase {
public:
    /// None while it is being constructed, and after the application has quit.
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
        m_instance = new T();
        m_state = ISingleton::EState::READY;
        base().ListenForQuit();
        base().OnCreateInstance();
    }

    /// The next use makes a new one.
    static void DestroyInstance() {
        if (!m_instance || m_state != ISingleton::EState::READY) return;
        m_state = ISingleton::EState::DESTROYING_INSTANCE;
        base().OnDestroyInstance();
        Release();
    }

    /// Allows an instance again after the application has quit.
    static void ResetSingleton() { m_state = m_instance ? ISingleton::EState::READY : ISingleton::EState::INIT; }

protected:
    void OnApplicationQuit() override {
        m_state = ISingleton::EState::APPLICATION_QUITTING;
        if (m_instance == this) Release();
    }

private:
    static SingletonBase& base() { return *m_instance; }
    static void Release() { Retire(std::unique_ptr<SingletonBase>(std::exchange(m_instance, nullptr))); }

    static inline ISingleton::EState m_state = ISingleton::EState::INIT;
    // Owned, but left alone at exit, when the other managers that its destructor might use are gone in no set order.
    static inline T* m_instance = nullptr;
};

/// Base of a plain object that exists between `Init` and `DeInit`.
template <class T>
class ScopedSingleton : public Trackable {
public:
    static Ptr<T> Instance() { return s_instance.get(); }

    static void Init() {
        if (!s_instance) s_instance = std::make_shared<T>();
    }

    static void DeInit() {
        if (!s_instance) return;
        ScopedSingleton& instance = *s_instance;
        instance.Destroy();
        instance.EndLife();
        ReleaseAtEndOfFrame(std::exchange(s_instance, nullptr));
    }

protected:
    virtual void Destroy() {}

private:
    static inline std::shared_ptr<T> s_instance;
};

}  // namespace game
