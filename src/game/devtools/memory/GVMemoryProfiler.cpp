/*
 * Registers what is loaded under category keys and then lets the base MemoryProfiler build the
 * sample from it. A game sample first clears earlier registrations, then adds the player, the
 * roots of the loaded scenes, the objects kept across scenes and finally the sounds, each under a
 * key chosen by the category set. Scene names are turned into keys by a prefix table, whose keys
 * must match the categories set up in the constructor. Scene_TakeASample takes a shorter route and
 * puts everything under one key.
 */
#include "game/devtools/memory/GVMemoryProfiler.h"

#include "engine/audio/AudioItem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/base/Strings.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/singletons/ISingleton.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/pets/Pet.h"

namespace game {
namespace {

constexpr std::string_view LOADING_SPLASH = "PF_LevelLoadingSplash";
constexpr std::string_view GAME_SCENE = "SC_Game";

// Maps a scene name's prefix to a key in each of the two level-based sets. The prefix must be in
// upper case, because KeyFromSceneName converts the name's prefix before comparing.
struct SceneRule {
    std::string_view prefix;
    std::string_view gameKey;
    std::string_view gameOneLevelKey;
};

// Art and design have keys of their own in the first set but share the Level key in the second;
// sound and creatures keep the same key in both. A key named here needs a matching category in
// CategorySet_Setup.
constexpr std::array SCENE_RULES{
    SceneRule{"ART", GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL_ART, GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL},
    SceneRule{"CO", GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL_DESIGN, GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL},
    SceneRule{"SO", GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL_AUDIO, GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL_AUDIO},
    SceneRule{"SP", GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL_NPCS, GVMemoryProfiler::CATEGORY_SET_KEY_LEVEL_NPCS},
};

// Takes the text before the first underscore, ignoring case: "art_Cave" gives "ART", hence
// LevelArt, or Level when oneLevel is set. An empty name, the main game scene, a name without an
// underscore and an unknown prefix all end up under Hud.
std::string KeyFromSceneName(std::string_view sceneName, bool oneLevel) {
    if (sceneName.empty() || sceneName == GAME_SCENE || sceneName.find('_') == std::string_view::npos) {
        return std::string(GVMemoryProfiler::CATEGORY_SET_GAME_KEY_HUD);
    }
    const std::string prefix = engine::Strings::ToUpper(sceneName.substr(0, sceneName.find('_')));
    for (const SceneRule& rule : SCENE_RULES) {
        if (rule.prefix == prefix) return std::string(oneLevel ? rule.gameOneLevelKey : rule.gameKey);
    }
    return std::string(GVMemoryProfiler::CATEGORY_SET_GAME_KEY_HUD);
}

// A dynamic cast also accepts classes derived from these four, so a new subclass is picked up
// without a change here.
bool IsSound(engine::Asset& asset) {
    return dynamic_cast<engine::SoundClip*>(&asset) || dynamic_cast<engine::SoundBank*>(&asset) ||
           dynamic_cast<engine::AudioSettings*>(&asset) || dynamic_cast<engine::AudioMixer*>(&asset);
}

/// The roots that lie beside `holder`. The holder is kept across scenes, and what is kept belongs to no scene: its
/// roots are those that no scene holds.
std::vector<engine::SceneObject*> RootsBeside(engine::SceneObject& holder) {
    // The result can contain the holder itself, and the callers treat that differently: the game
    // sample filters it out, while Scene_TakeASample keeps it.
    if (engine::Scene* scene = holder.scene()) return scene->roots();
    std::vector<engine::SceneObject*> roots;
    engine::Scenes::Walk(true, [&](engine::SceneObject& object) {
        if (!object.parent() && !object.scene() && !object.dormant()) roots.push_back(&object);
        return false;
    });
    return roots;
}

}  // namespace

GVMemoryProfiler::GVMemoryProfiler() {
    setSizeStrategy(ESizeStrategy::DeviceHalf);
    CategorySet_Setup();
}

// Fills the catalog with the three sets that samples can name. Each category carries three budgets
// in megabytes, one for each class of device. Every key that the scene rules and the game sample
// use with a set should have its category in that set.
void GVMemoryProfiler::CategorySet_Setup() {
    CategorySet game{.Name = std::string(CATEGORY_SET_NAME_GAME)};
    game.AddCategoryInMb(std::string(CATEGORY_SET_KEY_PLAYER), 15, 20, 30);
    game.AddCategoryInMb(std::string(CATEGORY_SET_GAME_KEY_HUD), 15, 15, 15);
    game.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL_ART), 30, 45, 115);
    game.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL_DESIGN), 15, 15, 15);
    game.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL_NPCS), 37.5f, 40, 50);
    game.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL_AUDIO), 6, 6, 6);
    CategorySet_AddToCatalog(std::move(game));

    // Level stands for art and design together, and its budgets are their sums: 30 + 15 = 45, 45 +
    // 15 = 60 and 115 + 15 = 130. A change to either one above has to be carried over here by
    // hand.
    CategorySet oneLevel{.Name = std::string(CATEGORY_SET_NAME_GAME_1_LEVEL)};
    oneLevel.AddCategoryInMb(std::string(CATEGORY_SET_KEY_PLAYER), 15, 20, 30);
    oneLevel.AddCategoryInMb(std::string(CATEGORY_SET_GAME_KEY_HUD), 15, 15, 15);
    oneLevel.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL), 45, 60, 130);
    oneLevel.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL_NPCS), 37.5f, 40, 50);
    oneLevel.AddCategoryInMb(std::string(CATEGORY_SET_KEY_LEVEL_AUDIO), 6, 6, 6);
    CategorySet_AddToCatalog(std::move(oneLevel));

    // These budgets are literals of their own and do not follow changes to the categories above.
    CategorySet everything{.Name = std::string(CATEGORY_SET_NAME_EVERYTHING)};
    everything.AddCategoryInMb(std::string(CATEGORY_SET_GAME_KEY_EVERYTHING), 123.5f, 141, 230);
    CategorySet_AddToCatalog(std::move(everything));
}

