/*
 * Gathers the draws of one view, puts them in drawing order, and keeps the registry of Drawables.
 * Begin starts a view afresh, Add and Embed then fill the entries, and Sort hands out pointers
 * into them, so nothing may be added while those are in use. OrderOf decides the order both within
 * an embedded group and for the whole list.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr size_t BLOCK_VERTICES = 1 << 15;

std::vector<Drawable*>& Drawables() {
    // Never freed: a drawable may be destroyed after the statics are.
    static auto& drawables = *new std::vector<Drawable*>;
    return drawables;
}

bool HasTriangles(const Draw& draw) {
    if (draw.mesh) return draw.mesh->valid() && draw.mesh->submesh(draw.submesh).indexCount > 0;
    return !draw.vertices.empty();
}

/// Opaque things go near to far, so that the depth test spares the hidden pixels their shading.
std::tuple<bool, int, int, float> OrderOf(const Draw& draw) {
    if (draw.queue <= RenderQueue::LAST_OPAQUE) return {false, 0, draw.queue, draw.distance};
    // Far to near, so that blends build up from the back: distances 10 and 2 become -10 and -2,
    // and 10 goes first.
    return {true, draw.sortingOrder, draw.queue, -draw.distance};
}

}  // namespace

DrawState StateOf(const Draw& draw) {
    DrawState state = draw.material->state();
    if (draw.solid) std::tie(state.source, state.destination) = std::pair(BlendFactor::One, BlendFactor::Zero);
    return state;
}

float DrawList::DistanceTo(const Vec3& worldPoint) const {
    return Vec3::Dot(worldPoint - m_view.position, m_view.forward);
}

void DrawList::Begin(const DrawView& view) {
    m_view = view;
    m_entries.clear();
    // The blocks themselves are kept, so later views reuse their memory.
    m_block = 0;
    m_usedInBlock = 0;
}

void DrawList::Add(const Draw& draw) {
    if (!draw.material || !draw.material->shader() || !HasTriangles(draw)) return;
    Draw& added = m_entries.emplace_back(draw).draw;
    if (added.queue < 0) {
        // A blend that changes nothing would only shade twice what the opaque things hide, and the sky behind it.
        added.solid = draw.material->Solid(draw.properties);
        added.queue = added.solid ? RenderQueue::GEOMETRY : draw.material->renderQueue();
    }
    // NaN compares false with everything, and the sort needs a consistent order.
    if (std::isnan(added.distance)) added.distance = 0.f;
}

void DrawList::Embed(std::span<Renderer* const> renderers, const Draw& place) {
    const size_t first = m_entries.size();
    for (Renderer* renderer : renderers) {
        if (renderer->activeAndEnabled()) renderer->Submit(*this);
    }
    // Taken only after the loop, since adding entries may move the whole vector.
    const std::span<Entry> added = std::span(m_entries).subspan(first);
    if (added.empty()) return;

    // Ordered before the shared values below erase the differences; Sort then settles ties by
    // position.
    std::ranges::stable_sort(added, {}, [](const Entry& entry) { return OrderOf(entry.draw); });
    added.front().clearsDepth = true;
    for (auto& [draw, clearsDepth] : added) {
        draw.queue = std::max({draw.queue, place.queue, RenderQueue::TRANSPARENT});
        draw.sortingOrder = place.sortingOrder;
        draw.distance = place.distance;
        draw.mask = place.mask;
    }
}

std::span<Vertex> DrawList::AllocateVertices(size_t count) {
    while (m_block < m_blocks.size() && m_usedInBlock + count > m_blocks[m_block].size()) {
        ++m_block;
        m_usedInBlock = 0;
    }
    // A larger request gets a block of its own size. Adding a block moves no vertices, so spans
    // handed out earlier stay good.
    if (m_block == m_blocks.size()) m_blocks.emplace_back(std::max(count, BLOCK_VERTICES));
    return std::span(m_blocks[m_block]).subspan(std::exchange(m_usedInBlock, m_usedInBlock + count), count);
}

std::span<const DrawList::Entry* const> DrawList::Sort() {
    m_sorted.clear();
    for (const Entry& entry : m_entries) m_sorted.push_back(&entry);
    // The entries lie in one vector, so comparing their addresses breaks ties by the order of
    // adding.
    std::ranges::sort(m_sorted, {}, [](const Entry* entry) { return std::pair(OrderOf(entry->draw), entry); });
    return m_sorted;
}

std::span<Drawable* const> Drawable::All() {
    return Drawables();
}

void Drawable::StartDrawing() {
    // A second call changes nothing, so a drawable is listed once.
    if (std::ranges::find(Drawables(), this) == Drawables().end()) Drawables().push_back(this);
}

void Drawable::StopDrawing() {
    std::erase(Drawables(), this);
}

}  // namespace engine
