/*
 * Holds one definition as named text values and turns them into numbers, ranges, colours or
 * localized text when asked. The typed getters go through Read, which throws on malformed text,
 * while ParseValue quietly returns its fallback. Customiser edits overwrite the values in place
 * and keep the earlier ones in m_originalValues, from which ResetToOriginalValues restores them.
 * WriteToFile and ReadFromFile must agree on the order of the fields.
 */
#include "game/content/DefinitionNode.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/content/LocalizationManager.h"
#include "game/core/files/BinaryStream.h"
#include "game/core/values/Colors.h"

namespace game {
namespace {

// A negative number means "use the default", which the caller passes as forNegative: "-1" gives
// that, "0" false and "2" true. Text that is neither a word nor a number gives none.
std::optional<bool> ParseBool(std::string_view text, bool forNegative) {
    if (Strings::EqualsIgnoringCase(text, "true")) return true;
    if (Strings::EqualsIgnoringCase(text, "false")) return false;
    const std::optional<int> number = Numbers::ParseInt(text);
    return number ? std::optional(*number < 0 ? forNegative : *number > 0) : std::nullopt;
}

}  // namespace

// Get reads m_properties, so that member has to be declared before m_sku: members are initialised
// in the order of their declaration, not of this list.
DefinitionNode::DefinitionNode(Properties properties) : m_properties(std::move(properties)), m_sku(Get("sku")) {}

// Missing and empty properties both give the fallback. Text that is present but does not parse
// throws, with the SKU, property and value in the message, so a typing error in the rules is not
// mistaken for a default.
template <class T, class Parse>
T DefinitionNode::Read(std::string_view property, T fallback, std::string_view kind, Parse parse) const {
    const std::string* text = m_properties.Find(property);
    if (!text || text->empty()) return fallback;
    // The invariant culture keeps the decimal sign the same whatever the device's language.
    if (const std::optional<T> value = parse(*text, Culture::Invariant())) return *value;
    throw std::invalid_argument(fmt::format("Definition \"{}\": {}=\"{}\" is not {}", m_sku, property, *text, kind));
}

std::string DefinitionNode::GetAsString(std::string_view property, std::string_view fallback) const {
    return m_properties.Get(property, std::string(fallback));
}

int DefinitionNode::GetAsInt(std::string_view property, int fallback) const {
    return Read(property, fallback, "a 32-bit integer", Numbers::ParseInt);
}

int64_t DefinitionNode::GetAsLong(std::string_view property, int64_t fallback) const {
    return Read(property, fallback, "an integer", Numbers::ParseLong);
}

float DefinitionNode::GetAsFloat(std::string_view property, float fallback) const {
    return Read(property, fallback, "a number", Numbers::ParseFloat);
}

double DefinitionNode::GetAsDouble(std::string_view property, double fallback) const {
    return Read(property, fallback, "a number", Numbers::ParseDouble);
}

bool DefinitionNode::GetAsBool(std::string_view property, bool fallback) const {
    return Read(property, fallback, "true or false",
                [&](std::string_view text, const Culture&) { return ParseBool(text, fallback); });
}

// Reads two properties: "speed" is taken from "speedMin" and "speedMax". Each end falls back by
// itself, so a range may mix a given end with a default one.
Range DefinitionNode::GetAsRange(std::string_view property, float fallbackMin, float fallbackMax) const {
    const std::string name(property);
    return {GetAsFloat(name + "Min", fallbackMin), GetAsFloat(name + "Max", fallbackMax)};
}

RangeInt DefinitionNode::GetAsRangeInt(std::string_view property, int fallbackMin, int fallbackMax) const {
    const std::string name(property);
    return {GetAsInt(name + "Min", fallbackMin), GetAsInt(name + "Max", fallbackMax)};
}

// Colour text that the parser refuses shows as red instead of throwing, unlike the numeric
// getters.
Color DefinitionNode::GetAsColor(std::string_view property) const {
    try {
        return Colors::ParseHexString(Strings::ToLower(Get(property)));
    } catch (const std::invalid_argument&) {
        return Colors::red;
    }
}

// The property holds a text id, not the text. Without the property the result is empty and the
// localization is not asked.
std::string DefinitionNode::GetLocalized(std::string_view property, const std::vector<std::string>& parameters) const {
    const std::string* tid = m_properties.Find(property);
    return tid ? LocalizationManager::SharedInstance()->Localize(*tid, parameters) : std::string();
}

std::vector<std::string> DefinitionNode::Split(std::string_view property, std::string_view separator) const {
    return Strings::Split(Get(property), separator);
}

template <>
std::string DefinitionNode::ParseValue(std::string_view text, std::string) {
    return std::string(text);
}

template <>
int DefinitionNode::ParseValue(std::string_view text, int fallback) {
    return Numbers::ParseInt(text).value_or(fallback);
}

template <>
int64_t DefinitionNode::ParseValue(std::string_view text, int64_t fallback) {
    return Numbers::ParseLong(text).value_or(fallback);
}

template <>
float DefinitionNode::ParseValue(std::string_view text, float fallback) {
    return Numbers::ParseFloat(text).value_or(fallback);
}

template <>
double DefinitionNode::ParseValue(std::string_view text, double fallback) {
    return Numbers::ParseDouble(text).value_or(fallback);
}

template <>
bool DefinitionNode::ParseValue(std::string_view text, bool fallback) {
    return ParseBool(text, fallback).value_or(fallback);
}

void DefinitionNode::ChangeValue(std::string_view property, std::string value, bool keepOriginalValue) {
    std::string* current = m_properties.Find(property);
    if (!current) return;
    // try_emplace keeps only the first value seen: after changes from 10 to 20 and then 30, the
    // kept original is still 10.
    if (keepOriginalValue) m_originalValues.try_emplace(property, *current);
    *current = std::move(value);
}

void DefinitionNode::AddValue(std::string_view property, std::string value, bool keepOriginalValue) {
    if (Has(property)) return;
    // The empty original marks a property that was not there, which a reset then erases.
    if (keepOriginalValue) m_originalValues.try_emplace(property);
    SetValue(property, std::move(value));
}

void DefinitionNode::ChangeValueByCustomizer(std::string_view property, std::string value, int64_t code) {
    ChangeValue(property, std::move(value), true);
    // One code stands for the whole node, so a later edit replaces the code of an earlier one.
    m_customizationCode = code;
}

void DefinitionNode::AddValueByCustomizer(std::string_view property, std::string value, int64_t code) {
    AddValue(property, std::move(value), true);
    m_customizationCode = code;
}

void DefinitionNode::ResetToOriginalValues() {
    // Taking the map out first leaves the node with no kept originals, and the loop walks a map
    // that the calls inside it cannot alter.
    for (auto& [property, original] : std::exchange(m_originalValues, {})) {
        if (original.empty()) {
            m_properties.erase(property);
        } else {
            ChangeValue(property, std::move(original));
        }
    }
    m_customizationCode = NOT_CUSTOMIZED;
}

std::string DefinitionNode::ToString(int indentation) const {
    const std::string tabs(indentation, '\t');
    std::string text = fmt::format("{0}<Definition>\n{0}\tsku: {1}", tabs, m_sku);
    for (const auto& [name, value] : m_properties) {
        // The SKU already heads the text, so it is not listed again.
        if (name != "sku") text += fmt::format("\n{}\t{}: {}", tabs, name, value);
    }
    return text;
}

Json DefinitionNode::ToJSON() const {
    Json object = Json::Object();
    for (const auto& [name, value] : m_properties) object.Set(name, value);
    return object;
}

// Layout: the SKU, the number of properties, then each name followed by its value. Kept originals
// and the customisation code are not written.
void DefinitionNode::WriteToFile(BinaryWriter& writer) const {
    writer.WriteString(m_sku);
    writer.WriteInt32(static_cast<int32_t>(m_properties.size()));
    for (const auto& [name, value] : m_properties) {
        writer.WriteString(name);
        writer.WriteString(value);
    }
}

void DefinitionNode::ReadFromFile(BinaryReader& reader) {
    m_sku = reader.ReadString();
    for (int left = reader.ReadInt32(); left > 0; --left) {
        // The name is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; two reads inside one call could swap name and value.
        const std::string name = reader.ReadString();
        SetValue(name, reader.ReadString());
    }
}

}  // namespace game
