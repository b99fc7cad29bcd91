#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// `Sliced` keeps the sprite's border unstretched, and is the same as `Simple` for a sprite without one.
enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
/// The edge at which a fill starts.
enum class FillOrigin { Left, Bottom, Right, Top };

/// A sprite, or without one a plain rectangle.
class Image : public Graphic, public ILayoutElement {
    CLASS(Image, Graphic)

public:
    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    /// Shown in place of `sprite` while set; controls show their state by it.
    void setOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& shownSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    ImageType type() const { return m_type; }
    void setType(ImageType type) { Change(m_type, type); }
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool preserve) { Change(m_preserveAspect, preserve); }

    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount) { Change(m_fillAmount, std::clamp(amount, 0.f, 1.f)); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { Change(m_fillMethod, method); }
    void setFillOrigin(FillOrigin origin) { Change(m_fillOrigin, origin); }
    void setFillClockwise(bool clockwise) { Change(m_fillClockwise, clockwise); }

    /// The sprite's size in canvas units, of which 100 make one of the sprite's units.
    Vec2 nativeSize() const;
    void SetNativeSize();
    LayoutSize Measure(Axis axis) override;

    std::optional<Rect> solidRect() const override { return m_solid; }

protected:
    void FillMesh(UiMesh& mesh) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value) SetMeshDirty();
    }
    /// Left, bottom, right, top, in canvas units.
    Vec4 border() const;
    Rect drawnRect() const;
    /// Where the quads may leave out the shown sprite's clear edges.
    std::optional<Rect> VisibleUvRect() const;
    /// Where `rect` shows the shown sprite's solid rectangle, if it shows it unchanged.
    std::optional<Rect> SolidPart(const Rect& rect) const;
    /// Where the slices put the borders, left, bottom, right and top, in canvas units.
    Vec4 FittedBorder(const Rect& rect) const;
    void AddSlices(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddTiles(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv) const;
    void AddRadial(UiMesh& mesh, const Rect& rect, const Rect& uv) const;

    std::shared_ptr<Sprite> m_sprite;
    ImageType m_type = ImageType::Sliced;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    float m_spriteScale = 1.f;  // of a slice's border, or of a tile
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.f;
    std::optional<Rect> m_solid;

    std::shared_ptr<Sprite> m_overrideSprite;
    std::optional<Rect> m_visible;  // while the mesh is filled
};

/// Any part of a texture: a download, or what a camera sees.
class RawImage : public Graphic {
    CLASS(RawImage, Graphic)

public:
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> texture);
    const Rect& uvRect() const { return m_uvRect; }
    void setUvRect(const Rect& uv);
    void SetNativeSize();

private:
    void FillMesh(UiMesh& mesh) override;

    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine
