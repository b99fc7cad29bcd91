#include "game/profile/Error.h"

#include "engine/reflect/Describe.h"

namespace game {

Error::Error(const Kind& kind, Message message, ErrorCodes code, int errorCode)
    : m_className(kind.name),
      m_message(message.value_or(std::string(kind.message))),
      m_code(code == ErrorCodes::Unset ? kind.code : code),
      m_errorCode(errorCode) {}

std::string Error::ToString() const {
    std::string code(EnumName(m_code));
    if (code.empty()) code = std::to_string(static_cast<int>(m_code));
    return fmt::format("ZEKT.Server.{} - {} ({})", m_className, m_message, code);
}

ServerInternalError::ServerInternalError(Message message, std::string errorName, ErrorCodes code, int errorCode)
    : Error({"ServerInternalError", "Error occured on server", ErrorCodes::UnknownError}, std::move(message), code,
            errorCode),
      m_errorName(std::move(errorName)) {}

CompatibilityError::CompatibilityError(Message message, ErrorCodes code, Json serverData)
    : Error({"CompatibilityError", "Compatibility Error", ErrorCodes::CompatibilityError}, std::move(message), code),
      m_serverData(std::move(serverData)) {}

}  // namespace game
