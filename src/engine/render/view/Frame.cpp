#include "engine/render/view/Frame.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Guard.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/render/view/Occluder.h"
#include "engine/render/view/Quality.h"
#include "engine/render/view/ScreenEffect.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/render/view/Visibility.h"

namespace engine::Frame {
namespace {

/// How far models in the overlay may reach towards the viewer and away, in pixels.
constexpr float OVERLAY_DEPTH = 4000.f;

using Entries = std::span<const DrawList::Entry* const>;

/// A texture that is kept from frame to frame for one purpose.
class Scratch {
public:
    Surface OfSize(int width, int height) {
        width = std::clamp(width, 1, Texture::MAX_SIDE);
        height = std::clamp(height, 1, Texture::MAX_SIDE);
        if (!m_texture || m_texture->width() != width || m_texture->height() != height)
            m_texture = std::make_unique<RenderTexture>(width, height);
        return {m_texture.get(), {0, 0, width, height}};
    }

private:
    std::unique_ptr<RenderTexture> m_texture;
};

struct Workspace {
    DrawList list;
    std::vector<PixelRect> covers;  // of the screen, where the overlay paints every pixel opaque
    Scratch screen;                 // an off-screen window's own surface does not grow with it
    Scratch scaledWorld;
    Scratch effectSource;
    std::optional<int> hiddenBelow;  // the overlay's sorting order that hides what is drawn before it
} workspace;

/// Draws what the camera sees, leaving out what lies behind the covers of the screen.
void DrawCameraLeaving(const Camera& camera, const std::optional<Replacement>& replacement,
                       std::span<const PixelRect> covers);

GlDevice& Device() {
    return *GlDevice::Current();
}

bool ClearsColor(const Camera& camera) {
    return camera.clearMode() == ClearMode::Sky || camera.clearMode() == ClearMode::Color;
}

Surface SurfaceOf(const Camera& camera) {
    const Rect pixels = camera.pixelRect();
    const int left = Math::RoundToInt(pixels.xMin());
    const int bottom = Math::RoundToInt(pixels.yMin());
    return {camera.targetTexture() ? camera.targetTexture().get() : ScreenSurface().texture,
            {left, bottom, Math::RoundToInt(pixels.xMax()) - left, Math::RoundToInt(pixels.yMax()) - bottom}};
}

std::array<Vertex, 4> ScreenQuad(float depth) {
    std::array<Vertex, 4> quad;
    for (size_t i = 0; i < quad.size(); ++i)
        quad[i] = {.position = Vec3(QUAD_CORNERS[i] * 2.f - Vec2::one, depth), .uv = QUAD_CORNERS[i]};
    return quad;
}

bool Mirrors(const Mat4& matrix) {
    return Vec3::Dot(Vec3::Cross(matrix.column(0).xyz(), matrix.column(1).xyz()), matrix.column(2).xyz()) < 0.f;
}

/// Whether a vertex stage puts its vertices just where its mesh and transform do, so that they can be found here.
bool PlacesAsGiven(const ShaderSource& source) {
    const std::string_view vertex = source.vertex;
    const size_t place = vertex.find("gl_Position = u_modelViewProjection * vec4(a_position, 1.0);");
    return place != vertex.npos && vertex.find("gl_Position") == place && vertex.rfind("gl_Position") == place;
}

/// Whether a point lies within a convex outline or on it, on the inner side of each edge; `turn` is -1 for a clockwise
/// one.
bool Within(Vec2 point, std::span<const Vec2> outline, float turn) {
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i];
        if (turn * Vec2::Cross(outline[(i + 1) % outline.size()] - from, point - from) < 0.f) return false;
    }
    return true;
}

/// The upright rectangle within a convex outline of four corners on the view, turning as `turn` says: between its
/// second lowest and second highest corners along each axis, drawn in a little so that its corners are not lost to
/// rounding where they meet the outline's; any other is taken only if it still lies within. Otherwise an empty one.
Rect Inside(const std::array<Vec2, 4>& corners, float turn) {
    std::array<float, 4> xs{};
    std::array<float, 4> ys{};
    for (size_t i = 0; i < corners.size(); ++i) std::tie(xs[i], ys[i]) = std::pair(corners[i].x, corners[i].y);
    std::ranges::sort(xs);
    std::ranges::sort(ys);
    constexpr float INSET = 1e-3f;
    const Rect inner = Rect::FromMinMax({xs[1] + INSET, ys[1] + INSET}, {xs[2] - INSET, ys[2] - INSET});
    if (inner.width <= 0.f || inner.height <= 0.f) return {};
    for (const Vec2 corner : QUAD_CORNERS) {
        if (!Within(inner.position() + inner.size() * corner, corners, turn)) return {};
    }
    return inner;
}

