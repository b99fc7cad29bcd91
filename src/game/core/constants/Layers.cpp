/*
 * Names the game's collision layers, then builds from those names the masks that casts use.
 * Everything here is set up during static initialisation, which runs from top to bottom within one
 * source file. The header's extern declarations give these constants external linkage.
 */
#include "game/core/constants/Layers.h"

namespace game::GameConstants::Layers {

// Must stay first: the masks and the index below refer to layers by name, so the names have to be
// defined by then. The variable exists only to make the call run at start-up.
[[maybe_unused]] static const bool s_defined =
    engine::Layers::Define({"Ground", "GroundVisible", "Obstacle", "Water", "PlayerOnlyCollisions",
                            "PreyOnlyCollisions", "FireBlocker", "Player", "AirPreys", "GroundPreys", "WaterPreys",
                            "MachinePreys", "Mines", "Collectible", "Triggers", "Map", "Debris", "Pets"});

const LayerMask GROUND = LayerMask::Named({"Ground", "GroundVisible"});
// Adds the layer that only the player collides with, not the Player layer itself.
const LayerMask GROUND_PLAYER_COLL = LayerMask::Named({"Ground", "GroundVisible", "PlayerOnlyCollisions"});
const LayerMask GROUND_OBSTACLE = LayerMask::Named({"Ground", "GroundVisible", "Obstacle"});
const LayerMask GROUND_PREYCOL = LayerMask::Named({"Ground", "GroundVisible", "PreyOnlyCollisions"});
const LayerMask GROUND_PLAYER_OBSTACLE =
    LayerMask::Named({"Ground", "GroundVisible", "Obstacle", "PlayerOnlyCollisions"});
const LayerMask GROUND_PREYCOL_OBSTACLE =
    LayerMask::Named({"Ground", "GroundVisible", "PreyOnlyCollisions", "Obstacle"});
const LayerMask GROUND_PREYCOL_WATER = LayerMask::Named({"Ground", "GroundVisible", "PreyOnlyCollisions", "Water"});
const LayerMask GROUND_WATER = LayerMask::Named({"Ground", "GroundVisible", "Water"});
// Takes in three prey layers but not MachinePreys, so a cast with this mask passes over that one.
const LayerMask GROUND_WATER_APREYS_GPREYS_WPREYS =
    LayerMask::Named({"Ground", "GroundVisible", "Water", "AirPreys", "GroundPreys", "WaterPreys"});
const LayerMask GROUND_WATER_FIREBLOCK = LayerMask::Named({"Ground", "GroundVisible", "Water", "FireBlocker"});
const LayerMask MAP = LayerMask::Named({"Map"});
const LayerMask PLAYER = LayerMask::Named({"Player"});
const LayerMask TRIGGERS = LayerMask::Named({"Triggers"});
const LayerMask WATER = LayerMask::Named({"Water"});
const LayerMask MINES = LayerMask::Named({"Mines"});

// One layer's index, not a mask, so it can't stand in for the LayerMask constants above.
const int OBSTACLE_INDEX = engine::Layers::Find("Obstacle");

}  // namespace game::GameConstants::Layers
