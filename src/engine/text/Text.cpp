/*
 * Draws canvas text as a mesh of letter and sprite quads. A change of string, format or rectangle
 * marks the mesh dirty, and FillMesh builds it from the layout, noting the material look and the
 * band of heights it was built for. RefreshAll compares those notes with the present state of the
 * watched texts and marks the stale ones dirty.
 */
#include "engine/text/Text.h"

#include "engine/base/FrameStep.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/text/TextSettings.h"
#include "engine/text/glyphs/GlyphAtlas.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

/// Of a text with more glyphs than this, only the lines near the screen are put into the mesh.
constexpr size_t LONG_TEXT_GLYPHS = 600;
/// How far beyond the screen that reaches, as a share of its height, so that scrolling does not rebuild every frame.
constexpr float SCROLL_MARGIN = 0.25f;

/// The few texts whose mesh can go stale unannounced: the long ones, and those with a material of their own.
std::vector<Ref<Text>> s_watched;

}  // namespace

DESCRIBE(Text, m_text, m_font, m_fontSize, m_autoSize, m_minFontSize, m_alignment, m_wrap, m_overflow, m_bold,
         m_richText, m_lineSpacing, m_characterSpacing, setText)

FRAME_STEP(Phase::Particles, Text::RefreshAll)

std::shared_ptr<Material> Text::sharedMaterial() const {
    return material() || !font() ? material() : font()->material();
}

std::shared_ptr<Material> Text::fontMaterial() {
    const std::shared_ptr<Material> shared = sharedMaterial();
    // Comparing pointers lets a second call return the same copy, while a different material set
    // in between is copied afresh. With no material at all, the result is null.
    if (shared && shared.get() != m_ownMaterial.get()) {
        setMaterial(shared->Copy());
        m_ownMaterial = material().get();
        // The rebuild also lets FillMesh enter this text in `s_watched`, now that it has a
        // material of its own.
        SetMeshDirty();
    }
    return material();
}

std::optional<std::string> Text::LinkAtScreenPoint(Vec2 screenPoint) {
    const std::optional<Vec2> point =
        rectTransform().ScreenToLocal(screenPoint, canvas() ? canvas()->eventCamera() : nullptr);
    return point ? LinkAt(*point) : std::nullopt;
}

LayoutSize Text::Measure(Axis axis) {
    return {.min = 0.f, .preferred = axis == Axis::Horizontal ? preferredWidth() : preferredHeight()};
}

void Text::OnEnable() {
    Graphic::OnEnable();
    // RefreshAll skips disabled texts, so what changed meanwhile is caught here.
    if (MeshIsStale()) SetMeshDirty();
}

void Text::OnRectChanged() {
    Graphic::OnRectChanged();
    NoticeChanges();
}

void Text::OnValuesAnimated() {
    Graphic::OnValuesAnimated();
    NoticeChanges();
}

void Text::OnTextChanged(bool resized) {
    SetMeshDirty();
    if (resized) SetLayoutDirty();
}

void Text::FillMesh(UiMesh& mesh) {
    const std::span<const GlyphQuad> quads = QuadsNearTheScreen();
    const std::shared_ptr<Material> material = sharedMaterial();
    m_drawnLook = GlyphLook::Of(material.get());
    // Has to follow QuadsNearTheScreen, which sets the band that NeedsWatching reads. `m_watched`
    // keeps the text from being listed twice.
    if (NeedsWatching() && !std::exchange(m_watched, true)) s_watched.emplace_back(this);

    std::vector<Vertex> vertices;
    AddGlyphVertices(quads, m_drawnLook, color(), vertices);
    if (!vertices.empty()) mesh.Use(GlyphAtlas::Shared().texture(), material);
    for (size_t i = 0; i < vertices.size(); i += 4) mesh.AddQuad(std::span(vertices).subspan(i).first<4>());

    for (const GlyphQuad& quad : quads) {
        if (!quad.sprite) continue;
        mesh.Use(quad.sprite->texture(), TextSettings::Shared().canvasSpriteMaterial());
        mesh.AddQuad(SpriteVertices(quad, color()));
    }
}

std::span<const GlyphQuad> Text::QuadsNearTheScreen() {
    const std::vector<GlyphQuad>& quads = layout().quads();
    m_drawnBand = quads.size() > LONG_TEXT_GLYPHS ? BandOnScreen() : std::nullopt;
    if (!m_drawnBand) return quads;

    // Taken before either edge moves, so both shift alike: a band from 0 to 1000 becomes -250 to
    // 1250.
    const float margin = (m_drawnBand->top - m_drawnBand->bottom) * SCROLL_MARGIN;
    m_drawnBand->bottom -= margin;
    m_drawnBand->top += margin;
    const auto near = [this](const GlyphQuad& quad) {
        return quad.corners[0].y <= m_drawnBand->top && quad.corners[1].y >= m_drawnBand->bottom;
    };
    // Keeps the whole run from the first near quad to the last, since a span cannot have gaps. If
    // none is near, both ends are the end of the list and the span is empty.
    const auto first = std::ranges::find_if(quads, near);
    return {first, std::find_if(quads.rbegin(), std::make_reverse_iterator(first), near).base()};
}

std::optional<Text::Band> Text::BandOnScreen() const {
    if (!canvas() || canvas()->mode() == CanvasMode::World) return {};
    const Rect screen = canvas()->rootCanvas()->rectTransform().RectIn(transform());
    return Band{screen.yMin(), screen.yMax()};
}

bool Text::NeedsWatching() const {
    return m_ownMaterial || m_drawnBand;
}

bool Text::MeshIsStale() const {
    if (m_drawnLook != GlyphLook::Of(sharedMaterial().get())) return true;
    if (!m_drawnBand) return false;
    const std::optional<Band> band = BandOnScreen();
    // The band on screen has no margin, but the drawn one does. With -250 to 1250 drawn, scrolling
    // to 200 to 1200 keeps the mesh, while 300 to 1300 passes its top and makes it stale.
    return !band || band->bottom < m_drawnBand->bottom || band->top > m_drawnBand->top;
}

void Text::RefreshAll() {
    static uint32_t s_atlasGeneration = 0;
    if (std::exchange(s_atlasGeneration, GlyphAtlas::Shared().generation()) != GlyphAtlas::Shared().generation()) {
        for (Text* text : Scenes::FindComponents<Text>()) text->SetMeshDirty();
    }

    // Has to come first, as the loop below dereferences each reference.
    std::erase_if(s_watched, [](const Ref<Text>& text) { return !text; });
    for (const Ref<Text>& text : s_watched) {
        if (text->activeAndEnabled() && text->MeshIsStale()) text->SetMeshDirty();
    }
}

}  // namespace engine
