#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {

/// Shows a tooltip while its object is pressed, or from one tap to the next.
class UITooltipTrigger : public UiComponent,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerExitHandler {
    CLASS(UITooltipTrigger, UiComponent)

public:
    /// Authored, or made from `templatePath` at the first opening; none until then.
    Ptr<UITooltip> tooltip() const { return m_tooltip; }
    void setTooltip(UITooltip* tooltip) { m_tooltip = tooltip; }
    /// What the tooltip points at; none for this object.
    Ptr<RectTransform> anchor() const { return m_anchor; }
    void setAnchor(RectTransform* anchor) { m_anchor = anchor; }
    Vec2 offset() const { return m_offset; }
    void setOffset(Vec2 offset) { m_offset = offset; }
    bool autoHide() const { return m_autoHide; }
    void setAutoHide(bool hides) { m_autoHide = hides; }
    bool keepOriginalPosition() const { return m_keepOriginalPosition; }
    void setKeepOriginalPosition(bool keep) { m_keepOriginalPosition = keep; }
    bool checkScreenBounds() const { return m_checkScreenBounds; }
    void setCheckScreenBounds(bool check) { m_checkScreenBounds = check; }
    bool renderOnTop() const { return m_renderOnTop; }
    void setRenderOnTop(bool onTop) { m_renderOnTop = onTop; }

    void OpenTooltip();
    void CloseTooltip();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override { OnPointerUp(event); }

    /// Before the tooltip is placed: the moment to fill it.
    BoundEvent<UITooltip*, UITooltipTrigger*> OnTooltipOpen;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    virtual Ptr<UITooltip> InitTooltipInstance(RectTransform& spawn);
    /// Beside `spawn`. None if there is no such template.
    virtual Ptr<UITooltip> InstantiateTooltipTemplate(std::string_view path, RectTransform& spawn);
    virtual void OnTooltipClosed(ShowHideAnimator* animator);

    Ref<UITooltip> m_tooltip;
    std::string m_templatePath;
    Ref<RectTransform> m_anchor;
    Vec2 m_offset;

private:
    bool m_autoHide = true;
    bool m_keepOriginalPosition = false;
    bool m_checkScreenBounds = true;
    bool m_renderOnTop = true;

    Ref<SceneObject> m_originalTooltipParent;
};

}  // namespace game
