/*
 * Looks up assets, templates and scenes by asking the mounted shelves in order until one answers,
 * so the order of `Shelf::Mounted()` decides what hides what. `Mount` adds at the front, while
 * `Bundle::Load` adds at the back. Asynchronous loads make the same lookup later, through
 * `DeferLoad`, and end in `Deliver`.
 */
#include "engine/resources/Resources.h"

#include "engine/resources/Deferred.h"
#include "engine/resources/ResourceContext.h"
#include "engine/resources/Shelf.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scenes.h"

namespace engine {

namespace {

std::optional<SceneDocument> FindSceneDocument(std::string_view path) {
    for (const std::shared_ptr<Shelf>& shelf : Shelf::Mounted()) {
        const BakedName* scene = shelf->FindScene(path);
        if (!scene) continue;
        const Json node = shelf->ReadDocument(*scene);
        // A document that reads as none does not end the search: a later shelf may still supply
        // the scene.
        if (!node.isNone()) return SceneDocument{node, std::make_shared<ResourceContext>(scene->file)};
    }
    return std::nullopt;
}

}  // namespace

FRAME_STEP(Phase::Startup, [] { Scenes::SetSource(FindSceneDocument); })
FRAME_STEP(Phase::Shutdown, Shelf::UnmountAll)

Ptr<SceneObject> AssetLoad::templateRoot() const {
    const std::shared_ptr<Template> loaded = asset<Template>();
    return loaded ? loaded->root() : nullptr;
}

void AssetLoad::Deliver(std::shared_ptr<Asset> asset, std::string_view path) {
    m_asset = std::move(asset);
    Finish(m_asset ? "" : fmt::format("there is no asset '{}'", path));
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, const Class& type) {
    for (const std::shared_ptr<Shelf>& shelf : Shelf::Mounted()) {
        if (std::shared_ptr<Asset> asset = shelf->Load(path, type)) return asset;
    }
    return nullptr;
}

std::shared_ptr<AssetLoad> Resources::LoadAsync(std::string_view path, const Class& type) {
    auto load = std::make_shared<AssetLoad>();
    // The path is copied, since the caller's view may be gone when the work runs; the class is
    // kept by reference and has to outlive the wait.
    DeferLoad([load, path = std::string(path), &type] { load->Deliver(Load(path, type), path); });
    return load;
}

Ptr<SceneObject> Resources::LoadTemplate(std::string_view path) {
    const std::shared_ptr<Template> loaded = Load<Template>(path);
    return loaded ? loaded->root() : nullptr;
}

bool Resources::Exists(std::string_view path, const Class& type) {
    return std::ranges::any_of(Shelf::Mounted(), [&](const auto& shelf) { return shelf->Has(path, type); });
}

bool Resources::SceneExists(std::string_view path) {
    return std::ranges::any_of(Shelf::Mounted(), [&](const auto& shelf) { return shelf->FindScene(path) != nullptr; });
}

std::vector<std::string> Resources::List(std::string_view folder, const Class& type) {
    // The set merges paths that several shelves share and sorts them: shelves listing b, a and c,
    // b give a, b, c.
    std::set<std::string> paths;
    for (const std::shared_ptr<Shelf>& shelf : Shelf::Mounted()) {
        for (std::string& path : shelf->List(folder, type)) paths.insert(std::move(path));
    }
    return {paths.begin(), paths.end()};
}

std::vector<std::shared_ptr<Asset>> Resources::Live() {
    std::vector<std::shared_ptr<Asset>> assets;
    for (const std::shared_ptr<Shelf>& shelf : Shelf::Mounted())
        std::ranges::move(shelf->Live(), std::back_inserter(assets));
    // Assets that share a path may come out in either order, as this sort is not stable.
    std::ranges::sort(assets, {}, &Asset::path);
    return assets;
}

void Resources::UnloadUnused() {
    // Letting go of a material may leave its texture unused.
    while (std::ranges::any_of(Shelf::Mounted(), &Shelf::UnloadUnused)) {
    }
}

bool Resources::Busy() {
    return HasDeferredLoads();
}

void Resources::Mount(const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<Shelf>>& shelves = Shelf::Mounted();
    // With A mounted and then B, the order is B, A, so B's file wins where both have the path.
    shelves.insert(shelves.begin(), Shelf::OfFolder(folder));
}

std::filesystem::path Resources::StreamingFolder() {
    const std::vector<std::filesystem::path>& folders = Engine::options().dataFolders;
    // Of several data folders the last one counts; with none the path is empty.
    return folders.empty() ? "" : folders.back() / "Streaming";
}

}  // namespace engine
