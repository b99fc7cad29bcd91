/*
 * Measures the canvas on one shared screen of widgets: the time of an idle frame, the time of a
 * frame in which the grid has moved, and the number of draws when it is really drawn. MakeScreen
 * needs a live engine and runs some frames itself, so that the benchmarks start from a screen
 * already laid out.
 */
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/drawing/CanvasContent.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "support/Bench.h"

namespace engine {
namespace {

/// A grid of 500 of the kit's widgets, with the mouse over it.
RectTransform& MakeScreen(Engine& engine) {
    constexpr std::array KINDS{"Button", "RoundButton", "Tab", "Slider", "InputField"};
    RectTransform& grid = RectTransform::Create("grid", Resources::LoadTemplate("UI/Kit/Screen")->Instantiate());
    grid.setLocalScale(Vec3::one * 0.3f);
    GridLayout& layout = *grid.object().AddComponent<GridLayout>();
    layout.setCellSize({400.f, 150.f});
    layout.setSpacing({20.f, 20.f});
    layout.setColumns(20);
    for (size_t i = 0; i < 500; ++i) {
        const auto widget = Resources::LoadTemplate(fmt::format("UI/Kit/{}", KINDS[i % KINDS.size()]));
        // A widget without a Text is left as it is; the others get a label of their own.
        if (Text* label = widget->Instantiate(&grid.object())->GetComponentInChildren<Text>()) {
            label->setText(fmt::format("No. {}", i));
        }
    }
    Input::Inject(input::MouseMove{{600.f, 350.f}});
    for (int i = 0; i < 10; ++i) engine.Frame();
    return grid;
}

/// A whole undrawn frame.
void CanvasIdle(benchmark::State& state) {
    Engine engine(BenchOptions());
    MakeScreen(engine);
    for (auto _ : state) engine.Frame();
}

/// A frame in which every widget moves, up to having its batches.
void CanvasMoving(benchmark::State& state) {
    Engine engine(BenchOptions());
    RectTransform& grid = MakeScreen(engine);
    for (auto _ : state) {
        // Flips between two places, such as (0, 0) and (1, 1), so the grid moves each time without
        // drifting away.
        grid.setAnchoredPosition(Vec2::one - grid.anchoredPosition());
        engine.Frame();
        // Asked for inside the loop, so that any work the batches still need is timed too.
        Canvas::Of(grid.object())->content().batches();
    }
}

void CanvasDraws(benchmark::State& state) {
    EngineOptions options = BenchOptions();
    options.display = EngineOptions::Display::OffScreen;
    Engine engine(options);
    MakeScreen(engine);
    for (auto _ : state) Screen::Capture();
    // One capture is enough, as the result is a count and not a time.
    state.counters["canvas.draws"] = Graphics::Statistics().draws;
}

}  // namespace

BENCHMARK(CanvasIdle)->Name("canvas.idle_ms");
BENCHMARK(CanvasMoving)->Name("canvas.moving_ms");
BENCHMARK(CanvasDraws)->Name("canvas.draws")->Iterations(1);

}  // namespace engine
