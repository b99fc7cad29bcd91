#pragma once

#include "engine/text/TextBlock.h"
#include "engine/text/glyphs/GlyphMesh.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// Text on a canvas. Its `material` gives it an outline and a shadow; without one it has that of its font.
class Text : public Graphic, public TextBlock, public ILayoutElement {
    CLASS(Text, Graphic)

public:
    /// Pointers pass through a text unless it is told otherwise.
    Text() { m_raycastTarget = false; }

    /// What it is drawn with, as other texts may be too.
    std::shared_ptr<Material> sharedMaterial() const;
    /// The same, after replacing it by a copy of this text's own, unless it is one already. Changes to that show.
    std::shared_ptr<Material> fontMaterial();

    /// The id of the link under a pointer, if there is one.
    std::optional<std::string> LinkAtScreenPoint(Vec2 screenPoint);

    LayoutSize Measure(Axis axis) override;

    /// Has texts redrawn for causes of which they are not told. The loop calls it before the canvases are updated.
    static void RefreshAll();

protected:
    void OnEnable() override;
    void OnRectChanged() override;
    void OnValuesAnimated() override;

private:
    /// A range of heights in the text's own space.
    struct Band {
        float bottom = 0.f;
        float top = 0.f;
    };

    void FillMesh(UiMesh& mesh) override;
    Rect area() const override { return rectTransform().rect(); }
    void OnTextChanged(bool resized) override;

    std::span<const GlyphQuad> QuadsNearTheScreen();
    /// None if there is no telling.
    std::optional<Band> BandOnScreen() const;
    bool NeedsWatching() const;
    bool MeshIsStale() const;

    Ref<Material> m_ownMaterial;
    GlyphLook m_drawnLook;
    std::optional<Band> m_drawnBand;  // none if all of it is in the mesh
    bool m_watched = false;
};

}  // namespace engine
