#pragma once

namespace game {

/// How far the run has come, as spawners judge it. All are 0 and empty outside a run.
namespace RunProgress {

/// The run's elapsed seconds.
float Seconds();
/// With the run's progression offsets, which let a run start late in the level.
float SecondsWithOffset();
float XpWithOffset();
/// None for a sku, or a category, that nothing of has been killed in this run.
std::optional<int> KillCount(const std::string& sku);
std::optional<int> CategoryKillCount(const std::string& category);
/// Premium-currency creatures of that template killed in this run.
int PremiumKillCount(const std::string& templateName);
void AddPremiumKill(const std::string& templateName);

}  // namespace RunProgress

}  // namespace game
