/*
 * Runs the controls of a profiling panel and the spawning load that it steers. The panel's
 * handlers write the spawn number and the template into ProfilerSettingsManager; each frame the
 * tool compares those shared values with the ones it last applied, and sets its spawners up again
 * when they differ. The other switches act directly on loaded scenes, materials and debug flags,
 * and some keep a record of what they changed for a later call to restore. Edits of weights and
 * layers only raise a flag, which the panel's OnFrame turns into writes.
 */
#include "game/devtools/profiler/ProfilerControlPanelController.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/Toggle.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/particles/CulledParticles.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/EntityTemplates.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

// 200 / 10 gives 20 entries, from 10 to 200. An option stands for (option + 1) periods, so option
// 0 is one period and not zero; the weights below follow the same rule.
constexpr int COUNT_OPTIONS =
    ProfilerControlPanelController::MAX_NUM_ENTITIES / ProfilerControlPanelController::NUM_ENTITIES_PERIOD;
constexpr int WEIGHT_OPTIONS = static_cast<int>(ProfilerControlPanelController::MAX_LOGIC_UNITS /
                                                ProfilerControlPanelController::LOGIC_UNITS_PERIOD);
constexpr float FULL_CHANCE = 100.f;

/// The places that the level map names, each where this level's own stretch of that kind lies: the highland's runs
/// and caves for the village, the fen for the castle, the frozen pass for the dark, with the tunnels between them.
constexpr std::array<Vec3, ProfilerControlPanelController::CHECKPOINT_COUNT> CHECKPOINTS_POSITIONS{{
    {-22.f, 6.f, 0.f},     // the meadow, where runs begin
    {0.f, 84.f, 0.f},      // over an isle of the sky
    {10.f, -19.f, 0.f},    // over the miners' track across the caves
    {-112.f, 22.f, 0.f},   // under an isle's vines
    {-128.f, 6.f, 0.f},    // the farm
    {108.f, 58.f, 0.f},    // over an isle's oaks
    {160.f, 20.f, 0.f},    // the cliffs
    {232.f, 48.f, 0.f},    // the plateau
    {-225.f, -10.f, 0.f},  // down in the lake
    {268.f, 48.f, 0.f},    // the goblins' powder store
    {74.f, 8.f, 0.f},      // the village
    {-140.f, 128.f, 0.f},  // over the high isles, west
    {70.f, 156.f, 0.f},    // over the high isles, the highest
    {140.f, 116.f, 0.f},   // over the high isles, east
    {250.f, 40.f, 0.f},    // down in the tarn
    {284.f, 50.f, 0.f},    // the mouth of the tunnel to the fen
    {334.f, 50.f, 0.f},    // the fen's end of that tunnel
    {374.f, 30.f, 0.f},    // the steps down to the fen
    {435.f, 14.f, 0.f},    // over the first pool
    {463.f, 22.f, 0.f},    // between the pools
    {493.f, 2.f, 0.f},     // down in the second pool
    {435.f, 2.f, 0.f},     // down in the first pool
    {512.f, 24.f, 0.f},    // the edge of the red woods
    {530.f, 24.f, 0.f},    // the red woods, west
    {555.f, 20.f, 0.f},    // the red woods
    {585.f, 24.f, 0.f},    // the red woods, east
    {-284.f, 20.f, 0.f},   // the mouth of the tunnel to the frozen pass
    {-74.f, -5.f, 0.f},    // the west shaft into the caves
    {-334.f, 20.f, 0.f},   // the frozen pass's end of that tunnel
    {-450.f, 4.f, 0.f},    // the ice lake
    {-560.f, 50.f, 0.f},   // the frozen ledges
}};

// Option 0 stands for 0.5 and option 2 for 1.5. LogicUnitsOption and OnFrame use the same formula
// to go between options and weights, so all three must change together.
std::string WeightText(int option) {
    const float units = static_cast<float>(option + 1) * ProfilerControlPanelController::LOGIC_UNITS_PERIOD;
    return fmt::format("{}", units);
}

}  // namespace

