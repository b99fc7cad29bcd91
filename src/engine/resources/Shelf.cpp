/*
 * Indexes a set of baked files by lower-case path and loads the assets in them on first request.
 * The constructor sorts the files into scenes and typed entries. `Load` then takes the first
 * fitting entry at a path and has one of three private loaders fill that entry's `loaded` map,
 * from which later requests are served. A process-wide list holds the mounted shelves; the data
 * folders join it once the engine runs, listed ahead on another thread if `MountAhead` came first.
 */
#include "engine/resources/Shelf.h"

#include <future>

#include "engine/base/Files.h"
#include "engine/base/FrameCosts.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/resources/ResourceContext.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Template.h"
#include "engine/scene/Engine.h"
#include "engine/scene/ObjectLoader.h"

namespace engine {

namespace {

struct Mounts {
    std::vector<std::shared_ptr<Shelf>> shelves;
    bool hasDataFolders = false;
    /// The data folders' shelves, being listed on a thread of their own.
    std::future<std::vector<std::shared_ptr<Shelf>>> ahead;
};

/// Never destroyed: at exit, the systems that its assets belong to may be gone already.
Mounts& TheMounts() {
    static Mounts& mounts = *new Mounts;
    return mounts;
}

/// Removes the last extension from `path` and returns it with its dot.
std::string TakeExtension(std::string& path) {
    // The search stops at a slash too, so a dot in a folder's name is no extension: "maps.v2/town"
    // meets the slash first and gives back nothing.
    const size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return {};
    std::string extension = path.substr(dot);
    path.resize(dot);
    return extension;
}

std::string LastName(const std::string& path) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0, so the whole path comes
    // back.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

// Relies on the order in which the members are declared: `path` must hold its copy of `file`
// before `TakeExtension` shortens it. "ui/Main.Theme.asset" first becomes "ui/Main.Theme" with
// ".asset", then "ui/Main" with the class "Theme", its dot erased.
BakedName::BakedName(std::string fileName) : file(std::move(fileName)), path(file), extension(TakeExtension(path)) {
    if (extension == ASSET) className = TakeExtension(path).erase(0, 1);
}

Shelf::Shelf(const std::vector<std::string>& files, Reader read) : m_read(std::move(read)) {
    for (const std::string& file : files) AddEntries(BakedName(file));
}

std::shared_ptr<Shelf> Shelf::OfFolder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    // Joining with "" adds the closing separator, so the cut leaves no leading slash: for "data"
    // the prefix is 5 long, and "data/ui/a.txt" becomes "ui/a.txt".
    const size_t prefix = (folder / "").native().size();
    std::error_code missing;
    // With the error code, a folder that is not there gives an empty shelf instead of an
    // exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file()) files.push_back(entry.path().native().substr(prefix));
    }
    // A directory is walked in no set order. Sorting fixes which entry comes first where files
    // share a path, and so which one `Load` prefers.
    std::ranges::sort(files);
    return std::make_shared<Shelf>(files, [folder](const std::string& file) { return Files::Read(folder / file); });
}

std::vector<std::shared_ptr<Shelf>>& Shelf::Mounted() {
    Mounts& mounts = TheMounts();
    // Until an engine runs there are no options to take folders from, so the list comes back
    // without them. Shelves added before that stay ahead of the data folders in the search.
    if (!mounts.hasDataFolders && Engine::running()) {
        mounts.hasDataFolders = true;
        if (mounts.ahead.valid()) {
            // `get` waits for the listing to end and passes on what it threw. It also leaves the
            // future invalid.
            for (std::shared_ptr<Shelf>& shelf : mounts.ahead.get()) mounts.shelves.push_back(std::move(shelf));
        } else {
            for (const auto& folder : Engine::options().dataFolders) mounts.shelves.push_back(OfFolder(folder));
        }
    }
    return mounts.shelves;
}

void Shelf::MountAhead() {
    Mounts& mounts = TheMounts();
    if (mounts.hasDataFolders || mounts.ahead.valid() || !Engine::running()) return;
    // The folders are copied into the task, so the thread never reads the engine's options. The
    // `async` policy matters: a deferred task would do its work only inside `get`.
    mounts.ahead = std::async(std::launch::async, [folders = Engine::options().dataFolders] {
        std::vector<std::shared_ptr<Shelf>> shelves;
        for (const auto& folder : folders) shelves.push_back(OfFolder(folder));
        return shelves;
    });
}

void Shelf::UnmountAll() {
    // Resets the flag and the future along with the list, so `Mounted` adds the folders afresh for
    // the next engine. If a listing is still under way, destroying its future waits for it.
    std::exchange(TheMounts(), {});
}

void Shelf::AddEntries(const BakedName& name) {
    // Creates the list at a path only when an entry is about to go in, so that scenes and unknown
    // files leave no empty list behind; `List` relies on that when it calls `front`. The keys of
    // `m_byPath` are views of the map's own keys, which holds because nodes of a `std::map` do not
    // move.
    const auto entries = [&]() -> std::vector<Entry>& {
        const auto [at, added] = m_entries.try_emplace(Strings::ToLower(name.path));
        if (added) m_byPath.emplace(at->first, &at->second);
        return at->second;
    };
    if (name.extension == BakedName::SCENE) {
        m_scenes.push_back(name);
    } else if (name.extension == BakedName::TEMPLATE) {
        // First, so that asking for any asset at a path gives the template rather than its model.
        entries().insert(entries().begin(), {name, &Template::StaticClass()});
    } else if (name.extension == BakedName::ASSET) {
        // A program without the game in it, as the engine's tests are, does not know the game's classes.
        const Class* type = Class::Find(name.className);
        if (type && type->creatable() && type->IsA(Asset::StaticClass())) entries().push_back({name, type});
    } else {
        // One file gives an entry for each loader registered for its extension, so the same path
        // can answer for several types. An extension that no loader knows adds nothing.
        for (const ResourceLoader& loader : ResourceLoader::All()) {
            if (loader.extension == name.extension) entries().push_back({name, &loader.type(), &loader});
        }
    }
}

// The pointer stays good for the shelf's life, as entries are added only during construction.
std::vector<Shelf::Entry>* Shelf::EntriesAt(std::string_view path) const {
    const auto found = m_byPath.find(Strings::ToLower(path));
    return found == m_byPath.end() ? nullptr : found->second;
}

