/*
 * Loads and parses a feature's JSON configuration.
 */
#include "game/china/features/FeatureData.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

Json ReadFeatureConfig(std::string_view path) {
    const auto asset = Resources::Load<TextAsset>(path);
    // A missing asset becomes an empty Json, so the one check below reports both failures.
    const Json config = asset ? Json::Parse(asset->text()) : Json();
    if (!config.isObject()) Log::Error("The configuration {} is missing, or is no JSON object", path);
    return config;
}

}  // namespace game