DESCRIBE(ProfilerControlPanelController, m_numEntities, m_templateToSpawn, m_templateOption, m_checkpoints,
         m_bossCameraAffector, mSceneGoToMemoryText, m_layersHoldersDropdown, m_layerTemplate, m_bgSkyRow, m_bgAreaRow,
         m_fortressRow, SetNumEntities, SetTemplateToSpawn, TemplateOptions_SetLogicUnits, Checkpoints_SetOptionId,
         EntitiesVisibility_OnChangedValue, Particles_VisibilityOnChangedValue, Particles_StateOnChangedValue,
         Particles_PlayerVisibilityOnChangedValue, Particles_CustomCullingIsEnabledOnChangedValue,
         Occlusion_OnChangedValue, Ground_VisibleOnChangedValue, Test_OnToggleFrameColorEffect,
         Test_OnToggleBossCameraEffect, Test_ToggleBakedLights, Test_ToggleColliders, GameScene_HideMeshesAtDistance,
         Scene_OnGoToMemorySceneClicked, OnSendNotification, GameScene_BgSkyVisibleOnChangedValue,
         GameScene_BgAreaVisibleOnChangedValue, GameScene_FortressVisibleOnChangedValue,
         Background_OnBackgroundValueChanged, Foreground_OnForegroundValueChanged, Queues_OnQueuesValueChanged,
         OnDisableGoldenMaterial, Layers_SetOptionId, Layers_OnLayerValueChanged)
DESCRIBE(ProfilerLayers, m_layers)
DESCRIBE(ProfilerToolController, m_spawnersRoot)

std::span<const Vec3, ProfilerControlPanelController::CHECKPOINT_COUNT>
ProfilerControlPanelController::checkpointsPositions() {
    // Rows are matched to ECheckpoint by index alone. The array takes its size from the enum, so
    // one row too few still compiles and leaves a default position at the end: add or move entries
    // in both places together.
    return CHECKPOINTS_POSITIONS;
}

// Measures the distance to every weight on offer and keeps the smallest. The comparison is strict,
// so the earlier option wins a tie: 0.75 lies 0.25 from both 0.5 and 1, and gives option 0. A
// weight beyond the range lands on its end: 50 gives option 19, which is the weight 10.
int ProfilerControlPanelController::LogicUnitsOption(float units) {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int option = 0; option < WEIGHT_OPTIONS; ++option) {
        const float distance = std::abs(static_cast<float>(option + 1) * LOGIC_UNITS_PERIOD - units);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = option;
        }
    }
    return best;
}

void ProfilerControlPanelController::OnCreate() {
    // A refused panel stops here, before it loads anything. Otherwise the settings are loaded only
    // if nobody has done so yet, as the tool's OnCreate makes the same check and either of the two
    // may come first.
    if (DeveloperScene::Refused(*this)) return;
    if (!ProfilerSettingsManager::IsLoaded()) ProfilerSettingsManager::Load();
}

void ProfilerControlPanelController::OnStart() {
    if (m_numEntities) {
        std::vector<std::string> options;
        for (int option = 0; option < COUNT_OPTIONS; ++option)
            options.push_back(std::to_string((option + 1) * NUM_ENTITIES_PERIOD));
        m_numEntities->setOptions(options);
        // Set without notifying, so that showing the stored number does not write it back through
        // SetNumEntities. A stored 50 selects option 50 / 10 - 1 = 4.
        m_numEntities->SetWithoutNotify(
            std::min(ProfilerSettingsManager::Spawner_NumEntities / NUM_ENTITIES_PERIOD - 1, COUNT_OPTIONS));
    }
    std::vector<std::string> templates;
    if (const Ptr<ProfilerSettings> settings = ProfilerSettingsManager::SettingsCached()) {
        // Each name goes into m_templateNames and into the dropdown's options in the same pass, so
        // an option's number is also the index of its name, which SetTemplateToSpawn relies on.
        // That holds even when there is no row object to copy.
        for (const auto& [name, units] : settings->SpawnerDatas()) {
            m_templateNames.push_back(name);
            templates.push_back(name);
            if (!m_templateOption) continue;
            // The rows are copies of one object under that object's own parent. Each copy is
            // switched on by itself, and the original is switched off once the loop is done.
            const Ptr<SceneObject> row = m_templateOption->Instantiate(m_templateOption->parent().get());
            row->transform().setLocalScale(Vec3::one);
            row->SetActive(true);
            row->setName(name);
            if (const Ptr<SceneObject> label = row->Find("Label")) {
                if (const Ptr<Text> text = label->GetComponentInChildren<Text>()) text->setText(name);
            }
            TemplateOptions_Add(name, units, *row);
        }
        if (m_templateOption) m_templateOption->SetActive(false);
    }
    if (m_templateToSpawn) m_templateToSpawn->setOptions(templates);
    // A stored template that is still in the list is kept and only shown. Otherwise the first name
    // is written to the settings, so that the tool has something to spawn; with no names at all
    // the setting stays as it is.
    const auto chosen = std::ranges::find(m_templateNames, ProfilerSettingsManager::Spawner_Template);
    if (!ProfilerSettingsManager::Spawner_Template.empty() && chosen != m_templateNames.end()) {
        if (m_templateToSpawn) m_templateToSpawn->SetWithoutNotify(static_cast<int>(chosen - m_templateNames.begin()));
    } else if (!m_templateNames.empty()) {
        SetTemplateToSpawn(0);
    }
    Checkpoints_Start();
}

