/*
 * Drives the channel SDK and keeps the login state that the other channel code shares. Init and
 * Login set QuickState and call the SDK, whose answers reach EventHandle and move the state on. A
 * purchase first creates an order at the order server, then saves it as pending, and only then
 * calls Pay. The component also supplies two beats: each frame lets HttpTool hand on a reply, and
 * each physics step counts down the delayed actions.
 */
#include "game/china/platform/channel/OriginQuick.h"

#include "engine/base/Math.h"
#include "engine/base/Preferences.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/china/platform/channel/ChannelSdk.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/channel/QuickSave.h"
#include "game/content/DefinitionsManager.h"
#include "game/net/ServiceSettings.h"

namespace game {
namespace {

constexpr int REAL_NAME_REGISTRATION = 105;

struct ChannelNames {
    int type;
    const char* protocol;
    const char* display;
};

// Types may share names: 9 and 8006 are both "uc", while 26615 is "wdj" in order paths but
// displayed as "UC". Other code compares the protocol names, as the login does with "huawei", so a
// change here reaches further than the paths.
constexpr ChannelNames CHANNELS[] = {
    {9, "uc", "UC"},
    {15, "xiaomi", "XiaoMi"},
    {17, "vivo", "Vivo"},
    {23, "oppo", "Oppo"},
    {24, "huawei", "HuaWei"},
    {27, "4399", "4399"},
    {32, "yyb", "yyb"},
    {1319, "233", "233"},
    {2034, "mmy", "MoMoYu"},
    {8006, "uc", "UC"},
    {26556, "official", "Official"},
    {26615, "wdj", "UC"},
};
constexpr ChannelNames OTHER_CHANNEL{0, "quick", "quick"};

const ChannelNames& PresentChannel() {
    // The SDK is asked on each call. A type that is not in the table, such as 5, gives "quick".
    const auto found = std::ranges::find(CHANNELS, CHANNEL_SDK.Call("channelType").AsInt(), &ChannelNames::type);
    return found == std::end(CHANNELS) ? OTHER_CHANNEL : *found;
}

Json GameRoleInfo() {
    Json role = Json::Object({{"roleID", OriginQuick::userInfo.uid}, {"roleName", OriginQuick::userInfo.userName}});
    // The game has none of these, and the SDK refuses empty ones.
    for (const char* field :
         {"serverName", "serverID", "roleBalance", "vipLevel", "roleLevel", "partyName", "roleCreateTime"})
        role.Set(field, " ");
    return role;
}

}  // namespace

DESCRIBE(OriginQuick)

void OriginQuick::Init() {
    QuickState = EQuickState::Initialising;
    CHANNEL_SDK.Call("init");
}

void OriginQuick::Login() {
    if (QuickState != EQuickState::ReadyToLogIn) return;
    // Set before the call, so that a second Login stops at the check above and an answer that
    // comes at once is not overwritten.
    QuickState = EQuickState::LoggingIn;
    CHANNEL_SDK.Call("login");
}

void OriginQuick::ReportRole() {
    CHANNEL_SDK.Call("enterGame", {GameRoleInfo()});
}

void OriginQuick::RealNameCertificate() {
    CHANNEL_SDK.Call("callFunction", {REAL_NAME_REGISTRATION});
}

void OriginQuick::Exit() {
    // Without an exit in the SDK the game quits here; otherwise the request to quit comes from
    // EventHandle::onExitSuccess.
    if (!CHANNEL_SDK.Has("exit")) return Engine::RequestQuit();
    CHANNEL_SDK.Call("exit");
}

void OriginQuick::CreatOrder(const IAPOrder& order, Callback<> onFailure) {
    // Captures copies of the order and of onFailure, since the reply is handed on after this
    // function has returned.
    const auto onCreated = [order, onFailure](const std::string& orderId) {
        QuickSave::AddOrders(orderId, order.productID);
        // No money is taken for an order that a restart would forget.
        if (!Preferences::Flush()) return onFailure();
        Pay(order, orderId);
    };
    HttpTool::CreatOrder({getChannelName(), userInfo.uid}, order.productID, onCreated, onFailure);
}

void OriginQuick::Pay(const IAPOrder& order, std::string_view orderNumber) {
    // The count is 1, so the amount equals the price. cpOrderID carries the id that the order
    // server gave.
    const Json payment = Json::Object({
        {"goodsID", order.productID},
        {"goodsName", order.productName},
        {"goodsDesc", order.productDesc},
        {"count", 1},
        {"quantifier", ""},
        {"extrasParams", ""},
        {"amount", order.productPrice},
        {"price", order.productPrice},
        {"callbackUrl", payQuickCallBack()},
        {"cpOrderID", orderNumber},
    });
    CHANNEL_SDK.Call("pay", {payment, GameRoleInfo()});
}

std::string OriginQuick::payQuickCallBack() {
    return ServiceSettings::instance()->m_orderServerUrl + "/callback/gva";
}

int OriginQuick::GetPrice(std::string_view sku) {
    const Definition pack = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku);
    // A refPrice of 5.99 gives 6, and a pack without one counts as 1.
    return pack ? Math::RoundToInt(pack->GetAsFloat("refPrice", 1.f)) : 0;
}

std::string OriginQuick::getChannelName() {
    return PresentChannel().protocol;
}

std::string OriginQuick::getChannelOpenid() {
    return PresentChannel().display;
}

void OriginQuick::OnFrame() {
    HttpTool::UpData();
}

void OriginQuick::AddActionAndCountdown(Callback<> action, float seconds) {
    if (std::ranges::find(actionAndCountdown, action, &DelayedAction::action) != actionAndCountdown.end()) return;
    actionAndCountdown.push_back({std::move(action), seconds});
}

void OriginQuick::OnPhysicsStep() {
    for (auto entry = actionAndCountdown.begin(); entry != actionAndCountdown.end(); ++entry) {
        // Tested before the subtraction and strictly below zero. With steps of 0.02, a wait of
        // 0.05 seconds goes to 0.03, 0.01 and -0.01, and the action runs in the fourth step.
        if (entry->secondsLeft < 0.f) {
            // Moved out first, since erase destroys the entry and the action may itself add a new
            // one. Returning at once keeps the loop from using the invalid iterator.
            const Callback<> action = std::move(entry->action);
            actionAndCountdown.erase(entry);
            return action();
        }
        entry->secondsLeft -= Time::Delta();
    }
}

bool OriginQuick::IsSpecialChar(char32_t c) {
    const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return !within(U'0', U'9') && !within(U'a', U'z') && !within(U'A', U'Z') && !within(U'一', U'龥');
}

std::string OriginQuick::changeSpecialChar(std::string_view text) {
    std::string result;
    // By UTF-16 units, as the ids that the servers hold were made.
    for (const char16_t unit : Strings::ToUtf16(text)) {
        // A "-" becomes "45". A character beyond 16 bits comes as two units, each written as its
        // own number, so U+1F600 becomes "5535756832".
        if (IsSpecialChar(unit)) {
            result += std::to_string(unit);
        } else {
            Strings::AppendCharacter(result, unit);
        }
    }
    return result;
}

}  // namespace game
