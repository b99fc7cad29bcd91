#pragma once

#include <functional>

#include "engine/reflect/Enum.h"
#include "game/core/values/Range.h"

namespace game {

/// The key of one stored preference. Its text is the key.
struct CPPropertyId {
    std::string id;

    CPPropertyId() = default;
    explicit CPPropertyId(std::string key) : id(std::move(key)) {}
    const std::string& ToString() const { return id; }
};

/// A control of a tab bound to one stored preference. It shows the stored value, or its default while nothing is
/// stored; a change is stored at once and then announced by its typed event and CP_PREF_CHANGED. The widgets read and
/// write the preferences directly, in the player's scope.
class CPPrefBase {
public:
    explicit CPPrefBase(std::string key, std::string label = {})
        : m_id(std::move(key)), m_label(label.empty() ? m_id.id : std::move(label)) {}
    virtual ~CPPrefBase() = default;

    const std::string& id() const { return m_id.id; }
    void setId(std::string key) { m_id.id = std::move(key); }
    const std::string& label() const { return m_label; }

    /// Reads the stored value again, as every widget does when its tab comes into view.
    virtual void Refresh() {}
    /// Draws the control; true when the developer changed it.
    virtual bool OnGui() = 0;

protected:
    CPPropertyId m_id;
    std::string m_label;
};

class CPBoolPref : public CPPrefBase {
public:
    enum class DefaultValuePolicy { NONE, ONLY_FOR_DEBUG_BUILD };

    CPBoolPref(std::string key, bool defaultValue, std::string label = {},
               DefaultValuePolicy policy = DefaultValuePolicy::NONE)
        : CPPrefBase(std::move(key), std::move(label)), m_defaultValue(defaultValue), m_defaultValuePolicy(policy) {}

    bool defaultValue() const;
    bool value() const { return m_value; }
    void Refresh() override;
    bool OnGui() override;
    /// As a tap of the toggle would.
    void SetValue(bool value);

private:
    bool m_defaultValue;
    DefaultValuePolicy m_defaultValuePolicy;
    bool m_value = false;
};

class CPFloatPref : public CPPrefBase {
public:
    CPFloatPref(std::string key, float defaultValue, Range range = {0.f, 1.f}, std::string label = {})
        : CPPrefBase(std::move(key), std::move(label)), m_defaultValue(defaultValue), m_range(range) {}

    float value() const { return m_value; }
    /// A stored value outside the range moves the slider to its nearer end, which stores and announces that end.
    void Refresh() override;
    bool OnGui() override;
    void SetValue(float value);

private:
    float m_defaultValue;
    Range m_range;
    float m_value = 0.f;
};

class CPStringPref : public CPPrefBase {
public:
    CPStringPref(std::string key, std::string defaultValue = {}, std::string label = {})
        : CPPrefBase(std::move(key), std::move(label)), m_defaultValue(std::move(defaultValue)) {}

    const std::string& value() const { return m_value; }
    void Refresh() override;
    /// Stores on every keystroke.
    bool OnGui() override;
    void SetValue(std::string value);

private:
    std::string m_defaultValue;
    std::string m_value;
};

/// A drop-down list of an enumeration's names, stored as its value.
class CPEnumPref : public CPPrefBase {
public:
    CPEnumPref() : CPPrefBase({}) {}

    /// Binds the widget to a key and an enumeration. An empty key changes nothing.
    template <class E>
        requires std::is_enum_v<E>
    void InitFromEnum(std::string propertyId, E defaultValue, std::string label = {}) {
        InitFromEntries(std::move(propertyId), EnumEntries<E>(), static_cast<int>(defaultValue), std::move(label));
    }
    void InitFromEntries(std::string propertyId, std::span<const EnumEntry> entries, int defaultValue,
                         std::string label = {});

    /// With the value chosen.
    std::function<void(int)> OnPrefChanged;

    int selected() const { return m_selected; }
    std::span<const int> values() const { return m_enumValues; }
    /// Rebuilds the choices and selects the stored value's, the first when it is none of them.
    void Refresh() override;
    bool OnGui() override;
    /// As a choice of the option at that position would.
    void Choose(int index);

private:
    std::span<const EnumEntry> m_entries;
    int m_defaultValue = 0;
    std::vector<int> m_enumValues;
    std::vector<std::string> m_names;
    int m_selected = 0;
};

/// A button that cycles through a fixed list of values, storing each. Its position is not stored: it starts from the
/// given one whenever the widget is made.
class CPListPref : public CPPrefBase {
public:
    enum class PrefType { INT, FLOAT, STRING };
    using Values = std::variant<std::vector<int>, std::vector<float>, std::vector<std::string>>;

    CPListPref(std::string key, Values values, int selectedIdx = 0, std::string label = {});

    PrefType type() const { return static_cast<PrefType>(m_values.index()); }
    const std::string& shown() const { return m_text; }
    void Refresh() override;
    bool OnGui() override;
    void OnValueChanged();

private:
    size_t count() const;

    Values m_values;
    int m_selectedIdx;
    std::string m_text;
};

/// A number with buttons that step it, within a range. It stores nothing: its owner hears `OnValueChanged`.
class CPNumericValueEditor {
public:
    enum class CPOperation { ADD, REMOVE, SET };

    explicit CPNumericValueEditor(std::string label, float step = 10.f, Range range = {0.f, 100000.f})
        : m_label(std::move(label)), m_step(step), m_range(range) {}

    std::function<void(float)> OnValueChanged;

    float step() const { return m_step; }
    Range range() const { return m_range; }
    const std::string& text() const { return m_valueInput; }
    void setText(std::string text) { m_valueInput = std::move(text); }
    bool addEnabled() const { return m_addEnabled; }
    bool removeEnabled() const { return m_removeEnabled; }

    /// The number typed, within the range; the lowest float, with a red word on the panel, when it is none.
    float GetValue() const;
    void SetValue(float newValue, bool triggerEvents);
    void SetValue(CPOperation operation);
    void OnAddButton() { SetValue(CPOperation::ADD); }
    void OnRemoveButton() { SetValue(CPOperation::REMOVE); }
    void OnSetButton() { SetValue(CPOperation::SET); }

    void OnGui();

private:
    std::string m_label;
    std::string m_valueInput;
    float m_step;
    Range m_range;
    bool m_addEnabled = true;
    bool m_removeEnabled = true;
};

/// Parses a number as the panel's fields accept it: white space, a sign, thousands separators and an exponent.
std::optional<double> CPParseNumber(std::string_view text);
/// The shortest text that reads back as the same float.
std::string CPFloatText(float value);

}  // namespace game
