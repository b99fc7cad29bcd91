/*
 * Combines canvas groups by climbing to the topmost object first, then applying each enabled group
 * on the way back down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/UiComponent.h"

namespace engine {

DESCRIBE(CanvasGroup, m_alpha, m_interactable, m_blocksRaycasts, m_ignoreParentGroups, setAlpha, setInteractable)

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    const Effect above = object.parent() ? EffectOn(*object.parent()) : Effect();
    const CanvasGroup* group = FindEnabled<CanvasGroup>(object);
    return group ? group->Within(above) : above;
}

CanvasGroup::Effect CanvasGroup::Within(const Effect& above) const {
    // Alpha 0.5 under 0.5 gives 0.25; a group that ignores its parents starts from full effect and
    // gives 0.5.
    const Effect outer = m_ignoreParentGroups ? Effect() : above;
    return {outer.alpha * Math::Clamp01(m_alpha), outer.interactable && m_interactable,
            outer.blocksRaycasts && m_blocksRaycasts};
}

}  // namespace engine
