// How server and storage operations report failure to their callbacks.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Shared.h"

namespace game {

enum class ErrorCodes {
    Unset = 0,
    UnknownError = -1,
    ParamError = -2,
    ValidationError = -3,
    SDKError = -4,
    UserError = -5,
    ConfigError = -6,
    AuthError = -7,
    CompatibilityError = -8,
    UploadDisallowedError = -9,
    MaintanenceError = -10,
    ClientConnectionTimeout = -11,
    ClientConnectionError = -12,
    ServerConnectionTimeout = -13,
    ServerConnectionError = -14,
    InvalidResponseError = -15,
    LoginError = -16,
    PermissionError = -17,
    FileNotFoundError = -18,
    FilePermissionError = -19,
    CorruptedFileError = -20,
    SaveError = -21,
    S3TokenInvalid = -22,
    UserAuthError = -23,
    LogicError = -24,
};

class Error {
public:
    /// None stands for the default message of the class. An empty text stays empty.
    using Message = std::optional<std::string>;

    Error(std::string message, ErrorCodes code, int errorCode = -1)
        : m_message(std::move(message)), m_code(code), m_errorCode(errorCode) {}
    virtual ~Error() = default;

    const std::string& message() const { return m_message; }
    ErrorCodes code() const { return m_code; }
    /// The server's own number for the failure; -1 for an error that the client made.
    int errorCode() const { return m_errorCode; }
    std::string ToString() const;

protected:
    struct Kind {
        std::string_view name;
        std::string_view message;
        ErrorCodes code;
    };
    Error(const Kind& kind, Message message, ErrorCodes code, int errorCode = -1);

private:
    std::string_view m_className = "Error";
    std::string m_message;
    ErrorCodes m_code;
    int m_errorCode;
};

/// What callbacks are given. None is success.
using ErrorPtr = Shared<const Error>;

/// `MakeError<TimeoutError>()`
template <class T, class... Arguments>
ErrorPtr MakeError(Arguments&&... arguments) {
    return std::make_shared<const T>(std::forward<Arguments>(arguments)...);
}

#define ERROR_CLASS(Name, defaultMessage, defaultCode)                                             \
    class Name : public Error {                                                                    \
    public:                                                                                        \
        explicit Name(Message message = {}, ErrorCodes code = ErrorCodes::Unset)                   \
            : Error({#Name, defaultMessage, ErrorCodes::defaultCode}, std::move(message), code) {} \
    }

ERROR_CLASS(ClientConnectionError, "No connection to internet", ClientConnectionError);
ERROR_CLASS(CorruptedFileError, "File corrupted", CorruptedFileError);
ERROR_CLASS(FileNotFoundError, "File not found", FileNotFoundError);
ERROR_CLASS(FilePermissionError, "File permissions invalid", FilePermissionError);
ERROR_CLASS(InvalidServerResponseError, "Invalid response from server", InvalidResponseError);
ERROR_CLASS(MaintenanceError, "Server maintenance in progress", MaintanenceError);
ERROR_CLASS(PermissionError, "Permission Error", PermissionError);
ERROR_CLASS(ServerConnectionError, "Connection to server failed", ServerConnectionError);
ERROR_CLASS(SyncError, "Synchronization Error", UnknownError);
ERROR_CLASS(TimeoutError, "Timeout when connecting to server", UnknownError);
ERROR_CLASS(UnknownError, "Unknown error", UnknownError);
ERROR_CLASS(UploadDisallowedError, "Upload Disallowed Error", UploadDisallowedError);
ERROR_CLASS(UserAuthError, "User Auth Error", UserAuthError);

#undef ERROR_CLASS

class ServerInternalError : public Error {
public:
    explicit ServerInternalError(Message message = {}, std::string errorName = {}, ErrorCodes code = ErrorCodes::Unset,
                                 int errorCode = -1);
    /// The server's name for the error.
    const std::string& InternalName() const { return m_errorName; }

private:
    std::string m_errorName;
};

class CompatibilityError : public Error {
public:
    explicit CompatibilityError(Message message = {}, ErrorCodes code = ErrorCodes::Unset, Json serverData = {});
    const Json& serverData() const { return m_serverData; }

private:
    Json m_serverData;
};

/// Thrown by a section of the save that cannot read its data, while the failure that caused it is handled: it keeps
/// that failure as its cause, and its own message is always the same.
class CorruptedSaveException : public std::runtime_error, public std::nested_exception {
public:
    CorruptedSaveException() : std::runtime_error("Save Corrupted") {}
    /// What the cause says; empty if there is none.
    std::string cause() const;
};

}  // namespace game
