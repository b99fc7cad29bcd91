#pragma once

#include "engine/scene/Layers.h"

/// The masks that the game casts against. Layers.cpp defines the layers themselves. Not for initialising other statics.
namespace game::GameConstants::Layers {

extern const LayerMask GROUND;
extern const LayerMask GROUND_PLAYER_COLL;
extern const LayerMask GROUND_OBSTACLE;
extern const LayerMask GROUND_PREYCOL;
extern const LayerMask GROUND_PLAYER_OBSTACLE;
extern const LayerMask GROUND_PREYCOL_OBSTACLE;
extern const LayerMask GROUND_PREYCOL_WATER;
extern const LayerMask GROUND_WATER;
extern const LayerMask GROUND_WATER_APREYS_GPREYS_WPREYS;
extern const LayerMask GROUND_WATER_FIREBLOCK;
extern const LayerMask MAP;
extern const LayerMask PLAYER;
extern const LayerMask TRIGGERS;
extern const LayerMask WATER;
extern const LayerMask MINES;

extern const int OBSTACLE_INDEX;

}  // namespace game::GameConstants::Layers
