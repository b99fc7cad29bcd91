#include "launcher/UserFolderLock.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "engine/base/Files.h"

namespace launcher {
namespace {

TEST(UserFolderLock, ASecondGameOnTheSameFolderIsRefusedAndAFreedFolderIsTakenWhateverFailedBefore) {
    const std::filesystem::path folder = engine::Files::MakeTemporaryFolder() / "user";
    {
        const UserFolderLock first(folder);
        EXPECT_THROW(UserFolderLock{folder}, std::runtime_error);
    }
    // A call that failed earlier, as a socket that would block does, leaves its error behind.
    errno = EWOULDBLOCK;
    EXPECT_NO_THROW(UserFolderLock{folder});
}

}  // namespace
}  // namespace launcher
