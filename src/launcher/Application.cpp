#include "launcher/Application.h"

#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"

namespace launcher {
namespace {

constexpr std::string_view FIRST_SCENE = "SC_Privacy";

/// The game's folder in one of the desktop's standard places.
Files::Path StandardFolder(const char* variable, const char* belowHome) {
    if (const char* place = std::getenv(variable); place && *place == '/') return Files::Path(place) / "gorvland";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("HOME is not set; name a folder for saves with --user-dir");
    return Files::Path(home) / belowHome / "gorvland";
}

[[noreturn]] void ReportMissingData(std::string_view what) {
    throw std::runtime_error(fmt::format("the game's data is missing ({}); ./play builds it", what));
}

/// The baked content: beside the program in a build folder, or where `cmake --install` put it.
Files::Path DataFolder() {
    const Files::Path beside = Files::ProgramFolder() / "data";
#ifdef GORVLAND_INSTALLED_DATA
    if (!Files::IsFolder(beside)) {
        const Files::Path installed = (Files::ProgramFolder() / GORVLAND_INSTALLED_DATA).lexically_normal();
        if (Files::IsFolder(installed)) return installed;
    }
#endif
    return beside;
}

const EngineOptions& RequireData(const EngineOptions& options) {
    if (std::ranges::none_of(options.dataFolders, Files::IsFolder)) {
        ReportMissingData("there is no folder " + options.dataFolders.back().string());
    }
    return options;
}

}  // namespace

EngineOptions Application::DefaultOptions(const std::filesystem::path& userFolder, WindowSize window) {
    const bool standard = userFolder.empty();
    EngineOptions options;
    options.dataFolders = {DataFolder()};
    options.userFolder = standard ? StandardFolder("XDG_DATA_HOME", ".local/share") : absolute(userFolder);
    options.cacheFolder = standard ? StandardFolder("XDG_CACHE_HOME", ".cache") : options.userFolder / "cache";
    options.display = EngineOptions::Display::Window;
    options.title = "Gorvland";
    options.width = window.width;
    options.height = window.height;
    options.sound = true;
    options.simulatedClock = false;
    return options;
}

Application::Application(const EngineOptions& options, const ServerChoice& servers)
    : m_lock(RequireData(options).userFolder), m_engine(options) {
    // Now that no other copy can be writing there, what a copy that was killed left half-written can go.
    Files::SweepUnfinishedWrites(Files::UserFolder());
    Files::SweepUnfinishedWrites(Files::CacheFolder());
    m_standIns.emplace(servers);
}

void Application::LoadFirstScene() {
    if (!Resources::SceneExists(FIRST_SCENE)) ReportMissingData(fmt::format("there is no scene {}", FIRST_SCENE));
    Scenes::LoadNow(FIRST_SCENE);
}

void Application::RunUntil(const std::atomic<bool>& interrupted) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point due = Clock::now();
    while (!Engine::quitRequested() && !interrupted) {
        Frame();
        if (Time::targetRate() > 0) due += Clock::duration(std::chrono::seconds(1)) / Time::targetRate();
        // Counting from when the frame was due keeps the rate exact; a late frame is not made up for by hurrying.
        due = std::max(due, Clock::now());
        std::this_thread::sleep_until(due);
    }
}

}  // namespace launcher
