#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Listens to the channel SDK, which sends each result to this component's object as a JSON text.
class EventHandle : public Component {
    CLASS(EventHandle, Component)

private:
    void OnStart() override;

    void onInitSuccess(std::string_view);
    void onInitFailed(std::string_view);
    void onLoginSuccess(std::string_view user);
    void onLoginFailed(std::string_view);
    void onSwitchAccountSuccess(std::string_view);
    void onLogoutSuccess(std::string_view);
    void onPaySuccess(std::string_view result);
    void onPayCancel(std::string_view result) { onPayFailed(result); }
    void onPayFailed(std::string_view result);
    void onExitSuccess(std::string_view);
    // The results of the SDK's extra functions, which the game has no use for.
    void onSucceed(std::string_view) {}
    void onFailed(std::string_view) {}

    float m_initRetrySeconds = 1.f;  // doubles with each failure
};

}  // namespace game
