/*
 * Holds the quality level and the scale of the world picture, which a height limit can lower
 * further.
 */
#include "engine/render/view/Quality.h"

#include "engine/device/Screen.h"

namespace engine::Quality {
namespace {

// Stretching costs a full-screen layer, so a scale just below 1 would save nothing.
constexpr std::array<float, LEVEL_COUNT> WORLD_SCALES{0.5f, 0.67f, 1.f, 1.f, 1.f, 1.f};

int currentLevel = LEVEL_COUNT - 1;
float worldScale = WORLD_SCALES.back();
int maxWorldHeight = 0;

}  // namespace

int Level() {
    return currentLevel;
}

// Replaces any scale set by hand, so call SetWorldScale afterwards.
void SetLevel(int level) {
    currentLevel = std::clamp(level, 0, LEVEL_COUNT - 1);
    worldScale = WORLD_SCALES[currentLevel];
}

float WorldScale() {
    // A limit of 720 on a screen 1440 high allows at most 0.5; zero or less means no limit.
    return maxWorldHeight > 0 ? std::min(worldScale, static_cast<float>(maxWorldHeight) / Screen::Size().y)
                              : worldScale;
}

void SetWorldScale(float scale) {
    worldScale = std::clamp(scale, 0.25f, 2.f);
}

void SetMaxWorldHeight(int pixels) {
    maxWorldHeight = pixels;
}

}  // namespace engine::Quality
