/*
 * Takes a typed code from the field to the redemption and shows how it went. DoExchange checks the
 * network and the text, puts up the loading popup, starts listening for the two outcome events and
 * only then sends the request. OnExSuccess or OnFailed ends both the listening and the wait. The
 * message line is written through Say and SayTid, and the id they leave in m_errTid decides
 * whether a change of language writes it again.
 */
#include "game/china/platform/exchange/PopupDoExchange.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/exchange/ExchangeCodeManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"

#include <algorithm>

namespace game {
namespace {

using ChinaUi::Localize;

constexpr std::string_view NO_CONNECTION = "TID_GEN_NO_CONNECTION";

}  // namespace

DESCRIBE(PopupDoExchange, input, err, btnCheat, DoExchange, DoExchangeCheat)

bool PopupDoExchange::IsValidCode(std::string_view code) {
    return !code.empty() && std::ranges::all_of(code, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

void PopupDoExchange::OnCreate() {
    if (btnCheat) btnCheat->object().SetActive(false);
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // Return in the field redeems, as the button does.
    if (input) input->onSubmit().Add({this, [this](const std::string&) { DoExchange(); }});
}

void PopupDoExchange::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // The outcome may come after the popup is gone, so its listeners must go with it. With no
    // redemption under way this does nothing.
    TrackPurchaseResult(false);
}

void PopupDoExchange::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // The id is copied first because SayTid assigns to m_errTid, and a view of that same string
    // would point into the text being replaced.
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED && !m_errTid.empty()) SayTid(std::string(m_errTid));
}

void PopupDoExchange::OnStart() {
    Say("");
}

void PopupDoExchange::Say(std::string_view text) {
    // An empty id marks the shown text as finished, so OnBroadcastSignal leaves it alone.
    m_errTid.clear();
    if (err) err->setText(text);
}

void PopupDoExchange::SayTid(std::string_view tid) {
    if (err) err->setText(Localize(tid));
    m_errTid = tid;
}

void PopupDoExchange::DoExchange() {
    if (DeviceUtilsManager::SharedInstance()->internetReachability() == InternetReachability::NOT_REACHABLE)
        return SayTid(NO_CONNECTION);
    s_input = input->text();
    if (!IsValidCode(s_input)) return SayTid("TID_EXCHANGEINPUTE1");
    Say("");
    // A loading popup that is already open is taken over instead of opening a second one.
    m_loadingPopupController = PopupManager::GetOpenPopup(PopupLoading::PATH).get();
    if (!m_loadingPopupController) m_loadingPopupController = PopupManager::PopupLoading_Open().get();
    // Listening starts before the request, so that an outcome announced during the call is heard
    // too.
    TrackPurchaseResult(true);
    ExchangeCodeManager::getRedeemCodeInfoServer(s_input);
}

void PopupDoExchange::DoExchangeCheat() {
    s_input = input->text();
    if (!IsValidCode(s_input)) return SayTid("TID_EXCHANGEINPUTE1");
    TrackPurchaseResult(true);
    // sendExchangeCodeGift only returns whether it gave the pack, so the outcome is broadcast here
    // and comes back through this form's own handlers.
    if (ExchangeCodeManager::sendExchangeCodeGift(s_input)) {
        Messenger::Broadcast<MessengerEvents::EXCHANGE_SUCCESSFUL>("");
    } else {
        Messenger::Broadcast<MessengerEvents::EXCHANGE_FAILED>(Localize("TID_EXCHANGE_ERROR_NOT_GIVEN"));
    }
}

void PopupDoExchange::TrackPurchaseResult(bool track) {
    // Keeps one registration for each event: a second redemption started while the first is
    // waiting would otherwise have its outcome handled twice.
    if (track == istracking) return;
    istracking = track;
    if (track) {
        Messenger::AddListener<MessengerEvents::EXCHANGE_SUCCESSFUL>({this, &Self::OnExSuccess});
        Messenger::AddListener<MessengerEvents::EXCHANGE_FAILED>({this, &Self::OnFailed});
    } else {
        Messenger::RemoveListener<MessengerEvents::EXCHANGE_SUCCESSFUL>({this, &Self::OnExSuccess});
        Messenger::RemoveListener<MessengerEvents::EXCHANGE_FAILED>({this, &Self::OnFailed});
    }
}

void PopupDoExchange::CloseLoading() {
    // A redemption without a loading popup, such as the cheat's, has nothing to close.
    if (!m_loadingPopupController) return;
    m_loadingPopupController = nullptr;
    PopupManager::CloseLoadingPopup();
}

void PopupDoExchange::OnExSuccess(const std::string&) {
    TrackPurchaseResult(false);
    CloseLoading();
    input->setText("");
    SayTid("TID_EXCHANGE_SUCCESS");
    GetComponent<PopupController>()->Close(true);
}

void PopupDoExchange::OnFailed(const std::string& message) {
    input->setText("");
    TrackPurchaseResult(false);
    CloseLoading();
    // The redemption reports a lost connection in the language of the moment; the popup keeps its id instead, so that
    // the message follows a change of language. The service's own messages stay as they came.
    if (message == Localize(NO_CONNECTION)) return SayTid(NO_CONNECTION);
    Say(message);
}

}  // namespace game
