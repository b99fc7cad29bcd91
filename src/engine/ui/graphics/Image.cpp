/*
 * Turns a sprite or a texture into quads and triangles in the component's own space. For an Image,
 * FillMesh works out the drawn rectangle, the part known to be solid and the visible texture area,
 * then hands over to the method for its type. The quads go through AddVisible, which trims clear
 * edges by m_visible, so that must be set first. Layout sizes come from m_sprite, or from the
 * shown sprite's borders when sliced.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

constexpr float UNITS_PER_SPRITE_UNIT = 100.f;
constexpr float MAX_TILES_ACROSS = 64.f;

/// The part of `rect` that `fraction` is of the unit square.
Rect PartOf(const Rect& rect, const Rect& fraction) {
    return {rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y, rect.width * fraction.width,
            rect.height * fraction.height};
}

/// The four lines that cut a span into its two borders and its middle. Borders shrink where they don't fit.
std::array<float, 4> Cuts(float start, float length, float low, float high) {
    // Borders of 12 and 8 in a length of 10 are halved, giving cuts at 0, 6, 6 and 10: the middle
    // vanishes and the borders don't overlap.
    const float fit = low + high > length ? length / (low + high) : 1.f;
    return {start, start + low * fit, start + length - high * fit, start + length};
}

/// Adds the part of a quad that samples its texture within `visible`, in texture coordinates; all of it without one.
/// What lies outside samples only clear pixels, which blending leaves out, so the picture is the same with fewer pixels
/// drawn.
void AddVisible(UiMesh& mesh, const Rect& rect, const Rect& uv, const std::optional<Rect>& visible, Color32 color) {
    // A texture area without positive size can't be divided into fractions, so its quad is drawn
    // whole.
    if (!visible || uv.width <= 0.f || uv.height <= 0.f) return mesh.AddQuad(rect, uv, color);
    const Vec2 low = Vec2::Max(uv.min(), visible->min());
    const Vec2 high = Vec2::Min(uv.max(), visible->max());
    if (low.x >= high.x || low.y >= high.y) return;
    if (low == uv.min() && high == uv.max()) return mesh.AddQuad(rect, uv, color);
    // If u runs from 0.5 to 1 and is visible from 0.6, the fraction starts at 0.2: the quad's left
    // edge moves in by a fifth of its width, and the picture stays where it was.
    const Rect fraction = Rect::FromMinMax((low - uv.min()) / uv.size(), (high - uv.min()) / uv.size());
    mesh.AddQuad(PartOf(rect, fraction), Rect::FromMinMax(low, high), color);
}

}  // namespace

DESCRIBE(Image, m_sprite, m_type, m_preserveAspect, m_fillCenter, m_spriteScale, m_fillMethod, m_fillOrigin,
         m_fillClockwise, m_fillAmount, setFillAmount)
DESCRIBE(RawImage, m_texture, m_uvRect)

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    SetMeshDirty();
    SetLayoutDirty();
}

void Image::setOverrideSprite(std::shared_ptr<Sprite> sprite) {
    // The borders of a sliced picture are what it measures, and layouts that have settled only hear of a change.
    const auto measured = [this] {
        return Vec2(Measure(Axis::Horizontal).preferred, Measure(Axis::Vertical).preferred);
    };
    const auto before = measured();
    Change(m_overrideSprite, std::move(sprite));
    if (measured() != before) SetLayoutDirty();
}

Vec2 Image::nativeSize() const {
    // Reads m_sprite and not the shown one, so an override leaves this size alone. A sprite 64
    // pixels wide at 50 pixels per unit is 128 wide.
    return m_sprite ? m_sprite->size() * (UNITS_PER_SPRITE_UNIT / m_sprite->pixelsPerUnit()) : Vec2();
}

void Image::SetNativeSize() {
    if (m_sprite) rectTransform().SetSize(nativeSize());
}

LayoutSize Image::Measure(Axis axis) {
    const Vec4 edges = border();
    const Vec2 borders(edges.x + edges.z, edges.y + edges.w);
    const bool sliced = m_type == ImageType::Sliced && borders != Vec2();
    // A sliced picture asks for just its borders, since its middle can stretch from nothing: edges
    // of 12 and 8 give a preferred width of 20.
    return {.preferred = Along(sliced ? borders : nativeSize(), axis)};
}

Vec4 Image::border() const {
    const auto& sprite = shownSprite();
    // A border of 10 pixels at 200 pixels per unit and a scale of 1 becomes 5 canvas units.
    return sprite ? sprite->border() * (m_spriteScale * UNITS_PER_SPRITE_UNIT / sprite->pixelsPerUnit()) : Vec4();
}

Rect Image::drawnRect() const {
    const Rect rect = rectTransform().rect();
    const Vec2 natural = shownSprite() ? shownSprite()->size() : Vec2();
    if (!m_preserveAspect || natural.x <= 0.f || natural.y <= 0.f) return rect;
    // The tighter axis sets the scale: a 50 by 50 sprite in a 200 by 100 rectangle is scaled by 2,
    // to 100 by 100.
    const Vec2 size = natural * std::min(rect.width / natural.x, rect.height / natural.y);
    const Vec2 pivot = rectTransform().pivot();
    // The pivot is the origin of the component's space, so the smaller rectangle is laid around
    // it: with a pivot of 0.5, a width of 100 runs from -50 to 50.
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void Image::FillMesh(UiMesh& mesh) {
    // Cleared before the early return, so that an empty rectangle doesn't keep the solid part of
    // an older mesh.
    m_solid.reset();
    const Rect rect = drawnRect();
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    m_solid = SolidPart(rect);
    const auto& sprite = shownSprite();
    // Without a sprite no part is opened here; AddPolygon then opens one with no texture, which is
    // plain white.
    if (sprite) mesh.Use(sprite->texture());
    const Rect uv = sprite ? sprite->uvRect() : Rect(0.f, 0.f, 1.f, 1.f);
    m_visible = VisibleUvRect();

    // AddSlices and AddTiles read the shown sprite unchecked. A border other than zero implies a
    // sprite, and tiling tests for one; without these, both types fall back to a single quad.
    if (m_type == ImageType::Filled) {
        AddFilled(mesh, rect, uv);
    } else if (m_type == ImageType::Sliced && border() != Vec4()) {
        AddSlices(mesh, rect, uv);
    } else if (m_type == ImageType::Tiled && sprite) {
        AddTiles(mesh, rect, uv);
    } else {
        AddVisible(mesh, rect, uv, m_visible, m_color);
    }
}

std::optional<Rect> Image::VisibleUvRect() const {
    const auto& sprite = shownSprite();
    // Another material may show what is clear, a mipmap blurs beyond it and a modifier may read the corners.
    if (!sprite || !sprite->texture() || material() || sprite->texture()->filter() == TextureFilter::Mipmapped)
        return std::nullopt;
    for (const MeshModifier* modifier : GetComponents<MeshModifier>()) {
        if (modifier->enabled()) return std::nullopt;
    }
    return sprite->visibleUvRect();
}

std::optional<Rect> Image::SolidPart(const Rect& rect) const {
    const auto& sprite = shownSprite();
    const bool sliced = m_type == ImageType::Sliced && border() != Vec4();
    // Another material may not paint it as it is, and a mipmap blurs what lies beside it into it.
    if (!sprite || !sprite->texture() || sprite->solidRect().width <= 0.f || m_color.a < 1.f || material() ||
        sprite->texture()->filter() == TextureFilter::Mipmapped)
        return std::nullopt;
    // A fill may cover part of the rectangle, tiles repeat the sprite, and a hollow slice leaves
    // out its middle, so one mapped rectangle would not hold for them.
    if (m_type == ImageType::Filled || m_type == ImageType::Tiled || (sliced && !m_fillCenter)) return std::nullopt;
    for (const MeshModifier* modifier : GetComponents<MeshModifier>()) {
        if (modifier->enabled()) return std::nullopt;
    }
    const Rect& solid = sprite->solidRect();
    const Vec2 size = sprite->size();
    // Along one axis, where a place in the sprite's pixels is drawn: across each border and the middle in turn.
    const auto place = [](float pixel, float length, float low, float high, const std::array<float, 4>& cuts) {
        // With a sprite 30 pixels long, borders of 10 and cuts at 0, 10, 90 and 100, pixel 5 lands
        // at 5, pixel 15 at 50 and pixel 25 at 95.
        if (pixel <= low && low > 0.f) return cuts[0] + (cuts[1] - cuts[0]) * pixel / low;
        if (pixel >= length - high && high > 0.f)
            return cuts[2] + (cuts[3] - cuts[2]) * (pixel - (length - high)) / high;
        const float middle = length - low - high;
        // When the borders take up the whole sprite there is no middle to divide by.
        return middle > 0.f ? cuts[1] + (cuts[2] - cuts[1]) * (pixel - low) / middle : cuts[1];
    };
    Vec4 pixels;
    // Unsliced, the borders are zero and the outer cuts coincide with the inner ones, so `place`
    // becomes one even stretch over the rectangle.
    std::array<float, 4> xs{rect.x, rect.x, rect.xMax(), rect.xMax()};
    std::array<float, 4> ys{rect.y, rect.y, rect.yMax(), rect.yMax()};
    if (sliced) {
        const Vec4 edges = FittedBorder(rect);
        pixels = sprite->border();
        xs = Cuts(rect.x, rect.width, edges.x, edges.z);
        ys = Cuts(rect.y, rect.height, edges.y, edges.w);
    }
    const Vec2 low(place(solid.xMin(), size.x, pixels.x, pixels.z, xs),
                   place(solid.yMin(), size.y, pixels.y, pixels.w, ys));
    const Vec2 high(place(solid.xMax(), size.x, pixels.x, pixels.z, xs),
                    place(solid.yMax(), size.y, pixels.y, pixels.w, ys));
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    return Rect::FromMinMax(low, high);
}

Vec4 Image::FittedBorder(const Rect& rect) const {
    // Both borders shrink alike in a rectangle too small for them, which keeps round corners round.
    const Vec4 edges = border();
    // Borders adding up to 40 in a rectangle 20 wide and 100 high give a factor of 0.5 for all
    // four edges. The small floor avoids a division by zero on an axis without borders.
    return edges * std::min({1.f, rect.width / std::max(edges.x + edges.z, 1e-3f),
                             rect.height / std::max(edges.y + edges.w, 1e-3f)});
}

void Image::AddSlices(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Vec4 edges = FittedBorder(rect);
    const Vec4 pixels = shownSprite()->border();
    const Vec2 texel(uv.width / shownSprite()->size().x, uv.height / shownSprite()->size().y);
    const auto xs = Cuts(rect.x, rect.width, edges.x, edges.z);
    const auto ys = Cuts(rect.y, rect.height, edges.y, edges.w);
    // The texture cuts start from the sprite's own border, not the fitted one, so a border shrunk
    // on screen shows its whole picture smaller instead of losing part of it.
    const auto us = Cuts(uv.x, uv.width, pixels.x * texel.x, pixels.z * texel.x);
    const auto vs = Cuts(uv.y, uv.height, pixels.y * texel.y, pixels.w * texel.y);

    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect slice(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
            // A missing border gives slices of no width or height, which are left out.
            if (slice.width <= 0.f || slice.height <= 0.f || (row == 1 && column == 1 && !m_fillCenter)) continue;
            AddVisible(mesh, slice, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]},
                       m_visible, m_color);
        }
    }
}

void Image::AddTiles(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const Vec2 natural = nativeSize() * m_spriteScale;
    // Tiles grow once about 64 no longer reach across: a 10 wide tile in a rectangle 6400 wide is
    // drawn 100 wide. This bounds the mesh, and keeps the tile size above zero so that the loops
    // end.
    const Vec2 tile(std::max(natural.x, rect.width / MAX_TILES_ACROSS),
                    std::max(natural.y, rect.height / MAX_TILES_ACROSS));
    for (int row = 0; row * tile.y < rect.height; ++row) {
        for (int column = 0; column * tile.x < rect.width; ++column) {
            // The last tile is cut, not squeezed: with tiles of 100 in a width of 250, column 2
            // gets min(1, 2.5 - 2), the left half of the picture over 50 units.
            const Rect shown(0.f, 0.f, std::min(1.f, rect.width / tile.x - column),
                             std::min(1.f, rect.height / tile.y - row));
            const Rect whole(rect.x + column * tile.x, rect.y + row * tile.y, tile.x, tile.y);
            AddVisible(mesh, PartOf(whole, shown), PartOf(uv, shown), m_visible, m_color);
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    const float amount = std::min(m_fillAmount, 1.f);
    // Written as a negation so that NaN, which fails the comparison, also draws nothing.
    if (!(amount > 0.f)) return;
    if (m_fillMethod == FillMethod::Radial) return AddRadial(mesh, rect, uv);

    const bool fromFarEdge = m_fillOrigin == FillOrigin::Right || m_fillOrigin == FillOrigin::Top;
    // An amount of 0.25 from the right starts at 0.75. The same fraction cuts rectangle and
    // texture, so the picture is uncovered without being stretched.
    const float start = fromFarEdge ? 1.f - amount : 0.f;
    const Rect shown =
        m_fillMethod == FillMethod::Horizontal ? Rect(start, 0.f, amount, 1.f) : Rect(0.f, start, 1.f, amount);
    AddVisible(mesh, PartOf(rect, shown), PartOf(uv, shown), m_visible, m_color);
}

void Image::AddRadial(UiMesh& mesh, const Rect& rect, const Rect& uv) const {
    // Takes fractions of the rectangle, and gives the vertex the same fractions of the texture
    // area.
    const auto at = [&](float x, float y) {
        return Vertex{{rect.x + rect.width * x, rect.y + rect.height * y, 0.f},
                      m_color,
                      {uv.x + uv.width * x, uv.y + uv.height * y}};
    };
    // Counted in eighths of a turn, each of which ends at a corner or at the middle of an edge.
    const auto onRim = [&](float eighths) {
        // Relies on the order of FillOrigin: Left is 4 eighths, or 180 degrees, Bottom 270, Right
        // 360 and Top 450, which is straight up again.
        const float origin = 4.f + 2.f * static_cast<float>(m_fillOrigin);
        const float angle = (origin + (m_fillClockwise ? -eighths : eighths)) * std::numbers::pi_v<float> / 4.f;
        const float x = std::cos(angle);
        const float y = std::sin(angle);
        // Stretches the direction until it meets the square's edge: at 45 degrees x and y are
        // about 0.707, reach is 0.707, and the point is the corner (1, 1).
        const float reach = 0.5f / std::max(std::abs(x), std::abs(y));
        return at(0.5f + x * reach, 0.5f + y * reach);
    };
    // An amount of 0.3 makes 2.4 eighths: two full triangles and one from 2 to 2.4. Longer steps
    // could pass a corner and cut it off. These triangles are not trimmed by m_visible.
    const float end = std::min(m_fillAmount, 1.f) * 8.f;
    for (float eighth = 0.f; eighth < end; ++eighth) {
        mesh.AddPolygon(std::array{at(0.5f, 0.5f), onRim(eighth), onRim(std::min(eighth + 1.f, end))});
    }
}

void RawImage::setTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    SetMeshDirty();
}

void RawImage::setUvRect(const Rect& uv) {
    m_uvRect = uv;
    SetMeshDirty();
}

void RawImage::SetNativeSize() {
    if (!m_texture) return;
    // Counts just the part shown: a texture 256 wide with a uv width of 0.5 gives 128.
    rectTransform().SetSize({m_texture->size().x * m_uvRect.width, m_texture->size().y * m_uvRect.height});
}

void RawImage::FillMesh(UiMesh& mesh) {
    const Rect rect = rectTransform().rect();
    if (rect.width <= 0.f || rect.height <= 0.f) return;
    mesh.Use(m_texture);
    mesh.AddQuad(rect, m_uvRect, m_color);
}

}  // namespace engine
