#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/Asset.h"

namespace engine {

/// The name of a baked file, taken apart. A described asset is "path.Class.asset"; any other is "path.extension".
struct BakedName {
    static constexpr std::string_view TEMPLATE = ".template";
    static constexpr std::string_view SCENE = ".scene";
    static constexpr std::string_view ASSET = ".asset";

    explicit BakedName(std::string file);

    std::string file;
    std::string path;
    std::string className;
    std::string extension;
};

/// A set of baked files, a data folder's or a bundle's, and the assets that have been loaded from them.
class Shelf {
public:
    using Reader = std::function<std::optional<std::string>(const std::string& file)>;

    Shelf(const std::vector<std::string>& files, Reader read);
    Shelf(const Shelf&) = delete;
    Shelf& operator=(const Shelf&) = delete;
    static std::shared_ptr<Shelf> OfFolder(const std::filesystem::path& folder);

    /// Those that `Resources` searches, first to last.
    static std::vector<std::shared_ptr<Shelf>>& Mounted();
    /// Starts listing the engine's data folders on a thread of their own, for the first `Mounted` to take.
    static void MountAhead();
    static void UnmountAll();

    std::shared_ptr<Asset> Load(std::string_view path, const Class& type);
    bool Has(std::string_view path, const Class& type) const;
    std::vector<std::string> List(std::string_view folder, const Class& type) const;
    /// By path, or else by name alone. None when there is no such scene.
    const BakedName* FindScene(std::string_view path) const;
    const std::vector<BakedName>& scenes() const { return m_scenes; }
    /// None, and an error, when the file is damaged.
    Json ReadDocument(const BakedName& name) const;

    std::vector<std::shared_ptr<Asset>> Live() const;
    /// Says whether it let go of any.
    bool UnloadUnused();

private:
    /// One asset that a file can give.
    struct Entry {
        BakedName name;
        const Class* type;
        const struct ResourceLoader* loader;                   // none for a document
        std::map<std::string, std::shared_ptr<Asset>> loaded;  // by part
    };

    void AddEntries(const BakedName& name);
    /// None when nothing lies at the path.
    std::vector<Entry>* EntriesAt(std::string_view path) const;
    void LoadTemplate(Entry& entry) const;
    void LoadDescribed(Entry& entry) const;
    void LoadBinary(Entry& entry, const std::string& part) const;

    Reader m_read;
    std::map<std::string, std::vector<Entry>> m_entries;                 // by path in lower case
    std::unordered_map<std::string_view, std::vector<Entry>*> m_byPath;  // the same, found without a search
    std::vector<BakedName> m_scenes;
};

}  // namespace engine
