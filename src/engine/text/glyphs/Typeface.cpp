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
/// A blank farther than this from the ink, in measuring pixels, is clear of it: half a notch.
constexpr float CLEAR_PIXELS = NOTCH_EMS * MEASURING_PIXELS_PER_EM / 2.f;
/// Distances go by steps to the eight neighbours.
constexpr float DIAGONAL = 1.41421356f;
// A blank is one step from ink beside, above or below it and at least a diagonal step from any other ink: clear of the
// ink is then a blank with no ink beside, above or below it.
static_assert(CLEAR_PIXELS > 1.f && CLEAR_PIXELS < DIAGONAL);

/// What measuring a glyph's counters works in, kept from one glyph to the next so that measuring allocates nothing.
struct CounterWork {
    /// A row's stretch of blanks clear of the ink: `end` is the first pixel past it. A region of blanks is gathered
    /// from such stretches, those of neighbouring rows that share a column being of one region, which the stretch
    /// `region` leads to stands for.
    struct Run {
        int row = 0;
        int begin = 0;
        int end = 0;
        int region = 0;
    };
    /// The box around a region's stretches, and its last stretch, from which `previous` leads through the others.
    struct Box {
        int left = 0;
        int right = 0;
        int bottom = 0;
        int top = 0;
        int last = 0;
    };

    int width = 0;
    int height = 0;
    /// The picture of coverage, a byte a pixel with rows from the bottom up, each `words` * 64 bytes long.
    std::vector<uint8_t> coverage;
    int words = 0;
    /// A bit a pixel, set for ink, in rows of `words` words, with a blank row below the first and above the last.
    std::vector<uint64_t> ink;
    std::vector<uint64_t> clear;  // of one row
    std::vector<Run> runs;
    std::vector<size_t> rows;  // where each row's stretches begin in `runs`, and where the last row's end
    std::vector<Box> boxes;    // by the region's stretch
    std::vector<int> previous;
    std::vector<float> distance;
    /// By row, the pixels with no ink within `reach` of them across or up and down, a bit a pixel as `ink`, once
    /// `opened` says that the row is worked out.
    std::vector<uint64_t> open;
    std::vector<uint8_t> opened;
    int reach = 0;

    /// Ready for a picture of that size, blank.
    void Start(int pictureWidth, int pictureHeight) {
        width = pictureWidth;
        height = pictureHeight;
        words = (width + 63) / 64;
        coverage.assign(static_cast<size_t>(words) * 64 * height, 0);
    }

    bool Ink(int x, int y) const { return (ink[static_cast<size_t>(y + 1) * words + x / 64] >> (x % 64) & 1) != 0; }

    int RegionOf(int run) {
        while (runs[run].region != run) {
            runs[run].region = runs[runs[run].region].region;
            run = runs[run].region;
        }
        return run;
    }
    void Join(int one, int other) {
        one = RegionOf(one);
        other = RegionOf(other);
        if (one != other) runs[std::max(one, other)].region = std::min(one, other);
    }

    /// The ink of the picture of coverage.
    void FindInk() {
        static_assert(std::endian::native == std::endian::little);
        ink.assign(static_cast<size_t>(words) * (height + 2), 0);
        for (int y = 0; y < height; ++y) {
            const uint8_t* const from = &coverage[static_cast<size_t>(y) * words * 64];
            uint64_t* const to = &ink[static_cast<size_t>(y + 1) * words];
            for (int word = 0; word < words; ++word) {
                // The top bit of each byte, that of a coverage of at least half, gathered eight at a time.
                uint64_t bits = 0;
                for (int eighth = 0; eighth < 8; ++eighth) {
                    uint64_t bytes = 0;
                    std::memcpy(&bytes, from + word * 64 + eighth * 8, sizeof bytes);
                    bits |= ((bytes & 0x8080808080808080u) >> 7) * 0x0102040810204080u >> 56 << eighth * 8;
                }
                to[word] = bits;
            }
        }
    }

