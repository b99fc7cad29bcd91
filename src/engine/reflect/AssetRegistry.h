#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Asset;

/// The assets that live in this process: textures, meshes, sounds, clips, materials, texts and the rest, from when
/// each is made to when it is freed. Main thread only.
namespace AssetRegistry {

/// One live asset as a visit sees it. Its size is read at the visit, so a picture resized since it was made counts as
/// it is now.
struct Entry {
    Asset* asset;
    std::string_view className;
    size_t bytes;
};

/// Calls `visitor` for every live asset. It may read the asset, but must not make or free any object.
void Visit(const std::function<void(const Entry&)>& visitor);
/// The sum of their sizes in bytes.
uint64_t TotalBytes();

}  // namespace AssetRegistry

}  // namespace engine
