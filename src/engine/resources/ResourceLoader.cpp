/*
 * Holds the loaders in a function's static, so that `Added` objects can register in any start-up
 * order.
 */
#include "engine/resources/ResourceLoader.h"

namespace engine {

std::vector<ResourceLoader>& ResourceLoader::All() {
    static std::vector<ResourceLoader> loaders;
    return loaders;
}

void ResourceLoader::Add(ResourceLoader loader) {
    All().push_back(loader);
}

}  // namespace engine
