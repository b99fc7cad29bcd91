#pragma once

#include "engine/scene/Component.h"

// Components that switch other objects on and off.

namespace game {

class ActivateOnAwake : public Component {
    CLASS(ActivateOnAwake, Component)

    void OnCreate() override;

    std::vector<Ref<SceneObject>> m_toActivateOnAwake;
    std::vector<Ref<SceneObject>> m_toDeactivateOnAwake;
};

class ActivateOnEnable : public Component {
    CLASS(ActivateOnEnable, Component)

    void OnEnable() override;
    void OnDisable() override;

    bool m_reverseOnDisable = true;
    std::vector<Ref<SceneObject>> m_toActivateOnEnable;
    std::vector<Ref<SceneObject>> m_toDeactivateOnEnable;
};

/// Leaves exactly one of its objects active, picked anew each time it is enabled.
class ActivateRandomOnEnable : public Component {
    CLASS(ActivateRandomOnEnable, Component)

    void OnEnable() override;

    std::vector<Ref<SceneObject>> m_objectsList;
};

class ChildrenDisabler : public Component {
    CLASS(ChildrenDisabler, Component)

public:
    /// Deactivates the active objects of the listed names, from its own downwards.
    void Run();

private:
    std::vector<std::string> m_childrenNames;
};

}  // namespace game