/// An upright rectangle of the view, from -1 to 1 across it, where a draw sets the depth before the far plane at every
/// pixel, if it lays a plain quad there that faces the view; otherwise an empty one. A wall far behind a level hides
/// its sky like this.
Rect Hidden(const Draw& draw, const Mat4& viewProjection) {
    const ShaderSource* source = draw.material->shader() ? &draw.material->shader()->source() : nullptr;
    const DrawState state = StateOf(draw);
    if (draw.mesh != Mesh::Of(MeshShape::Quad).get() || !source || !state.depthWrite || draw.mask.clip ||
        draw.mask.stencil != StencilMode::Off || source->common.find("discard") != std::string::npos ||
        source->fragment.find("discard") != std::string::npos || !PlacesAsGiven(*source))
        return {};

    // The quad's corners in their order round it, clockwise seen from its front.
    const Mat4 toClip = viewProjection * draw.transform;
    std::array<Vec2, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 local = QUAD_CORNERS[i] - Vec2::one * 0.5f;
        const Vec4 clip = toClip * Vec4(local.x, local.y, 0.f, 1.f);
        // Wholly between the near plane and the far one, with room left before the far one at the depth's precision.
        if (clip.w <= 0.f || clip.z <= -clip.w || clip.z >= clip.w * (1.f - 1e-5f)) return {};
        corners[i] = Vec2(clip.x, clip.y) / clip.w;
    }
    float area = 0.f;
    for (size_t i = 0; i < corners.size(); ++i) area += Vec2::Cross(corners[i], corners[(i + 1) % corners.size()]);
    // Seen from its front it turns clockwise on the screen, the other way round in a mirroring transform.
    const bool front = (area < 0.f) != Mirrors(draw.transform);
    if (area == 0.f || (state.cull != CullMode::Off && front != (state.cull == CullMode::Back))) return {};

    return Inside(corners, area < 0.f ? -1.f : 1.f);
}

/// Where the view sees nothing but an occluder's rock: a rectangle of the view, from -1 to 1 across it, and the
/// farthest depth of the occluder there, from -1 at the near plane to 1 at the far one.
struct Shelter {
    Rect rect;
    float depth = 1.f;
};

/// What is farther than a shelter by less than this may still show at the depth's precision.
constexpr float SHELTER_MARGIN = 1e-5f;

