/*
 * Sets up and tears down the engine around each test. The constructor listens to the log, prepares
 * folders, clock and culture and then starts the engine; the helpers advance it frame by frame,
 * and the destructor reports the errors that no test took.
 */
#include "support/EngineTest.h"

#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/resources/ResourceContext.h"
#include "engine/scene/ObjectLoader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

}  // namespace

EngineTest::EngineTest() : EngineTest(EngineOptions{}) {}

// Named after this process, like the game's own: what a killed test leaves goes with the next test's start.
EngineTest::EngineTest(EngineOptions options) : m_scratchFolder(Files::MakeTemporaryFolder() / "scratch") {
    // Listening starts before the engine does, so errors from its start count too. The lock is
    // there because messages may come from other threads.
    m_logListener = Log::AddListener([this](Log::Level level, std::string_view message) {
        const std::lock_guard lock(m_errorsMutex);
        if (level == Log::Level::Error) m_errors.emplace_back(message);
    });

    // The data is found beside the test program, whatever the working folder.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    if (options.dataFolders.empty()) options.dataFolders = {build / "test-data", build / "data"};
    options.userFolder = m_scratchFolder.parent_path() / "user";
    options.cacheFolder = m_scratchFolder.parent_path() / "cache";
    for (const fs::path& folder : {m_scratchFolder, options.userFolder, options.cacheFolder})
        fs::create_directory(folder);
    if (options.simulatedClock) WallClock::Set(DateTime(2025, 5, 14, 12));
    WallClock::SetUtcOffset(TimeSpan::zero);
    Culture::SetSystem("en-US");
    m_engine.emplace(std::move(options));
}

EngineTest::~EngineTest() {
    // The engine stops while the listener is still there, so errors logged on quitting fail the
    // test as well. The folders go last, once nothing uses them.
    StopEngine();
    Log::RemoveListener(m_logListener);
    for (const std::string& error : m_errors) ADD_FAILURE() << "logged an error: " << error;
    fs::remove_all(m_scratchFolder.parent_path());
}

void EngineTest::Frame() {
    m_engine->Frame();
    AfterFrame();
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void EngineTest::RunFor(double seconds) {
    // The small slack keeps rounding from costing a frame: 30 steps of 1/30 may add up to just
    // under 1.
    const double end = Time::Real() + seconds - 1e-6;
    while (Time::Real() < end) Frame();
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Frame();
    }
    // Looks once more, since the last frame may have made it true.
    return condition();
}

void EngineTest::RestartEngine() {
    StopEngine();
    // The options are read after the old engine is gone, and carry over its folders.
    m_engine.emplace(Engine::options());
}

bool EngineTest::TakeError(std::string_view text) {
    const std::lock_guard lock(m_errorsMutex);
    return std::erase_if(m_errors, [&](const std::string& error) { return error.find(text) != std::string::npos; }) > 0;
}

SceneObject& EngineTest::MakeTemplate(std::string json) {
    ResourceContext context("template");
    ObjectLoader loader(context);
    SceneObject& root = loader.Build("template", TestJson(std::move(json)));
    loader.Fill();
    return root;
}

Json TestJson(std::string text) {
    // Every single quote is replaced, so a value cannot contain an apostrophe.
    std::replace(text.begin(), text.end(), '\'', '"');
    const Json json = Json::Parse(text);
    EXPECT_FALSE(json.isNone()) << "not JSON: " << text;
    return json;
}

}  // namespace engine
