#pragma once

// The China edition's small popups of the payment area.

#include "game/china/platform/GVOfficialManager.h"
#include "game/china/platform/KPXComponent.h"
#include "game/core/events/Broadcaster.h"

#include <string>
#include <vector>

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace game {

/// The China message popup: a title over a message, for a missing network and for errors. Load it, `Init`, then open
/// it; opened without `Init` it says that the network is missing.
class PopupNoNetwork : public KPXComponent, public IBroadcastListener {
    CLASS(PopupNoNetwork, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupNoNetwork";

    /// Empty texts take the defaults.
    void Init(std::string_view message = {}, std::string_view title = {}, bool needAlignCenter = false);
    /// The same with the message given by its id; it is written again when the language changes, as are the defaults.
    void InitTid(std::string_view messageTid);
    /// The same with the title given by its id too, and the message's parameters.
    void InitTid(std::string_view messageTid, std::string_view titleTid, std::vector<std::string> parameters,
                 bool needAlignCenter = false);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override { Init(); }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void Localize();

    Ref<Text> titleText;
    Ref<Text> hintText;
    std::string m_titleTid;
    std::string m_messageTid;
    std::vector<std::string> m_messageParameters;
};

struct LimitedActivitiesData;

/// A title and a text, for the recharge activity and for the China features' information buttons. With a period, it
/// also says when that period runs.
class PopupRechargeInfo : public KPXComponent {
    CLASS(PopupRechargeInfo, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/RechargePackage/PF_PopupRechargeInfo";

    void InitInfo(std::string_view title, std::string_view desc, const LimitedActivitiesData* rechargeData = nullptr);
    /// Loads, fills and opens one.
    static void Open(std::string_view title, std::string_view desc,
                     const LimitedActivitiesData* rechargeData = nullptr);

private:
    Ref<Text> txtTitle;
    Ref<Text> txtInfo;
};

/// The choice between the official channel's two ways to pay, before a payment.
class CNPayInfoPopup : public KPXComponent {
    CLASS(CNPayInfoPopup, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupPayInfo";

    void Configure(PayChannel channel, std::string_view price, std::string_view desc, Callback<> close,
                   Callback<> submit);

private:
    void OnCreate() override;
    void OnClose() { m_closeCallback(); }
    void OnSubmit() { m_submitCallback(); }

    Ref<Text> m_priceText;
    Ref<Text> m_descText;
    Ref<Toggle> m_wxToggle;
    Ref<Toggle> m_alpayToggle;
    Callback<> m_closeCallback;
    Callback<> m_submitCallback;
};

/// Asks a player of the official channel who is not logged in to log in with WeChat.
class CNPopupNotLoginPopup : public KPXComponent {
    CLASS(CNPopupNotLoginPopup, KPXComponent)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupNotLogin";

private:
    void OnWeChatLogin();
};

}  // namespace game
