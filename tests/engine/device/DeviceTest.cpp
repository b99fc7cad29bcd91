/*
 * Checks the engine's dealings with its device: native calls and messages, links, the machine's
 * facts, the screen's size and the return of unused memory. Native messages wait in a queue, so
 * those tests send, run a frame and then look at what the receiver kept. Tests on DeviceTest
 * switch the simulated clock off. The machine's facts are compared with what the system itself
 * tells through /proc, /sys and the C library.
 */
#include "engine/device/Device.h"

#include <unistd.h>

#include <thread>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Strings.h"
#include "engine/base/Trackable.h"
#include "engine/device/Native.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace engine {

// Keeps each text it is sent, in order of arrival. Messages name their target by text, so the
// object's name and the method listed in DESCRIBE are what the tests address.
class NativeReceiver : public Component {
    CLASS(NativeReceiver, Component)

public:
    void OnAnswer(std::string text) { answers.push_back(std::move(text)); }

    std::vector<std::string> answers;
};

DESCRIBE(NativeReceiver, OnAnswer)

namespace {

using NativeTest = EngineTest;

TEST_F(NativeTest, CallsReturnAtOnceAndMessagesComeNextFrameInOrder) {
    const Ptr<NativeReceiver> receiver = Make<NativeReceiver>("Receiver");
    // The handler runs inside Call: it sends two messages to the object named in its first
    // argument and returns the second plus one, 41 + 1 = 42. The messages are still waiting when
    // Call returns.
    Native::Register("phone.Dialogs", "Ask", [](const Json& arguments) {
        for (const char* answer : {"first", "second"}) Native::Send(arguments[0].text(), "OnAnswer", answer);
        return arguments[1].AsInt() + 1;
    });
    // Sent ahead of the others, so a message without a taker is shown not to hold up those behind
    // it.
    Native::Send("Nobody", "OnAnswer", "lost");

    EXPECT_EQ(Native::Call("phone.Dialogs", "Ask", {"Receiver", 41}).AsInt(), 42);
    EXPECT_TRUE(receiver->answers.empty());
    RunFrames();
    EXPECT_THAT(receiver->answers, testing::ElementsAre("first", "second"));
    EXPECT_THROW(Native::Call("phone.Dialogs", "Missing"), std::runtime_error);
    EXPECT_THROW(Native::Call("phone.Camera", "Ask"), std::runtime_error) << "a class that the device lacks";
    EXPECT_TRUE(Native::Has("phone.Dialogs", "Ask"));
    EXPECT_FALSE(Native::Has("phone.Dialogs", "Missing"));
    EXPECT_FALSE(Native::Has("phone.Camera", "Ask"));
}

TEST_F(NativeTest, AMessageThatNoObjectTakesIsWarnedOfAndOneTakenIsNot) {
    const Ptr<NativeReceiver> receiver = Make<NativeReceiver>("Receiver");
    std::vector<std::string> warnings;
    // The listener writes to a local vector by reference, so it has to be removed before the test
    // returns.
    const int listener = Log::AddListener([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Warning) warnings.emplace_back(message);
    });
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"Receiver", "OnAnswer", false}, {"Nobody", "OnAnswer", true}, {"Receiver", "OnNothing", true}};
    for (const auto& [object, method, warned] : cases) {
        // Emptied for each case, so that the count below is of this case's warnings alone.
        warnings.clear();
        Native::Send(object, method, "text");
        RunFrames();
        EXPECT_EQ(warnings.size(), warned ? 1u : 0u) << object << "." << method;
        if (warned && !warnings.empty()) {
            EXPECT_EQ(warnings[0], fmt::format("No object {} takes the native message {}", object, method));
        }
    }
    Log::RemoveListener(listener);
    // Of the three messages only the first had both a known object and a known method, hence a
    // single text.
    EXPECT_THAT(receiver->answers, testing::ElementsAre("text"));
}

TEST_F(NativeTest, OnlyWebAndMailAddressesOpenWhateverTheCaseOfTheirScheme) {
    for (const auto& [address, opens] :
         std::initializer_list<std::pair<const char*, bool>>{{"https://example.com/", true},
                                                             {"http://example.com/", true},
                                                             {"mailto:someone@example.com", true},
                                                             {"HTTPS://EXAMPLE.COM/", true},
                                                             {"Mailto:someone@example.com", true},
                                                             {"javascript:alert(1)", false},
                                                             {"httpx://example.com", false},
                                                             {"", false},
                                                             {"https://example.com/\x7f", true},
                                                             {"https://example.com/a b", true},
                                                             {"https://example.com/\t", false}}) {
        // Read anew for each address: a refused one must leave the last link as it was, which may
        // be one opened by an earlier case.
        const std::string before = Device::LastLink();
        EXPECT_EQ(Device::OpenLink(address), opens) << address;
        EXPECT_EQ(Device::LastLink(), opens ? address : before) << address;
    }
}

struct DeviceTest : EngineTest {
    DeviceTest() : EngineTest({.simulatedClock = false}) {}
};

