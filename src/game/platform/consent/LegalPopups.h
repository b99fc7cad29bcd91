#pragma once

#include "engine/scene/Component.h"

namespace game {

class Localizer;

/// Shows one of the legal documents inside the game.
class PopupLegalText : public Component {
    CLASS(PopupLegalText, Component)

public:
    enum class LegalText { TERMS_OF_USE, PRIVACY_POLICY, EULA };

    static constexpr std::string_view PATH = "UI/Popups/Message/Consent/PF_PopupLegalText";

    void Init(LegalText legalText);

private:
    void Show(std::string_view titleTid, std::array<std::string_view, 3> textTids);

    Ref<Localizer> m_title;
    Ref<Localizer> m_text1;
    Ref<Localizer> m_text2;
    Ref<Localizer> m_text3;
};

/// The game's own question, before the device asks whether ads may track the player.
class PopupTargetedAdsATT : public Component {
    CLASS(PopupTargetedAdsATT, Component)

public:
    using PopupCallback = Callback<bool /*accepted*/>;

    static constexpr std::string_view PATH = "UI/Popups/Message/Consent/PF_PopupTargetedAdsATT";

    void Init(PopupCallback callback, std::string videoType, std::string videoAdPlacement);
    void OnClickAccept() { Answer(true); }
    void OnClickCancel() { Answer(false); }

private:
    void Answer(bool accepted);

    PopupCallback m_callback;
    int m_denyCounter = 0;
    std::string m_videoType = "noVideoAd";
    std::string m_videoAdPlacement = "afterAgeGate";
};

/// Says that the game is not offered in the player's country.
class PopupCountryBlacklisted : public Component {
    CLASS(PopupCountryBlacklisted, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupCountryBlacklisted";

    /// Opens the game's web page.
    void OnConfirm();
};

}  // namespace game
