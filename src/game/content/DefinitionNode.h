#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Shared.h"
#include "game/core/values/Range.h"

namespace game {

class BinaryReader;
class BinaryWriter;

/// One row of a rule file. Every value is a text and is parsed each time it is read, so hot code reads once at set-up.
///
/// The typed getters give the fallback for a property that is missing or empty. For a malformed value they throw
/// `std::invalid_argument`, which names the sku and the property.
class DefinitionNode {
public:
    using Properties = OrderedMap<std::string, std::string>;
    static constexpr int64_t NOT_CUSTOMIZED = -1;

    DefinitionNode() = default;
    /// The property "sku" gives the sku.
    explicit DefinitionNode(Properties properties);

    const std::string& sku() const { return m_sku; }
    const Properties& properties() const { return m_properties; }
    std::vector<std::string> GetPropertyList() const { return m_properties.keys(); }
    /// An empty value counts as there.
    bool Has(std::string_view property) const { return m_properties.contains(property); }

    /// Empty for a missing property.
    std::string Get(std::string_view property) const { return m_properties.Get(property); }
    /// The fallback only for a missing property.
    std::string GetAsString(std::string_view property, std::string_view fallback = {}) const;
    int GetAsInt(std::string_view property, int fallback = 0) const;
    int64_t GetAsLong(std::string_view property, int64_t fallback = 0) const;
    float GetAsFloat(std::string_view property, float fallback = 0.f) const;
    double GetAsDouble(std::string_view property, double fallback = 0) const;
    /// "true" or "false" in any case, or a number; a negative one gives the fallback.
    bool GetAsBool(std::string_view property, bool fallback = false) const;
    /// From the properties "<property>Min" and "<property>Max".
    Range GetAsRange(std::string_view property, float fallbackMin = 0.f, float fallbackMax = 1.f) const;
    RangeInt GetAsRangeInt(std::string_view property, int fallbackMin = 0, int fallbackMax = 1) const;
    /// Red when missing or malformed.
    Color GetAsColor(std::string_view property) const;
    /// The text whose id the property holds, with its parameters filled in. Empty for a missing property.
    std::string GetLocalized(std::string_view property, const std::vector<std::string>& parameters = {}) const;

    /// Keeps empty pieces, so a missing property gives one element. A piece that does not parse is `T()`.
    template <class T>
    std::vector<T> GetAsList(std::string_view property, std::string_view separator = ";") const {
        std::vector<T> values;
        for (const std::string& piece : Split(property, separator)) values.push_back(ParseValue<T>(piece, T()));
        return values;
    }
    template <class T>
    std::vector<T> GetAsArray(std::string_view property, std::string_view separator = ";") const {
        return GetAsList<T>(property, separator);
    }
    /// Never throws. For text, numbers, bool, and enumerations by their number.
    template <class T>
    static T ParseValue(std::string_view text, T fallback);

    /// Adds the property if it is missing.
    void SetValue(std::string_view property, std::string value) { m_properties[property] = std::move(value); }
    /// Only if the property exists.
    void ChangeValue(std::string_view property, std::string value, bool keepOriginalValue = false);
    /// Only if it does not.
    void AddValue(std::string_view property, std::string value, bool keepOriginalValue = false);

    /// The customisation that last touched it.
    int64_t customizationCode() const { return m_customizationCode; }
    void ChangeValueByCustomizer(std::string_view property, std::string value, int64_t code);
    void AddValueByCustomizer(std::string_view property, std::string value, int64_t code);
    /// Brings back the values that were kept. A property that was added, or was empty, is removed.
    void ResetToOriginalValues();

    std::string ToString(int indentation = 0) const;
    Json ToJSON() const;
    void WriteToFile(BinaryWriter& writer) const;
    /// Keeps the properties that the data does not have.
    void ReadFromFile(BinaryReader& reader);

private:
    std::vector<std::string> Split(std::string_view property, std::string_view separator) const;
    template <class T, class Parse>
    T Read(std::string_view property, T fallback, std::string_view kind, Parse parse) const;

    Properties m_properties;
    Properties m_originalValues;
    std::string m_sku;
    int64_t m_customizationCode = NOT_CUSTOMIZED;
};

/// How definitions are held and passed. May be none, and then throws when used.
using Definition = Shared<DefinitionNode>;

template <>
std::string DefinitionNode::ParseValue(std::string_view text, std::string fallback);
template <>
int DefinitionNode::ParseValue(std::string_view text, int fallback);
template <>
int64_t DefinitionNode::ParseValue(std::string_view text, int64_t fallback);
template <>
float DefinitionNode::ParseValue(std::string_view text, float fallback);
template <>
double DefinitionNode::ParseValue(std::string_view text, double fallback);
template <>
bool DefinitionNode::ParseValue(std::string_view text, bool fallback);

template <class T>
T DefinitionNode::ParseValue(std::string_view text, T fallback) {
    static_assert(std::is_enum_v<T>);
    return static_cast<T>(ParseValue(text, static_cast<int>(fallback)));
}

}  // namespace game
