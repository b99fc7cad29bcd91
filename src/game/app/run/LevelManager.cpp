/*
 * Turns the current level's definition into lists of scene names and makes the loaders that bring
 * those scenes in. `SetCurrentLevel` has to come first, because the lists are read through
 * `CurrentLevelDef`, which throws without a level. `LoadLevel` covers the common scenes and one
 * area, `SwitchArea` only the scenes of the two areas. Both return a loader that is not running
 * yet, and the caller performs and updates it. The current area changes as soon as the loader is
 * made, not when its scenes are there.
 */
#include "game/app/run/LevelManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/run/LevelLoader.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

/// A level of detail takes as many of these as its number.
constexpr std::array DETAIL_SUFFIXES{"_low", "_mid", "_high"};
// Counted in load events: the 7th, the 14th and so on send a report.
constexpr int SCENES_PER_TUTORIAL_REPORT = 7;

void Append(LevelManager::SceneNames& scenes, const auto& more) {
    scenes.insert(scenes.end(), more.begin(), more.end());
}

const DefinitionNode& CurrentLevelDef() {
    const Shared<LevelData> level = LevelManager::currentLevelData();
    if (!level) throw std::logic_error("Current level has not been set!");
    return *level->def();
}

}  // namespace

Definition LevelManager::GetLevelDef(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEVELS, sku);
}

// Null for an unknown sku or a missing asset. `Init` ties the asset to its definition, which
// `SetCurrentLevel` and `CurrentLevelDef` read through `def()`.
Shared<LevelData> LevelManager::GetLevelData(std::string_view sku) {
    const Definition definition = GetLevelDef(sku);
    if (!definition) return nullptr;
    const std::string path = std::string(LEVEL_DATA_PATH) + definition->Get("dataFile");
    const Shared<LevelData> data = Resources::Load<LevelData>(path);
    data ? data->Init(definition) : Log::Error("The level {} has no data at {}", sku, path);
    return data;
}

void LevelManager::SetCurrentLevel(std::string_view sku) {
    Shared<LevelData>& current = instance()->m_currentLevelData;
    // Asking for the level already set keeps its data. An empty sku clears the level, and a sku
    // without data leaves none set either.
    if (current && current->def()->sku() == sku) return;
    current = sku.empty() ? nullptr : GetLevelData(sku);
}

std::shared_ptr<LevelLoader> LevelManager::LoadLevelForDragon(std::string_view dragonSku) {
    // The definition can hold a starting area under a dragon's sku; a dragon without such an entry
    // starts in "area1".
    return LoadLevel(CurrentLevelDef().GetAsString(dragonSku, "area1"));
}

std::shared_ptr<LevelLoader> LevelManager::LoadLevel(const std::string& startingAreaName) {
    LevelManager& self = *instance();
    self.m_scenesLoaded.clear();
    // The flag is set on the first load and stays set, so later levels don't add the listeners
    // again and count each scene twice.
    if (!std::exchange(self.m_isWatchingScenes, true)) {
        Scenes::onLoaded().Add({&self, &LevelManager::OnSceneLoaded});
        Scenes::onUnloaded().Add({&self, &LevelManager::OnSceneUnloaded});
    }
    // What is left of a level from before goes at once, so that none of its roots meets the new one's.
    const std::vector<Level*> roots = Scenes::FindComponents<Level>();
    // Destroying one root can take another one below it along. The roots are therefore held as
    // `Ref`, and each is checked again before its turn.
    std::vector<Ref<SceneObject>> gone(roots.size());
    std::ranges::transform(roots, gone.begin(), [](Level* root) { return Ref<SceneObject>(&root->object()); });
    for (const Ref<SceneObject>& root : gone) {
        if (root) root->DestroyNow();
    }
    const auto loader = std::make_shared<LevelLoader>("", startingAreaName);
    loader->AddRealSceneNameListToLoad(GetAllArenaScenesList(startingAreaName));
    self.m_currentArea = startingAreaName;
    return loader;
}

std::shared_ptr<LevelLoader> LevelManager::SwitchArea(const std::string& area) {
    // The loader and the unload list need the old area, so `m_currentArea` may change only after
    // both are made.
    const auto loader = std::make_shared<LevelLoader>(currentArea(), area);
    for (const std::string& scene : GetOnlyAreaScenesList(currentArea())) {
        // The list is built anew from today's settings and may name scenes that were never loaded;
        // those must not be unloaded.
        if (IsSceneLoaded(scene)) loader->AddRealSceneNameToUnload(scene);
    }
    loader->AddRealSceneNameListToLoad(GetOnlyAreaScenesList(area));
    instance()->m_currentArea = area;
    return loader;
}

