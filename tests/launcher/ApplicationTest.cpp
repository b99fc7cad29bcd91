#include "launcher/Application.h"

#include "engine/base/Files.h"
#include "engine/base/Time.h"

namespace launcher {
namespace {

/// The options of a start on the real clock, with the player's folder and the cache in the given one.
EngineOptions RealClockOptions(const std::filesystem::path& folder) {
    EngineOptions options;
    options.dataFolders = {Files::ProgramFolder() / "data"};
    options.userFolder = folder / "user";
    options.cacheFolder = folder / "cache";
    options.simulatedClock = false;
    return options;
}

TEST(Application, RunsFramesAtTheGamesTargetRateUntilStoppedAndUnpacedWithoutOne) {
    const std::filesystem::path folder = Files::MakeTemporaryFolder();
    const EngineOptions options = RealClockOptions(folder);
    {
        Application application(options);
        // The frames run until a second thread stops them, and the time the loop really ran.
        const auto run = [&](std::chrono::milliseconds length) {
            std::atomic<bool> stopped = false;
            const std::jthread stopper([&] {
                std::this_thread::sleep_for(length);
                stopped = true;
            });
            const int64_t first = Time::FrameCount();
            const auto start = std::chrono::steady_clock::now();
            application.RunUntil(stopped);
            return std::pair(Time::FrameCount() - first,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        // A frame late on a busy machine is not made up for; the stopper itself may wake late there, so the frames
        // are held to the time the loop really ran.
        const auto [frames, seconds] = run(std::chrono::seconds(1));
        EXPECT_LE(frames, Time::targetRate() * seconds + 1) << seconds << " s";
        EXPECT_GE(frames, Time::targetRate() * 3 / 4);

        Time::setTargetRate(0);
        EXPECT_GT(run(std::chrono::milliseconds(500)).first, 30) << "a rate of 0 sets no pace";
    }
    std::filesystem::remove_all(folder);
}

// What a copy of the game killed in mid-write left, in its own folder or its cache, goes when the next one starts.
TEST(Application, AStartSweepsAwayWhatAKilledCopyLeftHalfWritten) {
    const std::filesystem::path folder = Files::MakeTemporaryFolder();
    const EngineOptions options = RealClockOptions(folder);
    for (const char* left : {"user/.writing-1", "cache/.writing-2", "cache/kept"})
        ASSERT_TRUE(Files::Append(folder / left, "half"));
    {
        const Application application(options);
        EXPECT_FALSE(Files::Exists(folder / "user/.writing-1"));
        EXPECT_FALSE(Files::Exists(folder / "cache/.writing-2"));
        EXPECT_TRUE(Files::Exists(folder / "cache/kept"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace launcher
