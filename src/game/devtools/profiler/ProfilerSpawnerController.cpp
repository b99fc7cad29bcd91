/*
 * Spawns rows of one entity template on demand and removes them again. OnCreate loads the profiler
 * settings, OnStart fills the two lists, and the list handlers store the choice in
 * ProfilerSettingsManager's static fields, which Spawn reads when it runs. Instances collect in
 * m_gameObjects until CleanUp. When DeveloperScene refuses the component, OnCreate and OnStart
 * skip their setup.
 */
#include "game/devtools/profiler/ProfilerSpawnerController.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/content/ContentManager.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/capture/CaptureTool.h"
#include "game/devtools/profiler/ProfilerSettings.h"
#include "game/devtools/profiler/ProfilerSettingsManager.h"

namespace game {

DESCRIBE(ProfilerSpawnerController, m_numEntities, m_templateToSpawn, m_spawnButton, SetNumEntities, SetTemplateToSpawn,
         Spawn, CleanUp)

namespace {
/// Options 0 to 8 count one by one.
constexpr int SINGLE_OPTIONS = 9;
constexpr int HELD_COUNT_AT_START = 2;
}  // namespace

int ProfilerSpawnerController::CountOfOption(int option) {
    // Both formulas give 10 at option 9, so the steps join without a gap. Option 10 gives 10 * 10
    // - 80 = 20, and option 28 gives 200.
    return option <= SINGLE_OPTIONS ? option + 1 : option * NUM_ENTITIES_PERIOD - 80;
}

void ProfilerSpawnerController::OnCreate() {
    m_refused = DeveloperScene::Refused(*this);
    if (m_refused) return;
    if (!ContentManager::ready()) ContentManager::InitContent(true);
    if (!ProfilerSettingsManager::IsLoaded()) ProfilerSettingsManager::Load();
    if (m_spawnButton) m_spawnButton->object().SetActive(false);
}

void ProfilerSpawnerController::OnStart() {
    if (m_refused) return;
    if (m_numEntities) {
        std::vector<std::string> options;
        // The list ends at option 28, because option 29 would give 210, which is above the
        // maximum.
        for (int option = 0; CountOfOption(option) <= MAX_NUM_ENTITIES; ++option)
            options.push_back(std::to_string(CountOfOption(option)));
        m_numEntities->setOptions(options);
    }
    // Replaces the count of 10 that ProfilerSettingsManager::Load sets.
    ProfilerSettingsManager::Spawner_NumEntities = HELD_COUNT_AT_START;
    // The list shows the count that is held.
    if (m_numEntities) m_numEntities->SetWithoutNotify(HELD_COUNT_AT_START - 1);
    m_templateNames.clear();
    if (const Ptr<ProfilerSettings> settings = ProfilerSettingsManager::SettingsCached()) {
        for (const auto& [name, units] : settings->SpawnerDatas()) m_templateNames.push_back(name);
    }
    if (m_templateToSpawn) m_templateToSpawn->setOptions(m_templateNames);
    // A held template is kept if the table has it. Otherwise the first name is taken, and with an
    // empty table the held name stays as it was.
    const auto chosen = std::ranges::find(m_templateNames, ProfilerSettingsManager::Spawner_Template);
    if (!ProfilerSettingsManager::Spawner_Template.empty() && chosen != m_templateNames.end()) {
        if (m_templateToSpawn) m_templateToSpawn->SetWithoutNotify(static_cast<int>(chosen - m_templateNames.begin()));
    } else if (!m_templateNames.empty()) {
        SetTemplateToSpawn(0);
    }
}

void ProfilerSpawnerController::OnFrame() {
    if (m_spawnButton && ContentManager::ready()) m_spawnButton->object().SetActive(true);
}

void ProfilerSpawnerController::SetNumEntities(int option) {
    ProfilerSettingsManager::Spawner_NumEntities = CountOfOption(option);
}

void ProfilerSpawnerController::SetTemplateToSpawn(int option) {
    if (option < 0 || option >= static_cast<int>(m_templateNames.size())) return;
    ProfilerSettingsManager::Spawner_Template = m_templateNames[static_cast<size_t>(option)];
    if (m_templateToSpawn) m_templateToSpawn->SetWithoutNotify(option);
}

Ptr<SceneObject> ProfilerSpawnerController::GetTemplate(const std::string& name) {
    if (const auto cached = m_templates.find(name); cached != m_templates.end()) return cached->second.get();
    // The templates lie in folders by kind of creature; the catalogue of the addressable assets knows which.
    Ptr<SceneObject> found;
    // Names must match exactly, and the first entry with the name wins.
    for (const SpawnersCaptureTool::TemplateData& entry : SpawnersCaptureTool::FindTemplates()) {
        if (entry.name == name) {
            found = Resources::LoadTemplate(entry.path);
            break;
        }
    }
    m_templates.emplace(name, found.get());
    return found;
}

void ProfilerSpawnerController::Spawn() {
    const int count = ProfilerSettingsManager::Spawner_NumEntities;
    const std::string name = ProfilerSettingsManager::Spawner_Template;
    if (count < 1 || name.empty()) return;
    const Ptr<SceneObject> source = GetTemplate(name);
    if (!source) return;
    for (int i = 0; i < count; ++i) {
        const Ptr<SceneObject> instance = source->Instantiate();
        // Each call starts again at x = 0, so a count of 3 gives 0, 1 and 2, and a second call
        // uses the same places. The list keeps both batches, so one CleanUp removes them all.
        instance->transform().setPosition({static_cast<float>(i), 0.f, 0.f});
        m_gameObjects.emplace_back(instance.get());
    }
}

void ProfilerSpawnerController::CleanUp() {
    for (const Ref<SceneObject>& instance : m_gameObjects) {
        if (instance) instance->Destroy();
    }
    m_gameObjects.clear();
    // Comes after the list is emptied, so that m_gameObjects no longer refers to the instances
    // when unused resources are unloaded.
    Resources::UnloadUnused();
}

}  // namespace game