/// The shelters of the occluders whose rock the camera draws, and which it sees from outside, as the rock lies wholly
/// beyond its near plane; each within the view.
std::span<const Shelter> SheltersFrom(const Camera& camera, const Mat4& viewProjection) {
    static std::vector<Shelter> shelters;
    shelters.clear();
    const auto clipOf = [&](Vec3 point) { return viewProjection * Vec4(point.x, point.y, point.z, 1.f); };
    for (const Occluder* occluder : Occluder::All()) {
        const std::optional<Occluder::Rock>& rock = occluder->rock();
        if (!rock || !std::ranges::all_of(rock->layers, [&](int layer) { return camera.cullingMask().Has(layer); }))
            continue;
        bool outside = true;
        for (int i = 0; i < 8 && outside; ++i) {
            const Vec3 sign(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
            const Vec4 clip = clipOf(rock->bounds.center + rock->bounds.extents * sign);
            outside = clip.w > 0.f && clip.z > -clip.w;
        }
        if (!outside) continue;

        const std::array<Vec3, 4> corners = occluder->Corners();
        std::array<Vec2, 4> onView;
        float depth = -1.f;
        bool within = true;
        for (size_t i = 0; i < corners.size() && within; ++i) {
            const Vec4 clip = clipOf(corners[i]);
            within = clip.w > 0.f && clip.z > -clip.w && clip.z < clip.w * (1.f - 1e-5f);
            onView[i] = Vec2(clip.x, clip.y) / clip.w;
            depth = std::max(depth, clip.z / clip.w);
        }
        float area = 0.f;
        for (size_t i = 0; i < onView.size(); ++i) area += Vec2::Cross(onView[i], onView[(i + 1) % onView.size()]);
        if (!within || area == 0.f) continue;
        const Rect rect = Inside(onView, area < 0.f ? -1.f : 1.f);
        const Vec2 low = Vec2::Max(rect.position(), -Vec2::one);
        const Vec2 high = Vec2::Min(rect.position() + rect.size(), Vec2::one);
        if (rect.width > 0.f && high.x > low.x && high.y > low.y)
            shelters.push_back({Rect::FromMinMax(low, high), depth});
    }

    // Two that overlap side by side hide together what lies behind both within the band that they share, and so do two
    // that overlap one above the other; a joined one may join another in turn, up to a bound.
    constexpr size_t MOST_SHELTERS = 48;
    const auto join = [](const Shelter& a, const Shelter& b, int along) -> std::optional<Shelter> {
        const int across = 1 - along;
        const Vec2 aMin = a.rect.min(), aMax = a.rect.max(), bMin = b.rect.min(), bMax = b.rect.max();
        if (aMax[along] < bMin[along] || bMax[along] < aMin[along]) return std::nullopt;
        // Neither reaches past the other along the way that they join.
        if ((aMin[along] <= bMin[along] && aMax[along] >= bMax[along]) ||
            (bMin[along] <= aMin[along] && bMax[along] >= aMax[along]))
            return std::nullopt;
        Vec2 low, high;
        low[along] = std::min(aMin[along], bMin[along]);
        high[along] = std::max(aMax[along], bMax[along]);
        low[across] = std::max(aMin[across], bMin[across]);
        high[across] = std::min(aMax[across], bMax[across]);
        if (high[across] <= low[across]) return std::nullopt;
        return Shelter{Rect::FromMinMax(low, high), std::max(a.depth, b.depth)};
    };
    for (size_t i = 1; i < shelters.size() && shelters.size() < MOST_SHELTERS; ++i) {
        for (size_t j = 0; j < i && shelters.size() < MOST_SHELTERS; ++j) {
            for (const int along : {0, 1}) {
                const std::optional<Shelter> joined = join(shelters[i], shelters[j], along);
                if (joined && shelters.size() < MOST_SHELTERS) shelters.push_back(*joined);
            }
        }
    }
    return shelters;
}

/// Where the depth test would let a draw touch the view, given what the shelters hide: a rectangle of the view, from -1
/// to 1 across it. None if no shelter hides any of it, an empty one if they hide all of it. What a shelter hides is
/// taken off only where it leaves a rectangle: across the whole width or height of what is left, from one side.
std::optional<Rect> Unsheltered(const Draw& draw, const Mat4& viewProjection, std::span<const Shelter> shelters) {
    if (shelters.empty() || !draw.mesh || draw.mask.stencil != StencilMode::Off || !StateOf(draw).depthTest)
        return std::nullopt;
    const Mat4 toClip = viewProjection * draw.transform;
    const Bounds& bounds = draw.mesh->bounds();
    Vec2 low = Vec2::one * Math::MaxFloat;
    Vec2 high = -low;
    float nearest = Math::MaxFloat;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            bounds.center + bounds.extents * Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        const Vec4 clip = toClip * Vec4(corner.x, corner.y, corner.z, 1.f);
        if (clip.w <= 0.f || clip.z <= -clip.w) return std::nullopt;
        const Vec2 onView = Vec2(clip.x, clip.y) / clip.w;
        low = Vec2::Min(low, onView);
        high = Vec2::Max(high, onView);
        nearest = std::min(nearest, clip.z / clip.w);
    }
    low = Vec2::Max(low, -Vec2::one);
    high = Vec2::Min(high, Vec2::one);
    if (high.x <= low.x || high.y <= low.y) return std::nullopt;
    // Only where the vertex stage leaves the mesh where its bounds say.
    if (!draw.material->shader() || !PlacesAsGiven(draw.material->shader()->source())) return std::nullopt;

    Rect left = Rect::FromMinMax(low, high);
    bool cut = false;
    // One shelter's cut may let another's through, so round again while they cut. Each cut takes what is left in to a
    // shelter's edge, and counts only if what is left grows smaller, which rounding need not see where it lies on that
    // edge already: no more rounds than there are shelters.
    for (size_t round = 0; round < shelters.size(); ++round) {
        bool cutting = false;
        for (const Shelter& shelter : shelters) {
            const Rect& hides = shelter.rect;
            if (nearest <= shelter.depth + SHELTER_MARGIN || !hides.Overlaps(left)) continue;
            const bool acrossX = hides.xMin() <= left.xMin() && hides.xMax() >= left.xMax();
            const bool acrossY = hides.yMin() <= left.yMin() && hides.yMax() >= left.yMax();
            if (acrossX && acrossY) return Rect{};
            Vec2 from = left.min();
            Vec2 to = left.max();
            if (acrossX && hides.yMin() <= from.y)
                from.y = hides.yMax();
            else if (acrossX && hides.yMax() >= to.y)
                to.y = hides.yMin();
            else if (acrossY && hides.xMin() <= from.x)
                from.x = hides.xMax();
            else if (acrossY && hides.xMax() >= to.x)
                to.x = hides.xMin();
            else
                continue;
            const Rect smaller = Rect::FromMinMax(from, to);
            if (smaller.width * smaller.height >= left.width * left.height) continue;
            left = smaller;
            cut = cutting = true;
        }
        if (!cutting) break;
    }
    return cut ? std::optional(left) : std::nullopt;
}

