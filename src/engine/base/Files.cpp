/*
 * Does file system work and reports failures mainly as a FileStatus. Attempt and AttemptSystem
 * make the calls, turn error codes into a status through StatusOf, and first ask s_sabotage
 * whether a test wants the call to fail. Write fills a new file beside the target through a
 * FileWriter, syncs it and renames it into place, so a reader finds the old content or the new,
 * each whole. The chosen folders, the sabotage and the write delay are shared by the whole
 * process, each behind its own mutex.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <chrono>
#include <thread>

#include "engine/base/FrameCosts.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// How the names of files that are being written begin.
constexpr std::string_view UNFINISHED_WRITE = ".writing-";

/// The failures that a test has asked for.
struct Sabotage {
    std::mutex mutex;
    int skipped = 0;
    int count = 0;
    int code = 0;
    bool struck = false;
    /// When not empty, only the calls on this path count.
    fs::path only;

    /// The error that the coming call on `path` must end with, or 0.
    int Next(const fs::path& path) {
        const std::lock_guard lock(mutex);
        // The order matters: calls on other paths, or made while no failure is due, must not use
        // up a skip. With skipped 2 and count 1, the first two matching calls pass, the third
        // fails and later ones pass again.
        if (count == 0 || (!only.empty() && path != only) || skipped-- > 0) return 0;
        --count;
        struck = true;
        return code;
    }
} s_sabotage;

/// How long Write holds each file of a folder half-written, for a test.
struct Hold {
    std::mutex mutex;
    std::chrono::milliseconds pause{};
    fs::path folder;

    std::chrono::milliseconds For(const fs::path& path) {
        const std::lock_guard lock(mutex);
        return pause.count() > 0 && path.parent_path() == folder ? pause : std::chrono::milliseconds{};
    }
} s_hold;

struct Folders {
    // Recursive because CacheFolder calls UserFolder, and UserFolder calls MakeTemporaryFolder,
    // with the lock already held.
    std::recursive_mutex mutex;
    fs::path user;
    fs::path cache;
    /// With the process that made each, since a forked child must leave its parent's alone.
    std::vector<std::pair<pid_t, fs::path>> temporary;

    ~Folders() {
        std::error_code ignored;
        for (const auto& [owner, folder] : temporary) {
            if (owner == getpid()) fs::remove_all(folder, ignored);
        }
    }
};

Folders& folders() {
    static Folders instance;
    return instance;
}

FileError Classify(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR: return FileError::NotFound;
        case EACCES:
        case EPERM:
        case EROFS: return FileError::Denied;
        case ENOSPC:
        case EDQUOT: return FileError::NoSpace;
        default: return FileError::Other;
    }
}

FileStatus StatusOf(int code, const fs::path& path) {
    if (code == 0) return {};
    return {Classify(code), fmt::format("{}: {}", path.string(), std::generic_category().message(code))};
}

/// Makes a call that reports through an error code.
FileStatus Attempt(const fs::path& path, const std::function<void(std::error_code&)>& call) {
    // A sabotaged call is not made at all, so the disk stays as it was.
    if (const int code = s_sabotage.Next(path)) return StatusOf(code, path);
    std::error_code error;
    call(error);
    return StatusOf(error.value(), path);
}

/// Makes a call that returns a negative number and sets errno when it fails.
FileStatus AttemptSystem(const fs::path& path, const std::function<ssize_t()>& call) {
    return Attempt(path, [&](std::error_code& error) {
        if (TEMP_FAILURE_RETRY(call()) < 0) error.assign(errno, std::generic_category());
    });
}

FileStatus ReadInto(const fs::path& path, std::string& bytes) {
    int descriptor = -1;
    // Not blocking, so that a pipe in the file's place cannot hold the caller up; for a file it makes no difference.
    FileStatus status =
        AttemptSystem(path, [&] { return descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (!status) return status;
    struct stat facts{};
    // Asks about the open descriptor and not the path, so the answer is about the very thing that
    // will be read. Folders are caught here too, since opening one for reading succeeds.
    if (fstat(descriptor, &facts) == 0 && !S_ISREG(facts.st_mode)) {
        close(descriptor);
        return {FileError::Other, fmt::format("{}: {}", path.string(), "not a file")};
    }
    bytes.reserve(Files::Size(path).value_or(0));
    std::array<char, 32768> buffer;
    ssize_t count = 0;
    // Reads until a read gives 0 bytes, because the size above is only a hint for the reservation.
    // Each read counts as a call for s_sabotage: a file of 40000 bytes normally takes one open and
    // three reads, of 32768, 7232 and 0 bytes.
    while ((status = AttemptSystem(path, [&] { return count = read(descriptor, buffer.data(), buffer.size()); })) &&
           count > 0) {
        bytes.append(buffer.data(), count);
    }
    close(descriptor);
    return status;
}

std::vector<fs::path> List(const fs::path& folder, bool wantFolders, FileStatus* status) {
    std::vector<fs::path> paths;
    const FileStatus result = Attempt(folder, [&](std::error_code& error) {
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
            // IsFolder follows links, so a link to a folder is listed as a folder. Whatever is not
            // a folder, a pipe or a broken link included, is listed among the files.
            if (Files::IsFolder(entry->path()) == wantFolders) paths.push_back(entry->path());
        }
    });
    if (status) *status = result;
    if (!result) return {};
    std::ranges::sort(paths);
    return paths;
}

constexpr std::string_view TEMPORARY_PREFIX = "gorvland-";

/// Removes the temporary folders of processes that ended without removing them, as a killed one does.
void SweepTemporaryFoldersOfEndedProcesses() {
    std::error_code error;
    for (fs::directory_iterator entry(fs::temp_directory_path(error), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!name.starts_with(TEMPORARY_PREFIX)) continue;
        const std::string_view rest = std::string_view(name).substr(TEMPORARY_PREFIX.size());
        const size_t dash = rest.find('-');
        if (dash == std::string_view::npos) continue;
        pid_t owner = 0;
        const auto [last, parsed] = std::from_chars(rest.data(), rest.data() + dash, owner);
        // The digits must run right up to the dash, or the name was not made by
        // MakeTemporaryFolder. Zero and negative numbers are refused because kill would take them
        // for groups of processes.
        if (parsed != std::errc() || last != rest.data() + dash || owner <= 0) continue;
        // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH proves that
        // it is gone; a refusal for lack of rights means that it runs under another user.
        if (kill(owner, 0) == 0 || errno != ESRCH) continue;  // still running, or someone else's
        std::error_code ignored;
        fs::remove_all(entry->path(), ignored);
    }
}

/// Makes a rename last. If this fails the folder still holds the old file or the new one, each of them whole.
void SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    const FrameCosts::Scope cost("fsync");
    // Syncing a file saves its bytes but not the folder entry that names it, which is what a
    // rename changes.
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

FileWriter::FileWriter(fs::path path, Mode mode) : m_path(std::move(path)) {
    // A bare file name has no parent, and creating a folder with an empty path would fail.
    if (m_path.has_parent_path()) m_status = Files::CreateFolder(m_path.parent_path());
    if (!m_status) return;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    m_status = AttemptSystem(m_path, [&] { return m_descriptor = open(m_path.c_str(), flags, 0666); });
}

FileWriter::~FileWriter() {
    if (m_descriptor >= 0) close(m_descriptor);
}

// The system may take fewer bytes than offered, so the loop goes on with the rest. After a failure
// m_status stays bad, and later writes, syncs and closes do nothing but return it.
FileStatus FileWriter::Write(std::string_view bytes) {
    while (m_status && !bytes.empty()) {
        ssize_t written = 0;
        m_status = AttemptSystem(m_path, [&] { return written = write(m_descriptor, bytes.data(), bytes.size()); });
        if (m_status) bytes.remove_prefix(written);
    }
    return m_status;
}

FileStatus FileWriter::Sync() {
    const FrameCosts::Scope cost("fsync");
    if (m_status) m_status = AttemptSystem(m_path, [&] { return fsync(m_descriptor); });
    return m_status;
}

FileStatus FileWriter::Close() {
    // The descriptor is given up as it is closed, so that the destructor does not close the same
    // number again, which might by then belong to another file. A sabotaged close never gets that
    // far and leaves the descriptor to the destructor.
    if (m_status && m_descriptor >= 0)
        m_status = AttemptSystem(m_path, [&] { return close(std::exchange(m_descriptor, -1)); });
    return m_status;
}

namespace Files {

Path UserFolder() {
    const std::lock_guard lock(folders().mutex);
    // Without a folder from SetFolders, the first use makes a temporary one and keeps it, so later
    // calls agree on the place.
    if (folders().user.empty()) folders().user = MakeTemporaryFolder();
    return folders().user;
}

Path CacheFolder() {
    const std::lock_guard lock(folders().mutex);
    return folders().cache.empty() ? UserFolder() / "cache" : folders().cache;
}

void SetFolders(const Path& user, const Path& cache) {
    const std::lock_guard lock(folders().mutex);
    folders().user = user;
    folders().cache = cache;
}

Path ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

Path MakeTemporaryFolder() {
    // Each is named after its process, so that what a killed one left behind goes with the next one's start.
    SweepTemporaryFoldersOfEndedProcesses();
    std::string name = fs::temp_directory_path() / fmt::format("{}{}-XXXXXX", TEMPORARY_PREFIX, getpid());
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    const std::lock_guard lock(folders().mutex);
    folders().temporary.emplace_back(getpid(), name);
    return name;
}

bool IsPlainName(std::string_view name) {
    // The character must be unsigned: as negative numbers, the bytes of UTF-8 letters beyond ASCII
    // would compare below a space and be forbidden.
    const auto isForbidden = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
    return !name.empty() && name.size() <= NAME_MAX && name != "." && name != ".." &&
           std::ranges::none_of(name, isForbidden);
}

bool Exists(const Path& path) {
    return access(path.c_str(), F_OK) == 0;
}

bool IsFolder(const Path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsFile(const Path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::optional<int64_t> Size(const Path& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    return error ? std::nullopt : std::optional<int64_t>(size);
}

std::optional<DateTime> ModifiedTime(const Path& path) {
    struct stat facts{};
    if (stat(path.c_str(), &facts) != 0) return std::nullopt;
    // A tick is 100 nanoseconds, so 250000000 nanoseconds become 2500000 ticks, a quarter of a
    // second.
    return DateTime::FromUnixSeconds(facts.st_mtim.tv_sec) + TimeSpan(facts.st_mtim.tv_nsec / 100);
}

std::optional<int64_t> FreeSpace(const Path& path) {
    std::error_code error;
    const uintmax_t available = fs::space(path, error).available;
    return error ? std::nullopt : std::optional<int64_t>(available);
}

std::vector<Path> ListFiles(const Path& folder, FileStatus* status) {
    return List(folder, false, status);
}

std::vector<Path> ListFolders(const Path& folder, FileStatus* status) {
    return List(folder, true, status);
}

std::optional<std::string> Read(const Path& path, FileStatus* status) {
    std::string bytes;
    const FileStatus result = ReadInto(path, bytes);
    if (status) *status = result;
    return result ? std::optional(std::move(bytes)) : std::nullopt;
}

FileStatus Write(const Path& path, std::string_view bytes) {
    const FrameCosts::Scope cost("file write");
    // Named after the thread, so that two writers of one file cannot mix their bytes.
    const Path temporary = path.parent_path() / fmt::format("{}{}", UNFINISHED_WRITE, gettid());
    FileWriter writer(temporary, FileWriter::Mode::Truncate);
    bool written = true;
    if (const std::chrono::milliseconds pause = s_hold.For(path); pause.count() > 0) {
        const size_t half = bytes.size() / 2;
        written = static_cast<bool>(writer.Write(bytes.substr(0, half)));
        std::this_thread::sleep_for(pause);
        bytes.remove_prefix(half);
    }
    // The sync comes before the rename, or a crash could leave the final name on a file whose
    // bytes never reached the disk. The chain stops at the first failure, which writer.status()
    // then reports, and the target keeps its old content.
    written = written && writer.Write(bytes) && writer.Sync() && writer.Close();
    FileStatus status = written ? Move(temporary, path) : writer.status();
    if (status) {
        SyncFolder(path.has_parent_path() ? path.parent_path() : ".");
    } else {
        unlink(temporary.c_str());
        status.message = fmt::format("{} was not written: {}", path.string(), status.message);
    }
    return status;
}

// Goes by the name alone and cannot tell an abandoned file from one being written, so it has to
// run while nothing is writing below the folder.
void SweepUnfinishedWrites(const Path& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && entry->path().filename().string().starts_with(UNFINISHED_WRITE))
            fs::remove(entry->path(), ignored);
    }
}

// Adds to the file in place, without the temporary file that Write uses, so a failure midway can
// leave part of the bytes at its end.
FileStatus Append(const Path& path, std::string_view bytes) {
    FileWriter writer(path, FileWriter::Mode::Append);
    return writer.Write(bytes) ? writer.Close() : writer.status();
}

// Holds the whole content in memory and replaces the target as Write does. Only the bytes are
// copied, not permissions or times.
FileStatus Copy(const Path& from, const Path& to) {
    FileStatus status;
    const std::optional<std::string> bytes = Read(from, &status);
    return bytes ? Write(to, *bytes) : status;
}

// Replaces a file already at the target in one step. A rename cannot cross file systems, which is
// why Write puts its temporary file in the target's own folder.
FileStatus Move(const Path& from, const Path& to) {
    return Attempt(from, [&](std::error_code& error) { fs::rename(from, to, error); });
}

FileStatus CreateFolder(const Path& path) {
    return Attempt(path, [&](std::error_code& error) { fs::create_directories(path, error); });
}

// A path that does not exist counts as deleted, and a folder goes only if it is empty.
FileStatus Delete(const Path& path) {
    return Attempt(path, [&](std::error_code& error) { fs::remove(path, error); });
}

FileStatus DeleteTree(const Path& path) {
    return Attempt(path, [&](std::error_code& error) { fs::remove_all(path, error); });
}

void FailCalls(int skipped, FileError error, int count, const Path& only) {
    // Indexed by the value of FileError, so the order must match that enum. Classify turns each
    // code back into its error, as ENOENT into NotFound.
    static constexpr int CODES[] = {0, ENOENT, EACCES, ENOSPC, EIO};
    const std::lock_guard lock(s_sabotage.mutex);
    s_sabotage.skipped = skipped;
    s_sabotage.count = count;
    s_sabotage.code = CODES[static_cast<int>(error)];
    s_sabotage.struck = false;
    // The path is compared with the one given to Attempt. For Write that is the temporary file,
    // and for Move the source, so naming their target here does not make them fail.
    s_sabotage.only = only;
}

void HoldWritesHalfway(std::chrono::milliseconds pause, const Path& folder) {
    const std::lock_guard lock(s_hold.mutex);
    s_hold.pause = pause;
    s_hold.folder = folder;
}

bool StopFailing() {
    const std::lock_guard lock(s_sabotage.mutex);
    s_sabotage.count = 0;
    // Clears the flag as it reads it, so a second call in a row gives false.
    return std::exchange(s_sabotage.struck, false);
}

}  // namespace Files

}  // namespace engine
