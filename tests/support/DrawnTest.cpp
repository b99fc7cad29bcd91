/*
 * Compares one pixel of a picture with an expected colour and names both on failure.
 */
#include "support/DrawnTest.h"

namespace engine {

testing::AssertionResult PixelIs(const Texture& picture, float u, float v, Color expected, float tolerance) {
    // On a picture 64 wide, u = 0.5 reads column 32.
    const Color found = picture.GetPixel(Math::FloorToInt(u * picture.width()), Math::FloorToInt(v * picture.height()));
    const Vec3 off = Vec3::Abs(found.rgb() - expected.rgb());
    // The channel furthest off decides; alpha is ignored.
    if (std::max({off.x, off.y, off.z}) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("the pixel at ({}, {}) is #{}, not #{}", u, v, found.ToHex(false),
                                                      expected.ToHex(false));
}

}  // namespace engine
