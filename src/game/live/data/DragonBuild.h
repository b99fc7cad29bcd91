#pragma once

#include "engine/base/Json.h"

namespace game::GVLiveData {

/// What a player played with.
struct DragonBuild {
    void Clean() { *this = {}; }
    void LoadData(const Json& data);
    /// Leaves out whatever is empty.
    Json SaveData() const;

    std::string dragon;
    std::string skin;
    int level = 0;
    /// The stat levels of a special dragon.
    int health = 0;
    int speed = 0;
    int energy = 0;
    /// In the order of the slots.
    std::vector<std::string> pets;
};

namespace Leaderboard {

/// One line of a leaderboard.
struct Record {
    /// The rank is for the list to set.
    void LoadData(const Json& data);
    Json SaveData() const;

    /// From 0.
    int rank = 0;
    std::string name;
    int64_t score = 0;
    DragonBuild build;
};

}  // namespace Leaderboard

}  // namespace game::GVLiveData
