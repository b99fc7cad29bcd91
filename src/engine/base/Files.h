#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"

namespace engine {

enum class FileError { None, NotFound, Denied, NoSpace, Other };

/// How a file call ended; true if it worked.
struct [[nodiscard]] FileStatus {
    FileError error = FileError::None;
    /// Names the file and the reason.
    std::string message;

    explicit operator bool() const { return error == FileError::None; }
};

/// Writes one file piece by piece. After a failure every further call reports that failure and does nothing.
class FileWriter {
public:
    enum class Mode { Truncate, Append };

    /// Makes the folders above the file.
    FileWriter(std::filesystem::path path, Mode mode);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    const FileStatus& status() const { return m_status; }
    FileStatus Write(std::string_view bytes);
    /// Waits until what was written is on the disk.
    FileStatus Sync();
    FileStatus Close();

private:
    std::filesystem::path m_path;
    FileStatus m_status;
    int m_descriptor = -1;
};

/// The one way to the file system. Contents are bytes in a `std::string`. Safe from any thread.
namespace Files {

using Path = std::filesystem::path;

/// Where the player's things go, and what can be fetched again. Until the launcher says otherwise, both lie in a
/// temporary folder that goes with the process, so no test can touch a real save.
Path UserFolder();
Path CacheFolder();
void SetFolders(const Path& user, const Path& cache);
/// The folder of the running program.
Path ProgramFolder();
/// A new, empty folder that is removed when the process exits.
Path MakeTemporaryFolder();

/// True for one ordinary path component. Check every name that came from outside before it goes into a path.
bool IsPlainName(std::string_view name);

bool Exists(const Path& path);
bool IsFolder(const Path& path);
/// True for an ordinary file: not a folder, a pipe, a device or a socket.
bool IsFile(const Path& path);
/// None for anything but a file.
std::optional<int64_t> Size(const Path& path);
/// In universal time.
std::optional<DateTime> ModifiedTime(const Path& path);
/// Bytes left on the disk that holds `path`.
std::optional<int64_t> FreeSpace(const Path& path);

/// Both list what lies directly in the folder, in order of name; nothing if they fail.
std::vector<Path> ListFiles(const Path& folder, FileStatus* status = nullptr);
std::vector<Path> ListFolders(const Path& folder, FileStatus* status = nullptr);
std::optional<std::string> Read(const Path& path, FileStatus* status = nullptr);

/// Replaces the file whole or not at all, whatever fails and whenever the power goes. Makes the folders above it.
FileStatus Write(const Path& path, std::string_view bytes);
/// Removes what writes left unfinished anywhere under the folder, as a process that was killed while writing does.
/// Call it only while no write to the folder can be under way.
void SweepUnfinishedWrites(const Path& folder);
FileStatus Append(const Path& path, std::string_view bytes);
FileStatus Copy(const Path& from, const Path& to);
/// Replaces a file that is in the way.
FileStatus Move(const Path& from, const Path& to);
FileStatus CreateFolder(const Path& path);
/// Removes a file or an empty folder. What is not there counts as removed.
FileStatus Delete(const Path& path);
/// Removes a folder with everything in it.
FileStatus DeleteTree(const Path& path);

/// For tests: lets `skipped` calls to the system pass, then fails the next `count`. One function above can make
/// several. With `only`, the calls on other paths pass and do not count.
void FailCalls(int skipped, FileError error, int count = 1, const Path& only = {});
/// Ends what FailCalls began, and tells whether it made any call fail.
bool StopFailing();
/// For tests: Write holds each file that it writes in `folder` (not in its subfolders) half-written for so long, so
/// that a test can stop the program in the middle of one. Zero, as at the start, holds none.
void HoldWritesHalfway(std::chrono::milliseconds pause, const Path& folder = {});

}  // namespace Files

}  // namespace engine
