#pragma once

#include "game/core/singletons/SingletonHolder.h"

namespace game {

/// The framework's root: the object "GameContext", which survives scene changes and carries every framework manager.
///
///     static Ptr<Foo> SharedInstance() { return GameContext::MainComponent<Foo>(); }
class GameContext {
public:
    /// Makes the root, and on it the managers that all others rely on. Does nothing when it exists.
    static void CreateInstance();
    /// Destroys the root at once, with every manager on it.
    static void DestroyInstance() { s_root.Destroy(); }
    /// Forgets the root without destroying it.
    static void Clean() { s_root.Forget(); }

    /// The root's `T`, added if it has none. None once the root has gone at shutdown.
    template <class T>
    static Ptr<T> AddMainComponent() {
        CreateInstance();
        return s_root.GetOrAdd<T>();
    }

    /// The same, without searching the root each time.
    template <class T>
    static Ptr<T> MainComponent() {
        static Ref<T> instance;
        if (!instance) instance = AddMainComponent<T>();
        return instance;
    }

private:
    static inline ComponentHolder s_root{"GameContext"};
};

}  // namespace game
