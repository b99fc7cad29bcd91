/*
 * Answers questions about content files from a listing taken once, in the constructor, and passes
 * on to the fallback what that listing lacks. Paths that start with "/" bypass the listing and go
 * to the disk. Digests are worked out on demand and remembered behind the mutex.
 */
#include "bake/frame/SourceTree.h"

#include "bake/frame/Disk.h"

namespace bake {

// `m_files` must be declared after `m_folder`, which it reads once the parameter has been moved
// from.
SourceTree::SourceTree(const std::filesystem::path& checkout, std::string folder, const SourceTree* fallback)
    : m_checkout(checkout),
      m_folder(std::move(folder)),
      m_fallback(fallback),
      m_files(FilesUnder(checkout / m_folder)) {}

bool SourceTree::Exists(const std::string& path) const {
    if (path.starts_with('/')) return std::filesystem::exists(path);
    return m_files.contains(path) || (m_fallback && m_fallback->Exists(path));
}

std::optional<std::string> SourceTree::Read(const std::string& path) const {
    // Joining an absolute path drops `m_checkout`. A fallback's file is also read from this
    // checkout, so both trees must share one.
    return Exists(path) ? ReadFile(m_checkout / DisplayPath(path)) : std::nullopt;
}

std::vector<std::string> SourceTree::List(const std::string& folder) const {
    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
    std::vector<std::string> paths;
    // The set is sorted, so all paths with the prefix lie together.
    for (auto file = m_files.lower_bound(prefix); file != m_files.end() && file->starts_with(prefix); ++file) {
        if (file->find('/', prefix.size()) == std::string::npos) paths.push_back(*file);
    }
    return paths;
}

std::string SourceTree::DisplayPath(const std::string& path) const {
    if (path.starts_with('/')) return path;
    if (!m_files.contains(path) && m_fallback && m_fallback->Exists(path)) return m_fallback->DisplayPath(path);
    return m_folder + '/' + path;
}

std::string SourceTree::DigestOf(const std::string& path) const {
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto known = m_digests.find(path); known != m_digests.end()) return known->second;
    }
    std::optional<std::string> content;
    if (path.ends_with('/')) {
        content.emplace();
        for (const std::string& file : List(path)) *content += file + '\n';
    } else {
        content = Read(path);
    }
    // Reading happens outside the lock, so two threads may both work out one digest.
    std::string digest = content ? DigestOfBytes(*content) : "";
    const std::scoped_lock lock(m_mutex);
    return m_digests[path] = std::move(digest);
}

}  // namespace bake
