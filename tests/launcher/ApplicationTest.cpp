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
        const auto start = std::chrono::steady_clock::now();
        application.RunUntil(stopped);
        // A frame late on a busy machine is not made up for; the stopper itself may wake late there, so the frames
        // are held to the time the loop really ran.
        const int64_t frames = Time::FrameCount() - first;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LE(frames, Time::targetRate() * seconds + 1) << seconds << " s";
        EXPECT_GE(frames, Time::targetRate() * 3 / 4);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace launcher
