#pragma once

#include "bake/frame/Baker.h"

namespace bake {

/// A baked file, held in the cache.
struct Product {
    std::string path;       ///< The resource path with its extension.
    std::string digest;     ///< Of its bytes; `Cache::Read` gives them.
    std::string locations;  ///< The digest of a document's locations; empty for other files.
    std::string source;     ///< What it was baked from, from the top of the checkout.
};

/// The results of jobs, found by everything that went into them. Any number of threads, processes and checkouts may
/// share one folder, and it may be deleted between bakes.
class Cache {
public:
    explicit Cache(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// What `baker` made of `source`, if it has ever run on sources like those that are there now.
    std::optional<std::vector<Product>> Find(const Baker& baker, const SourceTree& sources,
                                             const std::string& source) const;
    std::vector<Product> Store(const Baker& baker, const SourceTree& sources, const Job& job) const;

    /// Keeps the bytes and returns their digest.
    std::string Keep(std::string_view bytes) const;
    std::string Read(const std::string& digest) const;

private:
    std::filesystem::path RecordPath(const Baker& baker, const SourceTree& sources, const std::string& source) const;
    std::filesystem::path BytesPath(const std::string& digest) const;

    std::filesystem::path m_folder;
};

}  // namespace bake
