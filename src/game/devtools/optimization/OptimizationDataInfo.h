#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

/// The folder names and quality suffixes that the scene optimisation tools work with.
class OptimizationDataInfo : public Singleton<OptimizationDataInfo> {
public:
    enum class QualityLevelsType { Low, Medium, High };

    static constexpr std::string_view AssetFolderName = "Assets";
    static constexpr std::string_view AssetFolderPath = "Assets";
    static constexpr std::string_view ResourcesFolderName = "Resources";
    static constexpr std::string_view DirectorySeparator = "/";
    static constexpr std::string_view ResourceFolderPath = "Assets/Resources";
    static constexpr std::string_view MaterialFolderName = "Material";
    static constexpr std::string_view ArtFolderName = "Art";
    static constexpr std::string_view SceneMaterialSVFolderName = "SceneMaterialSV";
    static constexpr std::string_view TemplatesMaterialSVFolderSVName = "PrefabsMaterialSV";
    static constexpr std::string_view MaterialResourceSaveFolderPath = "Assets/Resources/Material";
    static constexpr std::string_view MaterialSceneSavePath = "Assets/Art/SceneMaterialSV";
    static constexpr std::string_view MDSufix = "MD";
    static constexpr std::string_view LDSufix = "LD";
    static constexpr std::string_view HDSufix = "HD";
    static constexpr std::string_view MetaFileExtension = ".meta";
    static constexpr std::string_view MaterialFileExtension = ".mat";
    static constexpr std::string_view MultiSufixFolferName = "MRes";
    static constexpr std::string_view PoolsFolderName = "Pools";
    static constexpr std::string_view LightMaplFolderName = "LightMap";
    static constexpr std::string_view LightmapResourceSaveFolderPath = "Assets/Resources/LightMap";
    static constexpr std::string_view ArtScenePath = "Game/Scenes/Levels/Art/";
    static constexpr std::string_view SpawnersScenePath = "Game/Scenes/Levels/Spawners/";

    /// The material properties that hold a normal map, in the order they are looked for.
    const std::array<std::string_view, 3> PropertiesNameTofind{"_NM", "_BumpMap", "_NormalMap"};

    /// "LD", "MD", and "HD" for any other level.
    static std::string_view GetSufix(QualityLevelsType level);
    /// Whether `text` is the suffix of a quality level; false for none.
    static bool IsASufix(std::optional<std::string_view> text);
    /// The scenes directly in `ArtScenePath` (or `SpawnersScenePath`) of the data folders, each by its name there
    /// without the extension. Only the project's own folders of sources have them; elsewhere they are empty.
    static std::vector<std::string> GetArtScenes();
    static std::vector<std::string> GetSpawnerScenes();

private:
    void OnApplicationQuit() override {}
};

}  // namespace game
