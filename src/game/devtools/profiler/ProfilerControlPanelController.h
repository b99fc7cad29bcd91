#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Dropdown;
class Material;
class Renderer;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class BossCameraAffector;
class Spawner;

/// The groups of objects of a level's scene that the profiler's panel can switch off and on, one row each.
class ProfilerLayers : public Component {
    CLASS(ProfilerLayers, Component)

public:
    std::span<const Ref<SceneObject>> layers() const { return m_layers; }

private:
    std::vector<Ref<SceneObject>> m_layers;
};

/// The panel of the profiler's level: how many creatures of which template its spawners bring out, the weight of
/// each template, places of the level to send the dragon to, and switches that hide the creatures, the particles and
/// whole scenes of the level, or widen the camera as a boss does, while the frame rate is watched.
class ProfilerControlPanelController : public Component, public IBroadcastListener {
    CLASS(ProfilerControlPanelController, Component)

public:
    /// The level's scenes come after the panel: their groups are listed again once the level has loaded.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    static constexpr int MAX_NUM_ENTITIES = 200;
    static constexpr int NUM_ENTITIES_PERIOD = 10;
    static constexpr int MAX_LOGIC_UNITS = 10;
    static constexpr float LOGIC_UNITS_PERIOD = 0.5f;

    /// The places of the level that the dragon can be sent to, in the checkpoint list's order.
    enum class ECheckpoint {
        Village_StartingPoint,
        Village_FloatingRock,
        Village_HangingBridge,
        Village_VineBigLeaf,
        Village_WoodsCabins,
        Village_WoodsLeaves,
        Village_Ruins1,
        Village_Ruins2,
        Village_Witches_Woods,
        Village_Goblins_City,
        Village_Village,
        Village_BigTurret1,
        Village_BigTurret2,
        Village_BigTurret3,
        Village_TunnelToCastleThruWater,
        Village_TunnelToCastle,
        Castle_TunnelToVillage,
        Castle_Wheel,
        Castle_Castle,
        Castle_Tunnel,
        Castle_Dungeons,
        Castle_Caves,
        Castle_Bridge,
        Castle_Goblin_Mines,
        Castle_Goblin_Mines_Test,
        Castle_Indoors,
        Village_TunnelToDark,
        Village_TwisterCaveToDark,
        Dark_TunnelToVillage,
        Dark_ToTwisterCave,
        Dark_WitchesTree,
    };
    static constexpr int CHECKPOINT_COUNT = static_cast<int>(ECheckpoint::Dark_WitchesTree) + 1;
    /// Where the dragon goes for each place, in the level's coordinates.
    static std::span<const Vec3, CHECKPOINT_COUNT> checkpointsPositions();

    /// The level scenes that a switch of the panel hides whole, or shows again.
    static constexpr std::string_view BG_SKY_SCENE = "ART_Levels_Background_Skies";
    static constexpr std::string_view BG_AREA_SCENE = "ART_L1_Background_Village";
    static constexpr std::string_view FORTRESS_SCENE = "ART_L1_Village_Fortress";

    void SetNumEntities(int option);
    void SetTemplateToSpawn(int option);
    void TemplateOptions_SetLogicUnits(int option);
    void Checkpoints_SetOptionId(int option);
    void EntitiesVisibility_OnChangedValue(bool on);
    void Particles_VisibilityOnChangedValue(bool on);
    void Particles_StateOnChangedValue(int option);
    void Particles_PlayerVisibilityOnChangedValue(bool on);
    void Particles_CustomCullingIsEnabledOnChangedValue(bool on);
    void Occlusion_OnChangedValue(bool on);
    void Ground_VisibleOnChangedValue(bool on);
    void Test_OnToggleFrameColorEffect();
    /// Widens the game camera's frame as the panel's boss would, five seconds later; pressed again, narrows it.
    void Test_OnToggleBossCameraEffect();
    /// Keeps the baked-lights switch of the application manager at `on`.
    void Test_ToggleBakedLights(bool on);
    /// On hides the mesh colliders' objects.
    void Test_ToggleColliders(bool on);
    void GameScene_HideMeshesAtDistance(float distance);
    void Scene_OnGoToMemorySceneClicked();
    void OnSendNotification();
    /// Each hides its level scene, or shows it again: the sky behind the level, the first area's far landscape, and
    /// the village's fortress. The switch's value is not used.
    void GameScene_BgSkyVisibleOnChangedValue(bool on);
    void GameScene_BgAreaVisibleOnChangedValue(bool on);
    void GameScene_FortressVisibleOnChangedValue(bool on);
    void Background_OnBackgroundValueChanged(bool on);
    void Foreground_OnForegroundValueChanged(bool on);
    /// Off draws the dragon first, then the creatures, the foreground art and the background art; on puts back what
    /// that changed.
    void Queues_OnQueuesValueChanged(bool on);
    void OnDisableGoldenMaterial(bool on);
    void Layers_SetOptionId(int option);
    void Layers_OnLayerValueChanged(bool on);
    bool Layers_IsDirty() const { return m_layersIsDirty; }

