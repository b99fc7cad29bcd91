/*
 * Builds the sign-in facade around an implementation that answers each attempt with an
 * unsupported-platform error.
 */
#include "game/platform/social/logins/SIWAFacade.h"

#include "engine/reflect/Describe.h"

namespace game {

std::string SignInError::ToString() const {
    return fmt::format("ErrorType: {} Code: {} Message: {}", EnumName(ErrorType), Code, Message);
}

void SIWAFacade_Imp_Unsupported::SignIn(bool) {
    // The type is Silent whatever the argument was, and the listener hears of it before SignIn
    // returns.
    m_notifyListeners.Notify(&SIWAListener::OnSignedInError, SignInType::Silent,
                             SignInError::GetUnsupportedPlatformError());
}

std::unique_ptr<SIWAFacade> SIWAFactory::GetFacade(SignInOptions, SIWAListener* listener) {
    auto facade = std::make_unique<SIWAFacade>(std::make_unique<SIWAFacade_Imp_Unsupported>());
    facade->AddListener(listener);
    return facade;
}

}  // namespace game
