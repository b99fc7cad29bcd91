/*
 * Forwards sign-in with Apple from a facade to one exchangeable implementation and carries the
 * outcome back as listener events. SignIn returns nothing, so callers learn the result through
 * SIWAListener, possibly before the call has returned. The listeners are held by the
 * implementation, not by the facade.
 */
#pragma once

#include "game/platform/native/ListenerList.h"

namespace game {

enum class SignInOptions { None, IncludeFullName, IncludeEmail };
// Goes with the sign-in events, so a listener can tell which kind of attempt started, succeeded or
// failed.
enum class SignInType { Silent, Quick, First };

// Fields may be empty. A silent sign-in in SIWAFacade_Imp_Supported delivers the user id alone, so
// test the others before use.
struct SignInCredential {
    bool HasUserId() const { return !UserId.empty(); }
    bool HasUserName() const { return !UserName.empty(); }
    bool HasEmail() const { return !Email.empty(); }

    std::string UserId;
    std::string Token;
    std::string Payload;  ///< JSON, for the account merge.
    std::string UserName;
    std::string Email;
};

// The two factory functions set only the type; Code stays 0 and Message empty.
struct SignInError {
    enum class Type { None, UnsupportedPlatform, CredentialRevoked, AppleError };

    static SignInError GetUnsupportedPlatformError() { return {Type::UnsupportedPlatform}; }
    static SignInError GetCredentialRevokedPlatformError() { return {Type::CredentialRevoked}; }
    std::string ToString() const;

    Type ErrorType = Type::None;
    int Code = 0;
    std::string Message;
};

class SIWAListener {
public:
    virtual ~SIWAListener() = default;
    // One SignIn call can raise this up to three times, as the supported implementation moves from
    // Silent to Quick to First.
    virtual void OnSigningIn(SignInType type) {}
    virtual void OnSignedInSuccess(SignInType type, const SignInCredential& credential) {}
    virtual void OnSignedInError(SignInType type, const SignInError& error) {}
    virtual void OnSignedOut() {}
};

/// Signing in with Apple, as one kind of device does it.
class SIWAFacade_Imp {
public:
    virtual ~SIWAFacade_Imp() = default;

    virtual bool IsPlatformSupported() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual bool CanSignInSilently() const = 0;
    // With `onlySilent`, a failed silent attempt is reported at once instead of leading on to the
    // next kind.
    virtual void SignIn(bool onlySilent) = 0;
    virtual void SignOut() = 0;
    virtual std::string UserId() const = 0;

    void Notify_AddListener(SIWAListener* listener) { m_notifyListeners.Add(listener); }

protected:
    ListenerList<SIWAListener> m_notifyListeners;
};

/// Every attempt fails inside the call.
class SIWAFacade_Imp_Unsupported : public SIWAFacade_Imp {
public:
    bool IsPlatformSupported() const override { return false; }
    bool IsSignedIn() const override { return false; }
    bool CanSignInSilently() const override { return false; }
    void SignIn(bool onlySilent) override;
    void SignOut() override {}
    std::string UserId() const override { return {}; }
};

class SIWAFacade {
public:
    using Listener = SIWAListener;

    // Takes ownership. The implementation must not be null, since the calls below use it
    // unchecked.
    explicit SIWAFacade(std::unique_ptr<SIWAFacade_Imp> imp) : m_imp(std::move(imp)) {}
    // Destroys the old implementation together with its listener list, so listeners must be added
    // again to the new one.
    void SetImp(std::unique_ptr<SIWAFacade_Imp> imp) { m_imp = std::move(imp); }
    void AddListener(Listener* listener) { m_imp->Notify_AddListener(listener); }

    bool IsPlatformSupported() const { return m_imp->IsPlatformSupported(); }
    bool IsSignedIn() const { return m_imp->IsSignedIn(); }
    bool CanSignInSilently() const { return m_imp->CanSignInSilently(); }
    void SignIn(bool onlySilent) { m_imp->SignIn(onlySilent); }
    void SignOut() { m_imp->SignOut(); }
    std::string UserId() const { return m_imp->UserId(); }

private:
    std::unique_ptr<SIWAFacade_Imp> m_imp;
};

namespace SIWAFactory {

/// For this kind of device, which is one that does not support it. `listener` may be none.
std::unique_ptr<SIWAFacade> GetFacade(SignInOptions signInOptions, SIWAListener* listener);

}  // namespace SIWAFactory

}  // namespace game
