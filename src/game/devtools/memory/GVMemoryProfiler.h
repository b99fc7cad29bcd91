#pragma once

#include "game/devtools/memory/MemoryProfiler.h"

namespace game {

/// The game's memory profiler: it sorts what is loaded into the game's memory categories (the player, the interface
/// and managers, the level's art, design, creatures and sound) by the names of the scenes it lies in, with a budget
/// for each by the class of device, and groups what a category holds by kind.
class GVMemoryProfiler : public MemoryProfiler {
public:
    static constexpr std::string_view GAME_TYPE_GROUPS_TEXTURES = "Textures";
    static constexpr std::string_view GAME_TYPE_GROUPS_ANIMATIONS = "Animations";
    static constexpr std::string_view GAME_TYPE_GROUPS_PARTICLES = "Particles";
    static constexpr std::string_view GAME_TYPE_GROUPS_MESHES = "Meshes";
    static constexpr std::string_view GAME_TYPE_GROUPS_AUDIO = "Audio";

    static constexpr std::string_view CATEGORY_SET_NAME_GAME = "Game";
    static constexpr std::string_view CATEGORY_SET_NAME_GAME_1_LEVEL = "Game_1_Level";
    static constexpr std::string_view CATEGORY_SET_NAME_EVERYTHING = "Everything";
    static constexpr std::string_view CATEGORY_SET_KEY_PLAYER = "Player";
    static constexpr std::string_view CATEGORY_SET_GAME_KEY_HUD = "Hud";
    static constexpr std::string_view CATEGORY_SET_KEY_LEVEL = "Level";
    static constexpr std::string_view CATEGORY_SET_KEY_LEVEL_ART = "LevelArt";
    static constexpr std::string_view CATEGORY_SET_KEY_LEVEL_DESIGN = "LevelDesign";
    static constexpr std::string_view CATEGORY_SET_KEY_LEVEL_NPCS = "NPCS";
    static constexpr std::string_view CATEGORY_SET_KEY_LEVEL_AUDIO = "Audio";
    static constexpr std::string_view CATEGORY_SET_GAME_KEY_EVERYTHING = "Everything";

    GVMemoryProfiler();

    std::shared_ptr<AbstractMemorySample> Scene_TakeASample(bool reuseAnalysis) override;
    std::shared_ptr<AbstractMemorySample> Scene_TakeAGameSample(bool reuseAnalysis) override;
    /// One sample per category key of the set.
    std::shared_ptr<AbstractMemorySample> Scene_TakeAGameSampleWithCategories(
        bool reuseAnalysis, const std::optional<std::string>& categorySetName) override;

    const MemoryTypeGroups& GameTypeGroups();

    /// Forgets what was registered, lets go of the assets that nothing holds, and collects.
    void PrepareSample(bool clearAnalysis);
    /// Registers under `key` what the sound layer has loaded: its clips, its banks of sounds and its mixer.
    void Scene_AddSounds(const std::string& key);
    static std::string CategorySet_GetKeyFromSceneName(const std::optional<std::string>& categoryName,
                                                       std::string_view sceneName);
    static std::string CategorySetGame_GetKeyFromSceneName(std::string_view sceneName);
    static std::string CategorySetGame1Level_GetKeyFromSceneName(std::string_view sceneName);

private:
    void CategorySet_Setup();
    std::shared_ptr<AbstractMemorySample> Scene_TakeAGameSampleInternal(
        bool reuseAnalysis, const std::optional<std::string>& categorySetName);

    std::optional<MemoryTypeGroups> m_gameTypeGroups;
};

}  // namespace game
