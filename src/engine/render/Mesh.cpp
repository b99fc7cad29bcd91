/*
 * Keeps triangle data in memory, on the device alone, or nowhere but in a refill function that can
 * make it again. `Fetch` brings it back and has to run before `m_vertices` or `m_indices` is read
 * or changed in place, as both are empty while away. Changes go through `MarkChanged`, which takes
 * a new version from a counter that all meshes share, and bounds and validity are measured again
 * when next asked for. `Release` and `LetGoAfterReading` empty the vectors but keep the version
 * and the sizes.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"

namespace engine {
namespace {

/// Adds a grid of quads, for which `vertexAt` gives the corners from (0, 0) at the bottom left to (1, 1).
void AddGrid(Mesh& mesh, uint32_t columns, uint32_t rows, const std::function<Vertex(Vec2)>& vertexAt) {
    std::vector<Vertex>& vertices = mesh.EditVertices();
    std::vector<uint32_t>& indices = mesh.EditIndices();
    for (uint32_t row = 0; row <= rows; ++row) {
        for (uint32_t column = 0; column <= columns; ++column) {
            const auto here = static_cast<uint32_t>(vertices.size());
            // The vertex above comes one row of `columns + 1` later. A single quad starts with
            // here 0 and above 2, which gives the triangles 0, 2, 3 and 0, 3, 1. The last row and
            // column only close the grid.
            const uint32_t above = here + columns + 1;
            vertices.push_back(vertexAt(Vec2(column, row) / Vec2(columns, rows)));
            if (row < rows && column < columns)
                indices.insert(indices.end(), {here, above, above + 1, here, above + 1, here + 1});
        }
    }
}

void AddFace(Mesh& mesh, Vec3 normal, float offset) {
    // Faces that point up or down need another up vector, since the usual one would lie along the
    // view direction. The turn takes +z to `-normal`, so a z of `-offset` moves the face outwards.
    const Quat turn = Quat::LookRotation(-normal, normal.y == 0.f ? Vec3::up : Vec3::forward);
    AddGrid(mesh, 1, 1, [&](Vec2 uv) {
        return Vertex{.position = turn * Vec3(uv.x - 0.5f, uv.y - 0.5f, -offset), .uv = uv, .normal = normal};
    });
}

std::shared_ptr<Mesh> MakeShape(MeshShape shape) {
    auto mesh = std::make_shared<Mesh>();
    if (shape == MeshShape::Quad) {
        AddFace(*mesh, Vec3::back, 0.f);
    } else if (shape == MeshShape::Cube) {
        for (const Vec3 side : {Vec3::left, Vec3::right, Vec3::down, Vec3::up, Vec3::back, Vec3::forward})
            AddFace(*mesh, side, 0.5f);
    } else {
        AddGrid(*mesh, 16, 10, [](Vec2 uv) {
            const Vec3 normal = Quat::Euler(90.f - 180.f * uv.y, -360.f * uv.x, 0.f) * Vec3::forward;
            return Vertex{.position = normal * 0.5f, .uv = uv, .normal = normal};
        });
    }
    return mesh;
}

}  // namespace

DESCRIBE(Mesh)

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    MarkChanged();
}

Mesh::Mesh(const Mesh& other) : Asset(other) {
    *this = other;
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    // Copying the vectors of a mesh that is away would copy nothing.
    other.Fetch();
    Asset::operator=(other);
    m_vertices = other.m_vertices;
    m_indices = other.m_indices;
    m_submeshes = other.m_submeshes;
    m_boneWeights = other.m_boneWeights;
    m_bindPoses = other.m_bindPoses;
    m_leftToDevice = other.m_leftToDevice;
    m_onDeviceOnly = false;
    m_released = false;
    m_refill = nullptr;
    m_gpu = other.m_gpu;
    MarkChanged();
    return *this;
}

const std::shared_ptr<Mesh>& Mesh::Of(MeshShape shape) {
    static std::map<MeshShape, std::shared_ptr<Mesh>> shapes;
    std::shared_ptr<Mesh>& mesh = shapes[shape];
    if (!mesh && shape != MeshShape::None) mesh = MakeShape(shape);
    return mesh;
}

std::vector<Vertex>& Mesh::EditVertices() {
    // This comes first, as a released mesh needs `m_refill` to come back.
    Fetch();
    m_leftToDevice = false;
    m_refill = nullptr;
    MarkChanged();
    return m_vertices;
}

std::vector<uint32_t>& Mesh::EditIndices() {
    Fetch();
    m_leftToDevice = false;
    m_refill = nullptr;
    MarkChanged();
    return m_indices;
}

void Mesh::Clear() {
    // Dropping the flags first spares a fetch of data that is thrown away. `SetSkin` below marks
    // the change.
    m_onDeviceOnly = false;
    m_released = false;
    m_refill = nullptr;
    m_vertices.clear();
    m_indices.clear();
    m_submeshes.clear();
    SetSkin({}, {});
}

void Mesh::RecalculateNormals() {
    // The indices are used unchecked below, so they must all name a vertex.
    if (!valid()) return;
    for (Vertex& vertex : EditVertices()) vertex.normal = Vec3::zero;
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        const std::array corners{&m_vertices[m_indices[i]], &m_vertices[m_indices[i + 1]],
                                 &m_vertices[m_indices[i + 2]]};
        const Vec3 origin = corners[0]->position;
        // Left at its length, twice the triangle's area, so that larger triangles weigh more.
        // Corners (0, 0, 0), (0, 1, 0) and (1, 1, 0) give (0, 0, -1), towards the side from which
        // they run clockwise.
        const Vec3 normal = Vec3::Cross(corners[1]->position - origin, corners[2]->position - origin);
        for (Vertex* corner : corners) corner->normal += normal;
    }
    for (Vertex& vertex : m_vertices) {
        const float length = vertex.normal.length();
        vertex.normal = length > 0.f ? vertex.normal / length : Vec3::up;
    }
}

Submesh Mesh::submesh(int index) const {
    if (index < 0 || index >= submeshCount()) return {};
    return m_submeshes.empty() ? Submesh{0, static_cast<uint32_t>(indexCount())} : m_submeshes[index];
}

void Mesh::setSubmeshes(std::vector<Submesh> submeshes) {
    m_submeshes = std::move(submeshes);
    MarkChanged();
}

void Mesh::SetSkin(std::vector<BoneWeights> weights, std::vector<Mat4> bindPoses) {
    m_boneWeights = std::move(weights);
    m_bindPoses = std::move(bindPoses);
    MarkChanged();
}

size_t Mesh::byteSize() const {
    // A released mesh holds its vertices and indices nowhere until it is read again, as a picture set aside does not.
    const size_t held = m_released ? 0 : vertexCount() * sizeof(Vertex) + indexCount() * sizeof(uint32_t);
    return held + std::span(m_boneWeights).size_bytes();
}

const Bounds& Mesh::bounds() const {
    if (m_measuredVersion != m_version) Measure();
    return m_bounds;
}

bool Mesh::valid() const {
    if (m_measuredVersion != m_version) Measure();
    return m_valid;
}

void Mesh::MarkChanged() {
    m_readBack = false;
    m_version = ++s_latestVersion;
}

void Mesh::FetchFromDevice() const {
    // Cleared before the reader runs, so that a call to `vertices()` from there would not fetch
    // again. With no reader the vectors get their sizes back but hold only default vertices and
    // zeros.
    m_onDeviceOnly = false;
    m_vertices.assign(m_deviceVertexCount, Vertex{});
    m_indices.assign(m_deviceIndexCount, 0);
    if (s_deviceReader) s_deviceReader(*this, m_vertices, m_indices);
    m_readBack = s_deviceReader != nullptr;
}

void Mesh::LetGoAfterReading() {
    if (away()) return;
    // Unchanged data that was read back can go, and the sizes it was fetched with still hold. For
    // other data only a refill will do.
    if (!m_readBack || !s_deviceReader) return Release();
    m_readBack = false;
    std::vector<Vertex>().swap(m_vertices);
    std::vector<uint32_t>().swap(m_indices);
    m_onDeviceOnly = true;
}

void Mesh::Release() {
    if (!m_refill || m_released) return;
    // What the device alone holds goes with its copy, measured as it was sent: the sizes stay as they were.
    if (!m_onDeviceOnly) {
        // Measured while the vertices are here, so that `bounds()` and `valid()` need no refill
        // later.
        if (m_measuredVersion != m_version) Measure();
        m_deviceVertexCount = m_vertices.size();
        m_deviceIndexCount = m_indices.size();
    }
    std::vector<Vertex>().swap(m_vertices);
    std::vector<uint32_t>().swap(m_indices);
    m_gpu.Drop();
    m_onDeviceOnly = false;
    m_readBack = false;
    m_released = true;
}

bool Mesh::Restore(std::vector<Vertex> vertices, std::vector<uint32_t> indices) const {
    // The version stays, so bounds and validity already measured go on being used; data of another
    // size is refused.
    if (!m_released || vertices.size() != m_deviceVertexCount || indices.size() != m_deviceIndexCount) return false;
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_released = false;
    return true;
}

void Mesh::Refill() const {
    m_refill();
    if (!m_released) return;
    Log::Error("The mesh {} could not be read again", DebugName());
    // Blank data of the old sizes ends the released state, so the next read does not try and log
    // again.
    Restore(std::vector<Vertex>(m_deviceVertexCount), std::vector<uint32_t>(m_deviceIndexCount));
}

void Mesh::Measure() const {
    Fetch();
    m_measuredVersion = m_version;
    Vec3 min = m_vertices.empty() ? Vec3::zero : m_vertices.front().position;
    Vec3 max = min;
    for (const Vertex& vertex : m_vertices) {
        min = Vec3::Min(min, vertex.position);
        max = Vec3::Max(max, vertex.position);
    }
    m_bounds = Bounds::FromMinMax(min, max);

    const auto namesVertex = [&](uint32_t index) { return index < m_vertices.size(); };
    // Where `size_t` has 64 bits the sum cannot wrap: 4294967295 + 2 would be 1 in 32 bits.
    const auto fits = [&](Submesh run) { return size_t{run.firstIndex} + run.indexCount <= m_indices.size(); };
    // All four bones count, even those of weight 0: bones 3, 0, 0, 0 need at least four bind
    // poses.
    const auto namesBones = [&](const BoneWeights& w) { return std::ranges::max(w.bones) < m_bindPoses.size(); };
    m_valid = std::ranges::all_of(m_indices, namesVertex) && std::ranges::all_of(m_submeshes, fits) &&
              (m_boneWeights.empty() || m_boneWeights.size() == m_vertices.size()) &&
              std::ranges::all_of(m_boneWeights, namesBones);
}

}  // namespace engine
