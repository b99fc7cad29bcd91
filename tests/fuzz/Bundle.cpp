// A bundle file, as a download or a damaged disk leaves it: it loads or is refused, and every asset in it loads or is
// none.

#include "engine/resources/Bundle.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "fuzz/Fuzz.h"

namespace {

using namespace engine;

void ReadBundle(std::string_view bytes) {
    [[maybe_unused]] static const Engine* engine = [] {
        Log::SilenceConsole();
        return new Engine();
    }();
    static const Files::Path file = Files::CacheFolder() / "fuzzed.bundle";
    Require(static_cast<bool>(Files::Write(file, bytes)), "the bundle is written");
    const std::shared_ptr<Bundle> bundle = Bundle::Load(file);
    if (!bundle) return;
    for (const std::string& path : bundle->assetPaths()) bundle->LoadAsset(path);
    bundle->scenePaths();
    bundle->Unload();
    Require(bundle->LoadAsset("anything") == nullptr, "an unloaded bundle holds nothing");
}

}  // namespace

FUZZER(ReadBundle)
