#include "engine/render/renderers/StaticBatch.h"

#include "engine/base/FrameStep.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Graphics.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace engine {
namespace {

struct Batch {
    std::shared_ptr<Material> material;
    int layer = 0;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

/// The meshes that batches have taken over this frame. They let go of their vertices once all of the frame's batches
/// are built, so that batches which share a model do not read its file again.
std::vector<std::shared_ptr<Mesh>> s_taken;

void ReleaseTaken() {
    for (const std::shared_ptr<Mesh>& mesh : std::exchange(s_taken, {})) mesh->Release();
}

bool CanMerge(MeshRenderer& renderer) {
    const auto opaque = [](const std::shared_ptr<Material>& material) {
        return material && material->renderQueue() <= RenderQueue::LAST_OPAQUE;
    };
    const Mesh* mesh = renderer.mesh().get();
    return renderer.enabled() && renderer.properties().empty() && mesh && mesh->valid() &&
           mesh->boneWeights().empty() && std::ssize(renderer.sharedMaterials()) == mesh->submeshCount() &&
           std::ranges::all_of(renderer.sharedMaterials(), opaque);
}

void Append(Mesh& merged, const Mesh& source, Submesh submesh, const Mat4& placement) {
    constexpr uint32_t NOT_TAKEN = ~0u;
    const Mat4 forNormals = placement.inverse().transposed();
    std::vector<Vertex>& vertices = merged.EditVertices();
    std::vector<uint32_t>& indices = merged.EditIndices();
    std::vector<uint32_t> takenAs(source.vertices().size(), NOT_TAKEN);
    for (const uint32_t index : std::span(source.indices()).subspan(submesh.firstIndex, submesh.indexCount)) {
        if (takenAs[index] == NOT_TAKEN) {
            takenAs[index] = static_cast<uint32_t>(vertices.size());
            Vertex& vertex = vertices.emplace_back(source.vertices()[index]);
            vertex.position = placement.TransformPoint(vertex.position);
            vertex.normal = forNormals.TransformVector(vertex.normal).normalized();
        }
        indices.push_back(takenAs[index]);
    }
    // A mirror turns the triangles inside out, and reversing their corners turns them back.
    if (placement.determinant() < 0.f) std::reverse(indices.end() - submesh.indexCount, indices.end());
}

}  // namespace

FRAME_STEP(Phase::Culling, ReleaseTaken)
FRAME_STEP(Phase::Shutdown, [] { s_taken.clear(); })

DESCRIBE(StaticBatch, m_cellSize)

void StaticBatch::OnStart() {
    using Key = std::tuple<int64_t, int, int, int, int>;  // material, layer and cell
    std::map<Key, Batch> batches;
    const Mat4 worldToLocal = transform().worldToLocal();
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (!CanMerge(*renderer)) continue;
        const Vec3 cell = renderer->bounds().center / m_cellSize;
        const Mat4 placement = worldToLocal * renderer->transform().localToWorld();
        const int layer = renderer->object().layer();
        for (int slot = 0; const std::shared_ptr<Material>& material : renderer->sharedMaterials()) {
            const Key key{material->instanceId(), layer, Math::FloorToInt(cell.x), Math::FloorToInt(cell.y),
                          Math::FloorToInt(cell.z)};
            Batch& batch = batches.try_emplace(key, material, layer).first->second;
            Append(*batch.mesh, *renderer->mesh(), renderer->mesh()->submesh(slot++), placement);
        }
        renderer->setEnabled(false);
        s_taken.push_back(renderer->mesh());
    }

    for (const auto& [key, batch] : batches) {
        const Ptr<SceneObject> holder = SceneObject::Create("Batch of " + batch.material->name(), &object());
        holder->setLayer(batch.layer);
        const Ptr<MeshRenderer> renderer = holder->AddComponent<MeshRenderer>();
        batch.mesh->LeaveToDevice();
        Graphics::Send(*batch.mesh);
        renderer->setMesh(batch.mesh);
        renderer->setSharedMaterial(batch.material);
    }
}

}  // namespace engine
