#pragma once

#include "engine/render/gl/GlDevice.h"

namespace engine {

/// Puts pictures together from cameras, the sky, effects and the overlay. While undrawn it does nothing.
namespace Frame {

/// Every enabled camera, then the overlay.
void DrawScreen();
void DrawCamera(const Camera& camera);
/// Covers the present surface with the material.
void DrawPass(const Material& material, const Texture* source);

/// The window, or what stands in for it off screen.
Surface ScreenSurface();

}  // namespace Frame

}  // namespace engine
