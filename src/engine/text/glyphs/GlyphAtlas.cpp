#include "engine/text/glyphs/GlyphAtlas.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/text/glyphs/DistanceField.h"

namespace engine {
namespace {

/// Distances are measured on a picture this many times finer than the atlas.
constexpr int FINENESS = 7;
constexpr int FIRST_HEIGHT = 256;
/// Shelves come in multiples of this height, so that similar glyphs share one.
constexpr int SHELF_STEP = 8;
/// A frame that adds this many glyphs has up to `HELPERS` more threads work on them, as the process's cores allow.
constexpr size_t GLYPHS_FOR_HELPERS = 16;
constexpr size_t HELPERS = 3;
/// A picture no larger than this, drawn into last, is kept for the next frame that adds glyphs, and so are the arrays
/// that its distances were worked out in.
constexpr size_t KEPT_PICTURE_BYTES = 512 * 1024;
/// The ink of a freakishly large glyph is cut off here.
constexpr float LARGEST_INK_TEXELS = 4.f * GlyphAtlas::TEXELS_PER_EM;

int CellSide(float inkEms) {
    const float ink = std::min(inkEms * GlyphAtlas::TEXELS_PER_EM, LARGEST_INK_TEXELS);
    return static_cast<int>(std::ceil(ink)) + 2 * GlyphAtlas::REACH_TEXELS;
}

/// The cores that the process may run on besides the calling thread's.
size_t OtherCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const size_t count =
        sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : std::thread::hardware_concurrency();
    return std::max<size_t>(count, 1) - 1;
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
    if (m_pending.empty()) return;
    // A typeface draws for one caller at a time, so this thread draws every glyph, each into a picture that an earlier
    // glyph has done with where there is one: a fresh picture this large is fresh memory for the system to map. Their
    // distances, which cost as much again, are worked out by this thread and, when a frame adds many glyphs, a few
    // helpers, each taking the next glyph drawn. This thread never waits for a helper, which on a busy machine may not
    // be given a core for a while: a glyph that a helper took and has not finished is drawn and worked out here again.
    struct Work {
        std::vector<Pending> glyphs;
        std::vector<std::vector<uint8_t>> coverages;
        std::vector<std::vector<uint8_t>> fields;
        std::vector<bool> measured;
        std::deque<size_t> drawn;  // not yet taken
        std::vector<std::vector<uint8_t>> spare;
        bool allDrawn = false;
        std::mutex mutex;
        std::condition_variable changed;

        std::vector<uint8_t> Measure(size_t i, DistanceFieldWork& in) const {
            const PixelRect& cell = glyphs[i].cell;
            return MakeDistanceField(coverages[i], cell.width * FINENESS, cell.height * FINENESS, FINENESS,
                                     REACH_TEXELS, in);
        }
        /// Takes the glyph drawn longest ago and works out its distances. False once there is none left to take.
        bool MeasureNext(std::unique_lock<std::mutex>& lock, bool wait, DistanceFieldWork& in) {
            if (wait) changed.wait(lock, [&] { return !drawn.empty() || allDrawn; });
            if (drawn.empty()) return false;
            const size_t i = drawn.front();
            drawn.pop_front();
            lock.unlock();
            std::vector<uint8_t> field = Measure(i, in);
            lock.lock();
            fields[i] = std::move(field);
            measured[i] = true;
            spare.push_back(std::move(coverages[i]));
            return true;
        }
        void Help() {
            DistanceFieldWork own;
            std::unique_lock lock(mutex);
            while (MeasureNext(lock, true, own)) {
            }
        }
    };
    const auto work = std::make_shared<Work>();
    work->glyphs = std::exchange(m_pending, {});
    const size_t count = work->glyphs.size();
    work->coverages.resize(count);
    work->fields.resize(count);
    work->measured.resize(count);
    if (!m_picture.empty()) work->spare.push_back(std::exchange(m_picture, {}));
    const size_t helpers = count < GLYPHS_FOR_HELPERS ? 0 : std::min(HELPERS, OtherCores());
    for (size_t helper = 0; helper < helpers; ++helper) StartHelper([work] { work->Help(); });

    const auto draw = [&](size_t i, std::vector<uint8_t>& into) {
        const auto& [typeface, glyph, cell, pen] = work->glyphs[i];
        typeface->Rasterise(glyph, TEXELS_PER_EM * FINENESS, pen * FINENESS, cell.width * FINENESS,
                            cell.height * FINENESS, into);
    };
    std::unique_lock lock(work->mutex);
    for (size_t i = 0; i < count; ++i) {
        // More drawn than the helpers have taken: this thread works one out itself, which frees its picture.
        if (work->drawn.size() > helpers) work->MeasureNext(lock, false, m_distanceWork);
        std::vector<uint8_t> coverage;
        if (!work->spare.empty()) {
            coverage = std::move(work->spare.back());
            work->spare.pop_back();
        }
        lock.unlock();
        draw(i, coverage);
        lock.lock();
        work->coverages[i] = std::move(coverage);
        work->drawn.push_back(i);
        work->changed.notify_one();
    }
    work->allDrawn = true;
    work->changed.notify_all();
    while (work->MeasureNext(lock, false, m_distanceWork)) {
    }
    std::vector<std::vector<uint8_t>> fields(count);
    std::vector<size_t> underWay;
    for (size_t i = 0; i < count; ++i) {
        if (work->measured[i]) {
            fields[i] = std::move(work->fields[i]);
        } else {
            underWay.push_back(i);
        }
    }
    std::vector<uint8_t> coverage;
    if (!work->spare.empty()) coverage = std::move(work->spare.back());
    lock.unlock();
    for (const size_t i : underWay) {
        draw(i, coverage);
        const PixelRect& cell = work->glyphs[i].cell;
        fields[i] = MakeDistanceField(coverage, cell.width * FINENESS, cell.height * FINENESS, FINENESS, REACH_TEXELS,
                                      m_distanceWork);
    }
    if (coverage.capacity() <= KEPT_PICTURE_BYTES) m_picture = std::move(coverage);
    if (m_distanceWork.bytes() > KEPT_PICTURE_BYTES) m_distanceWork = {};

    for (size_t i = 0; i < count; ++i) {
        const PixelRect& cell = work->glyphs[i].cell;
        const std::span<uint8_t> texels = m_texture->EditRect(cell);
        for (int row = 0; row < cell.height; ++row) {
            std::copy_n(&fields[i][row * cell.width], cell.width,
                        &texels[(cell.y + row) * m_texture->width() + cell.x]);
        }
    }
}

void GlyphAtlas::SetHelperStart(std::function<void(std::function<void()>)> start) {
    helperStart() = std::move(start);
}

std::function<void(std::function<void()>)>& GlyphAtlas::helperStart() {
    static std::function<void(std::function<void()>)> s_start;
    return s_start;
}

void GlyphAtlas::StartHelper(std::function<void()> help) {
    if (const auto& start = helperStart()) {
        start(std::move(help));
    } else {
        std::thread(std::move(help)).detach();
    }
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