/// At the far plane, so that only the pixels which the opaque things have left are shaded; where an opaque quad is
/// known to hide it, not even tried there. The parts round what is hidden are clipped to whole pixels with a pixel and
/// a half to spare, and the depth test still keeps the sky off whatever they overlap.
/// Each vertex has the way that it looks. A sky whose shader tags "RowsWhile" with one of its keywords works out its
/// colours for each vertex while that keyword is on, and is then cut into rows; any other is one quad, since where the
/// processor draws, the rows' edges through its tiles cost it more than their few vertices.
void DrawSky(const Material& sky, const Camera& camera, Rect hidden, Vec2 pixels) {
    constexpr int SKY_ROWS = 24;
    const uint32_t rowsWhile = sky.shader() ? sky.shader()->source().KeywordBit(sky.Tag("RowsWhile")) : 0;
    const int rows = (sky.variant() & rowsWhile) != 0 ? SKY_ROWS : 1;
    std::array<Vec3, 4> ways;
    for (size_t i = 0; i < ways.size(); ++i) ways[i] = camera.ViewportPointToRay(QUAD_CORNERS[i]).direction;
    std::array<Vertex, 4 * SKY_ROWS> vertices;
    const std::span<const Vertex> quad(vertices.data(), 4 * static_cast<size_t>(rows));
    for (size_t i = 0; i < quad.size(); ++i) {
        const Vec2 corner = QUAD_CORNERS[i % 4];
        const Vec2 uv(corner.x, (static_cast<float>(i / 4) + corner.y) / static_cast<float>(rows));
        const Vec3 left = Vec3::Lerp(ways[0], ways[1], uv.y);
        const Vec3 right = Vec3::Lerp(ways[3], ways[2], uv.y);
        vertices[i] = {.position = Vec3(uv * 2.f - Vec2::one, 1.f), .uv = uv, .normal = Vec3::Lerp(left, right, uv.x)};
    }
    // A sky that blends must be laid once at each pixel.
    if (hidden.width <= 0.f || hidden.height <= 0.f || sky.state().blends())
        return Device().Execute({.material = &sky, .vertices = quad});

    // From here in shares of the view, from 0 to 1.
    const Vec2 spare = Vec2(1.5f, 1.5f) / Vec2::Max(pixels, Vec2::one);
    const Vec2 low = (hidden.position() + Vec2::one) * 0.5f;
    const Vec2 high = (hidden.position() + hidden.size() + Vec2::one) * 0.5f;
    const float bottom = std::max(low.y, 0.f);
    const float top = std::min(high.y, 1.f);
    std::array<std::optional<Rect>, 4> parts;
    if (low.y > 0.f) parts[0] = Rect(0.f, 0.f, 1.f, std::min(low.y + spare.y, 1.f));
    if (high.y < 1.f) parts[1] = Rect::FromMinMax({0.f, std::max(high.y - spare.y, 0.f)}, Vec2::one);
    if (low.x > 0.f) parts[2] = Rect::FromMinMax({0.f, bottom}, {std::min(low.x + spare.x, 1.f), top});
    if (high.x < 1.f) parts[3] = Rect::FromMinMax({std::max(high.x - spare.x, 0.f), bottom}, {1.f, top});
    for (const std::optional<Rect>& part : parts) {
        if (part && part->width > 0.f && part->height > 0.f)
            Device().Execute({.material = &sky, .vertices = quad, .mask = {.clip = part}});
    }
}

