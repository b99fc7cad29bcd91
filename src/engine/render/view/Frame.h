#pragma once

#include "engine/render/gl/GlDevice.h"

namespace engine {

/// Puts pictures together from cameras, the sky, effects and the overlay. While undrawn it does nothing.
namespace Frame {

/// Every enabled camera, then the overlay.
void DrawScreen();

/// A material that takes the place of every material with the same value of a tag; the others are not drawn.
struct Replacement {
    const Material* material = nullptr;
    std::string tag;
};

void DrawCamera(const Camera& camera, const std::optional<Replacement>& replacement = {});
/// Covers the present surface with the material.
void DrawPass(const Material& material, const Texture* source);

/// The window, or what stands in for it off screen.
Surface ScreenSurface();

}  // namespace Frame

}  // namespace engine
