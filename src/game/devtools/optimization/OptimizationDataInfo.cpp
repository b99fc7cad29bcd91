/*
 * Lists scene names from the data folders and maps quality levels to their suffixes. Both scene
 * lists go through `ScenesIn`, which reads the folders anew on each call, and `IsASufix` checks
 * against what `GetSufix` returns, so the mapping stands in one place.
 */
#include "game/devtools/optimization/OptimizationDataInfo.h"

#include "engine/base/Files.h"
#include "engine/reflect/Enum.h"
#include "engine/resources/Shelf.h"
#include "engine/scene/Engine.h"

namespace game {
namespace {

std::vector<std::string> ScenesIn(std::string_view folder) {
    std::vector<std::string> scenes;
    for (const Files::Path& data : Engine::options().dataFolders) {
        for (const Files::Path& file : Files::ListFiles(data / folder)) {
            // Names are added folder by folder without merging, so a scene found in two data
            // folders is listed twice.
            if (file.extension() == BakedName::SCENE) scenes.push_back(file.stem().string());
        }
    }
    return scenes;
}

}  // namespace

std::string_view OptimizationDataInfo::GetSufix(QualityLevelsType level) {
    switch (level) {
        case QualityLevelsType::Low: return LDSufix;
        case QualityLevelsType::Medium: return MDSufix;
        default: return HDSufix;
    }
}

bool OptimizationDataInfo::IsASufix(std::optional<std::string_view> text) {
    if (!text) return false;
    for (const EnumEntry& level : EnumEntries<QualityLevelsType>()) {
        // The whole text must match, case included: "LD" passes, "ld" and "_LD" do not.
        if (*text == GetSufix(static_cast<QualityLevelsType>(level.value))) return true;
    }
    return false;
}

std::vector<std::string> OptimizationDataInfo::GetArtScenes() {
    return ScenesIn(ArtScenePath);
}

std::vector<std::string> OptimizationDataInfo::GetSpawnerScenes() {
    return ScenesIn(SpawnersScenePath);
}

}  // namespace game