// Fills the row's weight list and selects the option nearest the stored weight. The selection
// comes before the listener and without a notification, so building a row does not mark the
// weights as changed. A row without a dropdown is not recorded, and OnFrame then leaves that
// template's weight alone.
void ProfilerControlPanelController::TemplateOptions_Add(const std::string& name, float units, SceneObject& row) {
    const Ptr<Dropdown> weights = row.GetComponentInChildren<Dropdown>();
    if (!weights) return;
    std::vector<std::string> options;
    for (int option = 0; option < WEIGHT_OPTIONS; ++option) options.push_back(WeightText(option));
    weights->setOptions(options);
    weights->SetWithoutNotify(LogicUnitsOption(units));
    weights->onValueChanged().Add({this, &ProfilerControlPanelController::TemplateOptions_SetLogicUnits});
    m_templateDropDowns.emplace_back(name, weights.get());
}

// Searches the recorded rows in order and returns the first match, or null when no row with a
// dropdown has that name.
Ptr<Dropdown> ProfilerControlPanelController::TemplateDropDown(std::string_view name) const {
    for (const auto& [template_, weights] : m_templateDropDowns) {
        if (template_ == name) return weights.get();
    }
    return nullptr;
}

// The option texts are the enum's names in declaration order, so the chosen option serves directly
// as the index into CHECKPOINTS_POSITIONS.
void ProfilerControlPanelController::Checkpoints_Start() {
    if (!m_checkpoints) return;
    std::vector<std::string> options;
    for (int checkpoint = 0; checkpoint < CHECKPOINT_COUNT; ++checkpoint)
        options.emplace_back(EnumName(static_cast<ECheckpoint>(checkpoint)));
    m_checkpoints->setOptions(options);
}

void ProfilerControlPanelController::OnFrame() {
    // The change handler receives an option but not the row it came from, so every row's weight is
    // written again here, once per frame however many changes came in. The cache is saved only if
    // the settings then report themselves dirty.
    if (m_templateLogicUnitsIsDirty) {
        if (const Ptr<ProfilerSettings> settings = ProfilerSettingsManager::SettingsCached()) {
            for (const auto& [name, weights] : m_templateDropDowns) {
                if (weights)
                    settings->SetLogicUnits(name, static_cast<float>(weights->value() + 1) * LOGIC_UNITS_PERIOD);
            }
            if (settings->isDirty()) ProfilerSettingsManager::SaveToCache();
        }
        m_templateLogicUnitsIsDirty = false;
    }
    Layers_Update();
}

void ProfilerControlPanelController::SetNumEntities(int option) {
    // Option 4 stores 4 * 10 + 10 = 50. Nothing is spawned from here: the tool notices the new
    // number in its own OnFrame.
    ProfilerSettingsManager::Spawner_NumEntities = option * NUM_ENTITIES_PERIOD + NUM_ENTITIES_PERIOD;
}

void ProfilerControlPanelController::SetTemplateToSpawn(int option) {
    // An option outside the list is ignored, which also covers a list with no names.
    if (option < 0 || option >= static_cast<int>(m_templateNames.size())) return;
    ProfilerSettingsManager::Spawner_Template = m_templateNames[static_cast<size_t>(option)];
}

void ProfilerControlPanelController::TemplateOptions_SetLogicUnits(int) {
    m_templateLogicUnitsIsDirty = true;
}

void ProfilerControlPanelController::Checkpoints_SetOptionId(int option) {
    // The bounds are checked before the option is used as an index, since the array access itself
    // checks nothing.
    if (option < 0 || option >= CHECKPOINT_COUNT) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) return;
    const Vec3 place = CHECKPOINTS_POSITIONS[static_cast<size_t>(option)];
    // Through the motion, which would otherwise take a jump across ground for a flight into it and put the dragon back.
    if (const Ptr<DragonMotion> motion = player->dragonMotion())
        motion->MoveToSpawnPosition(place);
    else
        player->transform().setPosition(place);
}

void ProfilerControlPanelController::EntitiesVisibility_OnChangedValue(bool on) {
    // Asks first whether the manager exists, so that the switch never goes through instance()
    // without one.
    if (EntityManager::isInstanceCreated()) EntityManager::instance()->setDebug_EntitiesVisibility(on);
}

