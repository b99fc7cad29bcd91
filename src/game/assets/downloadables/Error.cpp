/*
 * Translates file and HTTP results into the downloads' own error types and keeps the message that
 * came with them. Success becomes an empty Error, which tests false.
 */
#include "game/assets/downloadables/Error.h"

#include "engine/base/Files.h"
#include "engine/http/Http.h"

namespace game::Downloadables {

Error Error::Of(const FileStatus& status) {
    if (status) return {};
    // Only a denied access stands apart; other failures, a missing file among them, become
    // Disk_IOException.
    return {status.error == FileError::Denied ? EType::Disk_UnauthorizedAccess : EType::Disk_IOException,
            status.message};
}

Error Error::Of(const HttpResponse& response) {
    constexpr int FIRST_ERROR_STATUS = 400;
    switch (response.error) {
        case HttpError::None:
            // The exchange itself worked, so the status decides: 404 gives Protocol_Error, while a
            // refused status below 400, such as 302, gives No_Access_To_Content.
            if (response.ok()) return {};
            return {response.status >= FIRST_ERROR_STATUS ? EType::Network_Web_Exception_Protocol_Error
                                                          : EType::Network_Web_Exception_No_Access_To_Content,
                    fmt::format("Status Code: {}", response.status)};
        case HttpError::BadUrl: return {EType::Network_Uri_Malformed, response.message};
        case HttpError::Connection: return {EType::Network_Web_Exception_Connect_Failure, response.message};
        case HttpError::Timeout: return {EType::Network_Web_Exception_Timeout, response.message};
        case HttpError::ProxyResolution: return {EType::Network_Web_Exception_Proxy_Failure, response.message};
        case HttpError::Cancelled: return {EType::Other, response.message};
        default: return {EType::Network_Web_Exception_Other, response.message};
    }
}

Error::EType Error::StringToType(std::string_view name) {
    // The name "None" and an unknown name give the same result.
    return ParseEnum<EType>(name).value_or(EType::None);
}

}  // namespace game::Downloadables
