#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

class Toggle;

/// Keeps at most one of the enabled toggles that name it on.
class ToggleGroup : public Component {
    CLASS(ToggleGroup, Component)

public:
    /// Whether clicking the toggle that is on turns it off.
    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void setAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    std::vector<Toggle*> toggles() const;
    /// None if all are off.
    Ptr<Toggle> activeToggle() const;
    void SetAllOff();

private:
    bool m_allowSwitchOff = false;
};

/// A check box, or in a group a radio button or tab.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    CLASS(Toggle, Selectable)

public:
    bool isOn() const { return m_isOn; }
    void setIsOn(bool on) { Set(on, true); }
    void SetWithoutNotify(bool on) { Set(on, false); }
    Ptr<ToggleGroup> group() const { return m_group; }
    void setGroup(ToggleGroup* group);
    BoundEvent<bool>& onValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEvent&) override { Flip(); }
    void OnSubmit() override { Flip(); }

protected:
    void OnEnable() override;

private:
    void Flip();
    void Set(bool on, bool notify);
    void SwitchOthersOff(bool notify);
    void ShowMark(float seconds);

    bool m_isOn = false;
    Ref<Graphic> m_mark;  // seen while on
    Ref<ToggleGroup> m_group;
    BoundEvent<bool> m_onValueChanged;
};

}  // namespace engine