void ProfilerControlPanelController::Particles_VisibilityOnChangedValue(bool on) {
    // Hiding remembers what it hid, so that showing brings back those and nothing that was off before.
    if (!on) {
        m_hiddenParticles.clear();
        for (ParticleEmitter* particles : Scenes::FindComponents<ParticleEmitter>()) {
            m_hiddenParticles.emplace_back(&particles->object());
        }
    }
    // Both directions walk the same list. After a request to hide, it holds the objects just
    // found; a request to show with nothing hidden before finds it empty and changes nothing.
    // Objects that no longer exist are skipped.
    for (const Ref<SceneObject>& particles : m_hiddenParticles) {
        if (particles) particles->SetActive(on);
    }
}

// ProfilerToolController

void ProfilerToolController::OnCreate() {
    if (DeveloperScene::Refused(*this)) return;
    // Setup reads both the collected spawners and the stored settings, so the two steps before it
    // have to come first.
    CollectSpawners();
    if (!ProfilerSettingsManager::IsLoaded()) ProfilerSettingsManager::Load();
    Setup();
}

void ProfilerToolController::CollectSpawners() {
    m_spawners.clear();
    // The level's spawners come with its scenes: without a root of its own the tool takes those of every layer.
    std::vector<Spawner*> found;
    if (m_spawnersRoot) {
        found = m_spawnersRoot->GetComponentsInChildren<Spawner>();
    } else {
        for (LevelTypeSpawners* layer : Scenes::FindComponents<LevelTypeSpawners>()) {
            for (Spawner* spawner : layer->object().GetComponentsInChildren<Spawner>()) found.push_back(spawner);
        }
    }
    for (Spawner* spawner : found) m_spawners.emplace_back(spawner);
}

// Applies the chosen template and number to every collected spawner. The choice is recorded before
// the early return, so an empty template counts as applied, and OnFrame does not force a respawn
// for it again on each frame.
void ProfilerToolController::Setup() {
    m_spawnerTemplate = ProfilerSettingsManager::Spawner_Template;
    m_spawnerNumEntities = ProfilerSettingsManager::Spawner_NumEntities;
    if (m_spawnerTemplate.empty() || m_spawners.empty()) return;
    // The template's pool is resized if there is one and created if not, in either case before the
    // spawners that bring the template out are initialised.
    if (PoolManager::ContainsPool(m_spawnerTemplate))
        PoolManager::ResizePool(m_spawnerTemplate, m_spawnerNumEntities);
    else
        PoolManager::CreatePool(m_spawnerTemplate, m_spawnerNumEntities, true, true);
    for (const Ref<Spawner>& spawner : m_spawners) {
        if (!spawner) continue;
        // The spawner's fields are reached by their names through reflection. When a lookup gives
        // null, that value is skipped, so renaming a field or changing its type in Spawner raises
        // no compile error here: the choice just stops being applied.
        const Instance self = spawner->described();
        // Equal ends turn the range into a fixed number: 50 becomes {50, 50}.
        if (auto* quantity = FindValue(self, "quantity").As<RangeInt>())
            *quantity = {m_spawnerNumEntities, m_spawnerNumEntities};
        if (auto* templates = FindValue(self, "entityTemplateList").As<std::vector<SpawnerEntityTemplate>>()) {
            // front() needs an element to write to, so an empty list is given one first.
            if (templates->empty()) templates->emplace_back();
            templates->front() = {m_spawnerTemplate, FULL_CHANCE};
        }
        // Has to follow the writes above, or the spawner would be initialised with its earlier
        // number and template.
        spawner->Initialize();
    }
}

void ProfilerToolController::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void ProfilerToolController::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void ProfilerToolController::OnFrame() {
    // Repeated each frame, so that it also reaches a player that turns up after the tool.
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        if (const Ptr<DragonEatBehaviour> eat = player->dragonEatBehaviour()) eat->setEatingEntitiesEnabled(false);
    }
    // The level's spawners may arrive later than the tool, so the search is repeated each frame
    // until it finds some. Setup then records the current choice, and the comparison below finds
    // no difference in that same frame.
    if (m_spawners.empty()) {
        CollectSpawners();
        if (m_spawners.empty()) return;
        Setup();
    }
    if (ProfilerSettingsManager::Spawner_NumEntities != m_spawnerNumEntities ||
        ProfilerSettingsManager::Spawner_Template != m_spawnerTemplate) {
        SpawnerManager::instance()->ForceRespawn();
        Setup();
    }
}

}  // namespace game

// The switches of what the profiler's level draws

