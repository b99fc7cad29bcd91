#pragma once

namespace engine {

/// How much of the look is given up for speed.
namespace Quality {

constexpr int LEVEL_COUNT = 6;

/// From 0, the fastest. It starts as the highest.
int Level();
/// Also sets the world scale to that of the level.
void SetLevel(int level);

/// The share of the screen's width and height that scalable cameras draw at, before their picture is stretched.
float WorldScale();
/// From 0.25 to 2; above 1 it smooths edges.
void SetWorldScale(float scale);
/// Lowers the world scale whenever it would give a picture of more rows than this. 0 is no limit.
void SetMaxWorldHeight(int pixels);

}  // namespace Quality

}  // namespace engine
