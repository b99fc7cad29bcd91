#pragma once

#include "engine/base/Files.h"

/// Files in device storage: the player's folder or, with `cache`, the cache folder. Every `path` is relative to that
/// root, and one with ".." in it is refused: by an error if the function can throw, else as a failure.
namespace game::FileUtils {

/// Touches nothing. Throws `std::invalid_argument` for a refused path.
Files::Path GetDeviceStoragePath(std::string_view path, bool cache = false);
bool FileExists(std::string_view path, bool cache = false);

/// The whole file, or none. Both make the file's folder.
std::optional<std::string> OpenBinaryFileInDeviceStorage(std::string_view path, bool cache = false);
std::optional<std::string> OpenTextFileInDeviceStorage(std::string_view path, bool cache = false);
/// Creates or empties a file that is written piece by piece, such as a log. None on failure.
std::unique_ptr<FileWriter> CreateTextFileInDeviceStorage(std::string_view path, bool cache = false);
/// Replaces a file whole or not at all.
bool WriteFileInDeviceStorage(std::string_view path, std::string_view bytes, bool cache = false);

/// What is not there counts as removed. A path must end in the name of what is to go: "" and "popups/" are refused, so
/// that an empty name never takes its whole folder. These two throw on failure, and the `Try` forms return false.
void RemoveFileInDeviceStorage(std::string_view path, bool cache = false);
void RemoveDirectoryInDeviceStorage(std::string_view path, bool cache = false);
bool TryRemoveFileInDeviceStorage(std::string_view path, bool cache = false);
bool TryRemoveDirectoryInDeviceStorage(std::string_view path, bool cache = false);
bool TryRemoveFile(const Files::Path& fullPath);

/// Never replaces a file. Says whether it worked.
bool RenameFileInDeviceStorage(std::string_view from, std::string_view to, bool cache = false);

/// The full paths of what lies directly in the folder.
std::vector<Files::Path> GetFilesInDeviceStorage(std::string_view path, bool cache = false);
std::vector<Files::Path> GetDirectoriesInDeviceStorage(std::string_view path, bool cache = false);

/// The value of the first text of the form "name:value"; empty if there is none.
std::string getParam(std::span<const std::string> texts, std::string_view name);

}  // namespace game::FileUtils
