#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/china/platform/channel/IAPOrder.h"

namespace game {

enum class EQuickState { NotStarted, Initialising, ReadyToLogIn, LoggingIn, LoggedIn };

/// The game's end of the SDK that hides the Chinese app stores behind one face: initialising, logging in, paying and
/// leaving. The SDK answers to the `EventHandle`.
class OriginQuick : public Component {
    CLASS(OriginQuick, Component)

public:
    struct UserInfo {
        std::string uid;  ///< Empty while nobody is logged in.
        std::string userName;
        std::string token;
    };

    static inline EQuickState QuickState = EQuickState::NotStarted;
    static inline UserInfo userInfo;
    /// Seconds that the developer's panel adds to the order server's clock.
    static inline int64_t cheatTime = 0;

    static void Init();
    /// Only when it is ready to log in.
    static void Login();
    /// Tells the SDK who has entered the game.
    static void ReportRole();
    static void RealNameCertificate();
    static void Exit();

    /// Once the order server has made the order, it is kept as pending and the channel asks for the money.
    static void CreatOrder(const IAPOrder& order, Callback<> onFailure = {});
    static void Pay(const IAPOrder& order, std::string_view orderNumber);
    /// Where the channel tells the order server of a payment.
    static std::string payQuickCallBack();
    /// In whole yuan; 0 for an unknown pack.
    static int GetPrice(std::string_view sku);

    /// For the servers, and for people.
    static std::string getChannelName();
    static std::string getChannelOpenid();

    /// Counted in physics steps, of which each runs at most one action. One that is waiting already keeps its time.
    static void AddActionAndCountdown(Callback<> action, float seconds);

    /// Anything but a digit, a Latin letter or a Chinese character.
    static bool IsSpecialChar(char32_t c);
    /// Writes each such character as its number, so that the text can stand in an address.
    static std::string changeSpecialChar(std::string_view text);

private:
    struct DelayedAction {
        Callback<> action;
        float secondsLeft;
    };

    void OnCreate() override { object().KeepAcrossScenes(); }
    void OnStart() override { Init(); }
    void OnFrame() override;
    void OnPhysicsStep() override;

    static inline std::vector<DelayedAction> actionAndCountdown;
};

}  // namespace game