// Built on the first call and kept, so the returned reference stays valid as long as the profiler
// does and later calls cost nothing.
const MemoryTypeGroups& GVMemoryProfiler::GameTypeGroups() {
    if (!m_gameTypeGroups) {
        // The names under which the engine reports these kinds.
        m_gameTypeGroups = MemoryTypeGroups{
            {std::string(GAME_TYPE_GROUPS_TEXTURES), {"Texture", "Sprite"}},
            {std::string(GAME_TYPE_GROUPS_ANIMATIONS), {"AnimationClip", "AnimatorController", "Animator"}},
            {std::string(GAME_TYPE_GROUPS_PARTICLES), {"ParticleEmitter", "ParticleRenderer"}},
            {std::string(GAME_TYPE_GROUPS_MESHES), {"Mesh", "Model"}},
            {std::string(GAME_TYPE_GROUPS_AUDIO), {"SoundClip", "AudioController", "AudioSource"}},
        };
    }
    return *m_gameTypeGroups;
}

void GVMemoryProfiler::PrepareSample(bool clearAnalysis) {
    Clear(clearAnalysis);
    // The process has no collector of its own: letting go of what nothing holds is what frees memory here.
    engine::Resources::UnloadUnused();
}

void GVMemoryProfiler::Scene_AddSounds(const std::string& key) {
    // No scene object holds them: the sound layer keeps its clips, banks and mixer itself.
    std::vector<engine::Asset*> sounds;
    // The sounds are gathered first and registered afterwards, so Scene_AddObject does not run
    // while the registry is being visited.
    engine::AssetRegistry::Visit([&](const engine::AssetRegistry::Entry& entry) {
        if (IsSound(*entry.asset)) sounds.push_back(entry.asset);
    });
    for (engine::Asset* sound : sounds) Scene_AddObject(key, sound);
}

// An absent set name equals neither constant, so it falls through to the Everything key, just as
// an unknown name does.
std::string GVMemoryProfiler::CategorySet_GetKeyFromSceneName(const std::optional<std::string>& categoryName,
                                                              std::string_view sceneName) {
    if (categoryName == CATEGORY_SET_NAME_GAME) return CategorySetGame_GetKeyFromSceneName(sceneName);
    if (categoryName == CATEGORY_SET_NAME_GAME_1_LEVEL) return CategorySetGame1Level_GetKeyFromSceneName(sceneName);
    return std::string(CATEGORY_SET_GAME_KEY_EVERYTHING);
}

std::string GVMemoryProfiler::CategorySetGame_GetKeyFromSceneName(std::string_view sceneName) {
    return KeyFromSceneName(sceneName, false);
}

std::string GVMemoryProfiler::CategorySetGame1Level_GetKeyFromSceneName(std::string_view sceneName) {
    return KeyFromSceneName(sceneName, true);
}

std::shared_ptr<AbstractMemorySample> GVMemoryProfiler::Scene_TakeAGameSample(bool reuseAnalysis) {
    return Scene_TakeAGameSampleInternal(reuseAnalysis, std::nullopt);
}

std::shared_ptr<AbstractMemorySample> GVMemoryProfiler::Scene_TakeAGameSampleWithCategories(
    bool reuseAnalysis, const std::optional<std::string>& categorySetName) {
    return Scene_TakeAGameSampleInternal(reuseAnalysis, categorySetName);
}

