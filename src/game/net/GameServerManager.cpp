/*
 * Owns the single server manager and the logic that its backends share: the clock, the connection
 * check and the handling of pending transactions. The first use picks the offline or the Kestio
 * backend and configures it. The shared methods deal with the simple cases themselves, such as no
 * network or an empty list, and leave the rest to virtual methods.
 */
#include "game/net/GameServerManager.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/net/ServerManager.h"
#include "game/net/facade/GameServerManagerKestio.h"
#include "game/net/facade/GameServerManagerOffline.h"

namespace game {
namespace {

// The destructor does not run at process exit; the Shutdown step below destroys the manager
// instead.
[[clang::no_destroy]] std::unique_ptr<GameServerManager> s_pInstance;

}  // namespace

FRAME_STEP(Phase::Shutdown, [] { s_pInstance.reset(); })

Ptr<GameServerManager> GameServerManager::SharedInstance() {
    if (!s_pInstance) {
        // Read only when an instance is made, so changing the setting later does not swap the
        // backend.
        if (DebugSettings::useDebugServer()) {
            s_pInstance = std::make_unique<GameServerManagerOffline>();
        } else {
            s_pInstance = std::make_unique<GameServerManagerKestio>();
        }
        // Runs after the pointer is set, so that a call to SharedInstance made while configuring
        // finds this instance instead of making a second one.
        s_pInstance->Configure();
    }
    return s_pInstance.get();
}

void GameServerManager::Configure() {
    // While the engine shuts down there is nothing left to configure.
    const Ptr<ServerManager> server = ServerManager::SharedInstance();
    // The server is tested first: if it is missing, the flag stays false and a later call can
    // still configure.
    if (!server || std::exchange(m_configured, true)) return;
    server->SetServerTime(static_cast<double>(ServerManager::GetCurrentTimeMillis()) / 1000);
    ExtendedConfigure();
}

DateTime GameServerManager::GetEstimatedServerTime() {
    return DateTime::FromUnixMilliseconds(GetEstimatedServerTimeAsLong());
}

int64_t GameServerManager::GetEstimatedServerTimeAsLong() {
    GameServerManager& self = *SharedInstance();
    // The exchange stores this frame and returns the last one read, so the clock is read at the
    // first call in a frame and the cached value serves the rest. Seconds become milliseconds: 12
    // gives 12000.
    if (std::exchange(self.m_serverTimeUpdateFrame, Time::FrameCount()) != Time::FrameCount())
        self.m_estimatedServerTime = CNConnectionManager::SharedInstance()->currentServerTime() * 1000;
    return self.m_estimatedServerTime;
}

ErrorPtr GameServerManager::GetLogicServerInternalError(int errorCode) {
    return MakeError<ServerInternalError>(std::nullopt, "", ErrorCodes::LogicError, errorCode);
}

void GameServerManager::Log(std::string_view message) {
    ControlPanel::Log(fmt::format("[GameServerManager]{}", message), ELogChannel::Server);
}

void GameServerManager::InternalCheckConnection(Callback<const ErrorPtr&> callback, bool highPriority) {
    // Without a network the callback runs before this method returns, and no ping is sent.
    if (Device::reachability() == Reachability::None)
        return callback(MakeError<ClientConnectionError>("InternetReachability NotReachable"));
    InternalPing([callback](const ErrorPtr& error, const ServerResponse&) { callback(error); }, highPriority);
}

void GameServerManager::OnConnectionLost() {
    InternalOnConnectionLost();
    GVCustomizerManager::instance()->NotifyServerDown();
}

void GameServerManager::ConfirmPendingTransaction(const Json& transaction, ServerCallback callback) {
    // A none value makes an empty list, which the next method refuses; any other makes a list of
    // one.
    ConfirmPendingTransactions(std::vector<Json>(transaction.isNone() ? 0 : 1, transaction), std::move(callback));
}

void GameServerManager::ConfirmPendingTransactions(const std::vector<Json>& transactions, ServerCallback callback) {
    if (transactions.empty()) return callback(GetLogicServerInternalError(), {});
    DoConfirmPendingTransactions(transactions, std::move(callback));
}

Json GameServerManager::GetPendingTransactionsJSON(const std::vector<Json>& transactions) {
    Json list = Json::Array();
    for (const Json& transaction : transactions) {
        // None entries are dropped, so a list of nothing else gives an empty "txs".
        if (!transaction.isNone()) list.Add(transaction);
    }
    return Json::Object({{"txs", list}});
}

ServerResponse GameServerManager::GetConfirmPendingTransactionsResponse(const std::vector<Json>& transactions,
                                                                        int errorCode) {
    Json reply = GetPendingTransactionsJSON(transactions);
    // Zero also counts as a refusal. The result is the text "false", while the code stays a
    // number.
    if (errorCode >= 0) reply.Set("result", "false").Set("code", errorCode);
    return {reply.ToString()};
}

}  // namespace game
