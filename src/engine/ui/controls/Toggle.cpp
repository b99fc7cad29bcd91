/*
 * Switches toggles and keeps at most one on in a group. Clicks, submits and both value setters end
 * in Set, which may refuse to switch off the last one on, and otherwise turns the others off,
 * fades the mark and raises the event if asked to. A group stores no list; it looks for its
 * members among the selectables each time.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

constexpr float MARK_FADE_SECONDS = 0.1f;

}  // namespace

DESCRIBE(ToggleGroup, m_allowSwitchOff, SetAllOff)
DESCRIBE(Toggle, m_isOn, m_mark, m_group, m_onValueChanged, setIsOn)

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> members;
    for (Selectable* control : Selectable::All()) {
        auto* toggle = ObjectCast<Toggle>(control);
        if (toggle && toggle->group() == this) members.push_back(toggle);
    }
    return members;
}

Ptr<Toggle> ToggleGroup::activeToggle() const {
    const std::vector<Toggle*> members = toggles();
    const auto found = std::ranges::find_if(members, &Toggle::isOn);
    return found == members.end() ? nullptr : *found;
}

void ToggleGroup::SetAllOff() {
    // The last toggle on would refuse to go off otherwise, so switching off is allowed for the
    // length of the loop.
    const bool allowed = std::exchange(m_allowSwitchOff, true);
    for (Toggle* toggle : toggles()) toggle->setIsOn(false);
    m_allowSwitchOff = allowed;
}

void Toggle::setGroup(ToggleGroup* group) {
    m_group = group;
    SwitchOthersOff(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark(0.f);
    SwitchOthersOff(true);
}

void Toggle::Flip() {
    if (IsInteractable()) setIsOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    // Stored before the group is asked, so activeToggle looks for another that is on; if there is
    // none, the change is taken back without an event.
    m_isOn = on;
    if (!on && m_group && activeAndEnabled() && !m_group->allowSwitchOff() && !m_group->activeToggle()) {
        m_isOn = true;
        return;
    }
    SwitchOthersOff(notify);
    ShowMark(MARK_FADE_SECONDS);
    if (notify) m_onValueChanged.Invoke(on);
}

void Toggle::SwitchOthersOff(bool notify) {
    if (!m_isOn || !m_group || !activeAndEnabled()) return;
    for (Toggle* other : m_group->toggles()) {
        if (other != this) other->Set(false, notify);
    }
}

void Toggle::ShowMark(float seconds) {
    if (m_mark) m_mark->CrossFadeAlpha(m_isOn ? 1.f : 0.f, seconds);
}

}  // namespace engine
