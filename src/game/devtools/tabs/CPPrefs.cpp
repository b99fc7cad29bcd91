/*
 * Binds the panel's controls to stored player preferences, and edits numbers typed as text. A
 * control reads its preference in Refresh and draws from its own copy; on a change it stores the
 * new value before it broadcasts the typed event and then the general one, so a listener that
 * reads the preference finds the new value. Refresh is not always a plain read: the slider and the
 * drop-down list may go through the same path of storing and broadcasting. The numeric editor
 * stores nothing: it parses its text, clamps the number and hands it to a callback.
 */
#include "game/devtools/tabs/CPPrefs.h"

#include <charconv>

#include "engine/panels/Gui.h"
#include "game/core/debug/Assert.h"
#include "game/core/events/Messenger.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/ControlPanel.h"

namespace game {
namespace {

using enum MessengerEvents;

// Carries the key alone, so a listener that wants the value reads the preference itself.
void AnnounceChange(const std::string& key) {
    Messenger::Broadcast<CP_PREF_CHANGED>(key);
}

}  // namespace

// Strips separators wherever they stand, then needs the whole remainder to be one number. "$1,250"
// gives 1250 and "(1,250)" gives -1250, as accounts write a negative; "12abc" and an empty text
// give no value.
std::optional<double> CPParseNumber(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '$') continue;
        digits += c;
    }
    if (digits.empty()) return {};
    const bool negative = digits.size() > 2 && digits.front() == '(' && digits.back() == ')';
    if (negative) digits = digits.substr(1, digits.size() - 2);
    // std::from_chars takes a minus sign but refuses a plus, so the plus is dropped here.
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    double value = 0.;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number followed by other characters stops the parse early, which the end pointer shows;
    // one too large for a double comes back as an error.
    if (error != std::errc() || end != digits.data() + digits.size()) return {};
    return negative ? -value : value;
}

std::string CPFloatText(float value) {
    return fmt::format("{}", value);
}

bool CPBoolPref::defaultValue() const {
#ifdef NDEBUG
    constexpr bool DEBUG_BUILD = false;
#else
    constexpr bool DEBUG_BUILD = true;
#endif
    // Under ONLY_FOR_DEBUG_BUILD a default of true holds only where NDEBUG is not defined; a
    // default of false is false in both builds.
    return m_defaultValuePolicy == DefaultValuePolicy::ONLY_FOR_DEBUG_BUILD ? m_defaultValue && DEBUG_BUILD
                                                                            : m_defaultValue;
}

void CPBoolPref::Refresh() {
    m_value = Prefs::GetBoolPlayer(id(), defaultValue());
}

bool CPBoolPref::OnGui() {
    bool value = m_value;
    if (!Gui::Checkbox(m_label, value)) return false;
    SetValue(value);
    return true;
}

void CPBoolPref::SetValue(bool value) {
    m_value = value;
    Prefs::SetBoolPlayer(id(), value);
    Messenger::Broadcast<CP_BOOL_CHANGED>(id(), value);
    AnnounceChange(id());
}

void CPFloatPref::Refresh() {
    // The default is clamped like a stored value. With a range of 0 to 1, a stored 1.5 is shown as
    // 1 and goes through SetValue; a value already in the range is read without any event.
    const float stored = Prefs::GetFloatPlayer(id(), m_defaultValue);
    const float shown = std::clamp(stored, m_range.min, m_range.max);
    m_value = shown;
    // The slider moved to an end of its range, which stores that end as any move of it does.
    if (shown != stored) SetValue(shown);
}

bool CPFloatPref::OnGui() {
    float value = m_value;
    if (!Gui::SliderFloat(m_label, value, m_range.min, m_range.max)) return false;
    SetValue(value);
    return true;
}

void CPFloatPref::SetValue(float value) {
    m_value = value;
    Prefs::SetFloatPlayer(id(), value);
    Messenger::Broadcast<CP_FLOAT_CHANGED>(id(), value);
    AnnounceChange(id());
}

