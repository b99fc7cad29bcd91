#include "engine/resources/ResourceLoader.h"

namespace engine {

std::vector<ResourceLoader>& ResourceLoader::All() {
    static std::vector<ResourceLoader> loaders;
    return loaders;
}

bool ResourceLoader::Add(ResourceLoader loader) {
    All().push_back(loader);
    return true;
}

}  // namespace engine
