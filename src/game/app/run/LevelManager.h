#pragma once

#include "engine/scene/Scenes.h"
#include "game/app/run/LevelData.h"
#include "game/core/singletons/Singleton.h"

namespace game {

class LevelLoader;

/// Knows the current level and area, and which scenes make them up. A level's definition lists its scenes:
///
///     common                             those of the whole level
///     area1                              those of an area
///     area1_seasonal                     more, during a season
///     area1_low, area1_mid, area1_high   more, from that level of detail up
///     area1Active                        the one that gives the area its lighting
///     <dragon sku>                       the area where that dragon starts, if not "area1"
class LevelManager : public Singleton<LevelManager> {
public:
    using SceneNames = std::vector<std::string>;

    static constexpr std::string_view LEVEL_DATA_PATH = "Game/Levels/";

    /// An empty sku means no level, as in the menu.
    static void SetCurrentLevel(std::string_view sku);
    // None for an unknown sku.
    static Definition GetLevelDef(std::string_view sku);
    static Shared<LevelData> GetLevelData(std::string_view sku);
    /// May be none.
    static Shared<LevelData> currentLevelData() { return instance()->m_currentLevelData; }
    /// The one that is loaded, or being loaded.
    static const std::string& currentArea() { return instance()->m_currentArea; }

    // Each makes that area the current one and gives a loader that has not started. They throw without a level.
    static std::shared_ptr<LevelLoader> LoadLevel(const std::string& startingAreaName);
    static std::shared_ptr<LevelLoader> LoadLevelForDragon(std::string_view dragonSku);
    static std::shared_ptr<LevelLoader> SwitchArea(const std::string& area);

    static SceneNames GetCommonScenesList();
    static SceneNames GetOnlyAreaScenesList(const std::string& area);
    static SceneNames GetAllArenaScenesList(const std::string& area);
    /// Since the level began.
    static bool IsSceneLoaded(const std::string& sceneName) { return instance()->m_scenesLoaded.contains(sceneName); }

    /// Deactivates all that is in its scenes.
    static void DisableCurrentArea();
    static void SetArtSceneActive();

    // For the modifiers of live events.
    static void AddSceneToInclude(const std::string& area, const std::string& scene);
    static void RemoveSceneToInclude(const std::string& area, const std::string& scene);
    static void AddSceneToExclude(const std::string& area, const std::string& scene);
    static void RemoveSceneToExclude(const std::string& area, const std::string& scene);

private:
    using ScenesByArea = std::map<std::string, std::set<std::string>>;

    static SceneNames ScenesListedAs(const std::string& property);
    void OnSceneLoaded(Scene& scene, Scenes::Mode mode);
    void OnSceneUnloaded(Scene& scene) { m_scenesLoaded.erase(scene.name()); }

    Shared<LevelData> m_currentLevelData;
    std::string m_currentArea;
    ScenesByArea m_scenesToInclude;
    ScenesByArea m_scenesToExclude;
    std::set<std::string> m_scenesLoaded;
    bool m_isWatchingScenes = false;
    int m_scenesLoadedForNewcomer = 0;
};

}  // namespace game