/// Whether the sky leaves no pixel as a clear would have: it shades every pixel that it covers, and each opaque thing
/// before it sets the colour wherever it sets the depth. Then clearing the colour first would be work for nothing.
bool SkyCovers(const Material& sky, Entries opaque) {
    const ShaderSource* source = sky.shader() ? &sky.shader()->source() : nullptr;
    const auto discards = [](const std::string& text) { return text.find("discard") != std::string::npos; };
    if (!source || sky.state().blends() || discards(source->common) || discards(source->fragment)) return false;
    return std::ranges::none_of(opaque, [](const DrawList::Entry* entry) {
        return StateOf(entry->draw).blends() || !entry->draw.mask.writesColor;
    });
}

/// Whether the rectangles of the view, from -1 to 1 across it, hide all that lies within the bounds.
bool Covered(const Bounds& bounds, const Mat4& viewProjection, std::span<const Rect> covers) {
    Vec2 low = Vec2::one * Math::MaxFloat;
    Vec2 high = -low;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            bounds.center + bounds.extents * Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        const Vec4 clip = viewProjection * Vec4(corner.x, corner.y, corner.z, 1.f);
        if (clip.w <= 0.f || clip.z <= -clip.w) return false;
        low = Vec2::Min(low, Vec2(clip.x, clip.y) / clip.w);
        high = Vec2::Max(high, Vec2(clip.x, clip.y) / clip.w);
    }
    return std::ranges::any_of(covers, [&](const Rect& cover) {
        return cover.xMin() <= low.x && cover.yMin() <= low.y && cover.xMax() >= high.x && cover.yMax() >= high.y;
    });
}

/// What the camera sees, but for the renderers that lie wholly behind the covers, rectangles of its view from -1 to 1.
Entries Collect(const DrawView& view, std::span<const Rect> covers = {}) {
    DrawList& list = workspace.list;
    list.Begin(view);
    if (view.camera) {
        const Mat4 viewProjection = view.projection * view.view;
        for (Renderer* renderer : Visibility::SeenBy(*view.camera)) {
            if (!covers.empty() && Covered(renderer->bounds(), viewProjection, covers)) continue;
            Guard(renderer, [&] { renderer->Submit(list); });
        }
    }
    // By index: submitting may enable another.
    for (size_t i = 0; i < Drawable::All().size(); ++i) Guard(nullptr, [&] { Drawable::All()[i]->Submit(list); });
    return list.Sort();
}

/// Leaves out what the shelters hide: a draw wholly, or the side of it that they hide, clipped to whole pixels with a
/// pixel and a half to spare.
void Execute(Entries entries, const Mat4& viewProjection = {}, std::span<const Shelter> shelters = {},
             Vec2 pixels = Vec2::one) {
    for (const DrawList::Entry* entry : entries) {
        if (entry->clearsDepth) Device().ClearDepth();
        const std::optional<Rect> left = Unsheltered(entry->draw, viewProjection, shelters);
        if (!left) {
            Device().Execute(entry->draw);
            continue;
        }
        if (left->width <= 0.f || left->height <= 0.f) continue;
        // From here in shares of the view, from 0 to 1.
        const Vec2 spare = Vec2(1.5f, 1.5f) / Vec2::Max(pixels, Vec2::one);
        Rect clip = Rect::FromMinMax(Vec2::Max((left->min() + Vec2::one) * 0.5f - spare, Vec2::zero),
                                     Vec2::Min((left->max() + Vec2::one) * 0.5f + spare, Vec2::one));
        Draw draw = entry->draw;
        if (draw.mask.clip) clip = Rect::Intersection(*draw.mask.clip, clip);
        if (clip.width <= 0.f || clip.height <= 0.f) continue;
        draw.mask.clip = clip;
        Device().Execute(draw);
    }
}

