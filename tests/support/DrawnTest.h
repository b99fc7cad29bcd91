#pragma once

#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace engine {

/// Runs an engine that draws off screen.
class DrawnTest : public EngineTest {
protected:
    explicit DrawnTest(int width = 64, int height = 64)
        : EngineTest({.display = EngineOptions::Display::OffScreen, .width = width, .height = height}) {}
};

/// Whether the pixel at (u, v), from 0 to 1, is within `tolerance` of the colour in red, green and blue.
testing::AssertionResult PixelIs(const Texture& picture, float u, float v, Color expected, float tolerance = 0.02f);

}  // namespace engine
