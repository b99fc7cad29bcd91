/*
 * Carries out the downloads' file operations and turns their results into Error values. Each
 * operation asks Intercept first, and an error from there returns before the file system or the
 * output parameter is touched.
 */
#include "game/assets/downloadables/Drivers.h"

namespace game::Downloadables {
namespace {

// Turns a missing file or folder into success; other statuses, good or bad, go through Error::Of.
Error UnlessAbsent(const FileStatus& status) {
    return status.error == FileError::NotFound ? Error() : Error::Of(status);
}

}  // namespace

Error DiskDriver::Directory_GetFiles(const Files::Path& folder, std::vector<Files::Path>& files) const {
    if (const Error error = Intercept(DriverOp::Directory_GetFiles, folder)) return error;
    FileStatus status;
    files = Files::ListFiles(folder, &status);
    return UnlessAbsent(status);
}

Error DiskDriver::File_GetInfo(const Files::Path& path, std::optional<int64_t>& size) const {
    if (const Error error = Intercept(DriverOp::File_GetInfo, path)) return error;
    // No status is taken here, so only Intercept can make this fail; an empty size is all the
    // caller learns.
    size = Files::Size(path);
    return {};
}

Error DiskDriver::File_ReadAllBytes(const Files::Path& path, std::optional<std::string>& bytes) const {
    if (const Error error = Intercept(DriverOp::File_ReadAllBytes, path)) return error;
    FileStatus status;
    bytes = Files::Read(path, &status);
    return UnlessAbsent(status);
}

Error DiskDriver::File_WriteAllText(const Files::Path& path, std::string_view text) const {
    if (const Error error = Intercept(DriverOp::File_WriteAllText, path)) return error;
    return Error::Of(Files::Write(path, text));
}

Error DiskDriver::File_Open(const Files::Path& path, FileWriter::Mode mode, std::optional<FileWriter>& file) const {
    if (const Error error = Intercept(DriverOp::File_Open, path)) return error;
    // The optional holds a writer even when opening failed, so callers must go by the returned
    // error and not by `file`.
    return Error::Of(file.emplace(path, mode).status());
}

Error DiskDriver::File_Write(FileWriter& file, std::string_view bytes) const {
    // A writer is passed without its path, so Intercept gets an empty one.
    if (const Error error = Intercept(DriverOp::File_Write, {})) return error;
    return Error::Of(file.Write(bytes));
}

Error DiskDriver::File_Delete(const Files::Path& path) const {
    if (const Error error = Intercept(DriverOp::File_Delete, path)) return error;
    return Error::Of(Files::Delete(path));
}

}  // namespace game::Downloadables
