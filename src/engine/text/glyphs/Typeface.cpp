#include "engine/text/glyphs/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

/// HarfBuzz measures in whole numbers: this many to an em.
constexpr float SHAPING_SCALE = 16384.f;

/// FreeType's 26.6 fixed point.
FT_Pos Fixed(float pixels) {
    return std::lround(pixels * 64.f);
}

/// The file mapped once however many typefaces read it, as a font's faces and thicknesses do: a mapping of each
/// would count the pages that both read twice in the memory of the process.
hb_blob_t* MapFile(const std::string& path) {
    static std::map<std::string, Owned<hb_blob_t, hb_blob_destroy>, std::less<>> s_files;
    auto& file = s_files[path];
    if (!file) file.reset(hb_blob_create_from_file_or_fail(path.c_str()));
    return file ? hb_blob_reference(file.get()) : nullptr;
}

/// Counters are measured on a picture this many pixels to the em, twice as fine as the atlas.
constexpr float MEASURING_PIXELS_PER_EM = 96.f;
/// The share of its width that the narrowest counter keeps open when the strokes about it thicken.
constexpr float COUNTER_KEPT = 0.5f;
/// A blank narrower than this, in ems, is a notch where strokes meet rather than a counter, and may close; a bay whose
/// mouth is as narrow closes when its sides thicken, and is a counter too.
constexpr float NOTCH_EMS = 0.025f;
/// Blank pixels all round the measured picture, more than a notch's width, so that the outside is one region.
constexpr int MEASURING_MARGIN = 4;

/// The width in ems of the narrowest hole of a picture of coverage, measured across its widest place; none when the
/// picture has no hole.
std::optional<float> NarrowestCounter(std::span<const uint8_t> coverage, int width, int height) {
    // The distance of each blank pixel from the nearest ink, by steps to the eight neighbours.
    constexpr float FAR = 1e9f;
    constexpr float DIAGONAL = 1.41421356f;
    std::vector<float> distance(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) distance[i] = coverage[i] >= 128 ? 0.f : FAR;
    const auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
        float& here = distance[y * width + x];
        here = std::min(here, distance[ny * width + nx] + step);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (const auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {-1, -1}, {1, -1}})
                relax(x, y, dx, dy, dx != 0 && dy != 0 ? DIAGONAL : 1.f);
        }
    }
    for (int y = height - 1; y >= 0; --y) {
        for (int x = width - 1; x >= 0; --x) {
            for (const auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}})
                relax(x, y, dx, dy, dx != 0 && dy != 0 ? DIAGONAL : 1.f);
        }
    }

    // Blanks clear of the ink by half a notch, joined side by side, make one region: the first, from the edge, is the
    // outside; each other is a hole, or a bay with a narrow mouth.
    const float clear = NOTCH_EMS * MEASURING_PIXELS_PER_EM / 2.f;
    std::vector<bool> reached(coverage.size());
    std::vector<int> todo;
    const auto deepest = [&](int start) {
        float deepest = 0.f;
        reached[start] = true;
        todo.assign(1, start);
        while (!todo.empty()) {
            const int at = todo.back();
            todo.pop_back();
            deepest = std::max(deepest, distance[at]);
            const int x = at % width, y = at / width;
            for (const int next : {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1, y > 0 ? at - width : -1,
                                   y + 1 < height ? at + width : -1}) {
                if (next < 0 || reached[next] || distance[next] <= clear) continue;
                reached[next] = true;
                todo.push_back(next);
            }
        }
        return deepest;
    };
    deepest(0);
    std::optional<float> narrowest;
    for (int i = 0; i < static_cast<int>(coverage.size()); ++i) {
        if (reached[i] || distance[i] <= clear) continue;
        // Ink on either side of the middle pixel: a hole one pixel across is one step from both.
        const float across = (2.f * deepest(i) - 1.f) / MEASURING_PIXELS_PER_EM;
        if (across >= NOTCH_EMS) narrowest = std::min(narrowest.value_or(FAR), across);
    }
    return narrowest;
}

}  // namespace

struct Typeface::Libraries {
    Owned<hb_blob_t, hb_blob_destroy> file;
    Owned<hb_font_t, hb_font_destroy> shaper;
    Owned<hb_buffer_t, hb_buffer_destroy> buffer;
    Owned<FT_LibraryRec_, FT_Done_FreeType> freeType;
    Owned<FT_FaceRec_, FT_Done_Face> outlines;

    bool Open(const std::string& path, int index) {
        file.reset(MapFile(path));
        FT_Library library = nullptr;
        if (!file || FT_Init_FreeType(&library) != 0) return false;
        freeType.reset(library);

        unsigned size = 0;
        const auto* bytes = reinterpret_cast<const FT_Byte*>(hb_blob_get_data(file.get(), &size));
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes, size, index, &face) != 0) return false;
        outlines.reset(face);

        const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(file.get(), index));
        shaper.reset(hb_font_create(tables.get()));
        hb_font_set_scale(shaper.get(), static_cast<int>(SHAPING_SCALE), static_cast<int>(SHAPING_SCALE));
        buffer.reset(hb_buffer_create());
        return FT_IS_SCALABLE(face);
    }

    /// The glyph's outline at that size, held until the next load; none if it does not load.
    FT_Outline* Load(uint32_t glyph, float pixelsPerEm) {
        FT_Face face = outlines.get();
        if (FT_Set_Char_Size(face, 0, Fixed(pixelsPerEm), 72, 72) != 0 ||
            FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            return nullptr;
        }
        return &face->glyph->outline;
    }

    /// The coverage of an outline, a byte a pixel with rows from the bottom up.
    void Draw(FT_Outline& outline, int width, int height, uint8_t* pixels) {
        const FT_Bitmap bitmap{.rows = static_cast<unsigned>(height),
                               .width = static_cast<unsigned>(width),
                               .pitch = -width,
                               .buffer = pixels,
                               .num_grays = 256,
                               .pixel_mode = FT_PIXEL_MODE_GRAY};
        FT_Outline_Get_Bitmap(freeType.get(), &outline, &bitmap);
    }
};

