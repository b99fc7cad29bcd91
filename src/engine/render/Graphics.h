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
    int shadersCompiled = 0;   // since start
    int compilerReleases = 0;  // since start
    int warmUps = 0;           // since start, of a program in a way of drawing it not warmed up before
};

/// What does the drawing. The defaults are those of the made-up device that tests play on.
struct GraphicsFacts {
    std::string vendor = "Test Vendor";
    std::string version = "OpenGL ES 3.0";
    int maxTextureSize = 4096;
    /// The processor draws, for want of a graphics card.
    bool software = false;
};

/// Drawing that no component stands for. While undrawn, all of it is harmless.
namespace Graphics {

/// Has every camera that sees `layer` draw the mesh in this frame. The properties are copied.
void DrawMesh(std::shared_ptr<Mesh> mesh, const Mat4& transform, std::shared_ptr<Material> material, int layer = 0,
              int submesh = 0, const PropertyBlock* properties = nullptr);

/// Sends the mesh to the device now rather than at its first draw. One left to the device then lets go of its
/// vertices and indices at once, which suits meshes made while a level loads that may not be seen for a while.
void Send(const Mesh& mesh);

/// Covers `destination` with `source`, which a material gets as "_MainTex".
void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr);

/// Copies pixels of `source`, or with none of the screen as it would be drawn now. While undrawn they are black.
std::shared_ptr<Texture> ReadPixels(const RenderTexture* source, const std::optional<PixelRect>& area = {});

/// Whether there is a device to draw with, or will be once the window has opened: false while undrawn, when cameras
/// draw nothing.
bool Available();

/// Made up while undrawn and on a simulated clock, so that runs repeat anywhere.
GraphicsFacts Facts();
/// Replaces the facts, for a test.
void SetFacts(GraphicsFacts facts);

/// Of the last frame drawn.
DrawStatistics Statistics();

}  // namespace Graphics

}  // namespace engine
