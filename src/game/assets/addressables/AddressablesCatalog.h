#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace game {

namespace AddressablesTypes {
enum class ELocationType { None, Resources, AssetBundles };
}

/// Where one variant of an asset or a scene lives.
struct AddressablesCatalogEntry {
    static AddressablesCatalogEntry FromJson(const Json& json);
    static AddressablesCatalogEntry InResources(std::string_view path);

    bool IsValid() const;
    Json ToJSON() const;

    std::string id;
    std::string variant;  ///< Empty for the default one.
    AddressablesTypes::ELocationType locationType{};
    std::string assetBundleName;
    std::string assetName;  ///< A resource path, or a name in the bundle.
};

/// Maps an id and a variant to a location.
class AddressablesCatalog {
public:
    void Load(const Json& catalog);
    /// Drops invalid entries. Of two with one id and variant it keeps the first, and returns false.
    bool Join(const Json& catalog);
    void Reset() { m_entries.clear(); }
    Json ToJSON() const;

    /// None if it lacks exactly that variant.
    const AddressablesCatalogEntry* GetEntry(std::string_view id, std::string_view variant) const;
    bool HasEntryVariants(std::string_view id) const;

private:
    OrderedMap<std::string, OrderedMap<std::string, AddressablesCatalogEntry>> m_entries;  // by id, then variant
};

}  // namespace game