namespace game {
namespace {

/// The art of the sky and of the far landscape, by their scenes' names.
constexpr std::array<std::string_view, 4> BACKGROUND_SCENES{"ART_Levels_Background_Skies", "ART_L1_Background_Village",
                                                            "ART_L1_Background_Castle", "ART_L1_Background_Dark"};
// Lower queues are drawn first, so it is the order of these four values that matters: 500 for the
// dragon, 1000 for the creatures, 2000 for the foreground and 2500 for the background. A changed
// value must stay between its neighbours.
constexpr int DRAGON_QUEUE = 500;
constexpr int NPC_QUEUE = 1000;
constexpr int FOREGROUND_QUEUE = 2000;
constexpr int BACKGROUND_QUEUE = 2500;
/// Queues below this one draw opaque geometry, for a shader that names no render type.
constexpr int OPAQUE_QUEUE_END = 2450;

// A tagged material matches when its tag contains the kind. An untagged one can only count as
// "Opaque", and only below queue 2450: at 2000 it passes for "Opaque" and fails for
// "TransparentCutout", and at 3000 it fails for both.
bool TagHas(const Material& material, std::string_view kind) {
    const std::string tag = material.Tag("RenderType");
    return tag.empty() ? kind == "Opaque" && material.renderQueue() < OPAQUE_QUEUE_END
                       : tag.find(kind) != std::string::npos;
}

// A material without a shader gives an empty name, which matches nothing. The shader is recognised
// by a case-sensitive piece of its display name, so renaming it would take the dragon out of the
// reorder.
bool IsDragonMaterial(const Material& material) {
    const std::string_view shader = material.shader() ? material.shader()->displayName() : std::string_view();
    return shader.find("Dragon standard") != std::string_view::npos && TagHas(material, "Opaque");
}

// Either word in the shader's name is enough. Queues_OnQueuesValueChanged tests for the dragon
// first, so a material that fits both tests is treated as the dragon's.
bool IsNPCMaterial(const Material& material) {
    const std::string_view shader = material.shader() ? material.shader()->displayName() : std::string_view();
    const bool creature =
        shader.find("NPC") != std::string_view::npos || shader.find("Creature") != std::string_view::npos;
    return creature && TagHas(material, "Opaque");
}

/// Per scene name: the roots' own flags when the scene was hidden.
std::map<std::string, std::vector<std::pair<Ref<SceneObject>, bool>>, std::less<>>& HiddenScenes() {
    // One map serves the whole program, since GameScene_Toggle is static, so the record outlives
    // any single panel. An entry for a name means that its scene has been hidden. std::less<> lets
    // a string_view be looked up without building a string.
    static std::map<std::string, std::vector<std::pair<Ref<SceneObject>, bool>>, std::less<>> hidden;
    return hidden;
}

Scene* LoadedScene(std::string_view name) {
    for (Scene* scene : Scenes::Loaded()) {
        if (scene->name() == name) return scene;
    }
    return nullptr;
}

}  // namespace

void ProfilerControlPanelController::Particles_StateOnChangedValue(int option) {
    ApplicationManager::instance()->Debug_SetParticlesState(option);
}

void ProfilerControlPanelController::Particles_PlayerVisibilityOnChangedValue(bool on) {
    ApplicationManager::instance()->setDebug_PlayerParticlesVisibility(on);
}

void ProfilerControlPanelController::Particles_CustomCullingIsEnabledOnChangedValue(bool on) {
    CustomParticlesCulling::Manager().enabled = on;
}

void ProfilerControlPanelController::Occlusion_OnChangedValue(bool on) {
    const Ptr<GameCamera> gameCamera = InstanceManager::gameCamera();
    if (!gameCamera) return;
    if (const Ptr<Camera> camera = gameCamera->object().GetComponent<Camera>()) camera->setUseOcclusionCulling(on);
}

void ProfilerControlPanelController::Ground_VisibleOnChangedValue(bool on) {
    ApplicationManager::instance()->setDebug_GroundVisibility(on);
}

void ProfilerControlPanelController::Test_OnToggleFrameColorEffect() {
    ApplicationManager::instance()->Debug_TestToggleFrameColor();
}

void ProfilerControlPanelController::Test_OnToggleBossCameraEffect() {
    // The effect takes its camera settings from this affector, so without one the button does
    // nothing.
    if (m_bossCameraAffector)
        ApplicationManager::instance()->Debug_OnToggleBossCameraEffect(m_bossCameraAffector.get());
}

void ProfilerControlPanelController::Test_ToggleBakedLights(bool on) {
    ApplicationManager& app = *ApplicationManager::instance();
    // The call takes no value, so it is made only while the manager's state differs from the
    // switch. Receiving the same value twice therefore changes nothing the second time.
    if (app.Debug_IsBakedLightsDisabled() != on) app.Debug_DisableBakedLights();
}

void ProfilerControlPanelController::Test_ToggleColliders(bool on) {
    ApplicationManager& app = *ApplicationManager::instance();
    if (app.Debug_IsCollidersDisabled() != on) app.Debug_DisableColliders();
}

void ProfilerControlPanelController::GameScene_HideMeshesAtDistance(float distance) {
    ApplicationManager::instance()->Debug_DisableMeshesAt(distance);
}

void ProfilerControlPanelController::Scene_OnGoToMemorySceneClicked() {
    ApplicationManager::Debug_ToggleProfilerMemoryScene();
    ApplicationManager::Debug_ToggleProfilerLoadScenesScene();
}

void ProfilerControlPanelController::OnSendNotification() {
    ApplicationManager::Debug_ScheduleNotification();
}

void ProfilerControlPanelController::GameScene_BgSkyVisibleOnChangedValue(bool) {
    GameScene_Toggle(BG_SKY_SCENE);
}

void ProfilerControlPanelController::GameScene_BgAreaVisibleOnChangedValue(bool) {
    GameScene_Toggle(BG_AREA_SCENE);
}

void ProfilerControlPanelController::GameScene_FortressVisibleOnChangedValue(bool) {
    GameScene_Toggle(FORTRESS_SCENE);
}

void ProfilerControlPanelController::OnDisableGoldenMaterial(bool on) {
    // The sense is reversed: the switch turned on means that the golden material is not allowed.
    // The flag is static, so it holds for all views and not for one.
    ViewControl::sm_allowGoldenMaterial = !on;
}

void ProfilerControlPanelController::OnEnable() {
    // Lists layers and scene rows at once, for scenes that are loaded already, and
    // OnBroadcastSignal does it again for a level that loads later. The panel does not listen
    // while it is disabled, so enabling it has to rebuild both lists.
    Scene_OnEnable();
    Layers_Init();
    GameScene_ShowRows();
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void ProfilerControlPanelController::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void ProfilerControlPanelController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType != BroadcastEventType::GAME_LEVEL_LOADED) return;
    Layers_Init();
    GameScene_ShowRows();
}

