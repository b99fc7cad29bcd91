#pragma once

#include "engine/base/Mat4.h"
#include "engine/render/DrawState.h"
#include "engine/render/Vertex.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class PropertyBlock;
class Renderer;
class Texture;

/// One batch of triangles. Whatever it points at must stay as it is until the camera has drawn.
struct Draw {
    const Material* material = nullptr;

    /// What to draw: a submesh, or else loose vertices, which suit what changes often.
    const Mesh* mesh = nullptr;
    int submesh = 0;
    std::span<const Vertex> vertices;
    /// Into `vertices`. If empty, every four vertices are a quad, in order around it.
    std::span<const uint32_t> indices;
    Topology topology = Topology::Triangles;

    Mat4 transform;
    const Texture* texture = nullptr;  // in place of the material's "_MainTex"
    const PropertyBlock* properties = nullptr;
    DrawMask mask;

    int queue = -1;  // -1 for the material's
    /// Drawn without the material's blend; `DrawList::Add` says so of a draw that leaves its queue to a material that
    /// is `Material::Solid` for it.
    bool solid = false;
    int sortingOrder = 0;
    /// From the camera; see `DrawList::DistanceTo`. Draws that tie on all three keep the order they were added in.
    float distance = 0.f;
};

/// How the draw meets what is already drawn: its material's state, without the blend if it is solid.
DrawState StateOf(const Draw& draw);

/// From where something is drawn.
struct DrawView {
    const Camera* camera = nullptr;  // none for the overlay, whose units are pixels from the screen's bottom left
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Vec3 right{1.f, 0.f, 0.f};
    Vec3 up{0.f, 1.f, 0.f};
    Vec3 forward{0.f, 0.f, 1.f};
};

/// Collects and orders what one camera, or the overlay, is to draw.
class DrawList {
public:
    struct Entry {
        Draw draw;
        bool clearsDepth = false;
    };

    const DrawView& view() const { return m_view; }
    /// None for the overlay.
    const Camera* camera() const { return m_view.camera; }
    float DistanceTo(const Vec3& worldPoint) const;

    /// A draw without a material, a shader or triangles is dropped.
    void Add(const Draw& draw);
    /// Draws 3D things at this very place in a canvas, in front of all before them, whatever their depth. They take the
    /// mask, sorting order and distance of `place`, and at least its queue. See `Renderer::setEmbedded`.
    void Embed(std::span<Renderer* const> renderers, const Draw& place);
    /// Room for loose vertices, good until the camera has drawn. Holds whatever was there before.
    std::span<Vertex> AllocateVertices(size_t count);

    void Begin(const DrawView& view);
    /// In the order of drawing.
    std::span<const Entry* const> Sort();

private:
    DrawView m_view;
    std::vector<Entry> m_entries;
    std::vector<const Entry*> m_sorted;
    std::vector<std::vector<Vertex>> m_blocks;
    size_t m_block = 0;
    size_t m_usedInBlock = 0;
};

/// Something other than a `Renderer` that draws: a canvas, say. It does its own culling.
class Drawable {
public:
    /// Called for every camera that draws, then once for the overlay. Never called while undrawn.
    virtual void Submit(DrawList& list) = 0;
    /// Adds the rectangles of the screen, in pixels from its bottom left, where what this draws in the overlay paints
    /// every pixel opaque, so that the cameras drawn beneath need not draw them. Asked before the cameras draw.
    virtual void AddCovers(std::vector<Rect>& /*onScreen*/) {}

    static std::span<Drawable* const> All();

protected:
    Drawable() = default;
    Drawable(const Drawable&) {}
    ~Drawable() { StopDrawing(); }

    void StartDrawing();
    void StopDrawing();
};

}  // namespace engine
