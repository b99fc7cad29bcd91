#pragma once

#include "engine/reflect/Object.h"

namespace game {

/// An object template that a spawner may pick, by weight.
struct SpawnerEntityTemplate {
    RECORD(SpawnerEntityTemplate)

    std::string name;
    float chance = 100.f;
};

/// Scales the chances to add up to 100 and sorts them, lowest first, keeping the order of equals. False when they add
/// up to nothing, which leaves the list as it was.
bool NormalizeChances(std::vector<SpawnerEntityTemplate>& templates);

/// The index that a roll from 0 to the sum of `chances` lands on, each taking as much of the range as its chance.
int PickByWeight(std::span<const float> chances, float roll);
/// A random pick by weight; -1 for an empty list.
int PickTemplate(const std::vector<SpawnerEntityTemplate>& templates);

std::vector<std::string> TemplateNames(const std::vector<SpawnerEntityTemplate>& templates);

}  // namespace game
