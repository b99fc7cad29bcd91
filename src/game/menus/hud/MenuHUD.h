#pragma once

#include "engine/scene/Component.h"
#include "game/profile/Currency.h"

namespace game {

class AssetsDownloadFlow;
class OfferPack;
class ProfileCurrencyCounter;
class ShowHideAnimator;
class UINotification;

/// What stays over every menu screen: the currency counters, the options button and the offers' badges.
class MenuHUD : public Component {
    CLASS(MenuHUD, Component)

public:
    Ptr<ProfileCurrencyCounter> scCounter() const { return m_scCounter; }
    Ptr<ProfileCurrencyCounter> pcCounter() const { return m_pcCounter; }
    Ptr<ProfileCurrencyCounter> gfCounter() const { return m_gfCounter; }
    Ptr<AssetsDownloadFlow> assetsDownloadFlow() const { return m_assetsDownloadFlow; }
    Ptr<ShowHideAnimator> animator();

    /// None for a currency without a counter.
    Ptr<ProfileCurrencyCounter> GetCurrencyCounter(Currency currency) const;
    void RefreshOffersNotifications();
    /// The counters' buttons: the shop over the current screen, or the shop screen.
    void OpenCurrencyShopPopup();
    void GoToShopScreen();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnOffersChanged(const std::vector<std::shared_ptr<OfferPack>>& changed);
    void PlaceHubOnceGuided();
    /// On the title, once a launch each: the way to an account's progress from another device, or the notice that the
    /// account changed.
    void CheckCloudSavePrompts();

    Ref<ProfileCurrencyCounter> m_scCounter;
    Ref<ProfileCurrencyCounter> m_pcCounter;
    Ref<ProfileCurrencyCounter> m_gfCounter;
    Ref<UINotification> m_offersNotification;
    Ref<UINotification> m_freeOfferNotification;
    Ref<AssetsDownloadFlow> m_assetsDownloadFlow;
    Ref<ShowHideAnimator> m_animator;
    Ref<SceneObject> m_currency;  // the counters
    Ref<SceneObject> m_option;    // the options button
    Ref<SceneObject> m_shop;      // the shop button
    Ref<SceneObject> m_hub;       // the China edition's entry buttons, once placed

    static inline bool m_PopupMergeUIOnce = false;
    static inline bool m_PopupChangeAccountUIOnce = false;
};

/// A button for what is still to come: it only floats a short text.
class MenuWipButton : public Component {
    CLASS(MenuWipButton, Component)

public:
    void OnWipButton();

private:
    std::string m_tid = "TID_GEN_COMING_SOON";
    Vec2 m_pos{0.5f, 0.5f};  // in the parent's rectangle
};

}  // namespace game