/// Keeps what carries the replacement's tag, each with the replacement's material.
Entries Replace(Entries entries, const Replacement& replacement) {
    static std::vector<DrawList::Entry> kept;
    static std::vector<const DrawList::Entry*> order;
    kept.clear();
    order.clear();
    const std::string value = replacement.material->Tag(replacement.tag);
    if (value.empty()) return {};
    for (const DrawList::Entry* entry : entries) {
        if (entry->draw.material->Tag(replacement.tag) != value) continue;
        DrawList::Entry& copy = kept.emplace_back(*entry);
        copy.draw.material = replacement.material;
    }
    for (const DrawList::Entry& entry : kept) order.push_back(&entry);
    return order;
}

/// The covers of the screen that the camera may leave undrawn: all, if it draws the whole screen, clearing its depth,
/// and its effects read the picture only at the pixels that they change; else none.
std::span<const PixelRect> CoversFor(const Camera& camera) {
    if (workspace.covers.empty() || camera.targetTexture() || camera.viewport() != Rect(Vec2::zero, Vec2::one) ||
        camera.clearMode() == ClearMode::Nothing)
        return {};
    for (const ScreenEffect* effect : camera.GetComponents<ScreenEffect>()) {
        if (effect->enabled() && !effect->readsOnlyItsPixels()) return {};
    }
    return workspace.covers;
}

/// The largest few rectangles of the screen where the overlay paints every pixel opaque, drawn in to whole pixels.
void GatherCovers() {
    constexpr size_t MOST_COVERS = 4;
    constexpr float LEAST_SHARE = 0.02f;  // of the screen, below which a cover saves less than it costs
    static std::vector<Rect> found;
    found.clear();
    workspace.covers.clear();
    for (size_t i = 0; i < Drawable::All().size(); ++i) Guard(nullptr, [&] { Drawable::All()[i]->AddCovers(found); });
    const int width = Screen::Width();
    const int height = Screen::Height();
    for (const Rect& cover : found) {
        const int left = std::max(static_cast<int>(std::ceil(cover.xMin())), 0);
        const int bottom = std::max(static_cast<int>(std::ceil(cover.yMin())), 0);
        const int right = std::min(static_cast<int>(std::floor(cover.xMax())), width);
        const int top = std::min(static_cast<int>(std::floor(cover.yMax())), height);
        if (right > left && top > bottom &&
            static_cast<float>(right - left) * static_cast<float>(top - bottom) >=
                LEAST_SHARE * static_cast<float>(width) * static_cast<float>(height))
            workspace.covers.push_back({left, bottom, right - left, top - bottom});
    }
    const auto area = [](const PixelRect& rect) { return int64_t{rect.width} * rect.height; };
    std::ranges::sort(workspace.covers, std::greater{}, area);
    if (workspace.covers.size() > MOST_COVERS) workspace.covers.resize(MOST_COVERS);
}

