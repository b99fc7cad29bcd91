#include "game/world/CurrentRun.h"

#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/app/run/LevelManager.h"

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
    if (!run) return {};
    const float xp = 0.f;  // TODO(hud): RewardManager::xp
    return {run->elapsedSeconds() + run->progressionOffsetSeconds(),
            xp + static_cast<float>(run->progressionOffsetXP())};
}

std::optional<DragonTier> PlayerTier() {
    return std::nullopt;  // TODO(dragon): the tier of the data of InstanceManager::player
}

std::optional<int> KillsOfSku(const std::string& sku) {
    return std::nullopt;  // TODO(hud): RewardManager::killCount
}

std::optional<int> KillsOfCategory(const std::string& category) {
    return std::nullopt;  // TODO(hud): RewardManager::categoryKillCount
}

int PremiumKills(const std::string& templateName) {
    return 0;  // TODO(hud): RewardManager::npcPremiumCount
}

void CountPremiumKill(const std::string& templateName) {
    // TODO(hud): RewardManager::npcPremiumCount, raised by one
}

}  // namespace game::CurrentRun
