#include "game/world/spawners/RunProgress.h"

#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"

namespace game::RunProgress {
namespace {

Ptr<GameSceneControllerBase> Controller() {
    return InstanceManager::isInstanceCreated() ? InstanceManager::gameSceneControllerBase() : nullptr;
}

float RunXp() {
    return 0.f;  // TODO(hud): RewardManager::xp
}

}  // namespace

float Seconds() {
    const Ptr<GameSceneControllerBase> controller = Controller();
    return controller ? controller->elapsedSeconds() : 0.f;
}

float SecondsWithOffset() {
    const Ptr<GameSceneControllerBase> controller = Controller();
    return controller ? controller->elapsedSeconds() + controller->progressionOffsetSeconds() : 0.f;
}

float XpWithOffset() {
    const Ptr<GameSceneControllerBase> controller = Controller();
    return RunXp() + (controller ? static_cast<float>(controller->progressionOffsetXP()) : 0.f);
}

std::optional<int> KillCount(const std::string& sku) {
    return std::nullopt;  // TODO(hud): RewardManager::killCount, by sku
}

std::optional<int> CategoryKillCount(const std::string& category) {
    return std::nullopt;  // TODO(hud): RewardManager::categoryKillCount
}

int PremiumKillCount(const std::string& templateName) {
    return 0;  // TODO(hud): RewardManager::npcPremiumCount, 0 for a template not in it
}

void AddPremiumKill(const std::string& templateName) {
    // TODO(hud): RewardManager::npcPremiumCount of the template, up by one and created at 1
}

}  // namespace game::RunProgress
