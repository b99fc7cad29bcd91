/*
 * Tests file access and the preferences stored through it, mostly by making things go wrong.
 * Chosen file calls are made to fail, writes are held halfway, and real child processes are
 * started and ended to leave folders behind. The preference tests restart the engine to see what
 * truly reached the disk. The tests use the user folder or a temporary folder of their own, and
 * set the fault switches back before relying on ordinary access.
 */
#include "engine/base/Files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

TEST(Files, AWriteThatFailsAtAnyCallLeavesTheOldFileAndNoLitter) {
    const Files::Path file = Files::UserFolder() / "saves/slot";
    ASSERT_TRUE(Files::Write(file, "old"));
    int call = 0;
    // Fails the first call of a write, then the second, and so on, until a write finishes before
    // its turn to fail comes.
    for (;; ++call) {
        Files::FailCalls(call, FileError::NoSpace);
        const FileStatus status = Files::Write(file, "new");
        // False means that the fault was never reached, so this write went through and `call` is
        // the number of calls it made. The faults must also be off before the reads below, which
        // would otherwise meet them.
        if (!Files::StopFailing()) break;
        EXPECT_EQ(status.error, FileError::NoSpace);
        EXPECT_EQ(Files::Read(file), "old");
        EXPECT_THAT(Files::ListFiles(file.parent_path()), testing::ElementsAre(file));
    }
    // Guards against a loop that ended at once and so tested nothing.
    EXPECT_GE(call, 5);
    EXPECT_EQ(Files::Read(file), "new");
}

TEST(Files, AWriterKeepsItsFirstFailureThroughItsCloseAndClosesOnce) {
    const Files::Path file = Files::UserFolder() / "log/failing";
    FileWriter failing(file, FileWriter::Mode::Truncate);
    ASSERT_TRUE(failing.status());
    Files::FailCalls(0, FileError::NoSpace);
    EXPECT_EQ(failing.Write("lost").error, FileError::NoSpace);
    // With the faults off, the error that Close reports can only be the one remembered from the
    // write.
    Files::StopFailing();
    EXPECT_EQ(failing.Close().error, FileError::NoSpace) << "a close after a failure does not hide it";

    // Opened to append, so the check of the contents also shows that nothing of "lost" reached the
    // file.
    FileWriter writer(file, FileWriter::Mode::Append);
    EXPECT_TRUE(writer.Write("kept"));
    EXPECT_TRUE(writer.Close());
    EXPECT_TRUE(writer.Close()) << "closed already";
    EXPECT_EQ(Files::Read(file), "kept");
}

TEST(Files, AnAppendThatFailsAtAnyCallSaysSo) {
    const Files::Path file = Files::UserFolder() / "log/appended";
    int call = 0;
    for (;; ++call) {
        Files::FailCalls(call, FileError::NoSpace);
        // The contents are not compared here: when it is the close that fails, the text may
        // already be in the file.
        const FileStatus status = Files::Append(file, "x");
        if (!Files::StopFailing()) {
            EXPECT_TRUE(status);
            break;
        }
        EXPECT_EQ(status.error, FileError::NoSpace) << call;
    }
    EXPECT_GE(call, 4) << "the folder, the open, the write and the close";
}

TEST(Files, TheSweepTakesWhatAKilledWriterLeftAndNothingElse) {
    const Files::Path folder = Files::UserFolder();
    // The name writing-notes lacks the leading dot of a temporary file, so the sweep must pass it
    // by.
    ASSERT_TRUE(Files::Write(folder / "saves/slot", "kept") && Files::Write(folder / "writing-notes", "kept"));
    // What a writer killed in mid-write leaves: its temporary file, named as Write names them.
    ASSERT_TRUE(Files::Append(folder / ".writing-4321", "half") && Files::Append(folder / "saves/.writing-99", "ha"));
    // Goes down into subfolders too, since one of the leftovers lies in saves.
    Files::SweepUnfinishedWrites(folder);
    EXPECT_THAT(Files::ListFiles(folder), testing::ElementsAre(folder / "writing-notes"));
    EXPECT_THAT(Files::ListFiles(folder / "saves"), testing::ElementsAre(folder / "saves/slot"));
    // A folder that does not exist is no error.
    Files::SweepUnfinishedWrites(folder / "nowhere");
}