    /// The stretches of row `y`.
    void FindRuns(int y) {
        const uint64_t* const here = &ink[static_cast<size_t>(y + 1) * words];
        const uint64_t* const below = here - words;
        const uint64_t* const above = here + words;
        clear.resize(words);
        for (int word = 0; word < words; ++word) {
            const uint64_t left = here[word] << 1 | (word > 0 ? here[word - 1] >> 63 : 0);
            const uint64_t right = here[word] >> 1 | (word + 1 < words ? here[word + 1] << 63 : 0);
            clear[word] = ~(here[word] | left | right | below[word] | above[word]);
        }
        if (width % 64 != 0) clear.back() &= (uint64_t{1} << width % 64) - 1;
        // The first pixel from `x` on that is clear, or is not.
        const auto next = [&](int x, bool isClear) {
            int word = x / 64;
            if (word >= words) return width;
            uint64_t bits = (isClear ? clear[word] : ~clear[word]) & ~uint64_t{0} << x % 64;
            while (bits == 0) {
                if (++word == words) return width;
                bits = isClear ? clear[word] : ~clear[word];
            }
            return std::min(word * 64 + std::countr_zero(bits), width);
        };
        for (int x = next(0, true); x < width;) {
            const int end = next(x, false);
            runs.push_back({.row = y, .begin = x, .end = end, .region = static_cast<int>(runs.size())});
            x = next(end, true);
        }
    }

    /// Whether a pixel of the hole that `region` stands for lies more than `reach` steps from the ink, having none
    /// within `reach` pixels of it across and up and down, and so whether the hole is at least that deep.
    bool Deep(int region) {
        for (int run = boxes[region].last; run >= 0; run = previous[run]) {
            const int y = runs[run].row, begin = runs[run].begin, end = runs[run].end;
            uint64_t* const row = &open[static_cast<size_t>(y) * words];
            if (!opened[y]) {
                opened[y] = 1;
                std::fill_n(row, words, 0);
                for (int other = std::max(y - reach, 0); other <= std::min(y + reach, height - 1); ++other) {
                    for (int word = 0; word < words; ++word)
                        row[word] |= ink[static_cast<size_t>(other + 1) * words + word];
                }
                for (int step = 0; step < reach; ++step) {
                    uint64_t before = 0;
                    for (int word = 0; word < words; ++word) {
                        const uint64_t here = row[word], after = word + 1 < words ? row[word + 1] : 0;
                        row[word] = here | here << 1 | before >> 63 | here >> 1 | after << 63;
                        before = here;
                    }
                }
                for (int word = 0; word < words; ++word) row[word] = ~row[word];
            }
            for (int word = begin / 64; word <= (end - 1) / 64; ++word) {
                uint64_t within = ~uint64_t{0};
                if (word == begin / 64) within &= ~uint64_t{0} << begin % 64;
                if (word == (end - 1) / 64 && end % 64 != 0) within &= (uint64_t{1} << end % 64) - 1;
                if ((row[word] & within) != 0) return true;
            }
        }
        return false;
    }

    /// The largest distance from the ink of the pixels of a hole whose region `region` stands for. Each stretch ends
    /// at ink or at a pixel beside ink, so that the nearest ink of each pixel lies within two pixels of the hole's
    /// box, and distances are worked out only there.
    float Deepest(int region) {
        constexpr float FAR = 1e9f;
        const Box& box = boxes[region];
        const int left = std::max(box.left - 2, 0), right = std::min(box.right + 2, width);
        const int bottom = std::max(box.bottom - 2, 0), top = std::min(box.top + 3, height);
        const int columns = right - left, rowCount = top - bottom;
        // Framed, so that no step leaves the window.
        const int stride = columns + 2;
        distance.assign(static_cast<size_t>(stride) * (rowCount + 2), FAR);
        for (int y = 1; y <= rowCount; ++y) {
            float* const row = &distance[static_cast<size_t>(y) * stride];
            for (int x = 1; x <= columns; ++x) {
                if (Ink(left + x - 1, bottom + y - 1)) row[x] = 0.f;
            }
        }
        for (int y = 1; y <= rowCount; ++y) {
            float* const row = &distance[static_cast<size_t>(y) * stride];
            const float* const below = row - stride;
            for (int x = 1; x <= columns; ++x) {
                float here = row[x];
                if (here == 0.f) continue;
                here = std::min(here, row[x - 1] + 1.f);
                here = std::min(here, below[x] + 1.f);
                here = std::min(here, below[x - 1] + DIAGONAL);
                here = std::min(here, below[x + 1] + DIAGONAL);
                row[x] = here;
            }
        }
        for (int y = rowCount; y >= 1; --y) {
            float* const row = &distance[static_cast<size_t>(y) * stride];
            const float* const above = row + stride;
            for (int x = columns; x >= 1; --x) {
                float here = row[x];
                if (here == 0.f) continue;
                here = std::min(here, row[x + 1] + 1.f);
                here = std::min(here, above[x] + 1.f);
                here = std::min(here, above[x + 1] + DIAGONAL);
                here = std::min(here, above[x - 1] + DIAGONAL);
                row[x] = here;
            }
        }
        float deepest = 0.f;
        for (int run = box.last; run >= 0; run = previous[run]) {
            const float* const row = &distance[static_cast<size_t>(runs[run].row - bottom + 1) * stride];
            for (int x = runs[run].begin; x < runs[run].end; ++x) deepest = std::max(deepest, row[x - left + 1]);
        }
        return deepest;
    }
};

