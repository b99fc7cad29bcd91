/*
 * Builds the errors that callbacks are given and renders them as one line of text. Each subclass
 * hands the base a Kind with its name, default message and default code, and what the caller
 * passes wins over those defaults. CorruptedSaveException works apart from this: it is thrown, and
 * finds the text of its cause by throwing the nested exception again.
 */
#include "game/profile/Error.h"

namespace game {
namespace {

std::string NameOf(ErrorCodes code) {
    // From 0 downwards.
    constexpr const char* NAMES[]{"Unset",
                                  "UnknownError",
                                  "ParamError",
                                  "ValidationError",
                                  "SDKError",
                                  "UserError",
                                  "ConfigError",
                                  "AuthError",
                                  "CompatibilityError",
                                  "UploadDisallowedError",
                                  "MaintanenceError",
                                  "ClientConnectionTimeout",
                                  "ClientConnectionError",
                                  "ServerConnectionTimeout",
                                  "ServerConnectionError",
                                  "InvalidResponseError",
                                  "LoginError",
                                  "PermissionError",
                                  "FileNotFoundError",
                                  "FilePermissionError",
                                  "CorruptedFileError",
                                  "SaveError",
                                  "S3TokenInvalid",
                                  "UserAuthError",
                                  "LogicError"};
    // The negated code is the index, so the names must stay in the order of the enum: ParamError,
    // -2, reads NAMES[2]. A code outside the table is shown as its number: -30 gives index 30,
    // past the 25 names, and so "-30".
    const int64_t index = -static_cast<int64_t>(code);
    return index >= 0 && index < std::ssize(NAMES) ? NAMES[index] : std::to_string(-index);
}

}  // namespace

// The class name is kept as a view, so kind.name must outlive the error, as a string literal does.
// Unset as the code means "take the default of the kind".
Error::Error(const Kind& kind, Message message, ErrorCodes code, int errorCode)
    : m_className(kind.name),
      m_message(message.value_or(std::string(kind.message))),
      m_code(code == ErrorCodes::Unset ? kind.code : code),
      m_errorCode(errorCode) {}

std::string Error::ToString() const {
    return fmt::format("ZEKT.Server.{} - {} ({})", m_className, m_message, NameOf(m_code));
}

ServerInternalError::ServerInternalError(Message message, std::string errorName, ErrorCodes code, int errorCode)
    : Error({"ServerInternalError", "Error occured on server", ErrorCodes::UnknownError}, std::move(message), code,
            errorCode),
      m_errorName(std::move(errorName)) {}

std::string CorruptedSaveException::cause() const {
    // This check must come first: rethrow_nested ends the program if no exception is nested.
    if (!nested_ptr()) return {};
    try {
        rethrow_nested();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    // Also reached when the cause is not a std::exception and so has no text to give.
    return {};
}

CompatibilityError::CompatibilityError(Message message, ErrorCodes code, Json serverData)
    : Error({"CompatibilityError", "Compatibility Error", ErrorCodes::CompatibilityError}, std::move(message), code),
      m_serverData(std::move(serverData)) {}

}  // namespace game
