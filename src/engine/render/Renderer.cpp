/*
 * Keeps the enabled renderers and their culling records in two parallel arrays, and gives a
 * renderer material copies of its own when asked. Enabling appends to both arrays and disabling
 * fills the gap from the end, so `m_indexInAll` is right for both, and is -1 while disabled.
 */
#include "engine/render/Renderer.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

std::vector<Renderer*> enabledRenderers;

}  // namespace

DESCRIBE(Renderer, m_materials, m_sortingOrder)

std::span<Renderer* const> Renderer::All() {
    return enabledRenderers;
}

std::vector<Renderer::Culled> Renderer::s_culled;

void Renderer::OnEnable() {
    m_indexInAll = static_cast<int>(enabledRenderers.size());
    enabledRenderers.push_back(this);
    s_culled.push_back({.embedded = m_embedded, .visible = m_visible});
}

void Renderer::OnDisable() {
    if (m_indexInAll < 0) return;
    // The last entry takes the freed place, so nothing else shifts: of five, disabling index 1
    // moves index 4 there. If this renderer is the last, these steps change nothing before the
    // pop, and the index must become -1 after them.
    enabledRenderers.back()->m_indexInAll = m_indexInAll;
    enabledRenderers[m_indexInAll] = enabledRenderers.back();
    enabledRenderers.pop_back();
    s_culled[m_indexInAll] = s_culled.back();
    s_culled.pop_back();
    m_indexInAll = -1;
    m_visible = false;
}

void Renderer::setEmbedded(bool embedded) {
    m_embedded = embedded;
    if (m_indexInAll >= 0) s_culled[m_indexInAll].embedded = embedded;
}

void Renderer::ForgetCullingBounds() {
    if (m_indexInAll >= 0) s_culled[m_indexInAll].boundsKept = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) m_materials.emplace_back();
    m_materials.front() = std::move(material);
}

const Renderer::Materials& Renderer::materials() {
    for (std::shared_ptr<Material>& material : m_materials) MakeOwn(material);
    return m_materials;
}

std::shared_ptr<Material> Renderer::material() {
    if (!m_materials.empty()) MakeOwn(m_materials.front());
    return sharedMaterial();
}

void Renderer::setMaterials(const Materials& materials) {
    m_materials = materials;
    m_ownMaterials.clear();
    for (const std::shared_ptr<Material>& material : m_materials) m_ownMaterials.emplace_back(material.get());
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    // Must come before the move, which leaves `material` null.
    MarkOwn(material.get());
    setSharedMaterial(std::move(material));
}

void Renderer::MakeOwn(std::shared_ptr<Material>& material) {
    // Pointers are compared, so a material set as shared after an earlier copy was made is copied
    // again.
    if (!material || std::ranges::count(m_ownMaterials, material.get(), &Ref<Material>::get)) return;
    material = material->Copy();
    MarkOwn(material.get());
}

void Renderer::MarkOwn(Material* material) {
    // Drops empty entries and an earlier entry for the same material, so repeated calls do not
    // pile up duplicates.
    std::erase_if(m_ownMaterials, [&](const Ref<Material>& own) { return !own || own.get() == material; });
    m_ownMaterials.emplace_back(material);
}

Draw Renderer::StartDraw(const DrawList& list, size_t slot, const Vec3& center) const {
    // A slot past the end gives a null material. The properties are passed by address, so they
    // must outlive the draw.
    return {.material = slot < m_materials.size() ? m_materials[slot].get() : nullptr,
            .properties = &m_properties,
            .mask = {.clip = m_clip},
            .sortingOrder = m_sortingOrder,
            .distance = list.DistanceTo(center)};
}

}  // namespace engine