TEST(Files, AWriteHeldHalfwayShowsHalfItsBytesBesideTheOldFileUntilItEnds) {
    const Files::Path file = Files::UserFolder() / "held/slot";
    ASSERT_TRUE(Files::Write(file, "old"));
    Files::HoldWritesHalfway(std::chrono::milliseconds(400), file.parent_path());
    // Only in that folder: elsewhere a write goes through at once.
    ASSERT_TRUE(Files::Write(file.parent_path() / "deeper/other", "at once"));
    // Written from another thread, because the write does not return until the hold is over.
    std::thread writer([&] { EXPECT_TRUE(Files::Write(file, "abcdefgh")); });
    // Well inside the 400 milliseconds of the hold, and long enough for the thread to have begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::vector<Files::Path> during = Files::ListFiles(file.parent_path());
    ASSERT_EQ(during.size(), 2u) << "the write went through at once";
    // The listing is in order of name, and a dot sorts before the s of slot.
    EXPECT_TRUE(during[0].filename().string().starts_with(".writing-"));
    EXPECT_EQ(Files::Read(during[0]), "abcd");
    EXPECT_EQ(Files::Read(file), "old");
    writer.join();
    Files::HoldWritesHalfway({});
    EXPECT_EQ(Files::Read(file), "abcdefgh");
    EXPECT_THAT(Files::ListFiles(file.parent_path()), testing::ElementsAre(file));
}

