#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// The landmarks of the render queue. Lower draws first.
namespace RenderQueue {
constexpr int BACKGROUND = 1000;
constexpr int GEOMETRY = 2000;
constexpr int ALPHA_TEST = 2450;
constexpr int LAST_OPAQUE = 2500;
constexpr int TRANSPARENT = 3000;
constexpr int OVERLAY = 4000;
}  // namespace RenderQueue

/// The numbers are those that a material's "_SrcBlend" and "_DstBlend" hold.
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

/// The side that is not drawn. The numbers are those that a material's "_Cull" holds.
enum class CullMode { Off, Front, Back };

/// How a shader's output meets what is already drawn.
struct DrawState {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::Zero;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    bool depthTest = true;

    bool blends() const { return source != BlendFactor::One || destination != BlendFactor::Zero; }
    bool operator==(const DrawState&) const = default;
};

/// Every mode but `Off` draws only where the stencil buffer equals the reference; two then change the buffer there.
enum class StencilMode { Off, Test, Increment, Decrement };

/// Limits the pixels that a draw touches.
struct DrawMask {
    std::optional<Rect> clip;  // in the viewport, 0 to 1 from its bottom left
    StencilMode stencil = StencilMode::Off;
    uint8_t reference = 0;
    bool writesColor = true;
};

}  // namespace engine
