// gorvland-bench [prefix]: prints `name: number` for each benchmark whose name starts with the prefix.
#include "support/Bench.h"

namespace engine {
namespace {

using Run = benchmark::BenchmarkReporter::Run;

// A name ending in a plain "s", or in no unit, keeps seconds; the longer suffixes must be tried
// first.
double UnitsPerSecond(std::string_view name) {
    if (name.ends_with("ns")) return 1e9;
    if (name.ends_with("us")) return 1e6;
    return name.ends_with("ms") ? 1e3 : 1;
}

class FigureReporter : public benchmark::BenchmarkReporter {
public:
    bool failed = false;

private:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) Print(run);
        std::fflush(stdout);
    }

    void Print(const Run& run) {
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            fmt::print(stderr, "{} failed: {}\n", name, run.error_message);
            failed = true;
        } else if (run.counters.empty()) {
            // The time is a sum over the iterations: 0.5 s for 250 of them is 0.002 s each, which
            // a name ending in "ms" prints as 2.
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            fmt::print("{}: {:.4g}\n", name, seconds * UnitsPerSecond(name));
        } else {
            for (const auto& [figure, counter] : run.counters) fmt::print("{}: {:.4g}\n", figure, counter.value);
        }
    }
};

}  // namespace

EngineOptions BenchOptions() {
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return {.dataFolders = {build / "test-data", build / "data"}};
}

}  // namespace engine

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so that argv[1] is the prefix afterwards.
    benchmark::Initialize(&argc, argv);
    engine::FigureReporter reporter;
    // The prefix becomes part of a regular expression; with none given, "^" alone matches every
    // benchmark.
    const size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter, fmt::format("^{}", argc > 1 ? argv[1] : ""));
    // A prefix that matches nothing counts as a failure too.
    return matched > 0 && !reporter.failed ? 0 : 1;
}
