/*
 * Reads the bundle tables from JSON, with the direct dependencies first because the list of local
 * bundles is completed by walking them.
 */
#include "game/assets/bundles/AssetBundlesCatalog.h"

#include "game/assets/common/Logger.h"
#include "game/core/collections/ListExt.h"

namespace game {

using PellListUtils::JSONArrayToList;

AssetBundlesCatalog::AssetBundlesCatalog(const Json& json) {
    for (const auto& [id, direct] : json["dependencies"].members()) m_dependencies.emplace(id, JSONArrayToList(direct));
    for (const std::string& id : JSONArrayToList(json["local"])) {
        // An id that an earlier local bundle brought in has its own dependencies listed already,
        // so it is not walked again.
        if (m_dependencies.contains(id) && ListExt::AddUnique(m_localList, id)) GetAllDependencies(id, m_localList);
    }
    for (const Json& group : json["groups"].items()) {
        const std::string id = group["id"].AsString();
        if (id.empty() || !m_groups.emplace(id, {id, JSONArrayToList(group["assetBundles"])}).second)
            PackageLog::Warn("The bundle group <{}> is skipped: its id is empty or taken", id);
    }
}

bool AssetBundlesCatalog::IsAssetBundleLocal(const std::string& id) const {
    return ListExt::Contains(m_localList, id);
}

void AssetBundlesCatalog::GetAllDependencies(const std::string& id, IdList& output) const {
    for (const std::string& dependency : m_dependencies.Get(id)) {
        // Following only ids that are new to the output ends the walk on a cycle.
        if (ListExt::AddUnique(output, dependency)) GetAllDependencies(dependency, output);
    }
}

}  // namespace game
