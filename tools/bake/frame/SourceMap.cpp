/*
 * Locations are keyed by a node's identity, not its value, so two equal nodes written in different
 * places keep their own lines. `Save` and `Restore` tie a location to its node only by its turn in
 * `WalkNodes`, so the document restored over must have the same shape as the one saved.
 */
#include "bake/frame/SourceMap.h"

namespace bake {

void WalkNodes(const Json& node, const std::function<void(const Json&)>& visit) {
    visit(node);
    for (const Json& item : node.items()) WalkNodes(item, visit);
    for (const auto& [key, value] : node.members()) WalkNodes(value, visit);
}

void SourceMap::Set(const Json& node, const Location& location) {
    if (!node.isNone()) m_entries[node.identity()] = {node, location};
}

std::optional<Location> SourceMap::Find(const Json& node) const {
    const auto found = m_entries.find(node.identity());
    return found == m_entries.end() ? std::nullopt : std::optional(found->second.location);
}

Json SourceMap::Like(Json node, const Json& origin) {
    if (const std::optional<Location> location = Find(origin)) Set(node, *location);
    return node;
}

// The saved form is a list with each node's line, in the order of `WalkNodes`, and a file's name wherever it changes.

std::string SourceMap::Save(const Json& document) const {
    Json saved = Json::Array();
    std::string file;
    WalkNodes(document, [&](const Json& node) {
        const Location location = Find(node).value_or(Location{file});
        if (location.file != file) saved.Add(file = location.file);
        saved.Add(location.line);
    });
    return saved.ToString();
}

void SourceMap::Restore(const Json& document, std::string_view text) {
    const Json saved = Json::Parse(text);
    size_t next = 0;
    std::string file;
    WalkNodes(document, [&](const Json& node) {
        if (saved[next].isText()) file = saved[next++].text();
        if (const int line = saved[next++].AsInt()) Set(node, {file, line});
    });
}

}  // namespace bake
