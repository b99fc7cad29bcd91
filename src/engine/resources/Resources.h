#pragma once

#include "engine/reflect/Asset.h"
#include "engine/reflect/Class.h"
#include "engine/scene/Operation.h"

namespace engine {

class SceneObject;

/// A load that ends at the start of the next frame, and fails if there is no such asset.
class AssetLoad : public Operation {
public:
    /// None until it is done, and when it is not a `T`.
    template <class T = Asset>
    std::shared_ptr<T> asset() const {
        return std::dynamic_pointer_cast<T>(m_asset);
    }
    /// The root of the template that was loaded, or none.
    Ptr<SceneObject> templateRoot() const;

    void Deliver(std::shared_ptr<Asset> asset, std::string_view path);

private:
    std::shared_ptr<Asset> m_asset;
};

/// The baked content: that of the engine's data folders, and of the bundles that are loaded. Main thread only.
///
/// A path has no extension and matches whatever its case; "path#part" names something inside a file. Assets of
/// different classes may share a path. Loading a path again gives the same object.
namespace Resources {

/// None, and no error, when there is no asset of that class at the path.
std::shared_ptr<Asset> Load(std::string_view path, const Class& type);
std::shared_ptr<AssetLoad> LoadAsync(std::string_view path, const Class& type);
/// The dormant root of a template, to instantiate; or none.
Ptr<SceneObject> LoadTemplate(std::string_view path);

/// Whether `Load` would find a file, without loading it.
bool Exists(std::string_view path, const Class& type = Asset::StaticClass());
/// A scene is found by its path or by its name alone.
bool SceneExists(std::string_view path);
/// The paths, sorted, of the assets of a class in a folder and below it. An empty folder name lists them all.
std::vector<std::string> List(std::string_view folder, const Class& type = Asset::StaticClass());

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(path, T::StaticClass()));
}

template <class T>
std::shared_ptr<AssetLoad> LoadAsync(std::string_view path) {
    return LoadAsync(path, T::StaticClass());
}

/// Every `T` in a folder and below it: the sprites of a sheet, say.
template <class T>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : List(folder, T::StaticClass())) {
        if (std::shared_ptr<T> asset = Load<T>(path)) assets.push_back(std::move(asset));
    }
    return assets;
}

/// What has been loaded and not let go of, by path.
std::vector<std::shared_ptr<Asset>> Live();
/// Lets go of the assets that nothing else holds. Templates stay, since a `Ref` to one does not hold it.
void UnloadUnused();
/// Whether a load across frames is under way.
bool Busy();

/// Adds a folder of baked content, which hides what has the same path in those before it.
void Mount(const std::filesystem::path& folder);
/// Where the files lie that ship with the game and are not resources, such as its own bundles.
std::filesystem::path StreamingFolder();

}  // namespace Resources

}  // namespace engine
