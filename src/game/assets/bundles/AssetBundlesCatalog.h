#pragma once

#include "engine/base/OrderedMap.h"
#include "game/assets/common/PellListUtils.h"

namespace game {

/// Bundles that are fetched and loaded together.
struct AssetBundlesGroup {
    std::string id;
    IdList assetBundleIds;
};

/// Every bundle that the game knows: what it depends on, whether it ships with the game, and its groups.
class AssetBundlesCatalog {
public:
    explicit AssetBundlesCatalog(const Json& json);

    IdList GetAllAssetBundleIds() const { return m_dependencies.keys(); }
    /// So is whatever a local bundle depends on.
    bool IsAssetBundleLocal(const std::string& id) const;
    /// Appends the direct and indirect ones that `output` lacks, depth first.
    void GetAllDependencies(const std::string& id, IdList& output) const;
    const OrderedMap<std::string, AssetBundlesGroup>& GetGroups() const { return m_groups; }

private:
    OrderedMap<std::string, IdList> m_dependencies;
    IdList m_localList;
    OrderedMap<std::string, AssetBundlesGroup> m_groups;
};

}  // namespace game
