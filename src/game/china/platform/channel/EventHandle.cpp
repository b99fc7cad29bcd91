/*
 * Turns the channel SDK's answers into game state. OnStart registers this object by name, after
 * which the callbacks move OriginQuick::QuickState along. A successful login fills in
 * OriginQuick::userInfo before it starts the work that needs an account. A payment result leads to
 * a query of the orders or to a failure notice, and leaving or switching accounts ends in a
 * request to quit.
 */
#include "game/china/platform/channel/EventHandle.h"

#include "engine/base/codec/Digest.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/china/platform/channel/ChannelSdk.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/china/platform/cloud/CloudSaveGroup.h"
#include "game/china/platform/cloud/DvTools.h"
#include "game/core/time/RoutineRunner.h"

namespace game {
namespace {

constexpr float LONGEST_INIT_RETRY_SECONDS = 60.f;
constexpr float SECONDS_FROM_LOGOUT_TO_QUIT = 2.f;

}  // namespace

DESCRIBE(EventHandle, onInitSuccess, onInitFailed, onLoginSuccess, onLoginFailed, onSwitchAccountSuccess,
         onLogoutSuccess, onPaySuccess, onPayCancel, onPayFailed, onExitSuccess, onSucceed, onFailed)

void EventHandle::OnStart() {
    CHANNEL_SDK.Call("setListener", {name()});
}

void EventHandle::onInitSuccess(std::string_view) {
    OriginQuick::QuickState = EQuickState::ReadyToLogIn;
}

void EventHandle::onInitFailed(std::string_view) {
    OriginQuick::QuickState = EQuickState::Initialising;
    // The wait is read before it is doubled, so the tries follow after 1, 2, 4, 8, 16, 32 and then
    // 60 seconds, where the limit replaces 64.
    RoutineRunner::DelayedCall(OriginQuick::Init, m_initRetrySeconds, true);
    m_initRetrySeconds = std::min(m_initRetrySeconds * 2.f, LONGEST_INIT_RETRY_SECONDS);
}

void EventHandle::onLoginSuccess(std::string_view user) {
    const Json record = Json::Parse(user);
    const std::string id = record["uid"].AsString();
    // Filled in before the calls below, since ReportRole reads the id and the name from here. A
    // "huawei" id is replaced by its digest; any other has its special characters written as
    // numbers, so "ab-1" becomes "ab451".
    OriginQuick::userInfo = {
        .uid = OriginQuick::getChannelName() == "huawei" ? Digest::Sha256Hex(id) : OriginQuick::changeSpecialChar(id),
        .userName = record["userName"].AsString(),
        .token = record["token"].AsString(),
    };
    OriginQuick::QuickState = EQuickState::LoggedIn;
    CloudSaveGroup::OnBtnLogin();
    PurchaseRoad::QueryOrder(PurchaseRoad::AFTER_LOGIN);
    OriginQuick::ReportRole();
    OriginQuick::RealNameCertificate();
    DvTools::CardRequest();
}

void EventHandle::onLoginFailed(std::string_view) {
    // Login does nothing in any other state, so without this step one failed try would block the
    // later ones.
    OriginQuick::QuickState = EQuickState::ReadyToLogIn;
}

void EventHandle::onSwitchAccountSuccess(std::string_view) {
    OriginQuick::QuickState = EQuickState::NotStarted;
    Engine::RequestQuit();
}

void EventHandle::onLogoutSuccess(std::string_view) {
    RoutineRunner::DelayedCall(Engine::RequestQuit, SECONDS_FROM_LOGOUT_TO_QUIT, true);
}

void EventHandle::onPaySuccess(std::string_view) {
    // Nothing is delivered on the channel's word alone.
    PurchaseRoad::QueryOrder(PurchaseRoad::AFTER_PAYMENT);
}

void EventHandle::onPayFailed(std::string_view) {
    // The order stays pending: a channel can report a failure and still take the money.
    PlatformChannelSDKManager::ShareInstance()->IAP_Failed(false);
}

void EventHandle::onExitSuccess(std::string_view) {
    Engine::RequestQuit();
}

}  // namespace game
