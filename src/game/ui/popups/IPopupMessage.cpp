/*
 * Fits a message popup to a configuration and turns button clicks, Return and the back key into
 * answers. Configure stores the configuration, then derives from it the back action, the visible
 * parts, the key default and the texts, which each subclass writes to its own kind of label. The
 * answers go through Answer, which runs the configured callback and then closes if asked to. It
 * needs a PopupController on the same object, whose opening and closing events set the flag that
 * blocks repeated answers.
 */
#include "game/ui/popups/IPopupMessage.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/content/LocalizationManager.h"
#include "game/core/debug/Assert.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/input/KeyTap.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

void Show(SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Parameters go into a text id only; a literal is shown as it stands.
void Write(Localizer* label, const std::string& tid, const std::string& literal = {},
           const std::vector<std::string>& parameters = {}) {
    if (!label) return;
    if (!tid.empty()) {
        label->Localize(tid, parameters);
    } else if (!literal.empty()) {
        label->Set(literal);
    }
}

void Write(Text* label, const std::string& tid, const std::string& literal = {},
           const std::vector<std::string>& parameters = {}) {
    if (!label || (tid.empty() && literal.empty())) return;
    label->setText(tid.empty() ? literal : LocalizationManager::SharedInstance()->Localize(tid, parameters));
}

}  // namespace

DESCRIBE(IPopupMessage, m_buttonCancel, m_buttonCancelRoot, m_buttonCancelGlow, m_buttonExtra, m_buttonExtraRoot,
         m_buttonExtraGlow, m_buttonConfirm, m_buttonConfirmRoot, m_buttonConfirmGlow, m_buttonCloseRoot, OnConfirm,
         OnCancel, OnExtra)
DESCRIBE(PopupMessage, m_titleRoot, m_titleText, m_messageText, m_buttonCancelText, m_buttonExtraText,
         m_buttonConfirmText)
DESCRIBE(PopupMessageSystem, m_titleRoot, m_titleText, m_messageText, m_buttonCancelText, m_buttonExtraText,
         m_buttonConfirmText)

bool IPopupMessage::Config::HasCancel() const {
    return ButtonMode == EButtonsMode::ConfirmAndCancel || ButtonMode == EButtonsMode::ConfirmAndExtraAndCancel;
}

bool IPopupMessage::Config::HasExtra() const {
    return ButtonMode == EButtonsMode::ConfirmAndExtra || ButtonMode == EButtonsMode::ConfirmAndExtraAndCancel;
}

void IPopupMessage::OnCreate() {
    DebugUtils::Assert(m_buttonCloseRoot, "Required field!", this);
    if (m_buttonCancel) m_buttonCancel->onClick().Add({this, &IPopupMessage::OnCancel});
    if (m_buttonConfirm) m_buttonConfirm->onClick().Add({this, &IPopupMessage::OnConfirm});
    if (m_buttonExtra) m_buttonExtra->onClick().Add({this, &IPopupMessage::OnExtra});
    for (Button* button : {m_buttonCancel.get(), m_buttonConfirm.get(), m_buttonExtra.get()}) {
        // Disabled at first, so that no button takes the key until Configure has chosen one.
        if (button) button->object().AddComponent<KeyTap>([](KeyTap& key) { key.setEnabled(false); });
    }

    // A second tap while it animates out must not answer again.
    const Ptr<PopupController> popup = GetComponent<PopupController>();
    // Clearing the flag on opening lets a popup that was closed before answer again.
    popup->OnOpenPreAnimation.Add({this, [this] { m_closing = false; }});
    popup->OnClosePreAnimation.Add({this, [this] { m_closing = true; }});
}

void IPopupMessage::Configure(const Config& config) {
    // Stored first, because BackAction and KeyDefault read the member and not the argument.
    m_config = config;
    if (const auto handler = GetComponent<PopupBackButtonHandlerWithAction>()) handler->OnBackButton = BackAction();

    Show(m_buttonCloseRoot, config.IsButtonCloseVisible);
    Show(m_buttonCancelRoot, config.HasCancel());
    Show(m_buttonConfirmRoot, config.HasConfirm());
    Show(m_buttonExtraRoot, config.HasExtra());
    Show(m_buttonCancelGlow, config.HighlightButton == Config::EHighlightButton::Cancel);
    Show(m_buttonConfirmGlow, config.HighlightButton == Config::EHighlightButton::Confirm);
    Show(m_buttonExtraGlow, config.HighlightButton == Config::EHighlightButton::Extra);

    Button* focus = nullptr;
    const Button* key = KeyDefault(focus);
    // Sets both flags on every button, not just the chosen one, since an earlier configuration may
    // have left them on another.
    for (Button* button : {m_buttonCancel.get(), m_buttonConfirm.get(), m_buttonExtra.get()}) {
        if (!button) continue;
        button->setFirstFocus(button == focus);
        if (const Ptr<KeyTap> tap = button->GetComponent<KeyTap>()) tap->setEnabled(button == key);
    }
    ConfigureTexts(config);
}

