#include "engine/render/renderers/StaticBatch.h"

#include <ranges>
#include <set>

#include "engine/base/FrameCosts.h"
#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Graphics.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace engine {

struct StaticBatch::Batch {
    std::shared_ptr<Material> material;
    int layer = 0;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    /// What its parts add up to, at most: room for them is made once, as the first part comes.
    size_t indexCount = 0;
    size_t vertexCount = 0;
};

/// One material slot of one renderer, to go into a batch.
struct StaticBatch::Part {
    std::shared_ptr<Mesh> source;
    Submesh submesh;
    Mat4 placement;
    size_t batch = 0;
    /// Whether no later part reads the same mesh.
    bool lastOfSource = false;
};

struct StaticBatch::Work {
    std::vector<Batch> batches;
    std::vector<Part> parts;
    std::vector<Ref<MeshRenderer>> renderers;
    /// The batches in the order of their keys, in which their holders are made, and so drawn.
    std::vector<size_t> holderOrder;
    size_t merged = 0;  // parts
    /// The frame of the start, which has enough to do: the merging begins on the next.
    int64_t startFrame = 0;
};

namespace {

/// How much merging a frame takes on, in the indices read from the meshes below and the vertices sent to the device.
/// About 2 ms of a slow machine's frame: an area of the level is built in 10 to 20 frames.
constexpr size_t BUDGET_PER_FRAME = 60'000;

/// The batches under way, in the order they started.
std::vector<Ref<StaticBatch>> s_underWay;

/// The meshes that batches have taken over. They let go of their vertices once no batch is under way, so that batches
/// which share a model do not read its file again.
std::vector<std::shared_ptr<Mesh>> s_taken;

void ReleaseTaken() {
    if (!s_underWay.empty()) return;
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

FRAME_STEP(Phase::Layout, StaticBatch::AdvanceAll)
FRAME_STEP(Phase::Culling, ReleaseTaken)
FRAME_STEP(Phase::Shutdown, [] {
    s_underWay.clear();
    s_taken.clear();
})

DESCRIBE(StaticBatch, m_cellSize)

void StaticBatch::OnStart() {
    using Key = std::tuple<int64_t, int, int, int, int>;  // material, layer and cell
    std::map<Key, size_t> batchOfKey;
    auto work = std::make_shared<Work>();
    work->startFrame = Time::FrameCount();
    const Mat4 worldToLocal = transform().worldToLocal();
    for (MeshRenderer* renderer : GetComponentsInChildren<MeshRenderer>()) {
        if (!CanMerge(*renderer)) continue;
        const Vec3 cell = renderer->bounds().center / m_cellSize;
        const Mat4 placement = worldToLocal * renderer->transform().localToWorld();
        const int layer = renderer->object().layer();
        for (int slot = 0; const std::shared_ptr<Material>& material : renderer->sharedMaterials()) {
            const Key key{material->instanceId(), layer, Math::FloorToInt(cell.x), Math::FloorToInt(cell.y),
                          Math::FloorToInt(cell.z)};
            const auto [found, added] = batchOfKey.try_emplace(key, work->batches.size());
            if (added) work->batches.push_back({material, layer});
            work->parts.push_back({renderer->mesh(), renderer->mesh()->submesh(slot++), placement, found->second});
        }
        work->renderers.emplace_back(renderer);
    }
    // Batch by batch, each in the order of its renderers, which keeps the order of its vertices.
    std::ranges::stable_sort(work->parts, {}, &Part::batch);
    std::set<const Mesh*> readLater;
    for (Part& part : std::views::reverse(work->parts)) {
        part.lastOfSource = readLater.insert(part.source.get()).second;
        Batch& batch = work->batches[part.batch];
        batch.indexCount += part.submesh.indexCount;
        batch.vertexCount += std::min<size_t>(part.submesh.indexCount, part.source->vertexCount());
    }
    for (const auto& [key, batch] : batchOfKey) work->holderOrder.push_back(batch);
    m_work = std::move(work);
    s_underWay.emplace_back(this);
}

bool StaticBatch::Advance(size_t& budget) {
    Work& work = *m_work;
    while (work.merged < work.parts.size() && budget > 0) {
        const Part& part = work.parts[work.merged++];
        const Batch& whole = work.batches[part.batch];
        Mesh& batch = *whole.mesh;
        if (batch.indexCount() == 0) {
            batch.EditVertices().reserve(whole.vertexCount);
            batch.EditIndices().reserve(whole.indexCount);
        }
        Append(batch, *part.source, part.submesh, part.placement);
        // Merged, it need not be held twice until the batches take over: the device draws it as it stands, or its
        // file gives it again should it be drawn before then.
        if (part.lastOfSource) part.source->LetGoAfterReading();
        budget -= std::min<size_t>(budget, part.submesh.indexCount);
        // The parts come batch by batch, and a whole batch goes to the device, which alone keeps it: no more than one
        // batch is held here at a time.
        if (work.merged == work.parts.size() || work.parts[work.merged].batch != part.batch) {
            batch.LeaveToDevice();
            Graphics::Send(batch);
            budget -= std::min(budget, batch.vertexCount());
        }
    }
    if (work.merged < work.parts.size()) return false;
    TakeOver();
    return true;
}

void StaticBatch::TakeOver() {
    const std::shared_ptr<Work> work = std::exchange(m_work, nullptr);
    for (const size_t index : work->holderOrder) {
        const Batch& batch = work->batches[index];
        const Ptr<SceneObject> holder = SceneObject::Create("Batch of " + batch.material->name(), &object());
        holder->setLayer(batch.layer);
        const Ptr<MeshRenderer> renderer = holder->AddComponent<MeshRenderer>();
        renderer->setMesh(batch.mesh);
        renderer->setSharedMaterial(batch.material);
    }
    for (const Ref<MeshRenderer>& renderer : work->renderers) {
        if (!renderer) continue;
        renderer->setEnabled(false);
        s_taken.push_back(renderer->mesh());
    }
}

void StaticBatch::AdvanceAll() {
    const FrameCosts::Scope cost("static batches");
    size_t budget = BUDGET_PER_FRAME;
    std::erase_if(s_underWay, [&](const Ref<StaticBatch>& batch) {
        if (!batch || !batch->m_work) return true;
        if (batch->m_work->startFrame == Time::FrameCount() || budget == 0) return false;
        return batch->Advance(budget);
    });
}

}  // namespace engine
