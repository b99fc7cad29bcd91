#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;
class Mesh;
class PropertyBlock;

struct DrawStatistics {
    int draws = 0;
    int triangles = 0;
    int shadersCompiled = 0;  // since start
};

/// Drawing that no component stands for. While undrawn, all of it is harmless.
namespace Graphics {

/// Has every camera that sees `layer` draw the mesh in this frame. The properties are copied.
void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& transform, std::shared_ptr<Material> material, int layer = 0,
              int submesh = 0, const PropertyBlock* properties = nullptr);

/// Covers `destination` with `source`, which a material gets as "_MainTex".
void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr);

/// Copies pixels of `source`, or with none of the screen as it would be drawn now. While undrawn they are black.
std::shared_ptr<Texture> ReadPixels(const RenderTexture* source, const std::optional<PixelRect>& area = {});

/// Of the last frame drawn.
DrawStatistics Statistics();

}  // namespace Graphics

}  // namespace engine