TEST_F(DeviceTest, MeasuresTheRealMachine) {
    EXPECT_GE(Device::facts().memoryBytes, Device::AvailableMemory());
    EXPECT_GT(Device::AvailableMemory(), 0);
    EXPECT_GT(Device::ProcessMemory(), 1 << 20);
    // A default DeviceFacts holds the values from before anything is measured, so a different id
    // shows that it was filled in.
    EXPECT_NE(Device::facts().uniqueId, DeviceFacts().uniqueId);
    // Each read where the system keeps it.
    const DeviceFacts& facts = Device::facts();
    // The buffer is zeroed and its last byte withheld from gethostname, so the name ends in a null
    // even if it had to be cut.
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(facts.name, host);
    const std::string release = Strings::Trim(Files::Read("/proc/sys/kernel/osrelease").value_or(""));
    ASSERT_FALSE(release.empty());
    EXPECT_TRUE(facts.operatingSystem.starts_with("Linux " + release)) << facts.operatingSystem;
    const std::string product = Strings::Trim(Files::Read("/sys/devices/virtual/dmi/id/product_name").value_or(""));
    // A machine without a product name, or without the file, reads as an empty string and is
    // called "PC".
    EXPECT_EQ(facts.model, product.empty() ? "PC" : product);
    EXPECT_EQ(facts.processorCount, sysconf(_SC_NPROCESSORS_ONLN));
    // Without a display to ask, the dots per inch stay those of an ordinary screen.
    EXPECT_EQ(facts.dotsPerInch, DeviceFacts().dotsPerInch);
    const std::string cpuinfo = Files::Read("/proc/cpuinfo").value_or("");
    if (const size_t at = cpuinfo.find("model name"); at != std::string::npos) {
        const size_t colon = cpuinfo.find(':', at);
        // Takes what lies between the colon and the end of that line: "model name\t: Some CPU\n"
        // gives " Some CPU", trimmed to "Some CPU". Only the first processor listed is looked at.
        EXPECT_EQ(facts.processor, Strings::Trim(cpuinfo.substr(colon + 1, cpuinfo.find('\n', at) - colon - 1)));
    }
    // The processor's top speed in megahertz, where the system gives it in kilohertz; else its speed of the moment.
    if (const auto kilohertz = Files::Read("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
        // stoll stops at the newline that ends the file, and the division drops the remainder:
        // "3600000\n" gives 3600.
        EXPECT_EQ(Device::facts().processorMegahertz, std::stoll(*kilohertz) / 1000);
    } else if (Files::Read("/proc/cpuinfo").value_or("").find("cpu MHz") != std::string::npos) {
        EXPECT_GT(Device::facts().processorMegahertz, 0);
    }
}

TEST(Device, TheProcessorsSpeedIsItsTopFrequencyOrElseItsSpeedOfTheMoment) {
    const std::string cpuinfo = "processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2445.414\n";
    EXPECT_EQ(Device::ProcessorMegahertz("3600000\n", cpuinfo), 3600);
    // Without a top frequency the "cpu MHz" line counts, its fraction dropped: 2445.414 becomes
    // 2445. With neither, the answer is 0.
    EXPECT_EQ(Device::ProcessorMegahertz("", cpuinfo), 2445);
    EXPECT_EQ(Device::ProcessorMegahertz("", "processor\t: 0\n"), 0);
}

// A square counts as landscape, as the 600 x 600 case shows.
TEST_F(DeviceTest, AScreenIsUprightOnlyWhenItIsTallerThanItIsWide) {
    using enum DeviceOrientation;
    const struct {
        int width, height;
        DeviceOrientation orientation;
    } cases[] = {{800, 500, LandscapeLeft}, {500, 800, Portrait}, {600, 600, LandscapeLeft}};
    for (const auto& [width, height, orientation] : cases) {
        Screen::OnResized(width, height);
        EXPECT_EQ(Screen::Orientation(), orientation) << width << " x " << height;
    }
}

// Trackable, so that the test object itself can be given along with the callback it adds to
// onSizeChanged.
class ScreenSizes : public EngineTest, public Trackable {};

TEST_F(ScreenSizes, ASizeIsHeldWithinAPixelAndTheLargestPictureAndOnlyAChangeIsHeard) {
    int heard = 0;
    Screen::onSizeChanged().Add({this, [&] { ++heard; }});
    constexpr int MAX = Texture::MAX_SIDE;
    // The order matters: each case is heard or not against the size held after the one before. 1 x
    // 1 after 0 x 0 is silent, since 0 x 0 was already held as 1 x 1, whereas -5 x -7 is heard
    // because 1 x 2 came before it. Each side is limited by itself: MAX + 1 by 40 is held as MAX
    // by 40.
    const struct {
        int width, height;
        Vec2 held;
        int heard;
    } cases[] = {
        {800, 600, {800, 600}, 1},
        {800, 600, {800, 600}, 0},
        {801, 600, {801, 600}, 1},
        {801, 599, {801, 599}, 1},
        {0, 0, {1, 1}, 1},
        {1, 1, {1, 1}, 0},
        {2, 1, {2, 1}, 1},
        {1, 2, {1, 2}, 1},
        {-5, -7, {1, 1}, 1},
        {MAX, MAX, {MAX, MAX}, 1},
        {MAX + 1, 40, {MAX, 40}, 1},
        {40, MAX + 1, {40, MAX}, 1},
        {MAX - 1, 40, {MAX - 1, 40}, 1},
    };
    for (const auto& [width, height, held, times] : cases) {
        heard = 0;
        Screen::OnResized(width, height);
        EXPECT_EQ(Screen::Size(), held) << width << " x " << height;
        EXPECT_EQ(Screen::Width(), static_cast<int>(held.x)) << width << " x " << height;
        EXPECT_EQ(Screen::Height(), static_cast<int>(held.y)) << width << " x " << height;
        EXPECT_EQ(heard, times) << width << " x " << height;
    }
    // Undrawn, asking for a size is having it.
    heard = 0;
    Screen::SetSize(320, 240);
    EXPECT_EQ(Screen::Size(), Vec2(320, 240));
    EXPECT_EQ(heard, 1);
}

TEST_F(DeviceTest, MemoryLetGoGoesBackToTheSystemWhenAsked) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizers' allocator keeps what it was given";
#endif
    // Blocks small enough to come from the heap, under one that stays, so that letting them go leaves a hole in it.
    constexpr size_t BLOCK = 16 << 10;
    constexpr size_t MEGABYTES = 64;
    std::vector<std::unique_ptr<char[]>> blocks;
    // 64 MiB in blocks of 16 KiB makes 4096 blocks.
    for (size_t i = 0; i < (MEGABYTES << 20) / BLOCK; ++i) {
        blocks.emplace_back(new char[BLOCK]);
        // Writing to the block makes its pages resident; memory merely allocated might not show in
        // ResidentBytes.
        std::memset(blocks.back().get(), 1, BLOCK);
    }
    const auto kept = std::make_unique<char[]>(BLOCK);
    std::memset(kept.get(), 1, BLOCK);
    blocks.clear();
    // The fallbacks make an unreadable figure fail the test instead of passing it: 0 cannot exceed
    // anything, and `before` cannot exceed itself plus 32 MiB.
    const uint64_t before = ProcessMemory::ResidentBytes().value_or(0);
    ProcessMemory::ReturnUnused();
    // Resident memory has to fall by more than 32 MiB, half of what was let go, which leaves room
    // for what the allocator keeps.
    EXPECT_GT(before, ProcessMemory::ResidentBytes().value_or(before) + (MEGABYTES / 2 << 20));
}

