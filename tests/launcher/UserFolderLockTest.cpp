/*
 * Checks that one lock at a time can hold a user folder, and that refusals explain themselves and
 * leave nothing open. A lock is taken by constructing it, which throws when refused, and let go by
 * its destructor, so the braces and the reset decide when a folder is free.
 */
#include "launcher/UserFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include "engine/base/Files.h"

namespace launcher {
namespace {

TEST(UserFolderLock, ASecondGameOnTheSameFolderIsRefusedAndAFreedFolderIsTakenWhateverFailedBefore) {
    const std::filesystem::path folder = engine::Files::MakeTemporaryFolder() / "user";
    {
        const UserFolderLock first(folder);
        // Both locks belong to one process, so a kind of lock that only shuts out other processes
        // would not pass.
        EXPECT_THROW(UserFolderLock{folder}, std::runtime_error);
    }
    // A call that failed earlier, as a socket that would block does, leaves its error behind.
    errno = EWOULDBLOCK;
    EXPECT_NO_THROW(UserFolderLock{folder});
}

TEST(UserFolderLock, AFolderThatCannotBeMadeIsRefusedWithWhyAndARefusalKeepsNoFileOpen) {
    const std::filesystem::path scratch = engine::Files::MakeTemporaryFolder();
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    ASSERT_TRUE(engine::Files::Write(scratch / "file", "in the way"));
    EXPECT_THAT([&] { UserFolderLock{scratch / "file" / "user"}; },
                testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                    testing::HasSubstr("cannot write to the user folder " + (scratch / "file" / "user").string()),
                    testing::HasSubstr(std::make_error_code(std::errc::not_a_directory).message()))));

    // A folder that is there and open to writing, whose lock cannot be opened, says why as the system does.
    ASSERT_TRUE(std::filesystem::create_directories(scratch / "odd" / "lock"));
    EXPECT_THAT([&] { UserFolderLock{scratch / "odd"}; },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr(std::make_error_code(std::errc::is_a_directory).message())));

    const auto openFiles = [] {
        // Listing the folder opens a descriptor of its own, which is in both counts and so cancels
        // out.
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const UserFolderLock held(scratch / "user");
    const auto before = openFiles();
    for (int i = 0; i < 3; ++i) EXPECT_THROW(UserFolderLock{scratch / "user"}, std::runtime_error);
    EXPECT_EQ(openFiles(), before);
}

TEST(UserFolderLock, AGameStartedWithoutAnInputMayHoldItsLockOnTheFirstDescriptor) {
    const std::filesystem::path folder = engine::Files::MakeTemporaryFolder() / "user";
    const int input = dup(STDIN_FILENO);
    ASSERT_GE(input, 0);
    // The system hands out the lowest free descriptor, so the next file opened gets 0, which has
    // to count as an open one.
    close(STDIN_FILENO);
    std::optional<UserFolderLock> lock;
    EXPECT_NO_THROW(lock.emplace(folder));
    EXPECT_THROW(UserFolderLock{folder}, std::runtime_error) << "held on descriptor 0";
    // The lock goes first, since dup2 would close its descriptor 0 unseen.
    lock.reset();
    dup2(input, STDIN_FILENO);
    close(input);
}

}  // namespace
}  // namespace launcher
