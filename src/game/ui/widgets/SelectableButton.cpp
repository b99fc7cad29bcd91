/*
 * Shows a button as selected by disabling it and swapping its disabled look, and lets a group move
 * that selection from one button to another. A click reaches the group with the button's index;
 * the group deselects the previous button, selects the new one and then announces the change. A
 * button's own look is kept aside, so that deselecting can put it back.
 */
#include "game/ui/widgets/SelectableButton.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(SelectableButton, m_transitionColor, m_transitionAnimationTrigger, m_transitionSprite, m_selectionAllowed)
DESCRIBE(SelectableButtonGroup, m_buttons, m_initialSelectedIdx, OnSelectionChanged, SelectButton)

void SelectableButton::setSelectionAllowed(bool allowed) {
    m_selectionAllowed = allowed;
    if (m_selected && !allowed) SetSelected(false);
}

void SelectableButton::SetSelected(bool selected, bool stayDisabled) {
    if (selected && !m_selectionAllowed) return;
    Button& control = *button();
    // Taken once, before the first swap; read again later, it could be the selected look instead
    // of the button's own.
    if (!m_ownDisabledLook) {
        m_ownDisabledLook = {control.colors().disabled, control.triggers().disabled, control.sprites().disabled};
    }
    SetDisabledLook(selected ? Look{m_transitionColor, m_transitionAnimationTrigger, m_transitionSprite}
                             : *m_ownDisabledLook);
    // Deselecting with `stayDisabled` leaves the button disabled, but in its own disabled look.
    control.setInteractable(!selected && !stayDisabled);
    m_selected = selected;

    const Ptr<Animator> animator = GetComponent<Animator>();
    if (control.transition() != Transition::Animation || !animator) return;
    animator->SetTrigger(selected ? "Selected" : "Normal");
    if (selected) return;
    // A trigger stays set until a transition uses it, so a leftover one could pull the button out
    // of "Normal" again.
    animator->ResetTrigger("Highlighted");
    animator->ResetTrigger("Selected");
}

void SelectableButton::SetDisabledLook(const Look& look) const {
    Button& control = *button();
    StateColors colors = control.colors();
    StateTriggers triggers = control.triggers();
    StateSprites sprites = control.sprites();
    colors.disabled = look.color;
    triggers.disabled = look.trigger;
    sprites.disabled = look.sprite;
    control.setColors(colors);
    control.setTriggers(triggers);
    control.setSprites(sprites);
}

void SelectableButtonGroup::OnStart() {
    for (int index = 0; index < std::ssize(m_buttons); ++index) {
        m_buttons[index]->button()->onClick().Add({this, [this, index] { SelectButton(index); }});
    }
    // A selection made before the start is kept.
    if (m_selectedIdx == NO_SELECTION_IDX) SelectButton(m_initialSelectedIdx);
}

Ptr<SelectableButton> SelectableButtonGroup::GetButton(int buttonIdx) const {
    return buttonIdx >= 0 && buttonIdx < std::ssize(m_buttons) ? m_buttons[buttonIdx].get() : nullptr;
}

void SelectableButtonGroup::SelectButton(int buttonIdx) {
    SelectableButton* chosen = GetButton(buttonIdx);
    const int index = chosen ? buttonIdx : NO_SELECTION_IDX;
    // A button that refuses leaves the present selection as it was.
    if (index == m_selectedIdx || (chosen && !chosen->selectionAllowed())) return;
    if (SelectableButton* previous = GetButton(m_selectedIdx)) previous->SetSelected(false);
    if (chosen) chosen->SetSelected(true);
    // The new index is stored before the handlers run. Going from 0 to 2 announces (0, 2); an
    // index out of range then announces (2, -1).
    OnSelectionChanged.Invoke(std::exchange(m_selectedIdx, index), index);
}

}  // namespace game
