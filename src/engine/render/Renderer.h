#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// Base of the components that cameras cull and draw.
class Renderer : public Component {
    CLASS(Renderer, Component)

public:
    static constexpr int ORDER = ENGINE_ORDER;
    using Materials = std::vector<std::shared_ptr<Material>>;

    /// The enabled renderers, in no order.
    static std::span<Renderer* const> All();

    /// One for each slot, as other renderers may have them too. An empty slot draws nothing.
    const Materials& sharedMaterials() const { return m_materials; }
    void setSharedMaterials(const Materials& materials) { m_materials = materials; }
    std::shared_ptr<Material> sharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// The same, after replacing each by a copy of this renderer's own, unless it is one already.
    const Materials& materials();
    std::shared_ptr<Material> material();
    /// These become the renderer's own: `materials` will not copy them.
    void setMaterials(const Materials& materials);
    void setMaterial(std::shared_ptr<Material> material);

    /// Values that hold over those of the materials, for this renderer alone.
    PropertyBlock& properties() { return m_properties; }

    /// Orders transparent things ahead of their queue and distance.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }
    /// Draws only within this part of the viewport, from 0 to 1.
    void setClipRect(const std::optional<Rect>& clip) { m_clip = clip; }
    /// Cameras leave an embedded renderer to whoever passes it to `DrawList::Embed`.
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);

    /// In world space.
    virtual Bounds bounds() const = 0;
    /// Whether a camera had it in view in the last frame.
    bool visible() const { return m_visible; }

    /// Adds what there is to draw. Never called while undrawn.
    virtual void Submit(DrawList& list) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// What must be in view for the renderer to be drawn; none if there is nothing to draw.
    virtual std::optional<Bounds> cullingBounds() const { return bounds(); }
    /// Whether the culling bounds just worked out hold until `ForgetCullingBounds` or a change to any mesh, so that
    /// culling may keep them and need not ask again.
    virtual bool holdsCullingBounds() const { return false; }
    /// Has culling ask for the culling bounds again, before it next uses them.
    void ForgetCullingBounds();
    /// A draw of one slot's material, with this renderer's properties, clip and order, sorted as if at `center`.
    Draw StartDraw(const DrawList& list, size_t slot, const Vec3& center) const;

    Materials m_materials;

private:
    friend class Visibility;

    /// What culling keeps of an enabled renderer, in an array of its own in the order of `All`, so that a pass over
    /// renderers that have not moved reads only that array.
    struct Culled {
        Bounds bounds;  // while `boundsKept`
        int layer = 0;  // while `layerKept`, for as long as no layer changes
        bool boundsKept = false;
        bool layerKept = false;
        bool embedded = false;  // as the renderer's own
        bool visible = false;   // as the renderer's own
    };
    static std::vector<Culled> s_culled;  // one for each of `All`, at the same index

    void MakeOwn(std::shared_ptr<Material>& material);
    void MarkOwn(Material* material);

    int m_sortingOrder = 0;

    std::vector<Ref<Material>> m_ownMaterials;
    PropertyBlock m_properties;
    std::optional<Rect> m_clip;
    int m_indexInAll = -1;
    bool m_embedded = false;
    bool m_visible = false;
};

}  // namespace engine
