/*
 * Holds an exclusive lock on a file in the user folder for as long as the object lives. The file
 * stays behind afterwards; only the lock on it counts, not its presence.
 */
#include "launcher/UserFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace launcher {

UserFolderLock::UserFolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    create_directories(folder, error);
    if (!error && access(folder.c_str(), W_OK) == 0) {
        m_descriptor = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    // Still -1 if the folder could not be made or written to, so one test covers every failure.
    if (m_descriptor < 0) {
        throw std::runtime_error(fmt::format("cannot write to the user folder {} ({}); name another with --user-dir",
                                             folder.string(), error ? error.message() : std::strerror(errno)));
    }
    // A file system that has no locks fails in some other way, and is let through.
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // No destructor runs after a constructor throws.
        close(m_descriptor);
        throw std::runtime_error(fmt::format("the game is already running with the user folder {}", folder.string()));
    }
}

UserFolderLock::~UserFolderLock() {
    close(m_descriptor);
}

}  // namespace launcher
