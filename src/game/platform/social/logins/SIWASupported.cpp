/*
 * Signs in with Apple through up to three attempts and remembers the user id in the preferences
 * for later runs. Try starts one attempt on the manager, and its error callback calls Try again
 * with the next type. Sign-out and a revoked credential both end in Forget.
 */
#include "game/platform/social/logins/SIWASupported.h"

#include "engine/base/Preferences.h"

namespace game {
namespace {

constexpr std::string_view USER_ID_KEY = "siwaUserId";

}  // namespace

SIWAFacade_Imp_Supported::SIWAFacade_Imp_Supported(std::unique_ptr<ISIWAManager> manager, SignInOptions options)
    : m_manager(std::move(manager)), m_options(options) {
    m_manager->SetCredentialRevokedCallback({this, [this](const std::string&) { Forget(); }});
}

bool SIWAFacade_Imp_Supported::CanSignInSilently() const {
    return Preferences::Has(USER_ID_KEY);
}

void SIWAFacade_Imp_Supported::Try(SignInType type, bool onlySilent) {
    const ISIWAManager::OnCredential succeed{this, [this, type](const SignInCredential& credential) {
                                                 m_credential = credential;
                                                 // Stored before the listeners are told, so
                                                 // CanSignInSilently already holds inside their
                                                 // handlers.
                                                 Preferences::SetString(USER_ID_KEY, credential.UserId);
                                                 m_notifyListeners.Notify(&SIWAListener::OnSignedInSuccess, type,
                                                                          credential);
                                             }};
    const ISIWAManager::OnError fail{this, [this, type, onlySilent](const SignInError& error) {
                                         // Errors of Silent and Quick are dropped when another
                                         // attempt follows. SignIn(false) without a stored id goes
                                         // Silent, Quick, First, and only an error from First
                                         // reaches the listeners.
                                         if (onlySilent || type == SignInType::First)
                                             return m_notifyListeners.Notify(&SIWAListener::OnSignedInError, type,
                                                                             error);
                                         Try(type == SignInType::Silent ? SignInType::Quick : SignInType::First, false);
                                     }};

    m_notifyListeners.Notify(&SIWAListener::OnSigningIn, type);
    if (type == SignInType::Quick) return m_manager->QuickSignIn(succeed, fail);
    if (type == SignInType::First) return m_manager->FirstSignIn(m_options, succeed, fail);

    const std::string userId = Preferences::GetString(USER_ID_KEY);
    // Captures by copy, since the manager may answer after Try has returned.
    const auto judge = [=](CredentialState state) {
        // Only the id is known here, so the token, name and email stay empty. States other than
        // Authorized, Transferred included, count as revoked.
        if (state == CredentialState::Authorized) return succeed({userId});
        fail(SignInError::GetCredentialRevokedPlatformError());
    };
    // Without an id there is nothing to ask the manager, so the attempt fails inside the call.
    if (userId.empty()) return judge(CredentialState::NotFound);
    m_manager->GetCredentialState(userId, judge, fail);
}

void SIWAFacade_Imp_Supported::SignOut() {
    m_manager->SignOut();
    Forget();
}

void SIWAFacade_Imp_Supported::Forget() {
    // Cleared first, so listeners of OnSignedOut find IsSignedIn false.
    m_credential = {};
    Preferences::Delete(USER_ID_KEY);
    m_notifyListeners.Notify(&SIWAListener::OnSignedOut);
}

}  // namespace game
