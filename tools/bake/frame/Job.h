#pragma once

#include "bake/frame/SourceMap.h"

namespace bake {

class SourceTree;

/// One run of a baker: its way to the sources, which records what it depended on, and to its outputs.
///
/// Source paths start at the content folder, as in "models/props/rock.yaml"; a path that starts with "/" is a file of
/// the system. Test content sees the game's too. Files and folders whose name starts with "_" get no job of their own:
/// they are there for others to read.
class Job {
public:
    struct Output {
        std::string path;  ///< The resource path with its extension.
        std::string bytes;
        std::string locations;  ///< For a document, where its nodes were written (`SourceMap::Save`).
    };

    Job(const SourceTree& sources, std::string source);

    /// The file to bake or, for `Each::Folder`, the folder.
    const std::string& source() const { return m_source; }
    /// The first folder of the source.
    std::string kind() const;
    /// The source without its kind and extension: the path that the game loads it by.
    std::string resourcePath() const;

    bool Exists(const std::string& path);
    /// The file's bytes. Fails when it is missing.
    std::string Read(const std::string& path);
    /// The paths of the files in a folder, sorted.
    std::vector<std::string> List(const std::string& folder, std::string_view extension);
    /// A YAML file as it is written. `Fail` knows the line of each of its nodes.
    Json ReadYaml(const std::string& path);
    /// A YAML file laid over the one that its `from:` names, which is of the same kind (see `Inheritance`).
    Json ReadInherited(const std::string& path);

    /// `path` is a resource path with its extension, usually `resourcePath() + ".glb"` or the like.
    void Write(std::string path, std::string bytes);
    /// Writes an asset of any described class: a map of `class` and its fields.
    void WriteAsset(const std::string& resourcePath, const Json& asset);
    void WriteTemplate(const std::string& resourcePath, const Json& node);
    void WriteScene(const std::string& resourcePath, const Json& node);

    /// Ends the job, blaming the line of `node`, or the whole source if `node` was not read from YAML.
    template <class... A>
    [[noreturn]] void Fail(const Json& node, fmt::format_string<A...> format, A&&... arguments) const {
        throw Problem{LocationOf(node), fmt::format(format, std::forward<A>(arguments)...)};
    }
    [[noreturn]] void Fail(std::string message) const;
    [[noreturn]] void FailAt(const std::string& path, int line, std::string message) const;
    /// Fails if the map has any other key, which is how a misspelt one is caught.
    void AllowKeys(const Json& map, std::initializer_list<std::string_view> keys) const;

    SourceMap& sourceMap() { return m_sourceMap; }
    const std::vector<Output>& outputs() const { return m_outputs; }
    /// What the job asked of the sources and a digest of each answer (see `SourceTree::DigestOf`).
    const std::map<std::string, std::string>& dependencies() const { return m_dependencies; }

private:
    Location LocationOf(const Json& node) const;
    void WriteDocument(std::string path, const Json& document);

    const SourceTree& m_sources;
    std::string m_source;
    SourceMap m_sourceMap;
    std::map<std::string, Json> m_parsed;
    std::map<std::string, std::string> m_dependencies;
    std::vector<Output> m_outputs;
};

}  // namespace bake
