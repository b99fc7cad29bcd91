#pragma once

#include "engine/resources/Resources.h"

namespace engine {

class BundleLoad;
class Shelf;

/// A file of baked assets or scenes. While it is loaded, `Resources` and `Scenes` find what it holds, which is how
/// one bundle's assets reach another's. It stays loaded until `Unload`.
class Bundle {
public:
    using Contents = std::map<std::string, std::string>;  ///< The bytes of baked files, by name.

    /// None, and a warning, for a file that is missing or damaged.
    static std::shared_ptr<Bundle> Load(const std::filesystem::path& file);
    static std::shared_ptr<BundleLoad> LoadAsync(const std::filesystem::path& file);
    /// The bytes of a bundle file.
    static std::string Pack(const Contents& contents);

    /// `name` is an asset's path, or the last part of it. None when it is not here, and after `Unload`.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, const Class& type = Asset::StaticClass()) const;
    std::shared_ptr<AssetLoad> LoadAssetAsync(std::string_view name, const Class& type = Asset::StaticClass()) const;
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) const {
        return std::static_pointer_cast<T>(LoadAsset(name, T::StaticClass()));
    }

    std::vector<std::string> assetPaths() const;
    std::vector<std::string> scenePaths() const;

    /// Its templates go. Their copies live on, and so does any asset for as long as something holds it.
    void Unload();

private:
    std::weak_ptr<Shelf> m_shelf;
};

/// Ends at the start of the next frame, and fails if the file does not load.
class BundleLoad : public Operation {
public:
    /// None until it is done.
    const std::shared_ptr<Bundle>& bundle() const { return m_bundle; }

private:
    friend class Bundle;

    std::shared_ptr<Bundle> m_bundle;
};

}  // namespace engine
