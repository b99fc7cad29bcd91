#pragma once

#include "engine/base/Geometry.h"
#include "game/meta/roster/DragonTier.h"

/// What the things of a level ask about the run that they are in. All of it has an answer outside a run too.
namespace game::CurrentRun {

/// How far the run has come, with the head start that a late starting point gives.
struct Progress {
    float time = 0.f;
    float xp = 0.f;
};

Rect LevelBounds();
float ElapsedSeconds();
Progress GetProgress();
/// None while there is no dragon.
std::optional<DragonTier> PlayerTier();

// None until the first such kill.
std::optional<int> KillsOfSku(const std::string& sku);
std::optional<int> KillsOfCategory(const std::string& category);
/// Of creatures that carry premium currency, by template.
int PremiumKills(const std::string& templateName);
void CountPremiumKill(const std::string& templateName);

}  // namespace game::CurrentRun
