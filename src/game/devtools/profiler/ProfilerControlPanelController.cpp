#include "game/devtools/profiler/ProfilerControlPanelController.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/app/InstanceManager.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/EntityTemplates.h"
#include "game/world/spawners/Spawner.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

constexpr int COUNT_OPTIONS =
    ProfilerControlPanelController::MAX_NUM_ENTITIES / ProfilerControlPanelController::NUM_ENTITIES_PERIOD;
constexpr int WEIGHT_OPTIONS = static_cast<int>(ProfilerControlPanelController::MAX_LOGIC_UNITS /
                                                ProfilerControlPanelController::LOGIC_UNITS_PERIOD);
constexpr float FULL_CHANCE = 100.f;

/// The level's places, from the highland's start to the fen, as the level's own map names them.
constexpr std::array<ProfilerControlPanelController::Checkpoint, 14> CHECKPOINTS{{
    {"Meadow_StartingPoint", {-22.f, 6.f, 0.f}},
    {"Meadow_Fence", {-21.f, 3.f, 0.f}},
    {"Farm", {-128.f, 6.f, 0.f}},
    {"Lake_Surface", {-225.f, 2.f, 0.f}},
    {"Lake_Bed", {-225.f, -18.f, 0.f}},
    {"Caves_WestShaft", {-74.f, -5.f, 0.f}},
    {"Caves", {0.f, -26.f, 0.f}},
    {"Village", {74.f, 8.f, 0.f}},
    {"Caves_EastShaft", {128.f, -5.f, 0.f}},
    {"Cliffs", {177.f, 18.f, 0.f}},
    {"Plateau_Tarn", {250.f, 46.f, 0.f}},
    {"Tunnel_ToTheFen", {317.f, 50.f, 0.f}},
    {"Fen_Steps", {374.f, 30.f, 0.f}},
    {"Fen_RedWoods", {555.f, 20.f, 0.f}},
}};

std::string WeightText(int option) {
    const float units = static_cast<float>(option + 1) * ProfilerControlPanelController::LOGIC_UNITS_PERIOD;
    return fmt::format("{}", units);
}

}  // namespace

DESCRIBE(ProfilerControlPanelController, m_numEntities, m_templateToSpawn, m_templateOption, m_checkpoints,
         SetNumEntities, SetTemplateToSpawn, TemplateOptions_SetLogicUnits, Checkpoints_SetOptionId,
         EntitiesVisibility_OnChangedValue, Particles_VisibilityOnChangedValue)
DESCRIBE(ProfilerToolController, m_spawnersRoot)

std::span<const ProfilerControlPanelController::Checkpoint> ProfilerControlPanelController::checkpoints() {
    return CHECKPOINTS;
}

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
    if (DeveloperScene::Refused(*this)) return;
    if (!ProfilerSettingsManager::IsLoaded()) ProfilerSettingsManager::Load();
}