void DrawScene(const Camera& camera, const Surface& surface, const std::optional<Replacement>& replacement,
               std::span<const PixelRect> covers = {}) {
    const DrawView view = camera.view();
    // The covers on the surface, drawn in to whole pixels, and as rectangles of the view, from -1 to 1 across it.
    std::vector<PixelRect> onSurface;
    std::vector<Rect> inView;
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const Vec2 pixels(static_cast<float>(surface.area.width), static_cast<float>(surface.area.height));
    // A picture stretched over the screen is filtered, which reaches a pixel of it beyond what the covers hide.
    const int spare = pixels == screen ? 0 : 1;
    for (const PixelRect& cover : covers) {
        const Vec2 scale = pixels / screen;
        const int left = static_cast<int>(std::ceil(static_cast<float>(cover.x) * scale.x)) + spare;
        const int bottom = static_cast<int>(std::ceil(static_cast<float>(cover.y) * scale.y)) + spare;
        const int right = static_cast<int>(std::floor(static_cast<float>(cover.x + cover.width) * scale.x)) - spare;
        const int top = static_cast<int>(std::floor(static_cast<float>(cover.y + cover.height) * scale.y)) - spare;
        if (right <= left || top <= bottom) continue;
        onSurface.push_back({surface.area.x + left, surface.area.y + bottom, right - left, top - bottom});
        const Vec2 low(static_cast<float>(left), static_cast<float>(bottom));
        const Vec2 high(static_cast<float>(right), static_cast<float>(top));
        inView.push_back(Rect::FromMinMax(low / pixels * 2.f - Vec2::one, high / pixels * 2.f - Vec2::one));
    }
    Entries entries = Collect(view, inView);
    const Material* sky = camera.clearMode() == ClearMode::Sky ? Lighting::Current().sky.get() : nullptr;
    if (replacement && replacement->material) {
        entries = Replace(entries, *replacement);
        sky = nullptr;
    }

    const auto firstTransparent = std::ranges::partition_point(
        entries, [](const DrawList::Entry* entry) { return entry->draw.queue <= RenderQueue::LAST_OPAQUE; });
    const Entries opaque{entries.begin(), firstTransparent};

    Device().SetSurface(surface);
    Device().SetView(view);
    if (ClearsColor(camera) && !(sky && SkyCovers(*sky, opaque))) Device().ClearColor(camera.backgroundColor());
    if (camera.clearMode() != ClearMode::Nothing) Device().ClearDepthAndStencil();
    // Under the covers the depth is as near as it goes, so that nothing is shaded there, not even the sky.
    for (const PixelRect& cover : onSurface) Device().ClearDepthToNearest(cover);

    // What the rock round an occluder hides, unless a clear of the depth lets something show over the rock or the
    // camera draws everything.
    const Mat4 viewProjection = view.projection * view.view;
    const bool clearsDepth =
        std::ranges::any_of(entries, [](const DrawList::Entry* entry) { return entry->clearsDepth; });
    const std::span<const Shelter> shelters = replacement || clearsDepth || !camera.useOcclusionCulling()
                                                  ? std::span<const Shelter>{}
                                                  : SheltersFrom(camera, viewProjection);

    Execute(opaque, viewProjection, shelters, pixels);
    if (sky && sky->shader()) {
        // The widest rectangle of the view that one opaque quad or the occluders hide, if it is worth the sky's drawing
        // in parts: a quarter of the view at least.
        const auto shareOfView = [](const Rect& rect) {
            const Vec2 size =
                Vec2::Min(rect.position() + rect.size(), Vec2::one) - Vec2::Max(rect.position(), -Vec2::one);
            return size.x > 0.f && size.y > 0.f ? size.x * size.y / 4.f : 0.f;
        };
        Rect hidden;
        for (const DrawList::Entry* entry : opaque) {
            const Rect rect = Hidden(entry->draw, viewProjection);
            if (shareOfView(rect) >= std::max(0.25f, shareOfView(hidden))) hidden = rect;
        }
        for (const Shelter& shelter : shelters) {
            if (shareOfView(shelter.rect) >= std::max(0.25f, shareOfView(hidden))) hidden = shelter.rect;
        }
        DrawSky(*sky, camera, hidden, pixels);
    }
    Execute({firstTransparent, entries.end()}, viewProjection, shelters, pixels);
}

void ApplyEffects(const Camera& camera, const Surface& surface) {
    for (ScreenEffect* effect : camera.GetComponents<ScreenEffect>()) {
        const Material* material = nullptr;
        if (effect->enabled()) Guard(effect, [&] { material = effect->PreparePass(); });
        if (!material) continue;

        Surface source;
        if (!material->state().blends()) {
            source = workspace.effectSource.OfSize(surface.area.width, surface.area.height);
            Device().Copy(surface, source);
        }
        Device().SetSurface(surface);
        DrawPass(*material, source.texture);
    }
}

void DrawOverlay() {
    const Vec2 size = Screen::Size();
    const DrawView view{.projection = Mat4::Orthographic(0.f, size.x, 0.f, size.y, -OVERLAY_DEPTH, OVERLAY_DEPTH),
                        .position = Vec3(size * 0.5f, -OVERLAY_DEPTH)};
    const Entries entries = Collect(view);
    Lighting::Current().Publish();
    Device().SetSurface(ScreenSurface());
    Device().SetView(view);
    const auto needsClear = [](const DrawList::Entry* entry) {
        return entry->draw.mask.stencil != StencilMode::Off || StateOf(entry->draw).depthTest;
    };
    if (std::ranges::any_of(entries, needsClear)) Device().ClearDepthAndStencil();
    Execute(entries);
}

bool CoversScreen(const Camera* camera) {
    return !camera->targetTexture() && ClearsColor(*camera) && camera->viewport() == Rect(Vec2::zero, Vec2::one);
}

void DrawIfShown() {
    if (Window::DrawsEveryFrame()) DrawScreen();
}

}  // namespace

