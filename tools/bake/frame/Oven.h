#pragma once

#include "bake/frame/Cache.h"

namespace bake {

/// What came of baking one content folder.
struct Batch {
    std::vector<Product> products;
    std::set<Problem> problems;
    int jobsRun = 0;  ///< Those that the cache could not answer.
};

/// Runs every job of a content folder that the cache cannot answer, on all processors.
Batch BakeAll(const SourceTree& sources, const Cache& cache, std::span<const Baker> bakers = Baker::All());

/// Makes `folder` hold exactly these files, writing only those that differ from the last time.
void Install(std::span<const Product> products, const Cache& cache, const std::filesystem::path& folder);

}  // namespace bake
