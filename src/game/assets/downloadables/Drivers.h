#pragma once

#include "engine/base/Files.h"
#include "engine/device/Device.h"
#include "engine/http/Http.h"
#include "game/assets/downloadables/Error.h"

namespace game::Downloadables {

enum class DriverOp {
    Directory_GetFiles,
    File_ReadAllBytes,
    File_WriteAllText,
    File_Write,
    File_GetInfo,
    File_Open,
    File_Delete,
    GetResponse
};

/// The downloads' way to the file system. A file that is not there is no error: it reads as none. Any thread.
class DiskDriver {
public:
    virtual ~DiskDriver() = default;

    Error Directory_GetFiles(const Files::Path& folder, std::vector<Files::Path>& files) const;
    Error File_GetInfo(const Files::Path& path, std::optional<int64_t>& size) const;
    Error File_ReadAllBytes(const Files::Path& path, std::optional<std::string>& bytes) const;
    /// These two make the folder.
    Error File_WriteAllText(const Files::Path& path, std::string_view text) const;
    Error File_Open(const Files::Path& path, FileWriter::Mode mode, std::optional<FileWriter>& file) const;
    Error File_Write(FileWriter& file, std::string_view bytes) const;
    Error File_Delete(const Files::Path& path) const;

private:
    /// An error to give in place of doing the operation.
    virtual Error Intercept(DriverOp op, const Files::Path& path) const { return {}; }
};

/// The downloads' way to the network. Any thread.
class NetworkDriver {
public:
    virtual ~NetworkDriver() = default;

    virtual Reachability CurrentNetworkReachability() const { return Device::reachability(); }
    /// Milliseconds to pause before each block.
    virtual int GetThrottleSleepTime() const { return 0; }
    /// Blocks while the body goes to the request's `onData`.
    virtual Error GetResponse(const HttpRequest& request) const { return Error::Of(Http::Fetch(request)); }
};

}  // namespace game::Downloadables