void ProfilerControlPanelController::Scene_OnEnable() {
    if (!mSceneGoToMemoryText) return;
    if (const Ptr<SceneObject> button = mSceneGoToMemoryText->object().parent()) button->SetActive(false);
    mSceneGoToMemoryText->setText(GameSceneManager::nextScene() == "SC_ProfilerMemory" ? "Go To Menu"
                                                                                       : "Go To Memory Scene");
}

// Hidden scenes

void ProfilerControlPanelController::GameScene_Toggle(std::string_view sceneName) {
    Scene* scene = LoadedScene(sceneName);
    if (!scene) return;
    auto& hidden = HiddenScenes();
    const auto record = hidden.find(sceneName);
    // No entry means that the scene is showing. Each root's own flag is read before the root is
    // switched off, or every root would be remembered as off. A scene with no roots still gets an
    // entry, so calls keep alternating between hiding and showing.
    if (record == hidden.end()) {
        auto& flags = hidden[std::string(sceneName)];
        for (SceneObject* root : scene->roots()) {
            flags.emplace_back(root, root->activeSelf());
            root->SetActive(false);
        }
        return;
    }
    // A root that came after the scene was hidden shows.
    for (SceneObject* root : std::vector(scene->roots())) {
        // A root gets back the flag it had, so one that was off before the scene was hidden stays
        // off. The loop runs over a copy of the roots, which keeps it valid if switching one on
        // changes the scene's own list.
        const auto flag = std::ranges::find_if(record->second, [&](const auto& entry) { return entry.first == root; });
        root->SetActive(flag == record->second.end() || flag->second);
    }
    // Without its entry the scene counts as showing again, so the next call hides it.
    hidden.erase(record);
}

void ProfilerControlPanelController::GameScene_ShowRows() {
    for (const auto& [row, scene] :
         {std::pair{m_bgSkyRow, BG_SKY_SCENE}, {m_bgAreaRow, BG_AREA_SCENE}, {m_fortressRow, FORTRESS_SCENE}}) {
        if (row) row->SetActive(LoadedScene(scene) != nullptr);
    }
}

bool ProfilerControlPanelController::IsBackgroundArtScene(std::string_view sceneName) {
    // An entry may match any part of the name, so a longer scene name that contains one counts as
    // well.
    return std::ranges::any_of(BACKGROUND_SCENES,
                               [&](std::string_view name) { return sceneName.find(name) != std::string_view::npos; });
}