TEST_F(DeviceTest, ALinkReachesTheOpenerAsOneArgumentAndOnlyIfItIsAWebAddress) {
    const Files::Path opener = scratchFolder() / "xdg-open", seen = scratchFolder() / "xdg-open.seen";
    ASSERT_TRUE(Files::Write(opener, "#!/bin/sh\nprintf '%s|' \"$@\" >> \"$0.seen\"\n"));
    permissions(opener, std::filesystem::perms::owner_all);
    // The scratch folder becomes the whole search path, so the script above is the only xdg-open
    // to be found. It still runs, as it names its shell by full path.
    setenv("PATH", scratchFolder().c_str(), 1);

    for (const char* address : {"file:///etc/passwd", "--help", "/bin/sh", "https://a\nb"})
        EXPECT_FALSE(Device::OpenLink(address));
    EXPECT_TRUE(Device::OpenLink("https://example.com/?a b;$(x)"));
    // The opener is a process of its own and writes at some later moment, so frames run until its
    // file has content.
    ASSERT_TRUE(RunUntil([&] { return Files::Size(seen) > 0; }, INT_MAX));
    // The space, the semicolon and $(x) arrive untouched, so no shell has read the address.
    // Nothing else is in the file, so the refused addresses never reached the opener.
    EXPECT_EQ(Files::Read(seen), "https://example.com/?a b;$(x)|");
    // Once it has done, nothing of it is left behind.
    const auto zombies = [] {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            // Entries that are no process have no such file, and a process may end during the
            // walk; both read as empty and are skipped below.
            const std::string stat = Files::Read(entry.path() / "stat").value_or("");
            // The process name stands in parentheses and may itself hold spaces or parentheses, so
            // the fields are counted from the last one: in "12 (a) b) Z 7", the state is Z and the
            // parent 7.
            const size_t name = stat.rfind(')');
            if (name == std::string::npos) continue;
            char state = 0;
            int parent = 0;
            if (std::sscanf(stat.c_str() + name + 1, " %c %d", &state, &parent) == 2)
                found += state == 'Z' && parent == getpid();
        }
        return found;
    };
    // Each try sleeps 10 ms before it counts, so 200 of them allow about two seconds for the ended
    // opener to be collected.
    EXPECT_TRUE(
        RunUntil([&] { return std::this_thread::sleep_for(std::chrono::milliseconds(10)), zombies() == 0; }, 200));

    // A folder that does not exist holds no xdg-open, so even an address that was opened before is
    // now refused.
    setenv("PATH", (scratchFolder() / "nowhere").c_str(), 1);
    EXPECT_FALSE(Device::OpenLink("https://example.com/")) << "no opener to start";
}

}  // namespace
}  // namespace engine
