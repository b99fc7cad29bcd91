#pragma once

#include <filesystem>

namespace launcher {

/// Keeps a second copy of the game out of a user folder. The system lets go of it however the process ends.
class UserFolderLock {
public:
    /// Makes the folder. Throws if it cannot be written to, or if another copy holds it.
    explicit UserFolderLock(const std::filesystem::path& folder);
    UserFolderLock(const UserFolderLock&) = delete;
    UserFolderLock& operator=(const UserFolderLock&) = delete;
    ~UserFolderLock();

private:
    int m_descriptor = -1;
};

}  // namespace launcher
