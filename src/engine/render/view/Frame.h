#pragma once

#include "engine/render/gl/GlDevice.h"

namespace engine {

/// Puts pictures together from cameras, the sky, effects and the overlay. While undrawn it does nothing.
namespace Frame {

/// Every enabled camera, then the overlay; or, while an overlay hides the screen, the overlays from its sorting order.
void DrawScreen();
/// Says which sorting order of the overlay hides everything drawn before it, or that none does. The canvases say so
/// each frame before the drawing.
void HideBelow(std::optional<int> sortingOrder);
std::optional<int> hiddenBelow();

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
