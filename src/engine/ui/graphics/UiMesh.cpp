/*
 * Builds an indexed triangle mesh split into parts by texture and material. Use opens a part at
 * the present end of the indices, and the polygons added after it belong to that part until the
 * next one starts. Quads are polygons of four corners.
 */
#include "engine/ui/graphics/UiMesh.h"

namespace engine {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
}

void UiMesh::Use(std::shared_ptr<Texture> texture, std::shared_ptr<Material> material) {
    // A part that got no triangles is dropped first, so the comparison below sees the last part in
    // use and can carry it on.
    if (!parts.empty() && parts.back().firstIndex == indices.size()) parts.pop_back();
    if (!parts.empty() && parts.back().texture == texture && parts.back().material == material) return;
    parts.push_back({std::move(texture), std::move(material), static_cast<uint32_t>(indices.size())});
}

std::span<const uint32_t> UiMesh::IndicesOf(size_t part) const {
    const size_t end = part + 1 < parts.size() ? parts[part + 1].firstIndex : indices.size();
    return std::span(indices).first(end).subspan(parts[part].firstIndex);
}

void UiMesh::AddQuad(std::span<const Vertex, 4> corners) {
    AddPolygon(corners);
}

void UiMesh::AddQuad(const Rect& rect, const Rect& uv, Color32 color) {
    const std::array<Vertex, 4> corners{{{{rect.x, rect.y, 0.f}, color, {uv.x, uv.y}},
                                         {{rect.x, rect.yMax(), 0.f}, color, {uv.x, uv.yMax()}},
                                         {{rect.xMax(), rect.yMax(), 0.f}, color, {uv.xMax(), uv.yMax()}},
                                         {{rect.xMax(), rect.y, 0.f}, color, {uv.xMax(), uv.y}}}};
    AddPolygon(corners);
}

void UiMesh::AddPolygon(std::span<const Vertex> corners) {
    if (corners.size() < 3) return;
    if (parts.empty()) parts.emplace_back();
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // A fan around the first corner: four corners give the triangles 0, 1, 2 and 0, 2, 3, which is
    // why the polygon must be convex.
    for (uint32_t last = first + 2; last < vertices.size(); ++last) {
        indices.insert(indices.end(), {first, last - 1, last});
    }
}

std::vector<Vertex> UiMesh::ToTriangleList() const {
    std::vector<Vertex> triangles;
    triangles.reserve(indices.size());
    for (uint32_t index : indices) triangles.push_back(vertices[index]);
    return triangles;
}

void UiMesh::SetTriangleList(std::span<const Vertex> triangles) {
    vertices.assign(triangles.begin(), triangles.end());
    // Rounded down to whole triangles: of 8 vertices, 6 are indexed.
    indices.resize(vertices.size() / 3 * 3);
    std::iota(indices.begin(), indices.end(), 0u);
    parts.resize(1);
}

}  // namespace engine
