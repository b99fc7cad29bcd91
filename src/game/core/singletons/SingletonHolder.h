#pragma once

#include "engine/scene/Component.h"

namespace game {

/// One object that survives scene changes and carries at most one component of each class.
class ComponentHolder {
public:
    constexpr explicit ComponentHolder(std::string_view name) : m_name(name) {}

    /// Adopts the object of its name, or makes it. False when it has it already, and while the engine shuts down.
    bool Create();
    void Destroy();
    void Forget() { m_object = nullptr; }

    /// None without the object.
    template <class T>
    Ptr<T> GetOrAdd() {
        if (!m_object) return nullptr;
        const Ptr<T> existing = m_object->GetComponent<T>();
        return existing ? existing : m_object->AddComponent<T>();
    }

private:
    std::string_view m_name;
    Ref<SceneObject> m_object;
};

/// The object that the technology group's packages keep their components on.
class SingletonHolder {
public:
    static constexpr std::string_view NAME = "[OV]SingletonHolder";

    static void CreateInstance() { s_holder.Create(); }
    static void DestroyInstance() { s_holder.Destroy(); }
    /// Forgets the object without destroying it.
    static void Clean() { s_holder.Forget(); }

    template <class T>
    static Ptr<T> AddMainComponent() {
        CreateInstance();
        return s_holder.GetOrAdd<T>();
    }

private:
    static inline ComponentHolder s_holder{NAME};
};

}  // namespace game