TEST(Files, AReadTellsWhyItFailed) {
    const Files::Path file = Files::UserFolder() / "log";
    FileStatus status;
    EXPECT_FALSE(Files::Read(file, &status));
    EXPECT_EQ(status.error, FileError::NotFound);
    // The status may be left out.
    EXPECT_FALSE(Files::Read(Files::UserFolder()));

    ASSERT_TRUE(Files::Append(file, std::string(50'000, 'a')) && Files::Append(file, "b"));
    EXPECT_EQ(Files::Read(file)->size(), 50'001u);
    // Calls are counted from 0, so two succeed and the third is denied; the read must then give
    // nothing, not a part.
    Files::FailCalls(2, FileError::Denied);
    EXPECT_FALSE(Files::Read(file, &status));
    EXPECT_EQ(status.error, FileError::Denied);
}

/// Gives a test a temporary folder of its own to stand for the system's, so that the folders it leaves there for a
/// process's start to sweep are not swept meanwhile by the other tests' processes starting beside it.
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder() {
        // mkdtemp replaces the six X's within this very string, which is why it is not const.
        std::string name = std::filesystem::temp_directory_path() / "gorvland-sweeps-XXXXXX";
        if (mkdtemp(name.data())) m_folder = name;
        if (const char* system = getenv("TMPDIR")) m_system = system;
        // The standard library looks here for the temporary folder, and child processes inherit
        // the setting.
        setenv("TMPDIR", m_folder.c_str(), 1);
    }
    ~OwnTemporaryFolder() {
        // A variable that was not set before must be removed again, not left empty.
        if (m_system)
            setenv("TMPDIR", m_system->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // Taking an error code keeps the removal from throwing out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // A copy would delete the folder and restore the variable a second time.
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

private:
    Files::Path m_folder;
    // Empty when TMPDIR was not set.
    std::optional<std::string> m_system;
};

TEST(Files, ATemporaryFolderThatAKilledProcessLeftGoesWithTheNextOnesStart) {
    const OwnTemporaryFolder own;
    // A child that exits at once supplies a process number that belonged to a real process and is
    // no longer in use.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    // Until it has been waited for, an ended child still holds its number and could pass for
    // running.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const Files::Path temporary = std::filesystem::temp_directory_path();
    const Files::Path left = temporary / fmt::format("gorvland-{}-test", ended);
    // The parent of this process is sure to be running, so a folder bearing its number must stay.
    const Files::Path running = temporary / fmt::format("gorvland-{}-test", getppid());
    // Begins like the others but carries no process number.
    const Files::Path other = temporary / "gorvland-notes";
    for (const Files::Path& folder : {left, running, other}) ASSERT_TRUE(Files::Write(folder / "file", "x"));

    // Making a folder is also what sweeps away those of ended processes.
    const Files::Path made = Files::MakeTemporaryFolder();
    EXPECT_TRUE(made.filename().string().starts_with(fmt::format("gorvland-{}-", getpid())));
    EXPECT_FALSE(Files::Exists(left));
    EXPECT_TRUE(Files::Exists(running) && Files::Exists(other));
    for (const Files::Path& folder : {running, other}) ASSERT_TRUE(Files::DeleteTree(folder));
}

/// The fixture of the engine's tests, made by hand.
class EngineFolders : public EngineTest {
public:
    using EngineTest::scratchFolder;
    // The test library leaves this pure virtual, so the fixture cannot be created without it.
    void TestBody() override {}
};

/// Starts a test's fixture in a process of its own and reads the folder that it made. The process then ends without
/// cleaning up, as a killed one would: at once, or, given `release`, once that is closed.
pid_t StartFixture(Files::Path& folder, int* release = nullptr) {
    // Two pipes: through `report` the child sends its folder's path, and on `hold` it waits for
    // the parent to let it go.
    int report[2], hold[2] = {-1, -1};
    if (pipe(report) != 0 || (release && pipe(hold) != 0)) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // Were the child to keep its own copy of the writing end, its read below would never see
        // the pipe close.
        if (release) close(hold[1]);
        // Never deleted, so the fixture's cleanup does not run and the folders stay.
        const std::string made = (new EngineFolders)->scratchFolder().parent_path().string();
        if (write(report[1], made.data(), made.size()) < 0) _exit(1);
        close(report[1]);
        char ignored = 0;
        // Nothing is ever sent: the read blocks until the parent closes the other end, then
        // returns 0.
        while (release && read(hold[0], &ignored, 1) > 0) {
        }
        // Unlike exit, this skips exit handlers and static destructors, which might clean up.
        _exit(0);
    }
    // The loop below ends only when no writing end is open, this one included.
    close(report[1]);
    if (release) {
        close(hold[0]);
        *release = hold[1];
    }
    std::string made;
    char buffer[256];
    // A path may arrive in pieces, so it is gathered until the pipe ends.
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) made.append(buffer, got);
    close(report[0]);
    folder = made;
    return child;
}

TEST(Files, TheFoldersOfATestThatWasKilledGoWithTheNextTestsStartAndThoseOfARunningOneStay) {
    const OwnTemporaryFolder own;
    Files::Path ended, running;
    int release = -1;
    // Started before the one that ends: a fixture sweeps as it starts, so in the other order this
    // one would remove the ended test's folders before they could be checked.
    const pid_t runningTest = StartFixture(running, &release);
    ASSERT_GT(runningTest, 0);
    const pid_t endedTest = StartFixture(ended);
    ASSERT_GT(endedTest, 0);
    // Also makes sure that the child's inherited copy of the release pipe is closed, which would
    // otherwise keep the running test waiting.
    ASSERT_EQ(waitpid(endedTest, nullptr, 0), endedTest);
    ASSERT_TRUE(Files::IsFolder(ended / "user")) << ended;
    ASSERT_TRUE(Files::IsFolder(running / "user")) << running;

    {
        // Its construction does the sweeping that the checks below look at.
        const EngineFolders next;
        EXPECT_FALSE(Files::Exists(ended)) << ended;
        EXPECT_TRUE(Files::IsFolder(running / "user")) << running;
        EXPECT_TRUE(Files::IsFolder(next.scratchFolder()));
    }
    // Lets the running child end; it leaves its folders behind, so they are deleted here.
    close(release);
    ASSERT_EQ(waitpid(runningTest, nullptr, 0), runningTest);
    EXPECT_TRUE(Files::DeleteTree(running));
}

TEST(Files, AReadOfAPipeOrAFolderFailsAtOnce) {
    const Files::Path pipe = Files::UserFolder() / "pipe";
    // Opening a pipe that has no writer normally blocks, so a read that did not turn it down would
    // hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const Files::Path& path : {pipe, Files::UserFolder()}) {
        FileStatus status;
        EXPECT_FALSE(Files::Read(path, &status)) << path;
        EXPECT_EQ(status.error, FileError::Other) << path;
        EXPECT_FALSE(Files::IsFile(path));
    }
    ASSERT_TRUE(Files::Write(Files::UserFolder() / "file", ""));
    EXPECT_TRUE(Files::IsFile(Files::UserFolder() / "file"));
}

TEST(Files, OnlyOneOrdinaryComponentIsAPlainName) {
    EXPECT_TRUE(Files::IsPlainName("龙 1..sav"));
    // The backslash is refused as well, though on POSIX systems it does not separate folders.
    for (const char* name : {"", ".", "..", "a/b", "/a", "a\\b", "a\n"}) EXPECT_FALSE(Files::IsPlainName(name)) << name;
    // The length is passed so that the zero byte is part of the name.
    EXPECT_FALSE(Files::IsPlainName({"a\0b", 3}));
}

using PreferencesTest = EngineTest;

TEST_F(PreferencesTest, OutlastTheEngineWithTheirKinds) {
    Preferences::SetInt("count", -3);
    Preferences::SetFloat("volume", 0.1f);
    // JSON has no number for infinity, so this value needs a form of its own to survive the file.
    Preferences::SetFloat("limit", INFINITY);
    Preferences::SetString("name", "龙\n");
    Preferences::SetInt("gone", 1);
    Preferences::Delete("gone");
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("count"), -3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("limit"), INFINITY);
    EXPECT_EQ(Preferences::GetString("name"), "龙\n");
    // A value stored as an integer does not answer as text, so the default comes back.
    EXPECT_EQ(Preferences::GetString("count", "other"), "other");
    EXPECT_FALSE(Preferences::Has("gone"));
}

TEST_F(PreferencesTest, LoseNothingToAPassingFaultOfTheDisk) {
    Preferences::SetInt("old", 1);
    // Puts "old" on disk before the faults begin.
    RestartEngine();
    // The last argument says how many calls fail, here as good as all of them until the faults are
    // stopped.
    Files::FailCalls(0, FileError::Denied, INT_MAX);
    Preferences::SetInt("new", 2);
    EXPECT_FALSE(Preferences::Flush());
    Files::StopFailing();
    // The failed flush kept the value in memory, so it is written once the disk works again.
    RestartEngine();
    EXPECT_THAT(Preferences::Keys(), testing::ElementsAre("new", "old"));
}

TEST_F(PreferencesTest, ErasedForGoodTheyStayGoneWhateverIsWrittenAfter) {
    Preferences::SetInt("account", 7);
    ASSERT_TRUE(Preferences::Flush());
    Preferences::EraseForGood();
    EXPECT_FALSE(Files::Exists(Files::UserFolder() / "preferences.json"));
    Preferences::SetInt("late", 1);
    // Succeeds although "late" is dropped: after the erasure nothing more is stored until the
    // engine restarts.
    EXPECT_TRUE(Preferences::Flush());
    RestartEngine();
    EXPECT_TRUE(Preferences::Keys().empty());
    Preferences::SetInt("fresh", 2);
    EXPECT_EQ(Preferences::GetInt("fresh"), 2);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAside) {
    ASSERT_TRUE(Files::Write(Files::UserFolder() / "preferences.json", "{\"ints\""));
    Preferences::SetInt("count", 1);
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(Files::Read(Files::UserFolder() / "preferences.json.damaged"), "{\"ints\"");
}

TEST_F(PreferencesTest, ValuesOfTheWrongKindAreDroppedWithAWarningAndTheFileIsSetAside) {
    // Each file has one fault beside the good value "kept": a wrong type, a fraction, a number too
    // large for an int, or a whole group of the wrong kind.
    const std::string_view files[] = {
        R"({"ints": {"privacyAccepted": "yes"}, "texts": {"kept": "here"}})",
        R"({"ints": {"privacyAccepted": 1.5}, "texts": {"kept": "here"}})",
        R"({"ints": {"privacyAccepted": 99999999999}, "texts": {"kept": "here"}})",
        R"({"ints": [1], "texts": {"kept": "here"}})",
        R"({"floats": {"volume": "loud"}, "texts": {"kept": "here"}})",
        R"({"texts": {"kept": "here", "name": 5}})",
        R"({"texts": {"kept": "here"}, "floats": "none"})",
    };
    std::vector<std::string> warnings;
    // The listener holds a reference to `warnings`, so it is removed before that goes out of
    // scope.
    const int listener = Log::AddListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    for (const std::string_view file : files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Files::Write(Files::UserFolder() / "preferences.json", file));
        RestartEngine();
        EXPECT_EQ(Preferences::GetString("kept"), "here");
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("wrong kind")));
        // The file set aside keeps its exact bytes, including the values that were dropped.
        EXPECT_EQ(Files::Read(Files::UserFolder() / "preferences.json.damaged"), file);

        // What could be read is written again without the rest, and reads back with no warning.
        warnings.clear();
        EXPECT_TRUE(Preferences::Flush());
        RestartEngine();
        EXPECT_THAT(Preferences::Keys(), testing::ElementsAre("kept"));
        EXPECT_TRUE(warnings.empty());
        // Otherwise the next round's file would find the name taken and be set aside under a
        // numbered one.
        ASSERT_TRUE(Files::Delete(Files::UserFolder() / "preferences.json.damaged"));
    }
    Log::RemoveListener(listener);
}

TEST_F(PreferencesTest, AFolderInTheFilesPlaceIsSetAsideAndTheyAreKeptAgain) {
    // An earlier damaged file stays where it is.
    ASSERT_TRUE(Files::Write(Files::UserFolder() / "preferences.json.damaged", "older"));
    ASSERT_TRUE(Files::CreateFolder(Files::UserFolder() / "preferences.json"));
    Preferences::SetInt("privacyAccepted", 1);
    EXPECT_TRUE(Preferences::Flush());
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("privacyAccepted"), 1);
    // The plain name was taken by the earlier file, so the folder gets the next number.
    EXPECT_TRUE(Files::IsFolder(Files::UserFolder() / "preferences.json.damaged.2"));
    EXPECT_EQ(Files::Read(Files::UserFolder() / "preferences.json.damaged"), "older");
}

}  // namespace
}  // namespace engine
