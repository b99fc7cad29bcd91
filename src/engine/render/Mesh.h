#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/reflect/Asset.h"
#include "engine/render/GpuCopy.h"
#include "engine/render/Vertex.h"

namespace engine {

/// The run of a mesh's indices that one material slot draws.
struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// The bones that move one vertex, heaviest first. The weights add up to 1.
struct BoneWeights {
    std::array<uint16_t, 4> bones{};
    std::array<float, 4> weights{1.f, 0.f, 0.f, 0.f};
};

enum class MeshShape { None, Quad, Cube, Sphere };

/// Triangles, clockwise seen from their front. Changes reach the device when the mesh is next drawn.
class Mesh : public Asset {
    CLASS(Mesh, Asset)

public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh() override = default;

    /// A shared mesh one unit across, around the origin. The quad faces -z.
    static const std::shared_ptr<Mesh>& Of(MeshShape shape);

    const std::vector<Vertex>& vertices() const {
        Fetch();
        return m_vertices;
    }
    const std::vector<uint32_t>& indices() const {
        Fetch();
        return m_indices;
    }
    /// The sizes of the two, which never bring them back from the device or the file.
    size_t vertexCount() const { return away() ? m_deviceVertexCount : m_vertices.size(); }
    size_t indexCount() const { return away() ? m_deviceIndexCount : m_indices.size(); }
    /// For changing in place. Ask again for every change: the call is what marks the mesh as changed, and what keeps
    /// it off the device alone.
    std::vector<Vertex>& EditVertices();
    std::vector<uint32_t>& EditIndices();
    void Clear();
    /// Gives each vertex the mean normal of its triangles.
    void RecalculateNormals();

    /// Without any set, all indices are one submesh.
    int submeshCount() const { return std::max(1, static_cast<int>(m_submeshes.size())); }
    Submesh submesh(int index) const;
    void setSubmeshes(std::vector<Submesh> submeshes);

    size_t byteSize() const override;
    const Bounds& bounds() const;
    /// Whether every index names a vertex and every submesh lies within the indices. Only such a mesh is drawn.
    bool valid() const;
    /// Changes whenever the mesh does, and is never the same for two meshes that differ.
    uint32_t version() const { return m_version; }
    /// The version that the latest change of any mesh gave it: while this stays, no mesh has changed.
    static uint32_t latestVersion() { return s_latestVersion; }

    /// One for each vertex, or empty.
    const std::vector<BoneWeights>& boneWeights() const { return m_boneWeights; }
    /// For each bone, from the mesh's space to the bone's.
    const std::vector<Mat4>& bindPoses() const { return m_bindPoses; }
    void SetSkin(std::vector<BoneWeights> weights, std::vector<Mat4> bindPoses);

    /// Once the mesh has been drawn, lets the device alone keep its vertices and indices, until something reads them
    /// or asks to change them. For meshes that no longer change, such as those read from files or merged in batches.
    /// A skinned mesh stays, as skinning reads it every frame.
    void LeaveToDevice() { m_leftToDevice = true; }
    bool leftToDevice() const { return m_leftToDevice; }

    /// For a mesh that can make its vertices and indices again, as one read from a file can: `refill` hands them to
    /// `Restore`. Changing them lets go of it.
    void SetRefill(std::function<void()> refill) { m_refill = std::move(refill); }
    /// Lets go of the vertices and indices, and of the device's copy, if the mesh can make them again, until something
    /// reads them, draws the mesh or asks to change them. For a mesh that nothing draws for now, as one whose renderers
    /// a `StaticBatch` has taken over.
    void Release();
    bool released() const { return m_released; }
    /// For a reader that is done with the vertices and indices, as a `StaticBatch` once it has merged the mesh: lets go
    /// of them here if the device or the file holds them too. Those read back from a device that still holds them as
    /// they are go, and the device goes on drawing the mesh; a mesh not on the device is released.
    void LetGoAfterReading();
    /// Gives a released mesh back its vertices and indices. It takes them only if they are as many as it had.
    bool Restore(std::vector<Vertex> vertices, std::vector<uint32_t> indices) const;

private:
    friend class GlMesh;

    /// Reads the vertices and indices of a mesh back from the device into the two, which have room for them.
    using DeviceReader = void (*)(const Mesh& mesh, std::span<Vertex> vertices, std::span<uint32_t> indices);

    void MarkChanged();
    void Measure() const;
    bool away() const { return m_onDeviceOnly || m_released; }
    /// Brings back what only the device or the file holds, before anything reads or changes it.
    void Fetch() const {
        if (m_onDeviceOnly) FetchFromDevice();
        if (m_released) Refill();
    }
    void FetchFromDevice() const;
    void Refill() const;

    /// Set while a device that can read meshes back is open.
    static inline DeviceReader s_deviceReader = nullptr;
    static inline uint32_t s_latestVersion = 0;

    mutable std::vector<Vertex> m_vertices;
    mutable std::vector<uint32_t> m_indices;
    std::vector<Submesh> m_submeshes;
    std::vector<BoneWeights> m_boneWeights;
    std::vector<Mat4> m_bindPoses;
    uint32_t m_version = 0;

    mutable uint32_t m_measuredVersion = 0;
    mutable Bounds m_bounds;
    mutable bool m_valid = true;
    bool m_leftToDevice = false;
    mutable bool m_onDeviceOnly = false;
    mutable bool m_released = false;
    /// Set while the vertices and indices here were read back from the device and the two have not changed since.
    mutable bool m_readBack = false;
    // While the two are away, on the device or in the file, their sizes.
    mutable size_t m_deviceVertexCount = 0;
    mutable size_t m_deviceIndexCount = 0;
    std::function<void()> m_refill;
    GpuCopy m_gpu;
};

}  // namespace engine
