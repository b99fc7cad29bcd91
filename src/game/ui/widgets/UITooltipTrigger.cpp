/*
 * Opens a tooltip on a press and closes it on release, or on the next press when auto-hide is off.
 * The tooltip is either assigned or made from a template once and then reused. When it is to be
 * drawn on top, it leaves its parent for the canvas while it shows, and a listener on the end of
 * its hiding brings it back. The original parent is therefore recorded before the first move, and
 * the listener is added along with it.
 */
#include "game/ui/widgets/UITooltipTrigger.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {

DESCRIBE(UITooltipTrigger, m_tooltip, m_templatePath, m_anchor, m_offset, m_autoHide, m_keepOriginalPosition,
         m_checkScreenBounds, m_renderOnTop, OnTooltipOpen, OpenTooltip, CloseTooltip)

void UITooltipTrigger::OpenTooltip() {
    RectTransform& spawn = m_anchor ? *m_anchor : rectTransform();
    m_tooltip = InitTooltipInstance(spawn);
    if (!m_tooltip) return;
    OnTooltipOpen.Invoke(m_tooltip, this);

    // The stored parent doubles as a mark that the listener is in place. Later openings must not
    // read the parent again, since a tooltip still on top would report the canvas.
    if (m_renderOnTop && !m_originalTooltipParent) {
        m_originalTooltipParent = m_tooltip->object().parent();
        m_tooltip->animator()->OnHidePostAnimation.Add({this, &UITooltipTrigger::OnTooltipClosed});
    }
    if (!m_keepOriginalPosition) {
        return UITooltip::PlaceAndShowTooltip(m_tooltip, &spawn, m_offset, m_renderOnTop, m_checkScreenBounds);
    }
    if (m_renderOnTop) m_tooltip->MoveOnTop();
    m_tooltip->animator()->ForceShow(true);
}

void UITooltipTrigger::CloseTooltip() {
    if (m_tooltip) m_tooltip->animator()->ForceHide(true);
}

Ptr<UITooltip> UITooltipTrigger::InitTooltipInstance(RectTransform& spawn) {
    return m_tooltip ? m_tooltip.get() : InstantiateTooltipTemplate(m_templatePath, spawn).get();
}

Ptr<UITooltip> UITooltipTrigger::InstantiateTooltipTemplate(std::string_view path, RectTransform& spawn) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    if (!source) return nullptr;
    const Ptr<SceneObject> copy = source->Instantiate(spawn.object().parent());
    copy->setSiblingIndex(spawn.object().siblingIndex());
    return SceneObjectExt::ForceGetComponent<UITooltip>(copy);
}

void UITooltipTrigger::OnPointerDown(PointerEvent&) {
    // With auto-hide on, a press opens whatever the state; with it off, a press on a visible
    // tooltip closes it.
    !m_autoHide&& m_tooltip && m_tooltip->animator()->visible() ? CloseTooltip() : OpenTooltip();
}

void UITooltipTrigger::OnPointerUp(PointerEvent&) {
    if (m_autoHide && m_tooltip) m_tooltip->animator()->Hide(true);
}

void UITooltipTrigger::OnDisable() {
    // While the engine shuts down the tooltip is left alone here and in OnDestroy.
    if (m_tooltip && !Engine::quitting()) m_tooltip->animator()->Hide(true);
}

// A tooltip that is on top just now would otherwise outlive the screen it belongs to.
void UITooltipTrigger::OnDestroy() {
    if (!m_tooltip || !m_originalTooltipParent || Engine::quitting()) return;
    // The trigger is gone by the time the hiding ends, so the listener belongs to the tooltip and
    // carries its own reference to the parent. If that parent has gone as well, the tooltip is
    // destroyed.
    Ref<SceneObject> home = m_originalTooltipParent;
    m_tooltip->animator()->OnHidePostAnimation.Add({m_tooltip.get(), [home](ShowHideAnimator* animator) {
                                                        home ? animator->object().SetParent(home)
                                                             : animator->object().Destroy();
                                                    }});
}

void UITooltipTrigger::OnTooltipClosed(ShowHideAnimator*) {
    // A tooltip that never left its parent, or whose parent no longer exists, stays where it is.
    if (m_tooltip && m_originalTooltipParent && m_tooltip->object().parent() != m_originalTooltipParent.get()) {
        m_tooltip->object().SetParent(m_originalTooltipParent);
    }
}

}  // namespace game
