/*
 * Turns the command line into options, bakes the content and then does what the flags ask for.
 * Baking comes first, and its problems end the run before a sheet is drawn or anything is
 * inspected. Problems and exceptions both give exit code 1.
 */
#include <CLI/CLI.hpp>

#include "bake/checks/Unused.h"
#include "bake/frame/Disk.h"
#include "bake/sheet/Sheet.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace bake {

namespace {

namespace fs = std::filesystem;

// An empty XDG_CACHE_HOME counts as unset. With HOME=/h the folder is /h/.cache/gorvland-bake;
// with neither variable it lies beside the program.
fs::path DefaultCacheFolder() {
    const char* caches = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (caches && *caches) return fs::path(caches) / "gorvland-bake";
    return home ? fs::path(home) / ".cache/gorvland-bake" : Files::ProgramFolder() / "bake-cache";
}

struct Options {
    // Two folders above the program's own: a program in /w/build/bin takes /w as its checkout.
    fs::path checkout = Files::ProgramFolder().parent_path().parent_path();
    fs::path out = Files::ProgramFolder();
    fs::path cache = DefaultCacheFolder();
    bool check = false;
    bool unused = false;
    std::pair<std::string, std::string> sheet;  // what to draw, and the file to write
};

/// Says whether there were none.
bool Print(const std::set<Problem>& problems) {
    for (const Problem& problem : problems) fmt::print(stderr, "{}\n", problem.ToString());
    return problems.empty();
}

bool Inspect(const Content& content, const Options& options) {
    // Declared before the audit and so destroyed after it, since the audit holds loaded objects.
    const Engine engine;
    Log::SilenceConsole();
    Audit audit(content);
    if (options.unused) {
        for (const std::string& name : UnusedClasses(audit)) fmt::print("{}\n", name);
    }
    // With `--unused` alone, the problems that the audit met while loading are not printed and do
    // not change the exit code.
    if (!options.check) return true;
    audit.RunChecks();
    return Print(audit.problems());
}

bool Run(const Options& options) {
    if (!fs::is_directory(options.checkout / "data"))
        throw std::runtime_error(fmt::format("{} has no data folder; give --checkout", options.checkout.string()));
    const Content content(options.checkout, options.out, options.cache);
    // The folders have been filled by now, even if this ends the run.
    if (!Print(content.problems())) return false;
    // An empty name means that no sheet was asked for.
    if (const auto& [name, file] = options.sheet; !name.empty())
        ReplaceFile(fs::absolute(file), DrawSheet(content, name).EncodePng());
    // Without either flag `Inspect` is skipped, and no engine is started for it.
    return (!options.check && !options.unused) || Inspect(content, options);
}

}  // namespace

}  // namespace bake

int main(int argc, char** argv) {
    bake::Options options;
    CLI::App app("Compiles data/ and tests/data/ into what the game loads.");
    app.add_flag("--check", options.check, "Then load all of it, and report each fault with its file and line");
    app.add_flag("--unused", options.unused, "Then list the classes that the game's content never uses");
    app.add_option("--sheet", options.sheet, "Then draw a template or a model, given by its resource path")
        ->type_name("NAME OUT.png");
    app.add_option("--checkout", options.checkout, "The folder that holds data/")->capture_default_str();
    app.add_option("--out", options.out, "Where the baked folders go")->capture_default_str();
    app.add_option("--cache", options.cache, "A folder that checkouts may share")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    try {
        return bake::Run(options) ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "gorvland-bake: {}\n", error.what());
        return 1;
    }
}
