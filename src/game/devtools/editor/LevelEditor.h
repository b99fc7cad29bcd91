#pragma once

#include "engine/reflect/Asset.h"
#include "engine/scene/Component.h"

namespace game {

class AbstractSpawner;

/// The level editor's settings. Nothing in the game edits them: the authoring tools do, and the game reads the test
/// dragon, the spawn choices, the level, the progression offsets, the particle pool limit and the path previews.
class LevelEditorSettings : public Asset {
    CLASS(LevelEditorSettings, Asset)

public:
    enum class Mode { SPAWNERS, COLLISION, ART, SOUND, COUNT };
    enum class CollisionShape { RECTANGLE, CIRCLE, TRIANGLE };
    enum class SpawnerShape { POINT, RECTANGLE, CIRCLE };
    enum class SpawnerType { STANDARD, FLOCK, PATH };

    /// The pool limit that leaves the particle pools unbounded.
    static constexpr std::string_view UNLIMITED = "unlimited";

    float snapSize = 5.f;
    float handlersSize = 1.f;
    int selectedTab = 0;
    Mode selectedMode = Mode::SPAWNERS;
    std::string testDragon;
    std::string testSkin;
    std::array<std::string, 5> testPets;  // empty or "none" for no pet
    bool useIntro = true;
    bool spawnAtCameraPos = false;
    std::string levelSku;
    std::string spawnPoint;
    bool progressionCustom = false;
    bool progressionFilterByTier = true;
    bool progressionFilterBySpawnPoint = true;
    std::string progressionOffsetSeconds = "0";
    std::string progressionOffsetXP = "0";
    Vec3 groundPieceSize{50.f, 1.f, 15.f};
    int groundPieceColorIdx = 0;
    CollisionShape groundPieceShape = CollisionShape::RECTANGLE;
    SpawnerShape spawnerShape = SpawnerShape::CIRCLE;
    SpawnerType spawnerType = SpawnerType::STANDARD;
    std::array<bool, 3> groupRewardsFolding{false, false, true};
    std::string poolLimit{UNLIMITED};
    bool previewPaths = true;
};

/// The way to the level editor's settings.
class LevelEditor : public Component {
    CLASS(LevelEditor, Component)

public:
    static constexpr std::string_view TAG = "LevelEditor";

    /// Made with its defaults on first use, and kept for the rest of the process.
    static LevelEditorSettings& settings();
};

/// The root of one layer of a level: its art, its collision, its sound or its spawners.
class Level : public Component {
    CLASS(Level, Component)
};

class LevelTypeArt : public Level {
    CLASS(LevelTypeArt, Level)
};

class LevelTypeCollision : public Level {
    CLASS(LevelTypeCollision, Level)
};

class LevelTypeSound : public Level {
    CLASS(LevelTypeSound, Level)
};

/// The spawners' layer. It holds the dragon's spawn points, and sends in the intro's creatures when the level loads.
class LevelTypeSpawners : public Level {
    CLASS(LevelTypeSpawners, Level)

public:
    static constexpr std::string_view DRAGON_SPAWN_POINT_NAME = "DragonSpawn";
    static constexpr std::string_view LEVEL_EDITOR_SPAWN_POINT_NAME = "LevelEditor";
    static constexpr std::string_view DRAGON_SPAWN_POINTS_CONTAINER_NAME = "DragonSpawnPoints";
    static constexpr std::string_view INTRO_SPAWNERS = "IntroSpawners/SP_Intro";

    struct SpawnData {
        std::string m_dragonSku;
        std::string m_templateName;
    };

    /// The point of that dragon, or the default one for none. One that is missing can be made, at (0, 20, 0).
    Ptr<SceneObject> GetDragonSpawnPoint(std::string_view sku, bool createItIfNotFound, bool returnDefaultIfNotFound);
    /// Sends the intro's creatures in about where the run places that dragon, when this layer holds that place.
    void IntroSpawn(std::string_view sku, bool isLevelEditor = false);
    void InstantiateSpawner(SceneObject& root, std::string_view path);
    void OnSpawnerDone(AbstractSpawner& spawner);
    Ptr<SceneObject> spawnerRoot() const { return m_spawnerRoot; }
    int spawnersCount() const { return m_spawnersCount; }

private:
    void OnCreate() override;

    std::string m_sceneTags;
    Ref<SceneObject> m_spawnerRoot;
    int m_spawnersCount = 0;
};

}  // namespace game
