#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
/// How a control shows its state: on the target graphic, or by a trigger of the animator on its object.
enum class Transition { None, ColorTint, SpriteSwap, Animation };

struct StateColors {
    RECORD(StateColors)

    Color normal{1.f, 1.f, 1.f, 1.f};
    Color highlighted{0.93f, 0.93f, 0.93f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.65f, 0.65f, 0.65f, 0.7f};
    float multiplier = 1.f;
    float fadeDuration = 0.08f;

    /// With the multiplier applied.
    Color Of(SelectionState state) const;
};

/// A state without a sprite shows the image's own.
struct StateSprites {
    RECORD(StateSprites)

    std::shared_ptr<Sprite> highlighted;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> disabled;
};

struct StateTriggers {
    RECORD(StateTriggers)

    std::string normal = "Normal";
    std::string highlighted = "Highlighted";
    std::string pressed = "Pressed";
    std::string disabled = "Disabled";
};

/// Base of the controls: follows hovering, pressing and selection, and shows them.
class Selectable : public UiComponent,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    CLASS(Selectable, UiComponent)

public:
    /// The enabled controls.
    static std::span<Selectable* const> All();

    bool interactable() const { return m_interactable; }
    void setInteractable(bool interactable);
    /// Enabled and interactable, and in no group that says otherwise.
    bool IsInteractable() const;
    /// Whether keys and pads can move the selection to it.
    bool navigable() const { return m_navigable; }
    void setNavigable(bool navigable) { m_navigable = navigable; }
    /// Whether the keys' first move, with nothing selected, goes to it: a screen's way on, rather than its top left.
    bool firstFocus() const { return m_firstFocus; }
    void setFirstFocus(bool firstFocus) { m_firstFocus = firstFocus; }
    void Select();

    Transition transition() const { return m_transition; }
    void setTransition(Transition transition);
    /// The graphic on its own object, unless another is given. May be none.
    Ptr<Graphic> targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    const StateColors& colors() const { return m_colors; }
    void setColors(const StateColors& colors);
    const StateSprites& sprites() const { return m_sprites; }
    void setSprites(const StateSprites& sprites);
    const StateTriggers& triggers() const { return m_triggers; }
    void setTriggers(const StateTriggers& triggers);

    SelectionState state() const;
    /// Shows the state, if it is not the one shown.
    void RefreshState();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnSelect() override { RefreshState(); }
    void OnDeselect() override { RefreshState(); }

protected:
    virtual void ShowState(SelectionState state, bool instant);
    /// Looks pressed for a moment, as an answer to a key.
    void FlashPressed();

    void OnEnable() override;
    void OnDisable() override;
    void OnValuesAnimated() override { RefreshState(); }

private:
    void Show(bool instant);
    void SetAnimatorTrigger(SelectionState state) const;
    Routine Squash(float goal);
    Routine ReleaseSoon();

    bool m_interactable = true;
    bool m_navigable = true;
    bool m_firstFocus = false;
    Transition m_transition = Transition::ColorTint;
    Ref<Graphic> m_targetGraphic;
    StateColors m_colors;
    StateSprites m_sprites;
    StateTriggers m_triggers;
    // Of all that is drawn on and below its object. The transform stays as it is, and so does the area hit.
    float m_highlightedScale = 1.f;
    float m_pressedScale = 1.f;

    SelectionState m_shown = SelectionState::Normal;
    bool m_hovered = false;
    bool m_held = false;
    bool m_flashing = false;
    RoutineHandle m_squashing;
};

}  // namespace engine
