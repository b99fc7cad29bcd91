/*
 * Times text and tweens apart from whole frames: each benchmark keeps an engine alive but calls
 * the layout, the glyph atlas or the tweens directly.
 */
#include "engine/text/TextSettings.h"
#include "engine/text/glyphs/GlyphAtlas.h"
#include "engine/text/layout/TextLayout.h"
#include "engine/tween/Tween.h"
#include "support/Bench.h"

namespace engine {
namespace {

/// What a counter costs each time it changes.
void TextCounter(benchmark::State& state) {
    const Engine engine(BenchOptions());
    const Font& font = *TextSettings::Shared().defaultFont();
    for (auto _ : state) {
        TextLayout layout(ShapedText::Of("<color=#FFD23E>1,234,567</color>", font, true), {}, {0, 0, 500, 100});
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(TextCounter)->Name("text.counter_us");

/// The first sight of a Chinese character.
void TextGlyph(benchmark::State& state) {
    const Engine engine(BenchOptions());
    const ShapedText text = ShapedText::Of("龙", *TextSettings::Shared().defaultFont(), false);
    GlyphAtlas atlas;
    uint32_t count = 0;
    for (auto _ : state) {
        // Steps down one glyph at a time from the character's own, so that each call asks for a
        // new one until 10,000 have passed. The glyph's number must be at least 9,999, or the
        // unsigned subtraction wraps.
        atlas.PenOf(*text.pieces[0].font->typeface(), text.pieces[0].glyph - count++ % 10000);
        atlas.RasterisePending();
    }
}
BENCHMARK(TextGlyph)->Name("text.glyph_us");

void TweenThousand(benchmark::State& state) {
    const Engine engine(BenchOptions());
    std::vector<Vec3> values(1000);
    // Endless tweens keep all 1,000 running however many iterations are timed; at 0.033 a call,
    // one leg takes about 30 calls.
    for (Vec3& value : values) Tween::To(nullptr, value, Vec3::one, 1.f).Loops(Tween::FOREVER, TweenLoop::Yoyo);
    for (auto _ : state) Tween::AdvanceAll(0.033f, 0.033f);
}
BENCHMARK(TweenThousand)->Name("tween.thousand_us");

}  // namespace
}  // namespace engine