namespace {

/// Marks a load under way: those that it starts count in its cost.
struct Loading {
    // Counted per thread, so loads on two threads do not pass for nested ones.
    static inline thread_local int depth = 0;
    Loading() { ++depth; }
    ~Loading() { --depth; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
};

}  // namespace

std::shared_ptr<Asset> Shelf::Load(std::string_view path, const Class& type) {
    // "ui/atlas#star" asks for the part "star" of the file at "ui/atlas". Without a '#' the part
    // is empty, which means the main asset.
    const size_t mark = path.find('#');
    const std::string part(mark == std::string_view::npos ? "" : path.substr(mark + 1));
    std::vector<Entry>* const entries = EntriesAt(path.substr(0, mark));
    if (!entries) return nullptr;

    for (Entry& entry : *entries) {
        // Documents have no loader and no parts, so a request for a part passes them by.
        if (!entry.type->IsA(type) || (!entry.loader && !part.empty())) continue;
        if (!entry.loaded.contains(part)) {
            const Loading nested;
            std::optional<FrameCosts::Scope> cost;
            // `nested` has counted itself already, so 1 means the outermost load.
            if (Loading::depth == 1) cost.emplace("asset load");
            if (entry.loader) {
                LoadBinary(entry, part);
            } else if (entry.name.extension == BakedName::TEMPLATE) {
                LoadTemplate(entry);
            } else {
                LoadDescribed(entry);
            }
        }
        // A failed load has left nothing under the part. The search then goes on to the next entry
        // that fits, and a later request tries the file again.
        if (const auto loaded = entry.loaded.find(part); loaded != entry.loaded.end()) return loaded->second;
    }
    return nullptr;
}

// A document is entered as loaded before its fields are filled, so that documents may refer to each other.

void Shelf::LoadTemplate(Entry& entry) const {
    const Json node = ReadDocument(entry.name);
    if (node.isNone()) return;
    ResourceContext context(entry.name.file);
    ObjectLoader loader(context);
    const auto asset = std::make_shared<Template>(loader.Build(LastName(entry.name.path), node));
    // `Build` makes the tree and `Fill` writes its fields. Between the two the template must be in
    // `loaded`, or a document that leads back here would start loading it again without end.
    asset->setPath(entry.name.path);
    entry.loaded[""] = asset;
    loader.Fill();
}

void Shelf::LoadDescribed(Entry& entry) const {
    const Json fields = ReadDocument(entry.name);
    if (fields.isNone()) return;
    // The cast needs no check at run time, because `AddEntries` admits only classes that derive
    // from `Asset`.
    const auto asset = std::static_pointer_cast<Asset>(std::shared_ptr(entry.type->Create()));
    asset->setPath(entry.name.path);
    entry.loaded[""] = asset;
    ResourceContext context(entry.name.file);
    entry.type->Load(asset->described().address, fields, context);
}

void Shelf::LoadBinary(Entry& entry, const std::string& part) const {
    std::optional<std::string> bytes = m_read(entry.name.file);
    if (!bytes) return Log::Error("{} cannot be read; bake the content again", entry.name.file);
    // The loader is given the bytes and also a function that reads the file anew. That function
    // holds copies of the reader and the name, so it does not need this shelf to be alive.
    std::shared_ptr<Asset> asset = entry.loader->load(
        {entry.name.path, part, std::move(*bytes), [read = m_read, file = entry.name.file] { return read(file); }});
    if (!asset) return;
    // A path that the loader has set itself is kept. Otherwise the part is joined on again, as in
    // "ui/atlas#star", so that the path leads `Load` back to this asset.
    if (asset->path().empty()) asset->setPath(part.empty() ? entry.name.path : entry.name.path + '#' + part);
    entry.loaded[part] = std::move(asset);
}

Json Shelf::ReadDocument(const BakedName& name) const {
    // A failed read is turned into empty text, which holds no object, so it ends in the same error
    // as a damaged file.
    Json document = Json::Parse(m_read(name.file).value_or(""));
    if (!document.isObject()) {
        Log::Error("{} is damaged; bake the content again", name.file);
        return {};
    }
    if (DocumentWatcher::current) DocumentWatcher::current->OnDocumentRead(name.file, document);
    return document;
}

bool Shelf::Has(std::string_view path, const Class& type) const {
    const std::vector<Entry>* const entries = EntriesAt(path);
    // Goes by the entries alone and loads nothing, so true does not promise that the file can be
    // read.
    return entries && std::ranges::any_of(*entries, [&](const Entry& entry) { return entry.type->IsA(type); });
}

std::vector<std::string> Shelf::List(std::string_view folder, const Class& type) const {
    std::string prefix = Strings::ToLower(folder);
    // The closing slash keeps "ui" from matching "uikit/button". An empty folder stays empty and
    // lists the whole shelf.
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    std::vector<std::string> paths;
    // Keys are sorted, so those that share the prefix lie side by side, and the walk can end at
    // the first that lacks it.
    for (auto at = m_entries.lower_bound(prefix); at != m_entries.end() && at->first.starts_with(prefix); ++at) {
        if (Has(at->first, type)) paths.push_back(at->second.front().name.path);
    }
    return paths;
}

const BakedName* Shelf::FindScene(std::string_view path) const {
    const std::string wanted = Strings::ToLower(path);
    const BakedName* byName = nullptr;
    // An exact path wins wherever it stands in the list. "town" finds "levels/Town" only if no
    // scene's whole path is "town", and of several such names the first counts.
    for (const BakedName& scene : m_scenes) {
        const std::string candidate = Strings::ToLower(scene.path);
        if (candidate == wanted) return &scene;
        if (!byName && LastName(candidate) == wanted) byName = &scene;
    }
    return byName;
}

// The list shares ownership: while a caller holds it, `UnloadUnused` finds these assets in use.
std::vector<std::shared_ptr<Asset>> Shelf::Live() const {
    std::vector<std::shared_ptr<Asset>> assets;
    for (const auto& [path, entries] : m_entries) {
        for (const Entry& entry : entries) {
            for (const auto& [part, asset] : entry.loaded) assets.push_back(asset);
        }
    }
    return assets;
}

bool Shelf::UnloadUnused() {
    size_t released = 0;
    for (auto& [path, entries] : m_entries) {
        for (Entry& entry : entries) {
            // Templates stay loaded. `root` hands out their objects without a share in the
            // template, so its count would not show that they are in use, and its destructor
            // destroys them.
            if (entry.name.extension == BakedName::TEMPLATE) continue;
            // A count of 1 is the shelf's own share. An asset held by another one may need a
            // second call: if "a/skin" is held only by "b/hero", the first call passes the skin at
            // 2 and then drops the hero, and the next drops the skin.
            released += std::erase_if(entry.loaded, [](const auto& loaded) { return loaded.second.use_count() == 1; });
        }
    }
    return released > 0;
}

}  // namespace engine
