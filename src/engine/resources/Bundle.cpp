#include "engine/resources/Bundle.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/resources/Deferred.h"
#include "engine/resources/Shelf.h"

// The format: the line `SIGNATURE`, a line of JSON that maps each file's name to its size, and the files in that order.

namespace engine {

namespace {

constexpr std::string_view SIGNATURE = "Gorvland bundle 1\n";

std::optional<Bundle::Contents> Unpack(std::string_view bytes) {
    if (!bytes.starts_with(SIGNATURE)) return std::nullopt;
    bytes.remove_prefix(SIGNATURE.size());
    const size_t lineEnd = bytes.find('\n');
    const Json sizes = Json::Parse(bytes.substr(0, lineEnd));
    if (lineEnd == std::string_view::npos || !sizes.isObject()) return std::nullopt;
    bytes.remove_prefix(lineEnd + 1);

    Bundle::Contents contents;
    for (const auto& [name, sizeNode] : sizes.members()) {
        const int64_t size = sizeNode.AsLong(-1);
        if (size < 0 || size > std::ssize(bytes)) return std::nullopt;
        contents[name] = bytes.substr(0, size);
        bytes.remove_prefix(size);
    }
    return bytes.empty() ? std::optional(std::move(contents)) : std::nullopt;
}

}  // namespace

std::string Bundle::Pack(const Contents& contents) {
    Json sizes = Json::Object();
    for (const auto& [name, bytes] : contents) sizes.Set(name, bytes.size());
    std::string packed = fmt::format("{}{}\n", SIGNATURE, sizes.ToString());
    for (const auto& [name, bytes] : contents) packed += bytes;
    return packed;
}

std::shared_ptr<Bundle> Bundle::Load(const std::filesystem::path& file) {
    std::optional<Contents> contents = Unpack(Files::Read(file).value_or(""));
    if (!contents) {
        Log::Warning("The bundle {} is missing or damaged", file.string());
        return nullptr;
    }
    std::vector<std::string> names;
    for (const auto& [name, bytes] : *contents) names.push_back(name);
    auto read = [contents = std::move(*contents)](const std::string& name) { return contents.at(name); };

    auto bundle = std::make_shared<Bundle>();
    bundle->m_shelf = Shelf::Mounted().emplace_back(std::make_shared<Shelf>(names, std::move(read)));
    return bundle;
}

std::shared_ptr<BundleLoad> Bundle::LoadAsync(const std::filesystem::path& file) {
    auto load = std::make_shared<BundleLoad>();
    DeferLoad([load, file] {
        load->m_bundle = Load(file);
        load->Finish(load->m_bundle ? "" : fmt::format("the bundle {} did not load", file.string()));
    });
    return load;
}

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view name, const Class& type) const {
    const std::shared_ptr<Shelf> shelf = m_shelf.lock();
    if (!shelf) return nullptr;
    if (std::shared_ptr<Asset> asset = shelf->Load(name, type)) return asset;
    const std::string ending = '/' + Strings::ToLower(name);
    for (const std::string& path : shelf->List("", type)) {
        if (Strings::ToLower(path).ends_with(ending)) return shelf->Load(path, type);
    }
    return nullptr;
}

std::shared_ptr<AssetLoad> Bundle::LoadAssetAsync(std::string_view name, const Class& type) const {
    auto load = std::make_shared<AssetLoad>();
    DeferLoad(
        [load, self = *this, name = std::string(name), &type] { load->Deliver(self.LoadAsset(name, type), name); });
    return load;
}

std::vector<std::string> Bundle::assetPaths() const {
    const std::shared_ptr<Shelf> shelf = m_shelf.lock();
    return shelf ? shelf->List("", Asset::StaticClass()) : std::vector<std::string>();
}

std::vector<std::string> Bundle::scenePaths() const {
    std::vector<std::string> paths;
    if (const std::shared_ptr<Shelf> shelf = m_shelf.lock()) {
        for (const BakedName& scene : shelf->scenes()) paths.push_back(scene.path);
    }
    return paths;
}

void Bundle::Unload() {
    std::erase(Shelf::Mounted(), m_shelf.lock());
}

}  // namespace engine
