#include "game/china/platform/channel/PaymentPopups.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/popups/PopupController.h"

namespace game {

DESCRIBE(PopupNoNetwork, titleText, hintText)
DESCRIBE(CNPayInfoPopup, m_priceText, m_descText, m_wxToggle, m_alpayToggle, OnClose, OnSubmit)
DESCRIBE(CNPopupNotLoginPopup, OnWeChatLogin)

void PopupNoNetwork::Init(std::string_view message, std::string_view title, bool needAlignCenter) {
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    titleText->setText(title.empty() ? texts.Localize("TID_SETTINGS_TAB_FAQ") : std::string(title));
    hintText->setText(message.empty() ? texts.Localize("TID_EVENT_RESULTS_OFFLINE_MESSAGE") : std::string(message));
    if (needAlignCenter) hintText->setAlignment(TextAlignment::Center);
}

void CNPayInfoPopup::OnCreate() {
    m_wxToggle->onValueChanged().Add({this, [](bool on) {
                                          if (on) GVOfficialManager::instance()->setPayChannelType(PayChannel::WxPay);
                                      }});
    m_alpayToggle->onValueChanged().Add({this, [](bool on) {
                                             if (on)
                                                 GVOfficialManager::instance()->setPayChannelType(PayChannel::AliPay);
                                         }});
}

void CNPayInfoPopup::Configure(PayChannel channel, std::string_view price, std::string_view desc, Callback<> close,
                               Callback<> submit) {
    m_priceText->setText(fmt::format("￥{}", price));
    m_descText->setText(desc);
    m_closeCallback = std::move(close);
    m_submitCallback = std::move(submit);
    (channel == PayChannel::AliPay ? m_alpayToggle : m_wxToggle)->setIsOn(true);
}

void CNPopupNotLoginPopup::OnWeChatLogin() {
    GetComponent<PopupController>()->Close(true);
    PlatformChannelSDKManager::ShareInstance()->callSDKLogin();
}

}  // namespace game
