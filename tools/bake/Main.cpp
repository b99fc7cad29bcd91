#include <CLI/CLI.hpp>

#include "bake/frame/Disk.h"
#include "bake/frame/Oven.h"
#include "bake/frame/SourceTree.h"

namespace fs = std::filesystem;
using namespace bake;

int main(int argc, char** argv) {
    const fs::path out = fs::read_symlink("/proc/self/exe").parent_path();
    fs::path checkout = out.parent_path().parent_path();
    bool check = false;
    CLI::App app("Compiles the authored content into what the game loads.");
    app.add_option("--checkout", checkout);
    app.add_flag("--check", check);
    CLI11_PARSE(app, argc, argv);

    const Cache cache(fs::path(getenv("HOME")) / ".cache/gorvland-bake");
    const SourceTree game(checkout, "data");
    const SourceTree tests(checkout, "tests/data", &game);
    int failed = 0;
    for (const auto& [sources, folder] : {std::pair{&game, "data"}, {&tests, "test-data"}}) {
        const Batch batch = BakeAll(*sources, cache);
        Install(batch.products, cache, out / folder);
        for (const Problem& problem : batch.problems) fmt::print(stderr, "{}\n", problem.ToString()), failed = 1;
    }
    return failed;
}