// "a;b;;c" gives a and b, and an empty property gives no scenes.
LevelManager::SceneNames LevelManager::ScenesListedAs(const std::string& property) {
    SceneNames scenes = Strings::Split(CurrentLevelDef().Get(property), ';');
    // An empty entry ends a list.
    scenes.erase(std::ranges::find(scenes, ""), scenes.end());
    return scenes;
}

LevelManager::SceneNames LevelManager::GetCommonScenesList() {
    return Strings::Words(CurrentLevelDef().Get("common"), ";");
}

// Builds the list in layers. For "area1" in a season at detail 2 it reads "area1",
// "area1_seasonal", "area1_low" and "area1_mid". Exclusions come next and inclusions last, so a
// scene that is both excluded and included stays in.
LevelManager::SceneNames LevelManager::GetOnlyAreaScenesList(const std::string& area) {
    SceneNames scenes = ScenesListedAs(area);
    if (SeasonManager::IsSeasonActive()) Append(scenes, ScenesListedAs(area + "_seasonal"));
    // Has to be 0 to 3, as `first` may not take more suffixes than there are.
    const auto detail = static_cast<size_t>(FeatureSettingsManager::LevelsLOD());
    for (const char* suffix : std::span(DETAIL_SUFFIXES).first(detail)) Append(scenes, ScenesListedAs(area + suffix));
    for (const std::string& excluded : instance()->m_scenesToExclude[area]) {
        if (const auto found = std::ranges::find(scenes, excluded); found != scenes.end()) scenes.erase(found);
    }
    // May repeat a name that is already listed; `LevelLoader` drops the repeat when the names are
    // added.
    Append(scenes, instance()->m_scenesToInclude[area]);
    return scenes;
}

LevelManager::SceneNames LevelManager::GetAllArenaScenesList(const std::string& area) {
    SceneNames scenes = GetCommonScenesList();
    Append(scenes, GetOnlyAreaScenesList(area));
    return scenes;
}

// Hides the area without unloading it: the scenes stay loaded with their roots inactive. Scenes
// that aren't loaded are skipped.
void LevelManager::DisableCurrentArea() {
    for (const std::string& name : GetOnlyAreaScenesList(currentArea())) {
        const Ptr<Scene> scene = Scenes::Find(name);
        if (!scene) continue;
        // Goes through a copy of the roots, because deactivating an object can run code that
        // changes the scene's own list.
        for (SceneObject* root : std::vector(scene->roots())) root->SetActive(false);
    }
}

void LevelManager::SetArtSceneActive() {
    // For "area1" the scene's name stands under "area1Active". If that scene isn't loaded, the
    // active scene stays as it was.
    if (const Ptr<Scene> art = Scenes::Find(CurrentLevelDef().Get(currentArea() + "Active"))) Scenes::SetActive(*art);
}

// This and the three methods below affect lists built afterwards; a loader that already exists
// keeps the names it was given.
void LevelManager::AddSceneToInclude(const std::string& area, const std::string& scene) {
    instance()->m_scenesToInclude[area].insert(scene);
}

void LevelManager::RemoveSceneToInclude(const std::string& area, const std::string& scene) {
    instance()->m_scenesToInclude[area].erase(scene);
}

void LevelManager::AddSceneToExclude(const std::string& area, const std::string& scene) {
    instance()->m_scenesToExclude[area].insert(scene);
}

void LevelManager::RemoveSceneToExclude(const std::string& area, const std::string& scene) {
    instance()->m_scenesToExclude[area].erase(scene);
}

void LevelManager::OnSceneLoaded(Scene& scene, Scenes::Mode) {
    // Comes before the check for newcomers, so the set is kept up for every player.
    m_scenesLoaded.insert(scene.name());
    if (UsersManager::currentUser()->gamesPlayed() > 0) return;
    if (++m_scenesLoadedForNewcomer % SCENES_PER_TUTORIAL_REPORT == 0) {
        // The number is the size of the set, not the counter. `LoadLevel` empties the set but
        // leaves the counter running, so the two can differ after a second load.
        GVTrackingManager::Instance()->Notify_TutorialStep(fmt::format("LevelLoaded_{}", m_scenesLoaded.size()));
    }
}

}  // namespace game
