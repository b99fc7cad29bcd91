#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Hangs its object under the node of a given name, such as a bone, and then removes itself.
class AutoParenter : public Component {
    CLASS(AutoParenter, Component)

public:
    enum class When { AWAKE, START, MANUAL };

    const std::string& parentName() const { return m_parentName; }
    When when() const { return m_when; }
    /// Where the search starts; with none, at the object's present parent.
    Ptr<Transform> parentRoot() const { return m_parentRoot; }
    void setParentRoot(Transform* root) { m_parentRoot = root; }

    void Reparent();
    /// Moves and turns the object to the named node, and leaves its parent as it is.
    void CopyTargetPosAndRot();

private:
    void OnCreate() override;
    void OnStart() override;
    Ptr<Transform> FindNewParent() const;

    std::string m_parentName;
    Ref<Transform> m_parentRoot;
    bool m_worldPositionStays = true;
    bool m_resetScale = false;
    When m_when = When::AWAKE;
};

}  // namespace game
