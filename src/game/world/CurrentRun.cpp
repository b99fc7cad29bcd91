/*
 * Gathers answers about the level, the run and the player from their managers and substitutes a
 * default where one is absent, so callers need no check of their own. It keeps no state; the kill
 * counts belong to RewardManager, and CountPremiumKill is the one function here that changes them.
 */
#include "game/world/CurrentRun.h"

#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/app/run/LevelManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game::CurrentRun {

Rect LevelBounds() {
    constexpr Rect WITHOUT_A_LEVEL{-440.f, -100.f, 1120.f, 305.f};
    const Shared<LevelData> level = LevelManager::currentLevelData();
    return level ? level->bounds() : WITHOUT_A_LEVEL;
}

float ElapsedSeconds() {
    const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
    return run ? run->elapsedSeconds() : 0.f;
}

Progress GetProgress() {
    const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
    // Without a run both values are zero, whatever experience the reward manager holds.
    if (!run) return {};
    const float xp = RewardManager::xp();
    // After 30 seconds of play with an offset of 60, the time is 90; experience is added up the
    // same way.
    return {run->elapsedSeconds() + run->progressionOffsetSeconds(),
            xp + static_cast<float>(run->progressionOffsetXP())};
}

std::optional<DragonTier> PlayerTier() {
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) return player->tier();
    // The dragon waits inactive until the level has loaded, and the level's objects start before that: they go by the
    // dragon that the run loads.
    if (!InstanceManager::gameSceneControllerBase() || !DragonManager::IsReady()) return std::nullopt;
    const Shared<IDragonData> dragon = DragonManager::CurrentDragonConsideringTournament();
    return dragon ? std::optional(dragon->tier()) : std::nullopt;
}

std::optional<int> KillsOfSku(const std::string& sku) {
    const auto& kills = RewardManager::killCount();
    // The lookup adds no entry, so a kind never killed stays distinct from one with a count of
    // zero.
    const auto found = kills.find(sku);
    return found == kills.end() ? std::nullopt : std::optional(found->second);
}

std::optional<int> KillsOfCategory(const std::string& category) {
    const auto& kills = RewardManager::categoryKillCount();
    const auto found = kills.find(category);
    return found == kills.end() ? std::nullopt : std::optional(found->second);
}

int PremiumKills(const std::string& templateName) {
    const auto& kills = RewardManager::npcPremiumCount();
    const auto found = kills.find(templateName);
    // Here a missing entry simply means zero.
    return found == kills.end() ? 0 : found->second;
}

void CountPremiumKill(const std::string& templateName) {
    // A missing entry is created at zero first, so the first kill makes it 1.
    ++RewardManager::npcPremiumCount()[templateName];
}

}  // namespace game::CurrentRun
