/*
 * Defines the error value that the download code hands upwards: a numbered type with a message. It
 * defaults to None and tests false, so a caller can write `if (const Error error = ...) return
 * error;` to pass on a failure.
 */
#pragma once

#include "engine/reflect/Enum.h"

namespace engine {
// Declared only, so that users of Error need not include the file and HTTP headers.
struct FileStatus;
struct HttpResponse;
}  // namespace engine

namespace game::Downloadables {

/// What went wrong; false when nothing did.
struct Error {
    /// The player is shown these numbers, and analytics these names.
    enum class EType {
        None = 0,
        // Unnumbered values count on from the one above, so Disk_IOException is 101. Inserting one
        // in the middle renumbers those after it up to the next hundred.
        Disk_UnauthorizedAccess = 100,
        Disk_IOException,
        Disk_Other,
        Network_Uri_Malformed = 200,
        Network_Server_Size_Mismatch,
        Network_No_Reachability,
        Network_Unauthorized_Reachability,
        Network_Web_Exception_Connect_Failure,
        Network_Web_Exception_Timeout,
        Network_Web_Exception_Protocol_Error,
        Network_Web_Exception_Proxy_Failure,
        Network_Web_Exception_No_Access_To_Content,
        Network_Web_Exception_Other,
        Internal_CRC_Mismatch = 300,
        Internal_Too_Many_CRC_Mismatches,
        Internal_NotAvailable,
        Internal_Automatic_Download_Disabled,
        Internal_Download_Disabled,
        Internal_Download_Aborted,
        Other = 400,
    };

    static Error Of(const FileStatus& status);
    static Error Of(const HttpResponse& response);
    /// None for an unknown name.
    static EType StringToType(std::string_view name);

    explicit operator bool() const { return type != EType::None; }

    EType type = EType::None;
    std::string message;
};

}  // namespace game::Downloadables

// One above the highest value, Other = 400. A higher value needs a higher limit.
template <>
inline constexpr int engine::ENUM_LIMIT<game::Downloadables::Error::EType> = 401;
