/*
 * Converts yaml-cpp's tree into `Json`, depth first, noting a line for each node as it is made.
 * The types of scalars are decided here from their text. yaml-cpp's own exceptions become a
 * `Problem`, while those that `Convert` throws pass through the catch untouched.
 */
#include "bake/frame/Yaml.h"

#include <yaml-cpp/yaml.h>

namespace bake {

namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over means no number, so "12px" stays text.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

Json FromScalar(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    // yaml-cpp tags quoted scalars with "!", which keeps "12" in quotes as text.
    const bool quoted = node.Tag() == "!";
    if (quoted) return text;
    if (text == "true" || text == "false") return text == "true";
    // Words such as "inf" and "nan" stay text.
    if (text.find_first_of("0123456789") != std::string::npos) {
        // "1.5" fails here because ".5" is left over, and a whole number too large for 64 bits
        // fails too; both then become a double.
        if (const auto whole = ParseWhole<int64_t>(text)) return *whole;
        if (const auto real = ParseWhole<double>(text)) return *real;
    }
    return text;
}

/// `line` is that of the node's key where it has one, since that is where an author looks for it.
Json Convert(const YAML::Node& node, const std::string& file, int line, SourceMap& map) {
    Json json = node.IsMap()        ? Json::Object()
                : node.IsSequence() ? Json::Array()
                : node.IsScalar()   ? FromScalar(node)
                                    : Json::Null();
    map.Set(json, {file, line});
    if (node.IsSequence()) {
        for (const YAML::Node& item : node) json.Add(Convert(item, file, item.Mark().line + 1, map));
    } else if (node.IsMap()) {
        for (const auto& member : node) {
            const std::string& key = member.first.Scalar();
            const int keyLine = member.first.Mark().line + 1;
            if (!member.first.IsScalar()) throw Problem{{file, keyLine}, "a key must be text; quote it"};
            if (json.Has(key)) throw Problem{{file, keyLine}, fmt::format("'{}' is given twice", key)};
            json.Set(key, Convert(member.second, file, keyLine, map));
        }
    }
    return json;
}

}  // namespace

Json ParseYaml(const std::string& text, const std::string& file, SourceMap& map) {
    try {
        const YAML::Node root = YAML::Load(text);
        return Convert(root, file, std::max(root.Mark().line, 0) + 1, map);
    } catch (const YAML::Exception& error) {
        throw Problem{{file, error.mark.line + 1}, error.msg};
    }
}

}  // namespace bake