/// All that a frame draws on the screen.
static void DrawCommands();

/// The frame's commands between the device's `BeginFrame` and `EndFrame`. A frame cut short holds nothing.
static bool DrawFrame(const Surface& screen, bool rehearsal) {
    Device().BeginFrame(screen, rehearsal);
    try {
        DrawCommands();
    } catch (...) {
        Device().EndFrame(false);
        throw;
    }
    return Device().EndFrame();
}

FRAME_STEP(Phase::Drawing, DrawIfShown)
FRAME_STEP(Phase::Shutdown, [] { workspace = {}; })

void HideBelow(std::optional<int> sortingOrder) {
    workspace.hiddenBelow = sortingOrder;
}

std::optional<int> hiddenBelow() {
    return workspace.hiddenBelow;
}

Surface ScreenSurface() {
    if (Window::Visible()) return {nullptr, {0, 0, Screen::Width(), Screen::Height()}};
    return workspace.screen.OfSize(Screen::Width(), Screen::Height());
}

void DrawScreen() {
    if (!GlDevice::Current()) return;
    DrawStatistics& statistics = Device().statistics();
    const Surface screen = ScreenSurface();

    Device().SetSurface(screen);
    if (Window::DrawsEveryFrame()) ShaderWarmUp::Run(Device());
    // What the warm-up compiled needs the compiler no more: its tables go before the frame's draws send what they
    // draw for the first time, rather than on top of it.
    if (!ShaderWarmUp::Waiting()) Device().ReleaseCompiler();

    // A screen drawn off the window keeps its picture, and a frame that would draw it again just so is only
    // rehearsed, at the cost of its commands, not of their pixels. A window's buffers are swapped, and it is drawn.
    bool repeated = false;
    if (!Window::Visible() && Device().Steady()) {
        const DrawStatistics drawn = statistics;
        repeated = DrawFrame(screen, true);
        statistics.draws = drawn.draws;
        statistics.triangles = drawn.triangles;
    }
    if (!repeated) {
        statistics.draws = statistics.triangles = 0;
        DrawFrame(screen, false);
    }
    // Once what has loaded is compiled, the compiler's tables go until the next load rather than weigh on its peak.
    if (!ShaderWarmUp::Waiting()) Device().ReleaseCompiler();
}

void DrawCommands() {
    Device().SetSurface(ScreenSurface());
    const bool hidden = hiddenBelow().has_value();
    if (hidden || std::ranges::none_of(Camera::All(), CoversScreen)) {
        Device().ClearColor(Color::black);
        Device().ClearDepthAndStencil();
    }

    if (!hidden) {
        GatherCovers();
        for (size_t i = 0; i < Camera::All().size(); ++i) {
            const Camera& camera = *Camera::All()[i];
            DrawCameraLeaving(camera, {}, CoversFor(camera));
        }
        workspace.covers.clear();
    }
    DrawOverlay();
}

void DrawCamera(const Camera& camera, const std::optional<Replacement>& replacement) {
    DrawCameraLeaving(camera, replacement, {});
}

namespace {

void DrawCameraLeaving(const Camera& camera, const std::optional<Replacement>& replacement,
                       std::span<const PixelRect> covers) {
    if (!GlDevice::Current()) return;
    const Surface target = SurfaceOf(camera);
    if (target.area.empty()) return;
    Lighting::Current().Publish();

    const float scale = Quality::WorldScale();
    const bool scaled = scale != 1.f && camera.scalable() && !camera.targetTexture() && ClearsColor(camera);
    const Surface surface = scaled ? workspace.scaledWorld.OfSize(Math::RoundToInt(target.area.width * scale),
                                                                  Math::RoundToInt(target.area.height * scale))
                                   : target;
    DrawScene(camera, surface, replacement, covers);
    if (!replacement) ApplyEffects(camera, surface);
    if (scaled) {
        Device().Copy(surface, target);
        Device().SetSurface(target);
        Device().ClearDepthAndStencil();
    }
}

}  // namespace

void DrawPass(const Material& material, const Texture* source) {
    if (!material.shader()) return;
    const std::array<Vertex, 4> quad = ScreenQuad(-1.f);
    Device().SetView({});
    Device().Execute({.material = &material, .vertices = quad, .texture = source});
}

}  // namespace engine::Frame
