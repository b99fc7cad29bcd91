#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Vertex.h"

namespace engine {

class Material;
class Texture;

/// The triangles of one graphic, in its own space, in drawing order.
class UiMesh {
public:
    /// The triangles from `firstIndex` up to the next part's.
    struct Part {
        std::shared_ptr<Texture> texture;    // none for plain white
        std::shared_ptr<Material> material;  // none for the graphic's own
        uint32_t firstIndex = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;

    void Clear();
    /// Triangles added from now on are drawn with these.
    void Use(std::shared_ptr<Texture> texture, std::shared_ptr<Material> material = nullptr);
    std::span<const uint32_t> IndicesOf(size_t part) const;

    /// The corners go bottom left, top left, top right, bottom right.
    void AddQuad(std::span<const Vertex, 4> corners);
    void AddQuad(const Rect& rect, const Rect& uv, Color32 color);
    /// A convex polygon.
    void AddPolygon(std::span<const Vertex> corners);

    /// Three vertices for each triangle.
    std::vector<Vertex> ToTriangleList() const;
    /// Replaces the triangles; all are then drawn as the first part was.
    void SetTriangleList(std::span<const Vertex> triangles);
};

}  // namespace engine
