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

void Typeface::Rasterise(uint32_t glyph, float pixelsPerEm, Vec2 pen, int width, int height,
                         std::vector<uint8_t>& pixels) const {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    FT_Face face = m_libraries->outlines.get();
    if (FT_Set_Char_Size(face, 0, Fixed(pixelsPerEm), 72, 72) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return;
    }

    // Thickening grows the outline to the right and upwards only.
    FT_Outline& outline = face->glyph->outline;
    const float growth = m_thicken * pixelsPerEm;
    if (growth != 0.f) FT_Outline_Embolden(&outline, Fixed(growth));
    FT_Outline_Translate(&outline, Fixed(pen.x - growth / 2.f), Fixed(pen.y - growth / 2.f));

    const FT_Bitmap bitmap{.rows = static_cast<unsigned>(height),
                           .width = static_cast<unsigned>(width),
                           .pitch = -width,
                           .buffer = pixels.data(),
                           .num_grays = 256,
                           .pixel_mode = FT_PIXEL_MODE_GRAY};
    FT_Outline_Get_Bitmap(m_libraries->freeType.get(), &outline, &bitmap);
}

}  // namespace engine
