// How the game's content reaches a player. Each file of data/bundles is a set of assets that the game asks for by
// their names alone, and usually a bundle of the file's name:
//
//     location: Local             # Local: ships with the game. Remote: is downloaded. Resources: is no bundle.
//     contents:
//       - dragons/PF_DragonBaby   # a resource path, or a folder of them
//       - {path: fx/low, variant: Low}
//       - {path: signs/cn, edition: cn}     # takes the place of the same id in that edition
//       - {path: beasts, withFolder: true}  # "air/PF_Finch" is an id too, besides "PF_Finch"
//     dependencies: [shared]      # the bundles that hold what these refer to
//     groups: [area1]             # the groups that it is fetched and loaded with
//
// Where the paths of several lines hold an asset, the longest wins. A folder may be empty.
#pragma once

#include "bake/frame/Cache.h"

namespace bake {

inline constexpr const char* LOCAL_BUNDLES = "Streaming/AssetBundles";
inline constexpr const char* REMOTE_BUNDLES = "AssetBundles";

struct Delivery {
    std::vector<Product> shipped;  ///< What no bundle took, the local bundles and the two catalogues.
    std::vector<Product> remote;
    std::map<std::string, std::string> bundleOf;  ///< By the name of a baked file that is in one.
    Json dependencies = Json::Object();           ///< The direct ones of each bundle.

    /// Whether loading the bundle `from` brings the bundle `to` with it.
    bool Brings(const std::string& from, const std::string& to) const;
};

Delivery PlanDelivery(std::span<const Product> products, const Cache& cache, std::set<Problem>& problems);

}  // namespace bake
