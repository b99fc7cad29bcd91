#pragma once

#include "bake/frame/Problem.h"
#include "engine/base/Json.h"

namespace bake {

/// Visits a node and then all below it.
void WalkNodes(const Json& node, const std::function<void(const Json&)>& visit);

/// Remembers where the nodes of documents were written.
class SourceMap {
public:
    void Set(const Json& node, const Location& location);
    std::optional<Location> Find(const Json& node) const;
    /// Gives `node` the location of `origin`, and returns it.
    Json Like(Json node, const Json& origin);

    /// The locations of a document's nodes, as text that `Restore` lays over a parsed copy of the document.
    std::string Save(const Json& document) const;
    void Restore(const Json& document, std::string_view saved);

private:
    struct Entry {
        Json node;  // Held so that no other node can take its identity.
        Location location;
    };
    std::unordered_map<const void*, Entry> m_entries;
};

}  // namespace bake
