/*
 * Gives a baker its access to the sources and collects what it makes. `Exists`, `Read` and `List`
 * note a digest for each path asked about, and `ReadYaml` and `ReadInherited` go through them. The
 * cache later compares these digests, so a read that goes round the job would not be noticed when
 * it changes. Outputs wait in memory until the job has ended, and each failure leaves as a thrown
 * `Problem`.
 */
#include "bake/frame/Job.h"

#include <fmt/format.h>

#include "bake/frame/Disk.h"
#include "bake/frame/Inheritance.h"
#include "bake/frame/SourceTree.h"
#include "bake/frame/Yaml.h"

namespace bake {

Job::Job(const SourceTree& sources, std::string source) : m_sources(sources), m_source(std::move(source)) {}

std::string Job::kind() const {
    return m_source.substr(0, m_source.find('/'));
}

// "models/props/rock.yaml" gives "props/rock". A folder's name is kept whole, even with a dot in
// it.
std::string Job::resourcePath() const {
    const size_t slash = m_source.find('/');
    if (slash == std::string::npos) return {};
    const std::string path = m_source.substr(slash + 1);
    const bool isFile = m_sources.Exists(m_source);
    return isFile ? path.substr(0, path.rfind('.')) : path;
}

bool Job::Exists(const std::string& path) {
    // Noted whatever the answer, so that a file that appears later makes the job run again.
    m_dependencies[path] = m_sources.DigestOf(path);
    return m_sources.Exists(path);
}

std::string Job::Read(const std::string& path) {
    std::optional<std::string> bytes = m_sources.Read(path);
    if (!bytes) Fail(fmt::format("{} is missing", m_sources.DisplayPath(path)));
    // Were this kept, the cache would give the new file's result for the old file.
    if (DigestOfBytes(*bytes) != m_sources.DigestOf(path)) FailAt(path, 0, "changed during the bake; bake again");
    m_dependencies[path] = m_sources.DigestOf(path);
    return std::move(*bytes);
}

std::vector<std::string> Job::List(const std::string& folder, std::string_view extension) {
    // The slash at the end sets the listing of a folder apart from a file of that name.
    const std::string listing = folder.ends_with('/') ? folder : folder + '/';
    m_dependencies[listing] = m_sources.DigestOf(listing);
    std::vector<std::string> paths = m_sources.List(folder);
    // The character after the slash is the first of the file's name: for "clips/hero/" that is
    // index 11.
    std::erase_if(paths,
                  [&](const std::string& path) { return !path.ends_with(extension) || path[listing.size()] == '_'; });
    return paths;
}

Json Job::ReadYaml(const std::string& path) {
    // Each file is parsed once per job. Callers share the nodes, so they must copy before they
    // change them.
    Json& parsed = m_parsed[path];
    if (parsed.isNone()) parsed = ParseYaml(Read(path), m_sources.DisplayPath(path), m_sourceMap);
    return parsed;
}

Json Job::ReadInherited(const std::string& path) {
    return Inheritance(*this).FlattenRecord(path);
}

void Job::Write(std::string path, std::string bytes) {
    m_outputs.push_back({std::move(path), std::move(bytes)});
}

void Job::WriteAsset(const std::string& resourcePath, const Json& asset) {
    if (!asset["class"].isText()) Fail(asset, "an asset needs a 'class:'");
    // The class becomes part of the name, as in "hero.AnimatorController.asset".
    WriteDocument(fmt::format("{}.{}.asset", resourcePath, asset["class"].text()), asset);
}

void Job::WriteTemplate(const std::string& resourcePath, const Json& node) {
    WriteDocument(resourcePath + ".template", node);
}

void Job::WriteScene(const std::string& resourcePath, const Json& node) {
    WriteDocument(resourcePath + ".scene", node);
}

void Job::WriteDocument(std::string path, const Json& document) {
    m_outputs.push_back({std::move(path), document.ToString(), m_sourceMap.Save(document)});
}

void Job::Fail(std::string message) const {
    FailAt(m_source, 0, std::move(message));
}

void Job::FailAt(const std::string& path, int line, std::string message) const {
    throw Problem{{m_sources.DisplayPath(path), line}, std::move(message)};
}

void Job::AllowKeys(const Json& map, std::initializer_list<std::string_view> keys) const {
    // Looks at the map's own keys only, not at those of maps inside it.
    for (const auto& [key, value] : map.members()) {
        if (std::ranges::find(keys, key) == keys.end())
            Fail(value, "unknown key '{}'; known here: {}", key, fmt::join(keys, ", "));
    }
}

Location Job::LocationOf(const Json& node) const {
    // A node that was made in code has no line, so the source as a whole is blamed.
    return m_sourceMap.Find(node).value_or(Location{m_sources.DisplayPath(m_source)});
}

}  // namespace bake