    /// Hides every root object of the loaded scene of that name, or shows again what it hid. Nothing for a scene
    /// that is not loaded.
    static void GameScene_Toggle(std::string_view sceneName);
    /// Whether a loaded scene of that name holds background art, or else art in front of it.
    static bool IsBackgroundArtScene(std::string_view sceneName);
    static bool IsForegroundArtScene(std::string_view sceneName);
    bool TemplateLogicUnits_IsDirty() const { return m_templateLogicUnitsIsDirty; }
    /// The weight list of one template's row, if it has one.
    Ptr<Dropdown> TemplateDropDown(std::string_view name) const;

    /// The option nearest a weight; a tie goes to the lower weight.
    static int LogicUnitsOption(float units);

private:
    /// What a reorder of the render queues changed: the material's own queue before it, by material.
    struct QueueBackup {
        bool isNPC = false;
        int oldQueue = -1;
    };
    using QueueBackups = std::vector<std::pair<std::shared_ptr<Material>, int>>;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void TemplateOptions_Add(const std::string& name, float units, SceneObject& row);
    void Checkpoints_Start();
    void Scene_OnEnable();
    void Layers_Init();
    void Layers_Destroy();
    void Layers_CreateLayersUI(ProfilerLayers* holder);
    void Layers_DestroyLayersUI();
    void Layers_Update();
    /// A scene's switch is shown only while that scene is loaded: the levels that have none of them show none.
    void GameScene_ShowRows();
    static std::vector<SceneObject*> ArtRoots(bool foreground);
    static std::vector<Renderer*> getBackgroundRenderers(bool foreground);
    static void ReorderArt(bool foreground, int queue, QueueBackups& backups);

    Ref<Dropdown> m_numEntities;
    Ref<Dropdown> m_templateToSpawn;
    Ref<SceneObject> m_templateOption;
    Ref<Dropdown> m_checkpoints;
    Ref<Text> mSceneGoToMemoryText;
    Ref<Dropdown> m_layersHoldersDropdown;
    Ref<SceneObject> m_layerTemplate;
    Ref<BossCameraAffector> m_bossCameraAffector;
    Ref<SceneObject> m_bgSkyRow;
    Ref<SceneObject> m_bgAreaRow;
    Ref<SceneObject> m_fortressRow;

    std::vector<std::string> m_templateNames;
    std::vector<std::pair<std::string, Ref<Dropdown>>> m_templateDropDowns;
    std::vector<Ref<SceneObject>> m_hiddenParticles;
    bool m_templateLogicUnitsIsDirty = false;

    std::vector<Ref<ProfilerLayers>> m_layersHolders;
    std::vector<Ref<SceneObject>> m_layersGOs;
    std::vector<Ref<Toggle>> m_layersGOsToggles;
    bool m_layersIsDirty = false;

    // Between a reorder of the queues and the next restore. A material, not its renderer's place in a list, finds
    // its queue again: the renderers found at the restore need not be those of the reorder.
    std::vector<std::pair<std::shared_ptr<Material>, QueueBackup>> m_oldQueues;
    QueueBackups m_backgroundQueues;
    QueueBackups m_foregroundQueues;
    bool m_queuesReordered = false;
};

/// Turns the spawners of a profiler's level into a load: each brings out the chosen template in the chosen number,
/// again whenever the choice changes, and the dragon eats nothing meanwhile.
class ProfilerToolController : public Component, public IBroadcastListener {
    CLASS(ProfilerToolController, Component)

public:
    void Setup();
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {}
    void OnLevelLoaded() {}

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void CollectSpawners();

    Ref<SceneObject> m_spawnersRoot;
    std::vector<Ref<Spawner>> m_spawners;
    int m_spawnerNumEntities = 0;
    std::string m_spawnerTemplate;
};

}  // namespace game
