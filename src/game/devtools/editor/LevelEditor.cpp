/*
 * Supplies the level editor's settings, and finds or makes the dragon's spawn points in a level's
 * spawner layer. When that layer is created early enough in a run, it works out where the dragon
 * will start and puts the intro's spawners there. Each spawner reports back through OnDone, and
 * the last report removes their common root. IntroSpawn can also be called from outside, as the
 * level editor's scene does.
 */
#include "game/devtools/editor/LevelEditor.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/DragonSpawnPoint.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

const Vec3 NEW_SPAWN_POINT{0.f, 20.f, 0.f};
constexpr std::string_view SETTINGS_PATH = "LevelEditorSettings";

}  // namespace

DESCRIBE(LevelEditorSettings, snapSize, handlersSize, selectedTab, selectedMode, testDragon, testSkin, testPets,
         useIntro, spawnAtCameraPos, levelSku, spawnPoint, progressionCustom, progressionFilterByTier,
         progressionFilterBySpawnPoint, progressionOffsetSeconds, progressionOffsetXP, groundPieceSize,
         groundPieceColorIdx, groundPieceShape, spawnerShape, spawnerType, groupRewardsFolding, poolLimit, previewPaths)
DESCRIBE(LevelEditor)
DESCRIBE(Level)
DESCRIBE(LevelTypeArt)
DESCRIBE(LevelTypeCollision)
DESCRIBE(LevelTypeSound)
DESCRIBE(LevelTypeSpawners, m_sceneTags)

LevelEditorSettings& LevelEditor::settings() {
    // The editor's own choices, where the content gives them; else the defaults.
    static const std::shared_ptr<LevelEditorSettings> held = [] {
        std::shared_ptr<LevelEditorSettings> loaded =
            Resources::Exists(SETTINGS_PATH) ? Resources::Load<LevelEditorSettings>(SETTINGS_PATH) : nullptr;
        // A load that gives nothing also ends in the defaults, so settings() has an object to
        // return in either case.
        return loaded ? loaded : std::make_shared<LevelEditorSettings>();
    }();
    return *held;
}

void LevelTypeSpawners::OnCreate() {
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    // A layer created without a run, or after the countdown, sends nothing in. The comparison
    // relies on the order of the states in the enum.
    if (!run || run->state() > GameSceneController::EStates::COUNTDOWN) return;
    // A run loads its dragon before the level, but the dragon waits inactive, and so unregistered, until it is placed.
    Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) player = Scenes::FindComponent<DragonPlayer>(true);
    // Without a dragon nothing is spawned; the call below just makes sure that the layer has its
    // default point.
    if (player)
        IntroSpawn(player->sku());
    else
        GetDragonSpawnPoint("", true, true);
}

Ptr<SceneObject> LevelTypeSpawners::GetDragonSpawnPoint(std::string_view sku, bool createItIfNotFound,
                                                        bool returnDefaultIfNotFound) {
    // The sku "abc" looks for "DragonSpawn_abc", an empty one for "DragonSpawn".
    const std::string name =
        sku.empty() ? std::string(DRAGON_SPAWN_POINT_NAME) : fmt::format("{}_{}", DRAGON_SPAWN_POINT_NAME, sku);
    if (const Ptr<SceneObject> found = SceneObjectExt::FindObjectRecursive(&object(), name)) return found;
    // Creating comes before the fallback: with both flags set, a missing point is made and the
    // default one is not consulted.
    if (createItIfNotFound) {
        Ptr<SceneObject> container = SceneObjectExt::FindObjectRecursive(&object(), DRAGON_SPAWN_POINTS_CONTAINER_NAME);
        if (!container) {
            container = SceneObject::Create(std::string(DRAGON_SPAWN_POINTS_CONTAINER_NAME));
            container->AddComponent<DragonSpawnPoint>();
            container->transform().SetParent(&transform(), Keep::World);
        }
        const Ptr<SceneObject> point = SceneObject::Create(name);
        // Placed before it gets its parent, and Keep::World holds it there, so the position is in
        // world space wherever the layer stands.
        point->transform().setPosition(NEW_SPAWN_POINT);
        point->transform().SetParent(&container->transform(), Keep::World);
        return point;
    }
    return returnDefaultIfNotFound ? SceneObjectExt::FindObjectRecursive(&object(), DRAGON_SPAWN_POINT_NAME) : nullptr;
}

void LevelTypeSpawners::IntroSpawn(std::string_view sku, bool isLevelEditor) {
    // The creatures wait where the dragon will start: a start that a tournament, the editor or the developer asks
    // for, when it lies in this layer, comes before the dragon's own point and the default one.
    Ptr<SceneObject> point = GameSceneControllerBase::FindSpawnPoint(sku, isLevelEditor);
    // Climbs from the point through its parents until it meets this layer. The point may belong to
    // another one, and with no point the loop does not run.
    bool mine = false;
    for (Transform* up = point ? &point->transform() : nullptr; up && !mine; up = up->parent().get())
        mine = up == &transform();
    // Nothing is created here: a layer with neither the dragon's own point nor the default one
    // sends no creatures.
    if (!mine) point = GetDragonSpawnPoint(sku, false, true);
    if (point) InstantiateSpawner(*point, INTRO_SPAWNERS);
}

void LevelTypeSpawners::InstantiateSpawner(SceneObject& root, std::string_view path) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(path);
    m_spawnerRoot = source ? source->Instantiate(&root).get() : nullptr;
    if (!m_spawnerRoot) return;
    // Without a SpawnerManager the spawners are placed and counted, but not started.
    std::vector<Ref<ISpawner>>* spawning =
        SpawnerManager::isInstanceCreated() ? &SpawnerManager::instance()->spawning() : nullptr;
    const std::vector<Spawner*> spawners = m_spawnerRoot->GetComponentsInChildren<Spawner>(true);
    // Set before any spawner starts, so that one finishing during its own Respawn already counts
    // down from the full number.
    m_spawnersCount = static_cast<int>(spawners.size());
    for (Spawner* spawner : spawners) {
        // The layer may go first, with its scene.
        spawner->OnDone = [layer = Ref<LevelTypeSpawners>(this)](AbstractSpawner& done) {
            if (layer) layer->OnSpawnerDone(done);
        };
        // One that is already in the manager's list is neither added twice nor started again.
        if (!spawning || std::ranges::find(*spawning, Ref<ISpawner>(spawner)) != spawning->end()) continue;
        spawning->emplace_back(spawner);
        spawner->Respawn();
    }
    m_spawnerRoot->transform().setLocalPosition(Vec3::zero);
}

void LevelTypeSpawners::OnSpawnerDone(AbstractSpawner&) {
    // Compares the count before lowering it: with three spawners the calls see 3, 2 and 1, and the
    // third destroys the root. Any further call finds the root gone.
    if (m_spawnersCount-- == 1 && m_spawnerRoot) {
        m_spawnerRoot->Destroy();
        m_spawnerRoot = nullptr;
    }
}

}  // namespace game