/// The width in ems of the narrowest hole of the picture of coverage in `work`, measured across its widest place;
/// none when the picture has no hole. Holes at least `enough` across may go unmeasured, as if they were not there.
std::optional<float> NarrowestCounter(CounterWork& work, float enough) {
    work.FindInk();
    // Blanks clear of the ink by half a notch, joined side by side, make one region: the one at the edge is the
    // outside; each other is a hole, or a bay with a narrow mouth.
    std::vector<CounterWork::Run>& runs = work.runs;
    runs.clear();
    work.rows.assign(1, 0);
    for (int y = 0; y < work.height; ++y) {
        work.FindRuns(y);
        work.rows.push_back(runs.size());
        if (y == 0) continue;
        // Joined to the stretches of the row below that overlap it.
        const size_t lowerEnd = work.rows[y];
        for (size_t lower = work.rows[y - 1], upper = lowerEnd; lower < lowerEnd && upper < runs.size();) {
            if (runs[lower].begin < runs[upper].end && runs[upper].begin < runs[lower].end)
                work.Join(static_cast<int>(lower), static_cast<int>(upper));
            if (runs[lower].end < runs[upper].end) {
                ++lower;
            } else {
                ++upper;
            }
        }
    }
    if (runs.empty()) return std::nullopt;

    // The first stretch starts at the first pixel, which the margin keeps in the outside.
    const int outside = work.RegionOf(0);
    work.boxes.resize(runs.size());
    work.previous.resize(runs.size());
    for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
        const CounterWork::Run& run = runs[i];
        const int region = work.RegionOf(i);
        CounterWork::Box& box = work.boxes[region];
        if (region == i) {
            box = {.left = run.begin, .right = run.end, .bottom = run.row, .top = run.row, .last = i};
            work.previous[i] = -1;
        } else {
            box.left = std::min(box.left, run.begin);
            box.right = std::max(box.right, run.end);
            box.top = run.row;
            work.previous[i] = std::exchange(box.last, i);
        }
    }
    // A hole with a pixel as deep as this is wide enough.
    work.reach = 0;
    while ((2.f * static_cast<float>(work.reach + 1) - 1.f) / MEASURING_PIXELS_PER_EM < enough) ++work.reach;
    work.open.resize(static_cast<size_t>(work.words) * work.height);
    work.opened.assign(work.height, 0);
    std::optional<float> narrowest;
    for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
        if (runs[i].region != i || i == outside || work.Deep(i)) continue;
        // Ink on either side of the middle pixel: a hole one pixel across is one step from both.
        const float across = (2.f * work.Deepest(i) - 1.f) / MEASURING_PIXELS_PER_EM;
        if (across >= NOTCH_EMS) narrowest = std::min(narrowest.value_or(across), across);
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
    CounterWork counters;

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

    /// The coverage of an outline, a byte a pixel with rows from the bottom up, `pitch` bytes apart.
    void Draw(FT_Outline& outline, int width, int height, int pitch, uint8_t* pixels) {
        const FT_Bitmap bitmap{.rows = static_cast<unsigned>(height),
                               .width = static_cast<unsigned>(width),
                               .pitch = -pitch,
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
    CounterWork& work = m_libraries->counters;
    work.Start(width, height);
    m_libraries->Draw(outline, width, height, work.words * 64, work.coverage.data());
    // Each side of a counter grows into it by half the thickening.
    if (const std::optional<float> narrowest = NarrowestCounter(work, m_thicken / (1.f - COUNTER_KEPT)))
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
    m_libraries->Draw(outline, width, height, width, pixels.data());
}

}  // namespace engine
