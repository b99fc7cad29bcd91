// Whole runs of the game, played by the driver in a process of its own: how fast it simulates, how fast it draws, how
// much memory it takes, and how long it makes the player wait.
#include <cstdio>

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "support/Bench.h"

namespace game {
namespace {

using Figures = std::map<std::string, double, std::less<>>;

/// The frames of a drawn run that took this long or longer are named with what they spent their time on.
constexpr std::string_view SLOW_FRAME_MS = "33";
/// How many of them, the slowest first, a benchmark prints.
constexpr size_t SLOW_FRAMES_SHOWN = 5;

/// The driver's lines on slow frames, with the milliseconds that each took.
std::vector<std::pair<double, std::string>> s_slowFrames;

/// Plays a script of bench/play and reads back the figures that it printed, as "name: number".
Figures Play(benchmark::State& state, std::string_view script, std::string_view options) {
    const Files::Path checkout = GORVLAND_CHECKOUT;
    const std::string command = fmt::format("'{}' '{}' {} 2>&1", (Files::ProgramFolder() / "gorvland-drive").string(),
                                            (checkout / "bench/play" / script).string(), options);
    Figures figures;
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        state.SkipWithError("the driver did not start");
        return figures;
    }
    std::array<char, 4096> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        output += line.data();
        const std::string_view text(line.data());
        if (text.starts_with("frame of ")) {
            s_slowFrames.emplace_back(std::strtod(line.data() + 9, nullptr), Strings::Trim(text));
            continue;
        }
        const size_t colon = text.find(": ");
        if (colon == text.npos) continue;
        char* end = nullptr;
        const std::string number(Strings::Trim(text.substr(colon + 2)));
        const double value = std::strtod(number.c_str(), &end);
        if (end != number.c_str()) figures[std::string(text.substr(0, colon))] = value;
    }
    if (pclose(pipe) != 0) state.SkipWithError(fmt::format("{} failed:\n{}", script, output).c_str());
    return figures;
}

double Get(const Figures& figures, std::string_view name) {
    const auto found = figures.find(name);
    return found == figures.end() ? 0 : found->second;
}

/// Game seconds a second, undrawn, on the simulated clock: everything but the drawing.
void Undrawn(benchmark::State& state, std::string_view script, std::string_view figure) {
    for (auto _ : state) {
        const Figures run = Play(state, script, "");
        state.counters[std::string(figure) + ".realtime_x"] = Get(run, "game_s") / std::max(Get(run, "wall_s"), 1e-9);
    }
}

/// The same run drawn at 1280x720 with no pause between frames, on the wall clock and the machine's own facts, so that
/// it gets the quality that a player's game chooses on this machine.
void Drawn(benchmark::State& state, std::string_view script, std::string_view figure) {
    const std::string prefix(figure);
    for (auto _ : state) {
        s_slowFrames.clear();
        const Figures run =
            Play(state, script, fmt::format("--draw --real-clock --window 1280x720 --frame-costs {}", SLOW_FRAME_MS));
        std::ranges::sort(s_slowFrames, std::greater<>());
        for (const auto& [ms, text] : std::span(s_slowFrames).first(std::min(s_slowFrames.size(), SLOW_FRAMES_SHOWN)))
            fmt::print(stderr, "{}: {}\n", script, text);
        const double frames = std::max(Get(run, "frames"), 1.);
        state.counters[prefix + ".fps"] = frames / std::max(Get(run, "wall_s"), 1e-9);
        state.counters[prefix + ".slow_percent"] = 100 * Get(run, "slow_frames") / frames;
        state.counters[prefix + ".slowest_ms"] = Get(run, "slowest_ms");
        state.counters[prefix + ".peak_mb"] = Get(run, "peak_mb");
    }
}

/// From the start of the process to the title, on a second launch; and the processor time that the game's own thread
/// spent meanwhile, which the load of the machine hardly changes, so that work come back to the launch shows.
void Launch(benchmark::State& state) {
    for (auto _ : state) {
        const Figures run = Play(state, "launch.play", "--draw --real-clock");
        state.counters["run.launch_s"] = Get(run, "launch_s");
        state.counters["run.launch_cpu_s"] = Get(run, "launch_cpu_s");
    }
}

/// From the start button to the countdown, on a run after the first.
void Load(benchmark::State& state) {
    for (auto _ : state) state.counters["run.load_s"] = Get(Play(state, "load.play", "--draw --real-clock"), "load_s");
}

/// From a tap in the menu to the screen that it opens, settled: a change of screen, the shop and the pets screen; and
/// the frames in which the shop builds its pills against those of the shop once built.
void Screens(benchmark::State& state) {
    for (auto _ : state) {
        const Figures run = Play(state, "screens.play", "--draw --real-clock --window 1280x720");
        state.counters["screens.change_ms"] = Get(run, "change_ms");
        state.counters["screens.change_slowest_ms"] = Get(run, "change_slowest_ms");
        state.counters["screens.shop_ms"] = Get(run, "shop_ms");
        for (const std::string_view figure :
             {"shop_build_frame_ms", "shop_build_frame_cpu_ms", "shop_frame_ms", "shop_frame_cpu_ms"})
            state.counters[fmt::format("screens.{}", figure)] = Get(run, figure);
        state.counters["screens.pets_ms"] = Get(run, "pets_ms");
    }
}

BENCHMARK_CAPTURE(Undrawn, hunt, "hunt.play", "run")->Name("run.undrawn")->Iterations(1);
BENCHMARK_CAPTURE(Drawn, hunt, "hunt.play", "run")->Name("run.drawn")->Iterations(1);
BENCHMARK_CAPTURE(Undrawn, boss, "boss.play", "boss")->Name("boss.undrawn")->Iterations(1);
BENCHMARK_CAPTURE(Drawn, boss, "boss.play", "boss")->Name("boss.drawn")->Iterations(1);
BENCHMARK_CAPTURE(Undrawn, bonus, "bonus.play", "bonus")->Name("bonus.undrawn")->Iterations(1);
BENCHMARK_CAPTURE(Drawn, bonus, "bonus.play", "bonus")->Name("bonus.drawn")->Iterations(1);
BENCHMARK_CAPTURE(Undrawn, pets, "pets.play", "pets")->Name("pets.undrawn")->Iterations(1);
BENCHMARK_CAPTURE(Drawn, pets, "pets.play", "pets")->Name("pets.drawn")->Iterations(1);
BENCHMARK(Launch)->Name("run.launch")->Iterations(1);
BENCHMARK(Load)->Name("run.load")->Iterations(1);
BENCHMARK(Screens)->Name("screens")->Iterations(1);

}  // namespace
}  // namespace game