// Return answers as a player does without weighing it: by the button that glows, by the only one, or as the back key
// does where that presses a button, so never with a choice that the back key leaves to the player. The keys' first
// move lands there too, or on confirm, the way on, where Return takes none.
Button* IPopupMessage::KeyDefault(Button*& focus) const {
    using enum Config::EHighlightButton;
    using Strategy = Config::EBackButtonStratety;
    // With ConfirmAndCancel, the Default strategy and no highlight, both results are cancel. With
    // ConfirmAndExtra and a visible close button, Return gets nothing and the focus goes to
    // confirm; without the close button, both are confirm.
    const Config& config = m_config;
    Button* key = nullptr;
    // A highlight counts only if the mode includes that button; otherwise the choice falls through
    // to the rules below.
    if (config.HighlightButton == Confirm && config.HasConfirm()) {
        key = m_buttonConfirm.get();
    } else if (config.HighlightButton == Cancel && config.HasCancel()) {
        key = m_buttonCancel.get();
    } else if (config.HighlightButton == Extra && config.HasExtra()) {
        key = m_buttonExtra.get();
    } else if (config.ButtonMode == Config::EButtonsMode::Confirm) {
        key = m_buttonConfirm.get();
    } else {
        switch (config.BackButtonStrategy) {
            case Strategy::PerformConfirm: key = m_buttonConfirm.get(); break;
            case Strategy::PerformCancel: key = config.HasCancel() ? m_buttonCancel.get() : nullptr; break;
            case Strategy::PerformExtra: key = config.HasExtra() ? m_buttonExtra.get() : nullptr; break;
            case Strategy::Close:
            case Strategy::Default:
                // The back key's own answer without a close button; with one, cancel says no as closing does.
                if (config.HasCancel()) {
                    key = m_buttonCancel.get();
                } else if (config.BackButtonStrategy == Strategy::Default && !config.IsButtonCloseVisible) {
                    key = m_buttonConfirm.get();
                }
                break;
            case Strategy::None: break;
        }
    }
    // Without a key and without a confirm button the focus is null, and no button is marked for
    // the first move.
    focus = key ? key : (config.HasConfirm() ? m_buttonConfirm.get() : nullptr);
    return key;
}

Callback<> IPopupMessage::BackAction() {
    using enum Config::EBackButtonStratety;
    switch (m_config.BackButtonStrategy) {
        case None: return {};
        case PerformConfirm: return {this, &IPopupMessage::OnConfirm};
        case PerformCancel: return {this, &IPopupMessage::OnCancel};
        case PerformExtra: return {this, &IPopupMessage::OnExtra};
        case Close: return {this, &IPopupMessage::Close};
        case Default: break;
    }
    // Default prefers plain closing, which runs none of the answer callbacks. Without a close
    // button, Confirm and ConfirmAndExtra lead to OnConfirm, and the modes with cancel lead to
    // OnCancel. So does the mode None, where OnCancel still closes the popup.
    if (m_config.IsButtonCloseVisible) return {this, &IPopupMessage::Close};
    return {this,
            m_config.HasConfirm() && !m_config.HasCancel() ? &IPopupMessage::OnConfirm : &IPopupMessage::OnCancel};
}

void IPopupMessage::OnConfirm() {
    // Passes the member's own flag, not a copy, so that Answer sees a value changed by the
    // callback.
    Answer(m_config.OnConfirm, m_config.CloseOnConfirm);
}

void IPopupMessage::OnExtra() {
    Answer(m_config.OnExtra, m_config.CloseOnExtra);
}

void IPopupMessage::OnCancel() {
    // A constant rather than a setting: cancelling closes even if the callback has configured the
    // popup anew.
    Answer(m_config.OnCancel, true);
}

// `closes` is a reference because the callback may configure the popup anew.
void IPopupMessage::Answer(const Callback<>& callback, const bool& closes) {
    if (m_closing) return;
    callback();
    // Read only after the callback. If a confirm callback calls Configure with `CloseOnConfirm`
    // false, the popup stays open with its new content, although the flag was true at the click.
    if (closes) Close();
}

void IPopupMessage::Close() {
    // Leaves `m_closing` alone; the controller's event before the closing animation sets it.
    GetComponent<PopupController>()->Close(true);
}

void PopupMessage::ConfigureTexts(const Config& config) {
    Show(m_titleRoot, config.ShowTitle);
    Write(m_titleText, config.TitleTid, config.TitleText);
    Write(m_messageText, config.MessageTid, config.MessageText, config.MessageParams);
    Write(m_buttonCancelText, config.CancelButtonTid);
    Write(m_buttonConfirmText, config.ConfirmButtonTid);
    // The extra button has no default text id, so unless one is given the template's label stays.
    Write(m_buttonExtraText, config.ExtraButtonTid);
}

// The labels here are of type Text, which picks the overload that fetches the translated string at
// this moment. Nothing in this class writes it again until the next Configure.
void PopupMessageSystem::ConfigureTexts(const Config& config) {
    Show(m_titleRoot, config.ShowTitle);
    Write(m_titleText, config.TitleTid, config.TitleText);
    Write(m_messageText, config.MessageTid, config.MessageText, config.MessageParams);
    Write(m_buttonCancelText, config.CancelButtonTid);
    Write(m_buttonConfirmText, config.ConfirmButtonTid);
    Write(m_buttonExtraText, config.ExtraButtonTid);
}

}  // namespace game
