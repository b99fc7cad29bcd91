/*
 * Maps relative paths onto the user or cache folder and works on the files there. The functions
 * for device storage pass their path through Confine or ConfineNamed, which give none for a
 * refused one, and hand the full path to Files. The throwing and the Try removals share Remove, so
 * they differ only in how they report failure. TryRemoveFile takes a full path and does no such
 * check.
 */
#include "game/core/files/FileUtils.h"

#include "engine/base/Strings.h"

namespace game::FileUtils {
namespace {

// Builds the path name by name, and each name must be plain. Empty names pass, so "", "a/" and
// "a//b" are accepted here, while "a/../b" gives none.
std::optional<Files::Path> Confine(std::string_view path, bool cache) {
    Files::Path full = cache ? Files::CacheFolder() : Files::UserFolder();
    for (const std::string& name : Strings::Split(path, '/')) {
        if (!name.empty() && !Files::IsPlainName(name)) return std::nullopt;
        // The names are appended singly, never the path as a whole, so even "/a" stays below the
        // root instead of replacing it.
        full /= name;
    }
    return full;
}

// For paths that must name an entry. The two listing functions use Confine instead, because there
// "" rightly means the root and "a/" a folder.
std::optional<Files::Path> ConfineNamed(std::string_view path, bool cache) {
    return path.empty() || path.ends_with('/') ? std::nullopt : Confine(path, cache);
}

// A refused path turns into a Denied status and the remover is not called, so callers treat it
// like any other failure.
FileStatus Remove(FileStatus (*remove)(const Files::Path&), std::string_view path, bool cache) {
    const std::optional<Files::Path> full = ConfineNamed(path, cache);
    return full ? remove(*full)
                : FileStatus{FileError::Denied, fmt::format("\"{}\" names nothing in device storage", path)};
}

// A refused path also ends here as std::runtime_error when removing, unlike in
// GetDeviceStoragePath, which throws std::invalid_argument.
void ThrowOnFailure(const FileStatus& status) {
    if (!status) throw std::runtime_error(status.message);
}

}  // namespace

Files::Path GetDeviceStoragePath(std::string_view path, bool cache) {
    const std::optional<Files::Path> full = Confine(path, cache);
    if (!full) throw std::invalid_argument(fmt::format("\"{}\" is not a path within device storage", path));
    return *full;
}

bool FileExists(std::string_view path, bool cache) {
    const std::optional<Files::Path> full = ConfineNamed(path, cache);
    // A refused path counts as a file that does not exist.
    return full && Files::Size(*full);
}

std::optional<std::string> OpenBinaryFileInDeviceStorage(std::string_view path, bool cache) {
    const std::optional<Files::Path> full = ConfineNamed(path, cache);
    // The folder is made before the read, so a failure to make it also gives none.
    return full && Files::CreateFolder(full->parent_path()) ? Files::Read(*full) : std::nullopt;
}

std::optional<std::string> OpenTextFileInDeviceStorage(std::string_view path, bool cache) {
    const std::optional<std::string> bytes = OpenBinaryFileInDeviceStorage(path, cache);
    // A byte order mark left in place would become part of the first word that the caller parses.
    return bytes ? std::optional<std::string>(Strings::WithoutByteOrderMark(*bytes)) : std::nullopt;
}

std::unique_ptr<FileWriter> CreateTextFileInDeviceStorage(std::string_view path, bool cache) {
    const std::optional<Files::Path> full = ConfineNamed(path, cache);
    if (!full) return nullptr;
    auto writer = std::make_unique<FileWriter>(*full, FileWriter::Mode::Truncate);
    // A writer that could not open its file is dropped here, so callers need to test only for null
    // at the start.
    return writer->status() ? std::move(writer) : nullptr;
}

bool WriteFileInDeviceStorage(std::string_view path, std::string_view bytes, bool cache) {
    const std::optional<Files::Path> full = ConfineNamed(path, cache);
    return full && Files::Write(*full, bytes);
}

void RemoveFileInDeviceStorage(std::string_view path, bool cache) {
    ThrowOnFailure(Remove(Files::Delete, path, cache));
}

void RemoveDirectoryInDeviceStorage(std::string_view path, bool cache) {
    ThrowOnFailure(Remove(Files::DeleteTree, path, cache));
}

bool TryRemoveFileInDeviceStorage(std::string_view path, bool cache) {
    return static_cast<bool>(Remove(Files::Delete, path, cache));
}

bool TryRemoveDirectoryInDeviceStorage(std::string_view path, bool cache) {
    return static_cast<bool>(Remove(Files::DeleteTree, path, cache));
}

bool TryRemoveFile(const Files::Path& fullPath) {
    return static_cast<bool>(Files::Delete(fullPath));
}

bool RenameFileInDeviceStorage(std::string_view from, std::string_view to, bool cache) {
    const std::optional<Files::Path> source = ConfineNamed(from, cache);
    const std::optional<Files::Path> target = ConfineNamed(to, cache);
    // Evaluated from left to right: nothing moves unless both paths are accepted and the target is
    // free. One cache flag serves both paths, so this cannot move a file between the two roots.
    return source && target && !Files::Exists(*target) && Files::Move(*source, *target);
}

std::vector<Files::Path> GetFilesInDeviceStorage(std::string_view path, bool cache) {
    const std::optional<Files::Path> full = Confine(path, cache);
    // The caller cannot tell a refused path from an empty folder.
    return full ? Files::ListFiles(*full) : std::vector<Files::Path>();
}

std::vector<Files::Path> GetDirectoriesInDeviceStorage(std::string_view path, bool cache) {
    const std::optional<Files::Path> full = Confine(path, cache);
    return full ? Files::ListFolders(*full) : std::vector<Files::Path>();
}

std::string getParam(std::span<const std::string> texts, std::string_view name) {
    for (const std::string& text : texts) {
        const std::vector<std::string> parts = Strings::Split(text, ':');
        // A value cannot contain a colon: "level:5" gives "5" for "level", but "time:12:30" splits
        // into three parts and is passed over.
        if (parts.size() == 2 && parts[0] == name) return parts[1];
    }
    return {};
}

}  // namespace game::FileUtils
