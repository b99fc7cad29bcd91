#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace game {

class PopupController;

/// Where the exchange popup is.
struct PopupExchange {
    static constexpr std::string_view PATH = "Popups/PF_PopupExchange";
};

/// The exchange popup's form: checks the typed code, redeems it behind the loading popup and says how it went. The
/// popup goes after a success; after a failure it stays, with the message and an empty field.
class PopupDoExchange : public Component, public IBroadcastListener {
    CLASS(PopupDoExchange, Component)

public:
    void DoExchange();
    /// Gives the table's pack named by the typed text, with no request. Its button is never shown.
    void DoExchangeCheat();
    /// Listens to the redemption's outcome, or stops; a call that changes nothing does nothing.
    void TrackPurchaseResult(bool track);

    /// Letters and digits of ASCII only, at least one.
    static bool IsValidCode(std::string_view code);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnExSuccess(const std::string& message);
    void OnFailed(const std::string& message);
    void CloseLoading();
    /// Shows a finished text, which stays as it is when the language changes.
    void Say(std::string_view text);
    /// Shows a text by its id, written again in the new language when the language changes.
    void SayTid(std::string_view tid);

    Ref<InputField> input;
    Ref<Text> err;
    Ref<Button> btnCheat;

    std::string s_input;
    std::string m_errTid;
    Ref<PopupController> m_loadingPopupController;
    bool istracking = false;
};

}  // namespace game
