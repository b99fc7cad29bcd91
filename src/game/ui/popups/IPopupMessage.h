#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Localizer;

/// The general popup for questions and errors, with up to three buttons.
///
///     IPopupMessage::Config config = IPopupMessage::GetConfig();
///     config.MessageTid = "TID_GEN_NO_CONNECTION";
///     config.ButtonMode = IPopupMessage::Config::EButtonsMode::Confirm;
///     PopupManager::PopupMessage_Open(config);
class IPopupMessage : public Component {
    CLASS(IPopupMessage, Component)

public:
    /// A text id wins over the literal text beside it. With both empty, the template's text stays.
    struct Config {
        enum class ETextType { DEFAULT, SYSTEM };
        enum class EButtonsMode { None, Confirm, ConfirmAndCancel, ConfirmAndExtra, ConfirmAndExtraAndCancel };
        enum class EBackButtonStratety { None, PerformConfirm, PerformCancel, PerformExtra, Close, Default };
        enum class EHighlightButton { None, Confirm, Cancel, Extra };

        ETextType TextType = ETextType::DEFAULT;
        std::string TitleTid;
        bool ShowTitle = true;
        std::string MessageTid;
        std::vector<std::string> MessageParams;
        std::string TitleText;
        std::string MessageText;
        std::string ConfirmButtonTid = "TID_GEN_OK";
        Callback<> OnConfirm;
        bool CloseOnConfirm = true;
        std::string CancelButtonTid = "TID_GEN_CANCEL";
        Callback<> OnCancel;
        std::string ExtraButtonTid;
        Callback<> OnExtra;
        bool CloseOnExtra = true;
        EBackButtonStratety BackButtonStrategy = EBackButtonStratety::Default;
        EButtonsMode ButtonMode = EButtonsMode::None;
        EHighlightButton HighlightButton = EHighlightButton::None;
        bool IsButtonCloseVisible = true;

        void Reset() { *this = {}; }
        bool HasConfirm() const { return ButtonMode != EButtonsMode::None; }
        bool HasCancel() const;
        bool HasExtra() const;
    };

    static Config GetConfig() { return {}; }

    /// A button's callback may call it again, and the new configuration then decides whether the popup closes.
    void Configure(const Config& config);
    const Config& config() const { return m_config; }

    void OnConfirm();
    void OnCancel();
    void OnExtra();
    void Close();

protected:
    virtual void ConfigureTexts(const Config& config) = 0;

private:
    void OnCreate() override;
    Callback<> BackAction();
    /// The button that Return takes while no control has the keys' focus, if any; `focus` is where the keys' first
    /// move lands.
    Button* KeyDefault(Button*& focus) const;
    void Answer(const Callback<>& callback, const bool& closes);

    // Of each button: itself, what is shown or hidden with it, and its highlight. Any may be none.
    Ref<Button> m_buttonCancel;
    Ref<SceneObject> m_buttonCancelRoot;
    Ref<SceneObject> m_buttonCancelGlow;
    Ref<Button> m_buttonExtra;
    Ref<SceneObject> m_buttonExtraRoot;
    Ref<SceneObject> m_buttonExtraGlow;
    Ref<Button> m_buttonConfirm;
    Ref<SceneObject> m_buttonConfirmRoot;
    Ref<SceneObject> m_buttonConfirmGlow;
    Ref<SceneObject> m_buttonCloseRoot;

    Config m_config;
    bool m_closing = false;
};

/// The message popup whose texts follow the language.
class PopupMessage : public IPopupMessage {
    CLASS(PopupMessage, IPopupMessage)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupMessage";

private:
    void ConfigureTexts(const Config& config) override;

    Ref<SceneObject> m_titleRoot;  // the ribbon, which goes with the title
    Ref<Localizer> m_titleText;
    Ref<Localizer> m_messageText;
    Ref<Localizer> m_buttonCancelText;
    Ref<Localizer> m_buttonExtraText;
    Ref<Localizer> m_buttonConfirmText;
};

/// The message popup whose texts are written once, and need no font manager.
class PopupMessageSystem : public IPopupMessage {
    CLASS(PopupMessageSystem, IPopupMessage)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupMessageSystem";

private:
    void ConfigureTexts(const Config& config) override;

    Ref<SceneObject> m_titleRoot;
    Ref<Text> m_titleText;
    Ref<Text> m_messageText;
    Ref<Text> m_buttonCancelText;
    Ref<Text> m_buttonExtraText;
    Ref<Text> m_buttonConfirmText;
};

}  // namespace game
