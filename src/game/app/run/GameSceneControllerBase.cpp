/*
 * Runs the parts of a game scene that its controllers share: event hooks, the world's tick, the
 * level map and the dragon's placing. A derived controller calls `UpdateWorld` for a frame of the
 * world, while the physics step and the end of the frame reach `EntityManager` through their own
 * overrides. `SpawnPlayer` asks `FindSpawnPoint` for a place and then sets up dragon and camera
 * there. `InitLevelMap` needs a current level to be set, as it reads that level's data unchecked.
 */
#include "game/app/run/GameSceneControllerBase.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/ActiveTournament.h"
#include "game/app/run/LevelManager.h"
#include "game/core/events/Messenger.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/DragonSpawnPoint.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fire/burning/MachineInflammableManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/widgets/HUDManager.h"
#include "game/menus/map/MapCamera.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {

DESCRIBE(GameSceneControllerBase)

GameSceneControllerBase::GameSceneControllerBase() = default;
// Defined here because `HUDManager` is only declared in the header, and the `unique_ptr` to it
// needs the full type to destroy it.
GameSceneControllerBase::~GameSceneControllerBase() = default;

// The two events come by different ways: the start calls `OnGameStarted` directly, the end passes
// through `OnBroadcastSignal`, which picks it out and calls `OnGameEnded`.
void GameSceneControllerBase::OnCreate() {
    SceneController::OnCreate();
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &GameSceneControllerBase::OnGameStarted});
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void GameSceneControllerBase::OnDestroy() {
    // Reads the member and not `hudManager()`, which would make a manager during teardown just to
    // clear it.
    if (m_hudManager) m_hudManager->Clear();
    SceneController::OnDestroy();
}

HUDManager& GameSceneControllerBase::hudManager() {
    if (!m_hudManager) m_hudManager = std::make_unique<HUDManager>();
    return *m_hudManager;
}

void GameSceneControllerBase::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) OnGameEnded();
}

void GameSceneControllerBase::UpdateWorld() {
    // In this order:
    SpawnerManager::instance()->Update();
    DecorationSpawnerManager::instance()->Update();
    EntityManager::instance()->CustomUpdate();
    DecorationManager::instance()->Update();
    FirePropagationManager::instance()->Update();
    BubbledEntitySystem::instance()->Update();
    MachineInflammableManager::instance()->Update();
    hudManager().Update();
}

void GameSceneControllerBase::OnPhysicsStep() {
    EntityManager::instance()->CustomFixedUpdate();
}

void GameSceneControllerBase::OnAfterFrame() {
    EntityManager::instance()->CustomLateUpdate();
}

void GameSceneControllerBase::InitLevelMap() {
    const Ptr<SceneObject> source = LevelManager::currentLevelData()->mapPrefab();
    // Without a prefab the scene has no map, and no map camera is registered.
    if (!source) return;
    const Ptr<SceneObject> copy = source->Instantiate();
    // The camera sleeps until the map popup wakes it.
    if (const Ptr<MapCamera> camera = copy->GetComponentInChildren<MapCamera>(true)) {
        InstanceManager::setMapCamera(camera.get());
        camera->object().SetActive(false);
    }
}

// Tries the most specific point first, and a name that finds no object falls through to the next.
// For a sku "x" without any request it looks for "DragonSpawn_x" and then for "DragonSpawn".
Ptr<SceneObject> GameSceneControllerBase::FindSpawnPoint(std::string_view dragonSku, bool isLevelEditor) {
    const auto pointOf = [](std::string_view id) {
        return Scenes::FindObject(fmt::format("{}_{}", DRAGON_SPAWN_POINT_NAME, id));
    };
    if (isLevelEditor) {
        const std::string& chosen = LevelEditor::settings().spawnPoint;
        if (!chosen.empty()) {
            // The editor's choice is the object's full name, so it is looked up without the prefix
            // that `pointOf` adds.
            if (const Ptr<SceneObject> point = Scenes::FindObject(chosen)) return point;
        }
        if (const Ptr<SceneObject> point = pointOf(LevelTypeSpawners::LEVEL_EDITOR_SPAWN_POINT_NAME)) return point;
    } else {
        std::string_view requested;
        if (ActiveTournament()) requested = ActiveTournament()->m_goal.m_spawnPoint;
        // The debug override comes second and so replaces a tournament's point. If its own point
        // is empty, no request is left and the search goes on with the dragon's sku.
        if (DebugSettings::overrideSpawnPoint) requested = DebugSettings::spawnPoint;
        if (!requested.empty()) {
            if (const Ptr<SceneObject> point = pointOf(requested)) return point;
        }
    }
    if (!dragonSku.empty()) {
        if (const Ptr<SceneObject> point = pointOf(dragonSku)) return point;
    }
    return Scenes::FindObject(DRAGON_SPAWN_POINT_NAME);
}

void GameSceneControllerBase::SpawnPlayer(bool isLevelEditor) {
    // The dragon's object waits inactive from its loading until it is placed here.
    const Ptr<DragonPlayer> player = Scenes::FindComponent<DragonPlayer>(true);
    // Without a dragon the sku is empty, which skips the dragon's own point but still allows the
    // default one.
    const Ptr<SceneObject> point = FindSpawnPoint(player ? player->sku() : std::string(), isLevelEditor);
    // Leaving here keeps the dragon inactive and the camera without its start position.
    if (!point) return;
    if (const Ptr<DragonSpawnPoint> spawn = point->GetComponent<DragonSpawnPoint>()) spawn->Spawn();
    const Vec3 position = point->transform().position();
    if (player) {
        player->object().SetActive(true);
        const Ptr<DragonMotion> motion = player->dragonMotion();
        if (!isLevelEditor || LevelEditor::settings().useIntro) {
            // A dragon flying its intro must not take the player's input yet; the other branch
            // skips the intro and hands over control at once.
            player->setPlayable(false);
            if (motion) motion->StartIntroMovement(position);
        } else {
            player->setPlayable(true);
            if (motion) motion->MoveToSpawnPosition(position);
        }
    }
    // Done even when there is no dragon, so the camera starts at the point either way.
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) camera->Init(position);
}

}  // namespace game
