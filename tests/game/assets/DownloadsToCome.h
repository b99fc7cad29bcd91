#pragma once

#include "game/assets/GVAddressablesManager.h"
#include "game/assets/downloadables/Catalog.h"
#include "game/assets/downloadables/Config.h"

namespace game {

/// Makes the resources `ids` a download still to come: they lie in one bundle, "far", of a catalog that the stand-in
/// drivers would fetch from a server that is not there, and nothing is fetched until the player allows it.
inline void DownloadsToCome(const IdList& ids) {
    Json entries;
    for (const std::string& id : ids) {
        entries.Add(Json::Object(
            {{"id", id}, {"locationType", "AssetBundles"}, {"abName", "far"}, {"assetName", id}, {"variant", ""}}));
    }
    const Json far = Downloadables::CatalogEntry{1, 100}.ToJSON();
    GVAddressablesManager::Instance()->Initialize(
        Json::Object({{"entries", entries}}),
        {.catalog = Json::Parse(R"({"local": [], "dependencies": {"far": []}, "groups": []})"),
         .downloadablesConfig = Downloadables::Config::FromJson(Json::Parse(R"({"autoEnabled": false})")),
         .downloadablesCatalog =
             Json::Object({{"urlBase", "http://127.0.0.1/content/bundles/"}, {"assets", Json::Object({{"far", far}})}}),
         .useMockDrivers = true});
}

/// Back to the content as the game ships it.
inline void ShippedDownloads() {
    GVAddressablesManager::Instance()->Reset();
    GVAddressablesManager::Instance()->Initialize();
}

}  // namespace game
