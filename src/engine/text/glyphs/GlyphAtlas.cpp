#include "engine/text/glyphs/GlyphAtlas.h"

#include <future>

#include "engine/text/glyphs/DistanceField.h"

namespace engine {
namespace {

/// Distances are measured on a picture this many times finer than the atlas.
constexpr int FINENESS = 7;
constexpr int FIRST_HEIGHT = 256;
/// Shelves come in multiples of this height, so that similar glyphs share one.
constexpr int SHELF_STEP = 8;
/// A frame that adds this many glyphs works out their distances on `HELPERS` more threads.
constexpr size_t GLYPHS_FOR_HELPERS = 16;
constexpr size_t HELPERS = 3;
/// The ink of a freakishly large glyph is cut off here.
constexpr float LARGEST_INK_TEXELS = 4.f * GlyphAtlas::TEXELS_PER_EM;

int CellSide(float inkEms) {
    const float ink = std::min(inkEms * GlyphAtlas::TEXELS_PER_EM, LARGEST_INK_TEXELS);
    return static_cast<int>(std::ceil(ink)) + 2 * GlyphAtlas::REACH_TEXELS;
}

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    // Never destroyed: at exit, the lists that it is on may be gone already.
    static GlyphAtlas& s_atlas = *new GlyphAtlas;
    return s_atlas;
}

GlyphAtlas::GlyphAtlas(int width, int maxHeight)
    : m_maxHeight(maxHeight), m_texture(std::make_shared<Texture>(width, FIRST_HEIGHT, TextureFormat::Alpha)) {
    StartDrawing();
}

Vec2 GlyphAtlas::PenOf(const Typeface& typeface, uint32_t glyph) {
    if (const auto known = m_pens.find({&typeface, glyph}); known != m_pens.end()) return known->second;

    const Rect ink = typeface.InkBox(glyph);
    const PixelRect cell = Allocate(CellSide(ink.width), CellSide(ink.height));
    const Vec2 pen = Vec2::one * REACH_TEXELS - ink.min() * TEXELS_PER_EM;
    m_pending.push_back({&typeface, glyph, cell, pen});
    return m_pens[{&typeface, glyph}] = pen + Vec2(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

void GlyphAtlas::RasterisePending() {
    // A typeface draws for one caller at a time; the distances, which cost as much again, are worked out side by side
    // when a frame has many glyphs to add, as a screen's first frame has.
    std::vector<std::vector<uint8_t>> fields;
    fields.reserve(m_pending.size());
    for (const auto& [typeface, glyph, cell, pen] : m_pending) {
        fields.push_back(typeface->Rasterise(glyph, TEXELS_PER_EM * FINENESS, pen * FINENESS, cell.width * FINENESS,
                                             cell.height * FINENESS));
    }
    const auto measure = [&](size_t first, size_t step) {
        for (size_t i = first; i < fields.size(); i += step) {
            const PixelRect& cell = m_pending[i].cell;
            fields[i] =
                MakeDistanceField(fields[i], cell.width * FINENESS, cell.height * FINENESS, FINENESS, REACH_TEXELS);
        }
    };
    const size_t helpers = fields.size() < GLYPHS_FOR_HELPERS ? 0 : HELPERS;
    std::vector<std::future<void>> aside;
    for (size_t helper = 1; helper <= helpers; ++helper)
        aside.push_back(std::async(std::launch::async, measure, helper, helpers + 1));
    measure(0, helpers + 1);
    for (std::future<void>& done : aside) done.get();

    for (size_t i = 0; i < m_pending.size(); ++i) {
        const PixelRect& cell = m_pending[i].cell;
        const std::span<uint8_t> texels = m_texture->EditRows(cell.y, cell.height);
        for (int row = 0; row < cell.height; ++row) {
            std::copy_n(&fields[i][row * cell.width], cell.width,
                        &texels[(cell.y + row) * m_texture->width() + cell.x]);
        }
    }
    m_pending.clear();
}

PixelRect GlyphAtlas::Allocate(int width, int height) {
    const int shelfHeight = (height + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    auto shelf = std::ranges::find_if(m_shelves, [&](const Shelf& candidate) {
        return candidate.height == shelfHeight && candidate.used + width <= m_texture->width();
    });
    if (shelf == m_shelves.end()) {
        int y = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
        if (y + shelfHeight > m_maxHeight) {
            m_shelves.clear();
            m_pens.clear();
            m_pending.clear();
            std::ranges::fill(m_texture->EditBytes(), 0);
            ++m_generation;
            y = 0;
        }
        if (y + shelfHeight > m_texture->height()) {
            m_texture->Resize(m_texture->width(), std::min(m_texture->height() * 2, m_maxHeight));
        }
        shelf = m_shelves.insert(m_shelves.end(), {y, shelfHeight});
    }
    return {std::exchange(shelf->used, shelf->used + width), shelf->y, width, height};
}

}  // namespace engine