void ProfilerControlPanelController::OnStart() {
    if (m_numEntities) {
        std::vector<std::string> options;
        for (int option = 0; option < COUNT_OPTIONS; ++option)
            options.push_back(std::to_string((option + 1) * NUM_ENTITIES_PERIOD));
        m_numEntities->setOptions(options);
        m_numEntities->SetWithoutNotify(
            std::min(ProfilerSettingsManager::Spawner_NumEntities / NUM_ENTITIES_PERIOD - 1, COUNT_OPTIONS));
    }
    std::vector<std::string> templates;
    if (const Ptr<ProfilerSettings> settings = ProfilerSettingsManager::SettingsCached()) {
        for (const auto& [name, units] : settings->SpawnerDatas()) {
            m_templateNames.push_back(name);
            templates.push_back(name);
            if (!m_templateOption) continue;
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
    const auto chosen = std::ranges::find(m_templateNames, ProfilerSettingsManager::Spawner_Template);
    if (!ProfilerSettingsManager::Spawner_Template.empty() && chosen != m_templateNames.end()) {
        if (m_templateToSpawn) m_templateToSpawn->SetWithoutNotify(static_cast<int>(chosen - m_templateNames.begin()));
    } else if (!m_templateNames.empty()) {
        SetTemplateToSpawn(0);
    }
    Checkpoints_Start();
}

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

Ptr<Dropdown> ProfilerControlPanelController::TemplateDropDown(std::string_view name) const {
    for (const auto& [template_, weights] : m_templateDropDowns) {
        if (template_ == name) return weights.get();
    }
    return nullptr;
}

void ProfilerControlPanelController::Checkpoints_Start() {
    if (!m_checkpoints) return;
    std::vector<std::string> options;
    for (const Checkpoint& checkpoint : CHECKPOINTS) options.emplace_back(checkpoint.name);
    m_checkpoints->setOptions(options);
}

void ProfilerControlPanelController::OnFrame() {
    if (!m_templateLogicUnitsIsDirty) return;
    if (const Ptr<ProfilerSettings> settings = ProfilerSettingsManager::SettingsCached()) {
        for (const auto& [name, weights] : m_templateDropDowns) {
            if (weights) settings->SetLogicUnits(name, static_cast<float>(weights->value() + 1) * LOGIC_UNITS_PERIOD);
        }
        if (settings->isDirty()) ProfilerSettingsManager::SaveToCache();
    }
    m_templateLogicUnitsIsDirty = false;
}

void ProfilerControlPanelController::SetNumEntities(int option) {
    ProfilerSettingsManager::Spawner_NumEntities = option * NUM_ENTITIES_PERIOD + NUM_ENTITIES_PERIOD;
}

void ProfilerControlPanelController::SetTemplateToSpawn(int option) {
    if (option < 0 || option >= static_cast<int>(m_templateNames.size())) return;
    ProfilerSettingsManager::Spawner_Template = m_templateNames[static_cast<size_t>(option)];
}

void ProfilerControlPanelController::TemplateOptions_SetLogicUnits(int) {
    m_templateLogicUnitsIsDirty = true;
}

void ProfilerControlPanelController::Checkpoints_SetOptionId(int option) {
    if (option < 0 || option >= static_cast<int>(CHECKPOINTS.size())) return;
    if (const Ptr<DragonPlayer> player = InstanceManager::player())
        player->transform().setPosition(CHECKPOINTS[static_cast<size_t>(option)].position);
}

void ProfilerControlPanelController::EntitiesVisibility_OnChangedValue(bool on) {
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
    for (const Ref<SceneObject>& particles : m_hiddenParticles) {
        if (particles) particles->SetActive(on);
    }
}

// ProfilerToolController

void ProfilerToolController::OnCreate() {
    if (DeveloperScene::Refused(*this)) return;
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

void ProfilerToolController::Setup() {
    m_spawnerTemplate = ProfilerSettingsManager::Spawner_Template;
    m_spawnerNumEntities = ProfilerSettingsManager::Spawner_NumEntities;
    if (m_spawnerTemplate.empty() || m_spawners.empty()) return;
    if (PoolManager::ContainsPool(m_spawnerTemplate))
        PoolManager::ResizePool(m_spawnerTemplate, m_spawnerNumEntities);
    else
        PoolManager::CreatePool(m_spawnerTemplate, m_spawnerNumEntities, true, true);
    for (const Ref<Spawner>& spawner : m_spawners) {
        if (!spawner) continue;
        const Instance self = spawner->described();
        if (auto* quantity = FindValue(self, "quantity").As<RangeInt>())
            *quantity = {m_spawnerNumEntities, m_spawnerNumEntities};
        if (auto* templates = FindValue(self, "entityTemplateList").As<std::vector<SpawnerEntityTemplate>>()) {
            if (templates->empty()) templates->emplace_back();
            templates->front() = {m_spawnerTemplate, FULL_CHANCE};
        }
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
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        if (const Ptr<DragonEatBehaviour> eat = player->dragonEatBehaviour()) eat->setEatingEntitiesEnabled(false);
    }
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