void CPStringPref::Refresh() {
    m_value = Prefs::GetStringPlayer(id(), m_defaultValue);
}

bool CPStringPref::OnGui() {
    std::string value = m_value;
    if (!Gui::InputText(m_label, value)) return false;
    SetValue(std::move(value));
    return true;
}

void CPStringPref::SetValue(std::string value) {
    m_value = std::move(value);
    Prefs::SetStringPlayer(id(), m_value);
    Messenger::Broadcast<CP_STRING_CHANGED>(id(), m_value);
    AnnounceChange(id());
}

void CPEnumPref::InitFromEntries(std::string propertyId, std::span<const EnumEntry> entries, int defaultValue,
                                 std::string label) {
    // Returns before anything is touched, so an earlier binding stays whole.
    if (propertyId.empty()) return;
    setId(std::move(propertyId));
    // The key must be set before this line, since an empty label falls back to id().
    m_label = label.empty() ? id() : std::move(label);
    // Only a span is kept, so the entries must outlive the widget.
    m_entries = entries;
    m_defaultValue = defaultValue;
    Refresh();
}

void CPEnumPref::Refresh() {
    m_enumValues.clear();
    m_names.clear();
    int selected = 0;
    if (!m_entries.empty()) {
        const int stored = Prefs::GetIntPlayer(id(), m_defaultValue);
        for (const EnumEntry& entry : m_entries) {
            m_enumValues.push_back(static_cast<int>(entry.value));
            m_names.emplace_back(entry.name);
            // Names and values are filled side by side, so one index serves both. Where two
            // entries share a value, the later one is selected.
            if (entry.value == stored) selected = static_cast<int>(m_enumValues.size()) - 1;
        }
    }
    // The choices were rebuilt with the first selected: another selection is a change, as the list reports it.
    m_selected = 0;
    // Choose stores the value again, broadcasts it and calls OnPrefChanged, so listeners must bear
    // being told on a mere refresh. When the first option is selected, or the stored value matches
    // no entry, nothing is announced and the preference stays as it is.
    if (selected != 0) Choose(selected);
}

bool CPEnumPref::OnGui() {
    int index = m_selected;
    if (!Gui::Combo(m_label, index, m_names)) return false;
    Choose(index);
    return true;
}

void CPEnumPref::Choose(int index) {
    // An index outside the list is ignored, without storing or announcing.
    if (index < 0 || index >= static_cast<int>(m_enumValues.size())) return;
    m_selected = index;
    const int value = m_enumValues[index];
    Prefs::SetIntPlayer(id(), value);
    Messenger::Broadcast<CP_ENUM_CHANGED>(id(), value);
    AnnounceChange(id());
    if (OnPrefChanged) OnPrefChanged(value);
}

CPListPref::CPListPref(std::string key, Values values, int selectedIdx, std::string label)
    : CPPrefBase(std::move(key), std::move(label)), m_values(std::move(values)), m_selectedIdx(selectedIdx) {
    DebugUtils::Assert(count() > 0, "At least one value on the list!!");
}

size_t CPListPref::count() const {
    return std::visit([](const auto& list) { return list.size(); }, m_values);
}

void CPListPref::Refresh() {
    if (count() == 0) return;
    // The position only picks the default for a preference not yet stored, and is held within the
    // list: with three values, a position of 7 reads the last one. A stored value is shown even
    // when the list does not hold it.
    const size_t at = std::min<size_t>(std::max(m_selectedIdx, 0), count() - 1);
    std::visit(
        [&](const auto& list) {
            using T = std::decay_t<decltype(list[0])>;
            if constexpr (std::is_same_v<T, int>) {
                m_text = std::to_string(Prefs::GetIntPlayer(id(), list[at]));
            } else if constexpr (std::is_same_v<T, float>) {
                m_text = CPFloatText(Prefs::GetFloatPlayer(id(), list[at]));
            } else {
                m_text = Prefs::GetStringPlayer(id(), list[at]);
            }
        },
        m_values);
}