bool ProfilerControlPanelController::IsForegroundArtScene(std::string_view sceneName) {
    // Takes the names with "ART" in capitals that match no background entry:
    // "ART_L1_Village_Fortress" is foreground, "ART_L1_Background_Village" is not.
    return sceneName.find("ART") != std::string_view::npos && !IsBackgroundArtScene(sceneName);
}

std::vector<SceneObject*> ProfilerControlPanelController::ArtRoots(bool foreground) {
    std::vector<SceneObject*> roots;
    for (Scene* scene : Scenes::Loaded()) {
        // The two tests are not opposites. A scene without "ART" in its name fails both, so its
        // roots are left out whichever kind is asked for.
        if (foreground ? !IsForegroundArtScene(scene->name()) : !IsBackgroundArtScene(scene->name())) continue;
        roots.insert(roots.end(), scene->roots().begin(), scene->roots().end());
    }
    return roots;
}

std::vector<Renderer*> ProfilerControlPanelController::getBackgroundRenderers(bool foreground) {
    std::vector<Renderer*> renderers;
    for (SceneObject* root : ArtRoots(foreground)) {
        // A root that is switched off adds no renderers, so a material used only beneath it keeps
        // its queue in a reorder.
        if (!root->activeSelf()) continue;
        for (Renderer* renderer : root->GetComponentsInChildren<Renderer>()) renderers.push_back(renderer);
    }
    return renderers;
}

void ProfilerControlPanelController::Background_OnBackgroundValueChanged(bool on) {
    for (SceneObject* root : ArtRoots(false)) root->SetActive(on);
}

void ProfilerControlPanelController::Foreground_OnForegroundValueChanged(bool on) {
    for (SceneObject* root : ArtRoots(true)) root->SetActive(on);
}

// Render queues

void ProfilerControlPanelController::ReorderArt(bool foreground, int queue, QueueBackups& backups) {
    backups.clear();
    for (Renderer* renderer : getBackgroundRenderers(foreground)) {
        const std::shared_ptr<Material> material = renderer->material();
        // Only opaque and cut-out materials are moved. Blended ones keep their queue, because they
        // have to be drawn after whatever shows through them.
        if (!material || !(TagHas(*material, "Opaque") || TagHas(*material, "TransparentCutout"))) continue;
        // Several renderers can share a material, which must be saved once only. For a background
        // material at 2000, a second save would store 2500, the value just set, as its own queue.
        if (std::ranges::find(backups, material, &QueueBackups::value_type::first) != backups.end()) continue;
        backups.emplace_back(material, material->renderQueue());
        material->setRenderQueue(queue);
    }
}

void ProfilerControlPanelController::Queues_OnQueuesValueChanged(bool on) {
    if (!on) {
        m_oldQueues.clear();
        for (Renderer* renderer : Scenes::FindComponents<Renderer>()) {
            const std::shared_ptr<Material> material = renderer->material();
            if (!material) continue;
            const bool dragon = IsDragonMaterial(*material);
            if (!dragon && !IsNPCMaterial(*material)) continue;
            // The same guard as in ReorderArt: on a second meeting the material already has 500 or
            // 1000, and that would be saved in place of its own queue.
            if (std::ranges::find(m_oldQueues, material, &decltype(m_oldQueues)::value_type::first) !=
                m_oldQueues.end())
                continue;
            m_oldQueues.push_back({material, {.isNPC = !dragon, .oldQueue = material->renderQueue()}});
            material->setRenderQueue(dragon ? DRAGON_QUEUE : NPC_QUEUE);
        }
        ReorderArt(false, BACKGROUND_QUEUE, m_backgroundQueues);
        ReorderArt(true, FOREGROUND_QUEUE, m_foregroundQueues);
        m_queuesReordered = true;
        return;
    }
    // Turning the switch on with no reorder before it has nothing to put back.
    if (!m_queuesReordered) return;
    // Works from the saved materials and does not test them again: an untagged material moved to
    // 2500 would no longer pass as opaque in TagHas. The shared pointers keep the materials alive
    // until this point, even if their renderers are gone.
    for (auto& [material, backup] : m_oldQueues) material->setRenderQueue(backup.oldQueue);
    for (auto& [material, queue] : m_backgroundQueues) material->setRenderQueue(queue);
    for (auto& [material, queue] : m_foregroundQueues) material->setRenderQueue(queue);
    m_oldQueues.clear();
    m_backgroundQueues.clear();
    m_foregroundQueues.clear();
    m_queuesReordered = false;
}

// Groups of objects

