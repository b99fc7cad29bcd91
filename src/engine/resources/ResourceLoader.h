// How a system teaches `Resources` a kind of file: `RESOURCE_LOADER(".png", Texture, LoadTexture)` in its .cpp file.
// One extension may have a loader for each of several classes. Assets written in YAML need none.
#pragma once

#include "engine/base/FrameStep.h"
#include "engine/reflect/Asset.h"

namespace engine {

struct ResourceFile {
    std::string path;  ///< Without extension or part.
    std::string part;  ///< What followed "#" in the path that was asked for.
    std::string bytes;
    /// Reads the file again, for an asset that lets go of what it can read again; none when it is not possible.
    std::function<std::optional<std::string>()> reread;
};

struct ResourceLoader {
    std::string_view extension;
    const Class& (*type)();
    /// Gives none for a part that is not there, and for bad bytes, which it also logs as an error.
    std::shared_ptr<Asset> (*load)(const ResourceFile& file);

    static std::vector<ResourceLoader>& All();
    static void Add(ResourceLoader loader);

    /// Adds its loader when the program starts, as `RESOURCE_LOADER` declares it.
    struct Added {
        explicit Added(ResourceLoader loader) { Add(loader); }
    };
};

}  // namespace engine

#define RESOURCE_LOADER(extension, Type, ...)                                                                      \
    static const ::engine::ResourceLoader::Added ENGINE_JOIN(s_resourceLoader, __LINE__){::engine::ResourceLoader{ \
        extension, &Type::StaticClass,                                                                             \
        [](const ::engine::ResourceFile& file) -> std::shared_ptr<::engine::Asset> { return (__VA_ARGS__)(file); }}};
