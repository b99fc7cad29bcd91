/*
 * Reads the asset catalogue from JSON, answers lookups by id and variant, and writes it back as
 * JSON. Load empties the map and hands over to Join, which can also be called again to merge
 * further catalogues. Each entry is parsed first and judged by IsValid afterwards, so parsing
 * itself never rejects anything. Lookups are exact, and falling back to something else is left to
 * the caller.
 */
#include "game/assets/addressables/AddressablesCatalog.h"

#include "engine/reflect/Enum.h"
#include "game/assets/common/Logger.h"

namespace game {

using AddressablesTypes::ELocationType;

AddressablesCatalogEntry AddressablesCatalogEntry::FromJson(const Json& json) {
    const std::string location = json["locationType"].AsString();
    return {.id = json["id"].AsString(),
            .variant = json["variant"].AsString(),
            .locationType = location == "Resources"      ? ELocationType::Resources
                            : location == "AssetBundles" ? ELocationType::AssetBundles
                                                         : ELocationType::None,
            .assetBundleName = json["abName"].AsString(),
            .assetName = json["assetName"].AsString()};
}

// The path serves as both id and asset name, and the variant stays empty.
AddressablesCatalogEntry AddressablesCatalogEntry::InResources(std::string_view path) {
    return {.id = std::string(path), .locationType = ELocationType::Resources, .assetName = std::string(path)};
}

bool AddressablesCatalogEntry::IsValid() const {
    if (id.empty() || locationType == ELocationType::None) return false;
    // A resource needs its path, and a bundle entry needs its bundle. An empty asset name is
    // accepted for the latter.
    return !(locationType == ELocationType::Resources ? assetName : assetBundleName).empty();
}

Json AddressablesCatalogEntry::ToJSON() const {
    Json json = Json::Object({{"id", id}});
    if (!variant.empty()) json.Set("variant", variant);
    json.Set("locationType", EnumName(locationType));
    if (locationType == ELocationType::AssetBundles) json.Set("abName", assetBundleName);
    return json.Set("assetName", assetName);
}

void AddressablesCatalog::Load(const Json& catalog) {
    Reset();
    Join(catalog);
}

bool AddressablesCatalog::Join(const Json& catalog) {
    bool allAdded = true;
    for (const Json& json : catalog["entries"].items()) {
        const auto entry = AddressablesCatalogEntry::FromJson(json);
        if (entry.IsValid()) {
            // emplace leaves an existing entry untouched and reports false, so one duplicate makes
            // the whole result false while the loop goes on. An invalid entry is only logged and
            // does not affect the result.
            allAdded &= m_entries[entry.id].emplace(entry.variant, entry).second;
        } else {
            PackageLog::Warn("Error loading entry <{}>: it needs an id and a location", entry.id);
        }
    }
    return allAdded;
}

Json AddressablesCatalog::ToJSON() const {
    Json entries = Json::Array();
    // Two passes put the default variants first. Entries a, a with variant x, and b are written as
    // a, b, then a with x.
    for (const bool defaults : {true, false}) {
        for (const auto& [id, variants] : m_entries) {
            for (const auto& [variant, entry] : variants) {
                if (variant.empty() == defaults) entries.Add(entry.ToJSON());
            }
        }
    }
    return Json::Object({{"entries", entries}});
}

const AddressablesCatalogEntry* AddressablesCatalog::GetEntry(std::string_view id, std::string_view variant) const {
    const auto* variants = m_entries.Find(id);
    return variants ? variants->Find(variant) : nullptr;
}

bool AddressablesCatalog::HasEntryVariants(std::string_view id) const {
    const auto* variants = m_entries.Find(id);
    // The default variant does not count. Only the default gives 1 > 1, false; only x gives 1 > 0,
    // true; both give 2 > 1, true.
    return variants && variants->size() > (variants->contains("") ? 1u : 0u);
}

}  // namespace game
