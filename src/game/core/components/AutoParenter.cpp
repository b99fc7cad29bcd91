/*
 * Moves an object under a node found by name, at creation, at start or on request. Reparent and
 * CopyTargetPosAndRot share FindNewParent, but only Reparent ends the component.
 */
#include "game/core/components/AutoParenter.h"

#include "engine/reflect/Describe.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {

DESCRIBE(AutoParenter, m_parentName, m_parentRoot, m_worldPositionStays, m_resetScale, m_when, Reparent)

void AutoParenter::OnCreate() {
    if (m_when == When::AWAKE) Reparent();
}

void AutoParenter::OnStart() {
    if (m_when == When::START) Reparent();
}

void AutoParenter::Reparent() {
    if (Transform* parent = FindNewParent()) {
        transform().SetParent(parent, m_worldPositionStays ? Keep::World : Keep::Local);
        // Comes after SetParent, since keeping the world placement can change the local scale.
        if (m_resetScale) transform().setLocalScale(Vec3::one);
    }
    // Also reached when no parent was found, so there is no second try.
    Destroy();
}

void AutoParenter::CopyTargetPosAndRot() {
    if (m_parentName.empty()) return;
    if (Transform* target = FindNewParent()) Util::CopyFrom(transform(), target, false);
}

Ptr<Transform> AutoParenter::FindNewParent() const {
    // Without a name, the root itself is the new parent.
    if (m_parentName.empty()) return m_parentRoot;
    Transform* root = m_parentRoot ? m_parentRoot.get() : transform().parent().get();
    return root ? SceneObjectExt::FindTransformRecursive(root, m_parentName) : nullptr;
}

}  // namespace game