// Shared by both public game samples; an absent set name means a sample without categories. The
// order matters: clearing comes first, registration next, and the base class takes the sample
// last.
std::shared_ptr<AbstractMemorySample> GVMemoryProfiler::Scene_TakeAGameSampleInternal(
    bool reuseAnalysis, const std::optional<std::string>& categorySetName) {
    // The flag is inverted, since reusing the analysis means not clearing it. This call must stay
    // ahead of every registration below, because it forgets what was registered before.
    PrepareSample(!reuseAnalysis);
    const bool allInOne = categorySetName == CATEGORY_SET_NAME_EVERYTHING;
    // With the Everything set this key stays the same through the whole scene loop; otherwise the
    // loop picks a new one for each root.
    std::string key(allInOne ? CATEGORY_SET_GAME_KEY_EVERYTHING : CATEGORY_SET_KEY_PLAYER);
    std::vector<engine::SceneObject*> assigned;
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        // The player goes in first and is remembered, so that, when it is also a scene root, the
        // loop below does not register it again under that scene's key.
        Scene_AddGO(key, &player->object());
        assigned.push_back(&player->object());
    }
    GO_BanGOByName(std::string(LOADING_SPLASH));

    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->roots()) {
            if (!allInOne) {
                // A root with a Pet component counts towards the player, whatever scene it lies
                // in. The scene's name decides only for the other roots.
                key = root->GetComponent<Pet>() ? std::string(CATEGORY_SET_KEY_PLAYER)
                                                : CategorySet_GetKeyFromSceneName(categorySetName, scene->name());
            }
            if (std::ranges::find(assigned, root) == assigned.end()) Scene_AddGO(key, root);
        }
    }

    const Ptr<engine::SceneObject> holder =
        engine::Scenes::FindObject(fmt::format("/{}", ISingleton::PARENT_OBJECT_NAME));
    if (holder) {
        key = allInOne ? std::string(CATEGORY_SET_GAME_KEY_EVERYTHING) : std::string(CATEGORY_SET_GAME_KEY_HUD);
        for (engine::SceneObject* root : RootsBeside(*holder)) {
            // The holder is left out here because it is handled below, either whole or child by
            // child.
            if (root != holder.get()) Scene_AddGO(key, root);
        }
        if (allInOne) {
            Scene_AddGO(key, holder.get());
        } else {
            // Outside the Everything set the holder is split up, so that the particle and pool
            // managers count towards the creatures' budget and its other children towards Hud.
            // Registering the holder as a whole would put them all under one key. Either pointer
            // is null while its manager has no instance, and then it excludes no child in the loop
            // below.
            engine::SceneObject* particles =
                ParticleManager::instance() ? &ParticleManager::instance()->object() : nullptr;
            engine::SceneObject* pools = PoolManager::instance() ? &PoolManager::instance()->object() : nullptr;
            Scene_AddGO(std::string(CATEGORY_SET_KEY_LEVEL_NPCS), particles);
            Scene_AddGO(std::string(CATEGORY_SET_KEY_LEVEL_NPCS), pools);
            for (engine::SceneObject* child : holder->children()) {
                if (child != particles && child != pools) Scene_AddGO(std::string(CATEGORY_SET_GAME_KEY_HUD), child);
            }
        }
    }

    Scene_AddSounds(allInOne ? std::string(CATEGORY_SET_GAME_KEY_EVERYTHING)
                             : std::string(CATEGORY_SET_KEY_LEVEL_AUDIO));

    // The calls name the base class on purpose: an unqualified call would reach the overrides in
    // this class, which lead back to this method and would recurse without end.
    if (!categorySetName) return MemoryProfiler::Scene_TakeAGameSample(reuseAnalysis);
    return MemoryProfiler::Scene_TakeAGameSampleWithCategories(reuseAnalysis, categorySetName);
}

// Unlike the game sample, this does not call PrepareSample, so nothing is cleared or unloaded here
// before the roots are added. The player and pets get no key of their own either.
std::shared_ptr<AbstractMemorySample> GVMemoryProfiler::Scene_TakeASample(bool reuseAnalysis) {
    const std::string everything(CATEGORY_SET_GAME_KEY_EVERYTHING);
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->roots()) Scene_AddGO(everything, root);
    }
    const Ptr<engine::SceneObject> holder =
        engine::Scenes::FindObject(fmt::format("/{}", ISingleton::PARENT_OBJECT_NAME));
    if (holder) {
        // The holder is not filtered out, so its children come in through it and need no loop of
        // their own.
        for (engine::SceneObject* root : RootsBeside(*holder)) Scene_AddGO(everything, root);
    }
    Scene_AddSounds(everything);
    return MemoryProfiler::Scene_TakeASample(reuseAnalysis);
}

}  // namespace game
