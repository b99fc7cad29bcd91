/*
 * Fills and wires the small payment popups. Each popup is a component on a loaded prefab: the
 * caller fills it, then opens it, and PopupRechargeInfo::Open does both in that order.
 * PopupNoNetwork keeps the ids of its texts, so that a language change can write them again, while
 * the other popups set their texts once. CNPayInfoPopup reports the chosen way to pay straight to
 * GVOfficialManager through its toggles and leaves closing and submitting to the caller's
 * callbacks.
 */
#include "game/china/platform/channel/PaymentPopups.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "game/china/features/offers/CNLimitedActivitiesManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/framework/KestioUtils.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupNoNetwork, titleText, hintText)
DESCRIBE(CNPayInfoPopup, m_priceText, m_descText, m_wxToggle, m_alpayToggle, OnClose, OnSubmit)
DESCRIBE(CNPopupNotLoginPopup, OnWeChatLogin)
DESCRIBE(PopupRechargeInfo, txtTitle, txtInfo)

namespace {

// The activity data counts in seconds and the converter takes milliseconds, so 1700000000 becomes
// 1700000000000. That no longer fits in 32 bits, hence the 64-bit parameter.
DateTime DateOf(int64_t seconds) {
    return KestioUtils::UnixTimeStampToDateTime(seconds * 1000);
}

}  // namespace

void PopupRechargeInfo::InitInfo(std::string_view title, std::string_view desc,
                                 const LimitedActivitiesData* rechargeData) {
    txtTitle->setText(title);
    txtInfo->setText(desc);
    // Without activity data the plain description stays; with it, the text built below replaces
    // the description.
    if (!rechargeData) return;
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    const std::string hour = texts.Localize("TID_GEN_TIME_HOUR");
    const DateTime start = DateOf(rechargeData->startTime);
    const DateTime deadline = DateOf(rechargeData->deadline);
    const DateTime end = DateOf(rechargeData->endTime);
    // Purchases count from startTime to deadline, while the second parameter of the text carries
    // endTime. Minutes are dropped, so a start at 10:59 shows as hour 10.
    const std::string period = fmt::format("{} {}{} - {} {}{}", start.ToString("yyyy/M/d"), start.hour(), hour,
                                           deadline.ToString("yyyy/M/d"), deadline.hour(), hour);
    const std::string claims = fmt::format("{} {}{}", end.ToString("yyyy/M/d"), end.hour(), hour);
    txtInfo->setText(texts.Localize("TID_RECHARGE_PACKAGE_INFO", {period, claims}));
}

void PopupRechargeInfo::Open(std::string_view title, std::string_view desc, const LimitedActivitiesData* rechargeData) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PATH);
    popup->GetComponent<PopupRechargeInfo>()->InitInfo(title, desc, rechargeData);
    popup->Open();
}

void PopupNoNetwork::Init(std::string_view message, std::string_view title, bool needAlignCenter) {
    // An id is kept just for a text that falls back to its default. A text given literally gets an
    // empty id, which makes Localize leave it alone, also after a language change.
    m_titleTid = title.empty() ? "TID_SETTINGS_TAB_FAQ" : "";
    m_messageTid = message.empty() ? "TID_EVENT_RESULTS_OFFLINE_MESSAGE" : "";
    // Parameters of an earlier InitTid must not leak into the default message.
    m_messageParameters.clear();
    if (!title.empty()) titleText->setText(title);
    if (!message.empty()) hintText->setText(message);
    Localize();
    if (needAlignCenter) hintText->setAlignment(TextAlignment::Center);
}

void PopupNoNetwork::InitTid(std::string_view messageTid) {
    // Init comes first because it resets both ids; called later, it would overwrite the message
    // id. The title keeps its default.
    Init();
    m_messageTid = messageTid;
    Localize();
}

void PopupNoNetwork::InitTid(std::string_view messageTid, std::string_view titleTid,
                             std::vector<std::string> parameters, bool needAlignCenter) {
    Init({}, {}, needAlignCenter);
    m_messageTid = messageTid;
    m_titleTid = titleTid;
    m_messageParameters = std::move(parameters);
    Localize();
}

void PopupNoNetwork::OnCreate() {
    // Paired with the removal in OnDestroy, so that no broadcast reaches a destroyed popup.
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupNoNetwork::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupNoNetwork::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) Localize();
}

// Writes just the texts that have an id, so it can run again at any time without touching literal
// ones.
void PopupNoNetwork::Localize() {
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    if (!m_titleTid.empty()) titleText->setText(texts.Localize(m_titleTid));
    if (!m_messageTid.empty()) hintText->setText(texts.Localize(m_messageTid, m_messageParameters));
}

void CNPayInfoPopup::OnCreate() {
    // Off events are ignored, so the order in which the two toggles report a switch does not
    // matter: the one turned on decides the channel.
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
    m_priceText->setText(fmt::format("{}{}", price, LocalizationManager::SharedInstance()->Localize("TID_YUAN")));
    m_descText->setText(desc);
    m_closeCallback = std::move(close);
    m_submitCallback = std::move(submit);
    (channel == PayChannel::AliPay ? m_alpayToggle : m_wxToggle)->setIsOn(true);
}

// Closes this popup, then asks for the login, which the hub skips if the adapter already has an
// open id.
void CNPopupNotLoginPopup::OnWeChatLogin() {
    GetComponent<PopupController>()->Close(true);
    PlatformChannelSDKManager::ShareInstance()->callSDKLogin();
}

}  // namespace game
