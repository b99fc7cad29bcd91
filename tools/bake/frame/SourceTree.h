#pragma once

namespace bake {

/// A content folder as it was when the bake began. Safe from any thread.
class SourceTree {
public:
    /// `folder` is given from `checkout`. What it lacks is looked for in `fallback`, which may be none.
    SourceTree(const std::filesystem::path& checkout, std::string folder, const SourceTree* fallback = nullptr);

    /// The tree's own files, without the fallback's.
    const std::set<std::string>& files() const { return m_files; }
    bool Exists(const std::string& path) const;
    std::optional<std::string> Read(const std::string& path) const;
    /// The tree's own files in one folder.
    std::vector<std::string> List(const std::string& folder) const;
    /// The path as an author would open it, from the top of the checkout.
    std::string DisplayPath(const std::string& path) const;

    /// A digest of a file's bytes or, for a path that ends in "/", of a folder's listing. Empty for a missing file.
    std::string DigestOf(const std::string& path) const;

private:
    std::filesystem::path m_checkout;
    std::string m_folder;
    const SourceTree* m_fallback;
    std::set<std::string> m_files;

    mutable std::mutex m_mutex;
    mutable std::unordered_map<std::string, std::string> m_digests;
};

}  // namespace bake
