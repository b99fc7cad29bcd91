// The small popups whose buttons are fixed.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
class TweenPlayer;
}  // namespace engine

namespace game {

class Localizer;

/// Keeps the player waiting, with or without a line of text.
class PopupLoading : public Component {
    CLASS(PopupLoading, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupLoading";
    static constexpr std::string_view PATH_LITE = "UI/Popups/Message/PF_PopupLoadingLite";

    /// An empty id hides the line.
    void InitWithText(std::string_view messageTid, std::vector<std::string> replacements = {});

private:
    void OnCreate() override { InitWithText({}); }

    Ref<Localizer> m_messageText;
};

/// Yes or no, with literal texts. It is for the callbacks to close it.
class PopupAskDelete : public Component {
    CLASS(PopupAskDelete, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/PF_PopupAskDelete";

    /// `isExchangeBtn` swaps the buttons, so that a second tap in the same place does not confirm twice.
    void Init(Callback<> yes, Callback<> no, std::string_view title, std::string_view text, bool isExchangeBtn);
    /// Writes the title and the text anew from these text ids at each change of language while the question is open.
    void FollowLanguage(std::string titleTid, std::string textTid);

private:
    Ref<Button> yesBtn;
    Ref<Button> noBtn;
    Ref<Text> titleLable;
    Ref<Text> textLable;
};

/// A notice with one button.
class PopupQuit : public Component {
    CLASS(PopupQuit, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupQuit";

    /// The button calls `callback`; without one it closes the popup.
    void Configure(std::string_view titleKey, std::string_view messageKey, std::string_view btnKey,
                   Callback<> callback = {});
    void BtnClose_OnClick();

private:
    Ref<Localizer> m_titleKey;
    Ref<Localizer> m_btnKey;
    Ref<Localizer> m_desc;

    Callback<> m_callback;
};

class PopupExitGameConfirmation : public Component {
    CLASS(PopupExitGameConfirmation, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupConfirmationExitGame";

    void OnExitGame();
};

/// Flashes as its popup starts to open.
class PopupFlashFX : public Component {
    CLASS(PopupFlashFX, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Misc/PF_PopupFlashFX";

    void OnOpenPreAnimation();

private:
    Ref<TweenPlayer> m_flashFX;
};

}  // namespace game
