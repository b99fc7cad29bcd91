#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class ParticlesTrailFX;
class ProfileCurrencyCounter;
class ShowHideAnimator;

/// The client is too old for the servers: it must be updated from the store.
class PopupUpgrade : public Component {
    CLASS(PopupUpgrade, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupUpgrade";

    void OnConfirm();

private:
    void OnCreate() override;

    Ref<Text> m_verion;
};

/// A live event wants a newer client.
class PopupUpdateEvents : public Component {
    CLASS(PopupUpdateEvents, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Message/PF_PopupUpdateEvents";

    void OnConfirm();

private:
    void OnCreate() override;

    Ref<Text> m_verion;
};

/// Turns every golden fragment of the player into gems.
class PopupGoldenFragmentConversion : public Component {
    CLASS(PopupGoldenFragmentConversion, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/OtherInfo/PF_PopupGoldenFragmentConversion";
    /// So many fragments were not come by honestly, and are not converted.
    static constexpr int64_t CHEATING_THRESHOLD = 10000;

    /// Whether the player has fragments to convert.
    static bool Check();

    void OnAccept();
    void OnBackButton() { OnAccept(); }
    void OnOpenPreAnimation();
    void OnClosePostAnimation();

    int64_t gfAmount() const { return m_gfAmount; }
    int64_t hcAmount() const { return m_hcAmount; }

private:
    Ref<Text> m_gfAmountText;
    Ref<Text> m_hcAmountText;
    Ref<ProfileCurrencyCounter> m_currencyCounter;
    Ref<ShowHideAnimator> m_currencyCounterAnim;
    Ref<Transform> m_currencyFXStartAnchor;
    Ref<Transform> m_currencyFXEndAnchor;

    int64_t m_gfAmount = 0;
    int64_t m_hcAmount = 0;
    bool m_rewardCollected = false;
    Ref<ParticlesTrailFX> m_currencyFX;
};

}  // namespace game
