#pragma once

#include "engine/base/Delegate.h"
#include "game/platform/social/logins/SIWAFacade.h"

namespace game {

enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

/// A device's own sign-in with Apple. This edition's devices have none.
class ISIWAManager {
public:
    using OnCredential = Callback<const SignInCredential&>;
    using OnError = Callback<const SignInError&>;

    virtual ~ISIWAManager() = default;
    virtual bool IsPlatformSupported() const = 0;
    virtual void QuickSignIn(OnCredential success, OnError error) = 0;
    virtual void FirstSignIn(SignInOptions options, OnCredential success, OnError error) = 0;
    virtual void GetCredentialState(const std::string& userId, Callback<CredentialState> success, OnError error) = 0;
    virtual void SetCredentialRevokedCallback(Callback<const std::string&> callback) = 0;
    virtual void SignOut() = 0;
};

/// Tries the way that troubles the player least first: the remembered account, then a quick sign-in, then a first one.
class SIWAFacade_Imp_Supported : public SIWAFacade_Imp, public Trackable {
public:
    SIWAFacade_Imp_Supported(std::unique_ptr<ISIWAManager> manager, SignInOptions options);

    bool IsPlatformSupported() const override { return m_manager->IsPlatformSupported(); }
    bool IsSignedIn() const override { return m_credential.HasUserId(); }
    bool CanSignInSilently() const override;
    void SignIn(bool onlySilent) override { Try(SignInType::Silent, onlySilent); }
    void SignOut() override;
    std::string UserId() const override { return m_credential.UserId; }

private:
    void Try(SignInType type, bool onlySilent);
    void Forget();

    std::unique_ptr<ISIWAManager> m_manager;
    SignInOptions m_options;
    SignInCredential m_credential;
};

}  // namespace game