Typeface::Typeface(std::unique_ptr<Libraries> libraries, float thicken)
    : m_libraries(std::move(libraries)), m_thicken(thicken) {}

Typeface::~Typeface() = default;

const Typeface* Typeface::Open(const std::string& file, int index, float thicken) {
    static std::map<std::tuple<std::string, int, float>, std::unique_ptr<Typeface>> s_open;
    const auto [entry, isNew] = s_open.try_emplace({file, index, thicken});
    if (isNew) {
        auto libraries = std::make_unique<Libraries>();
        if (libraries->Open(file, index)) {
            entry->second.reset(new Typeface(std::move(libraries), thicken));
        } else {
            Log::Error("The font file {} is missing or unreadable; install the fonts of packages.txt", file);
        }
    }
    return entry->second.get();
}

bool Typeface::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(m_libraries->shaper.get(), character, &glyph) && glyph != 0;
}

void Typeface::Shape(std::u16string_view text, size_t begin, size_t end, std::vector<ShapedGlyph>& glyphs) const {
    // Without ligatures, a caret can stand between any two letters.
    static constexpr hb_feature_t FEATURES[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_buffer_t* buffer = m_libraries->buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_libraries->shaper.get(), buffer, FEATURES, std::size(FEATURES));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const auto ems = [](hb_position_t length) { return static_cast<float>(length) / SHAPING_SCALE; };
    glyphs.clear();
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_position_t& at = positions[i];
        const float advance = at.x_advance != 0 ? ems(at.x_advance) + m_thicken : 0.f;
        glyphs.push_back(
            {infos[i].codepoint, infos[i].cluster, advance, {ems(at.x_offset) + m_thicken / 2.f, ems(at.y_offset)}});
    }
}

Rect Typeface::InkBox(uint32_t glyph) const {
    const auto [entry, isNew] = m_inkBoxes.try_emplace(glyph);
    hb_glyph_extents_t extents{};
    if (isNew && hb_font_get_glyph_extents(m_libraries->shaper.get(), glyph, &extents) && extents.width > 0) {
        const Vec2 corner(static_cast<float>(extents.x_bearing),
                          static_cast<float>(extents.y_bearing + extents.height));
        const Vec2 size(static_cast<float>(extents.width), static_cast<float>(-extents.height));
        const Vec2 growth = Vec2::one * m_thicken;
        entry->second = {corner / SHAPING_SCALE - growth / 2.f, size / SHAPING_SCALE + growth};
    }
    return entry->second;
}

float Typeface::ThickeningOf(uint32_t glyph) const {
    if (m_thicken <= 0.f) return m_thicken;
    const auto [entry, isNew] = m_thickenings.try_emplace(glyph, m_thicken);
    if (!isNew) return entry->second;
    FT_Outline* const loaded = m_libraries->Load(glyph, MEASURING_PIXELS_PER_EM);
    if (!loaded) return entry->second;
    FT_Outline& outline = *loaded;
    FT_BBox box{};
    FT_Outline_Get_CBox(&outline, &box);
    const auto left = static_cast<int>(std::floor(static_cast<float>(box.xMin) / 64.f)) - MEASURING_MARGIN;
    const auto bottom = static_cast<int>(std::floor(static_cast<float>(box.yMin) / 64.f)) - MEASURING_MARGIN;
    const int width = static_cast<int>(std::ceil(static_cast<float>(box.xMax) / 64.f)) - left + MEASURING_MARGIN;
    const int height = static_cast<int>(std::ceil(static_cast<float>(box.yMax) / 64.f)) - bottom + MEASURING_MARGIN;
    if (box.xMax <= box.xMin || box.yMax <= box.yMin) return entry->second;
    FT_Outline_Translate(&outline, -left * 64, -bottom * 64);
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    m_libraries->Draw(outline, width, height, coverage.data());
    // Each side of a counter grows into it by half the thickening.
    if (const std::optional<float> narrowest = NarrowestCounter(coverage, width, height))
        entry->second = std::min(m_thicken, (1.f - COUNTER_KEPT) * *narrowest);
    return entry->second;
}

void Typeface::Rasterise(uint32_t glyph, float pixelsPerEm, Vec2 pen, int width, int height,
                         std::vector<uint8_t>& pixels) const {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    const float thicken = ThickeningOf(glyph);
    FT_Outline* const loaded = m_libraries->Load(glyph, pixelsPerEm);
    if (!loaded) return;

    // Thickening grows the outline to the right and upwards only.
    FT_Outline& outline = *loaded;
    const float growth = thicken * pixelsPerEm;
    if (growth != 0.f) FT_Outline_Embolden(&outline, Fixed(growth));
    FT_Outline_Translate(&outline, Fixed(pen.x - growth / 2.f), Fixed(pen.y - growth / 2.f));
    m_libraries->Draw(outline, width, height, pixels.data());
}

}  // namespace engine