bool CPListPref::OnGui() {
    Gui::Text(m_label);
    Gui::SameLine();
    if (!Gui::Button(m_text + "##" + id())) return false;
    OnValueChanged();
    return true;
}

void CPListPref::OnValueChanged() {
    if (count() == 0) return;
    // Moves on from the widget's own position, not from the stored value, and wraps: with three
    // values, position 2 goes to 0.
    m_selectedIdx = (m_selectedIdx + 1) % static_cast<int>(count());
    std::visit(
        [&](const auto& list) {
            using T = std::decay_t<decltype(list[0])>;
            const T& value = list[m_selectedIdx];
            if constexpr (std::is_same_v<T, int>) {
                Prefs::SetIntPlayer(id(), value);
                Messenger::Broadcast<CP_INT_CHANGED>(id(), value);
            } else if constexpr (std::is_same_v<T, float>) {
                Prefs::SetFloatPlayer(id(), value);
                Messenger::Broadcast<CP_FLOAT_CHANGED>(id(), value);
            } else {
                Prefs::SetStringPlayer(id(), value);
                Messenger::Broadcast<CP_STRING_CHANGED>(id(), value);
            }
        },
        m_values);
    AnnounceChange(id());
    // Reads the preference back, so the button shows what was stored.
    Refresh();
}

float CPNumericValueEditor::GetValue() const {
    const std::optional<double> number = CPParseNumber(m_valueInput);
    if (!number) {
        ControlPanel::LaunchTextFeedback("Invalid number format!!", Color(1.f, 0.f, 0.f, 1.f), 2.f);
        // Returned without clamping, so that a caller can tell a failed parse from a number; check
        // for it before using the result.
        return std::numeric_limits<float>::lowest();
    }
    return std::clamp(static_cast<float>(*number), m_range.min, m_range.max);
}

void CPNumericValueEditor::SetValue(float newValue, bool triggerEvents) {
    const float value = std::clamp(newValue, m_range.min, m_range.max);
    m_valueInput = CPFloatText(value);
    // Both flags compare the value before clamping. With a range of 0 to 100, a value of 105
    // becomes the text "100", turns adding off and leaves removing on; exactly 100 does the same.
    m_addEnabled = newValue < m_range.max;
    m_removeEnabled = m_range.min < newValue;
    // With triggerEvents false the owner can show a value without its own callback being called.
    if (triggerEvents && OnValueChanged) OnValueChanged(value);
}

void CPNumericValueEditor::SetValue(CPOperation operation) {
    // Steps start from the text as it stands, not from the last value set: "1,200" with a step of
    // 10 becomes 1210. Text that does not parse is left for the developer to correct, and the
    // flags keep their state.
    const std::optional<double> number = CPParseNumber(m_valueInput);
    if (!number) {
        ControlPanel::LaunchTextFeedback("Invalid number format!!", Color(1.f, 0.f, 0.f, 1.f), 2.f);
        return;
    }
    const auto typed = static_cast<float>(*number);
    switch (operation) {
        case CPOperation::ADD: return SetValue(typed + m_step, true);
        case CPOperation::REMOVE: return SetValue(typed - m_step, true);
        case CPOperation::SET: return SetValue(std::clamp(typed, m_range.min, m_range.max), true);
    }
}

void CPNumericValueEditor::OnGui() {
    Gui::PushId(m_label);
    Gui::SetNextItemWidth(Gui::FontSize() * 8.f);
    Gui::InputText(m_label, m_valueInput);
    Gui::SameLine();
    // A step button disappears at its end of the range. The flags change only in SetValue, so
    // typing a new number does not bring the button back until Set or the other step is pressed.
    if (m_removeEnabled && Gui::Button("-" + CPFloatText(m_step))) OnRemoveButton();
    Gui::SameLine();
    if (m_addEnabled && Gui::Button("+" + CPFloatText(m_step))) OnAddButton();
    Gui::SameLine();
    if (Gui::Button("Set")) OnSetButton();
    Gui::PopId();
}

}  // namespace game
