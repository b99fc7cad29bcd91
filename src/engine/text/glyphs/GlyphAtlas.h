#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/text/glyphs/DistanceField.h"
#include "engine/text/glyphs/Typeface.h"

namespace engine {

/// The distance fields of the glyphs in use, of all fonts in one texture, so that any mix of them is one draw. It grows
/// as glyphs are asked for, which is why texts address it in texels.
class GlyphAtlas final : private Drawable {
public:
    static constexpr float TEXELS_PER_EM = 48.f;
    /// How far the field reaches beyond a glyph's edge, and so how wide an outline can be. The text shader has it too.
    static constexpr int REACH_TEXELS = 10;
    static constexpr float REACH_EMS = REACH_TEXELS / TEXELS_PER_EM;

    static GlyphAtlas& Shared();
    explicit GlyphAtlas(int width = 2048, int maxHeight = Texture::MAX_SIDE);

    /// Where the glyph's pen position is, in texels. The first call for a glyph only reserves its place.
    Vec2 PenOf(const Typeface& typeface, uint32_t glyph);
    /// Fills the reserved places. It happens by itself before a camera draws, and so never while undrawn.
    void RasterisePending();
    /// How the helpers of a frame with many glyphs to add are started; by default each on a thread of its own. A helper
    /// may start late, or after the frame's glyphs are done, and then has nothing left to do.
    static void SetHelperStart(std::function<void(std::function<void()>)> start);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    /// Goes up when the atlas was full and started afresh; whatever `PenOf` said before is then void.
    uint32_t generation() const { return m_generation; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    struct Pending {
        const Typeface* typeface;
        uint32_t glyph;
        PixelRect cell;
        Vec2 penInCell;
    };

    void Submit(DrawList&) override { RasterisePending(); }
    PixelRect Allocate(int width, int height);
    static std::function<void(std::function<void()>)>& helperStart();
    static void StartHelper(std::function<void()> help);

    int m_maxHeight;
    std::shared_ptr<Texture> m_texture;
    std::vector<Shelf> m_shelves;
    std::map<std::pair<const Typeface*, uint32_t>, Vec2> m_pens;
    std::vector<Pending> m_pending;
    std::vector<uint8_t> m_picture;    // drawn into by the last frame that added glyphs, for the next
    DistanceFieldWork m_distanceWork;  // of the same frame
    uint32_t m_generation = 0;
};

}  // namespace engine
