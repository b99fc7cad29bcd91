#include "launcher/Application.h"

#include "engine/base/Files.h"
#include "engine/base/Time.h"

namespace launcher {
namespace {

TEST(Application, RunsFramesAtTheGamesTargetRateUntilStopped) {
    const std::filesystem::path folder = Files::MakeTemporaryFolder();
    EngineOptions options;
    options.dataFolders = {Files::ProgramFolder() / "data"};
    options.userFolder = folder / "user";
    options.cacheFolder = folder / "cache";
    options.simulatedClock = false;
    {
        Application application(options);
        std::atomic<bool> stopped = false;
        const std::jthread stopper([&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            stopped = true;
        });
        const int64_t first = Time::FrameCount();
        application.RunUntil(stopped);
        // A frame late on a busy machine is not made up for.
        const int64_t frames = Time::FrameCount() - first;
        EXPECT_LE(frames, Time::targetRate() + 1);
        EXPECT_GE(frames, Time::targetRate() * 3 / 4);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace launcher