void ProfilerControlPanelController::Layers_Init() {
    // The old rows and holders go first, since this runs again on each enabling and each level
    // load and would otherwise list them twice.
    Layers_Destroy();
    if (!m_layersHoldersDropdown) return;
    std::vector<std::string> options;
    // A holder and its option are added together, so the dropdown's value is also an index into
    // m_layersHolders. Where a holder has no scene, its object's name is shown instead.
    for (ProfilerLayers* holder : Scenes::FindComponents<ProfilerLayers>(true)) {
        m_layersHolders.emplace_back(holder);
        const Scene* scene = holder->object().scene();
        options.push_back(scene ? scene->name() : holder->object().name());
    }
    m_layersHoldersDropdown->setOptions(options);
    if (!m_layersHolders.empty()) Layers_SetOptionId(m_layersHoldersDropdown->value());
}

void ProfilerControlPanelController::Layers_Destroy() {
    m_layersHolders.clear();
    Layers_DestroyLayersUI();
    m_layersIsDirty = false;
}

// The argument is ignored in favour of the dropdown's current value, the same one that
// Layers_Update reads. An index outside the holders gives null, and Layers_CreateLayersUI then
// only clears the rows.
void ProfilerControlPanelController::Layers_SetOptionId(int) {
    if (!m_layersHoldersDropdown) return;
    const int index = m_layersHoldersDropdown->value();
    ProfilerLayers* holder = index >= 0 && index < static_cast<int>(m_layersHolders.size())
                                 ? m_layersHolders[static_cast<size_t>(index)].get()
                                 : nullptr;
    Layers_CreateLayersUI(holder);
}

void ProfilerControlPanelController::Layers_CreateLayersUI(ProfilerLayers* holder) {
    Layers_DestroyLayersUI();
    if (!holder || !m_layerTemplate) return;
    for (const Ref<SceneObject>& layer : holder->layers()) {
        if (!layer) {
            // Rows stay in step with the holder's list.
            m_layersGOs.emplace_back();
            m_layersGOsToggles.emplace_back();
            continue;
        }
        const Ptr<SceneObject> row = m_layerTemplate->Instantiate(m_layerTemplate->parent().get());
        // The template is switched off at the end of the first build, so later copies have to be
        // switched on explicitly.
        row->SetActive(true);
        row->setName(layer->name());
        if (const Ptr<Text> text = row->GetComponentInChildren<Text>()) text->setText(layer->name());
        const Ptr<Toggle> toggle = row->GetComponentInChildren<Toggle>();
        if (toggle) {
            // The toggle takes the object's present state without notifying, and before the
            // listener is added, so building the rows does not raise m_layersIsDirty.
            toggle->SetWithoutNotify(layer->activeSelf());
            toggle->onValueChanged().Add({this, &ProfilerControlPanelController::Layers_OnLayerValueChanged});
        }
        m_layersGOs.emplace_back(row.get());
        // A row without a toggle still fills its slot, with null, so that index i keeps meaning
        // layer i of the holder.
        m_layersGOsToggles.emplace_back(toggle.get());
    }
    m_layerTemplate->SetActive(false);
}

void ProfilerControlPanelController::Layers_DestroyLayersUI() {
    for (const Ref<SceneObject>& row : m_layersGOs) {
        // Slots kept for unset layers hold no row, so there is nothing to destroy for them.
        if (row) row->Destroy();
    }
    m_layersGOs.clear();
    m_layersGOsToggles.clear();
}

void ProfilerControlPanelController::Layers_OnLayerValueChanged(bool) {
    m_layersIsDirty = true;
}

void ProfilerControlPanelController::Layers_Update() {
    if (m_layersGOs.empty() || !m_layersIsDirty || !m_layersHoldersDropdown) return;
    // Cleared before the checks below, so a request for a holder that is gone is dropped and not
    // tried again on every frame.
    m_layersIsDirty = false;
    const int index = m_layersHoldersDropdown->value();
    if (index < 0 || index >= static_cast<int>(m_layersHolders.size()) || !m_layersHolders[static_cast<size_t>(index)])
        return;
    const std::span<const Ref<SceneObject>> layers = m_layersHolders[static_cast<size_t>(index)]->layers();
    // The handler does not say which toggle changed, so all of them are applied. The loop ends
    // with the shorter list, which keeps both indexes valid if the holder's list has changed in
    // length since the rows were built.
    for (size_t i = 0; i < m_layersGOsToggles.size() && i < layers.size(); ++i) {
        if (m_layersGOsToggles[i] && layers[i]) layers[i]->SetActive(m_layersGOsToggles[i]->isOn());
    }
}

}  // namespace game
