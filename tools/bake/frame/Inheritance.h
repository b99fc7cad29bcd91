#pragma once

#include "bake/frame/Job.h"

namespace bake {

/// Resolves `from:`, so that the game only ever loads whole documents.
///
/// - `from: path`, or a list of paths, names what a document or any node of a tree starts as. The rest is laid over
///   that: maps merge key by key, anything else replaces, and `null` removes. A child with a `from:` of its own and a
///   map with another `class:` replace too.
/// - A tree may declare `parameters:` with their defaults, and write `$name` for any whole value. `with:` beside a
///   `from:` sets them, also those further up (of several, the first takes them). A value that comes out null is left
///   out.
/// - In a tree, the key "a/b/c" among `children:` reaches a descendant, and `before: sibling` moves a child.
class Inheritance {
public:
    explicit Inheritance(Job& job) : m_job(job) {}

    /// A template or a scene. A child's `from:` always names a template.
    Json FlattenTree(const std::string& path) { return Flatten(path, Json::Object(), Shape::Node); }
    /// Any other document; only its top may have a `from:`.
    Json FlattenRecord(const std::string& path) { return Flatten(path, Json::Object(), Shape::Record); }

private:
    enum class Shape { Node, Record };

    Json Flatten(const std::string& path, const Json& arguments, Shape shape);
    Json Substitute(const Json& value, const Json& parameters);
    Json Resolve(const Json& patch, const std::string& kind, const Json& passedUp, Shape shape);
    void PatchTop(Json& target, const Json& patch, Shape shape);
    void PatchMember(Json& target, const std::string& key, const Json& value);
    void PatchChild(Json& parent, const std::string& path, const Json& patch, bool inModel);
    void MoveBefore(Json& parent, const std::string& name, const Json& sibling);
    Json MapAt(Json& target, const std::string& key, const Json& origin);

    Job& m_job;
    std::vector<std::string> m_open;  // The chain of files being flattened, to catch a cycle.
};

}  // namespace bake
