#pragma once

#include "engine/ui/controls/Button.h"

namespace game {

/// Lets the button on its object stay selected. It is then disabled, and its disabled look is the selected one.
class SelectableButton : public Component {
    CLASS(SelectableButton, Component)

public:
    Ptr<Button> button() const { return GetComponent<Button>(); }
    bool selected() const { return m_selected; }
    bool selectionAllowed() const { return m_selectionAllowed; }
    /// Forbidding it deselects.
    void setSelectionAllowed(bool allowed);
    virtual void SetSelected(bool selected, bool stayDisabled = false);

private:
    struct Look {
        Color color;
        std::string trigger;
        std::shared_ptr<Sprite> sprite;
    };

    void SetDisabledLook(const Look& look) const;

    Color m_transitionColor = Color::green;
    std::string m_transitionAnimationTrigger = "Selected";
    std::shared_ptr<Sprite> m_transitionSprite;
    bool m_selectionAllowed = true;

    std::optional<Look> m_ownDisabledLook;
    bool m_selected = false;
};

/// Keeps at most one of its buttons selected.
class SelectableButtonGroup : public Component {
    CLASS(SelectableButtonGroup, Component)

public:
    static constexpr int NO_SELECTION_IDX = -1;

    /// Those in it by the first frame are selected by a click.
    std::vector<Ref<SelectableButton>>& buttons() { return m_buttons; }
    int selectedIdx() const { return m_selectedIdx; }
    void setSelectedIdx(int index) { SelectButton(index); }
    /// An index out of range selects nothing.
    virtual void SelectButton(int buttonIdx);
    /// None when out of range.
    Ptr<SelectableButton> GetButton(int buttonIdx) const;

    /// The previous index and the new one.
    BoundEvent<int, int> OnSelectionChanged;

protected:
    void OnStart() override;

    std::vector<Ref<SelectableButton>> m_buttons;
    int m_initialSelectedIdx = 0;

private:
    int m_selectedIdx = NO_SELECTION_IDX;
};

}  // namespace game
