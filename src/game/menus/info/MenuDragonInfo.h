#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/ui/icons/UIDragonPriceSetup.h"

namespace engine {
class RectTransform;
}

namespace game {

class DragonXPBar;
class IDragonData;
enum class DragonType;
class Localizer;
class ResourcesFlow;
class ShowHideAnimator;
class SpecialDragonBar;
class SpecialPowerUpgrader;
class SpecialStatUpgrader;

/// Shows the two prices of a dragon that is not owned, or why it cannot be bought yet, and buys it.
class MenuDragonUnlock : public Component, public IBroadcastListener {
    CLASS(MenuDragonUnlock, Component)

public:
    static constexpr std::string_view UNLOCK_WITH_HC_RESOURCES_FLOW_NAME = "UNLOCK_DRAGON_HC";
    static constexpr std::string_view UNLOCK_WITH_SC_RESOURCES_FLOW_NAME = "UNLOCK_DRAGON_SC";
    using OnSuccess = std::function<void(ResourcesFlow*)>;

    virtual void Refresh(const std::shared_ptr<IDragonData>& data, bool animate) {}

    /// Start a purchase of any dragon. `onSuccess` runs after the dragon is owned and saved.
    static void UnlockWithPC(const std::shared_ptr<IDragonData>& data, OnSuccess onSuccess);
    static void UnlockWithSC(const std::shared_ptr<IDragonData>& data, OnSuccess onSuccess,
                             RectTransform* feedbackRoot);

    // The panel's buttons, for the menu's selected dragon.
    void OnUnlockWithPC();
    void OnUnlockWithSC();

    BoundEvent<> OnUnlockViaPCSuccessEvent;
    BoundEvent<> OnUnlockViaSCSuccessEvent;

protected:
    void RefreshFor(const std::shared_ptr<IDragonData>& data, bool animate);
    virtual void RefreshInfo(const std::shared_ptr<IDragonData>& data) { RefreshInfoWW(*data); }
    void RefreshInfoWW(const IDragonData& data);
    /// Hides both prices and the reason why the dragon cannot be bought.
    void HidePrices();

    Ref<SceneObject> m_hcRoot;
    Ref<SceneObject> m_scRoot;
    Ref<SceneObject> m_unavailableRoot;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    /// A new language names the dragon to grow in its own words.
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override;
    void OnPriceChanged(const std::shared_ptr<IDragonData>& dragon);
    void OnPanelPurchase(ResourcesFlow* flow);
    static void OnPurchased(ResourcesFlow& flow);

    UIDragonPriceSetup m_hcPriceSetup;
    UIDragonPriceSetup m_scPriceSetup;
    Ref<Localizer> m_unavailableInfoText;
    Ref<ShowHideAnimator> m_changeAnim;
    bool m_firstEnablePassed = false;
    int m_refreshToken = 0;  // the latest animated refresh; earlier ones are dropped
};

/// Reacts to classic dragons only.
class MenuDragonUnlockClassicDragon : public MenuDragonUnlock {
    CLASS(MenuDragonUnlockClassicDragon, MenuDragonUnlock)

public:
    void Refresh(const std::shared_ptr<IDragonData>& data, bool animate) override;

protected:
    /// A dragon that only a recharge gives has no price here.
    void RefreshInfo(const std::shared_ptr<IDragonData>& data) override;

private:
    /// The classic dragon's free-skin hint beside the panel, made the first time that dragon shows.
    void RefreshClassicTips(const IDragonData& data);

    Ref<SceneObject> m_classicTips;
};

/// Reacts to special dragons only.
class MenuDragonUnlockSpecialDragon : public MenuDragonUnlock {
    CLASS(MenuDragonUnlockSpecialDragon, MenuDragonUnlock)

public:
    static constexpr std::string_view LOGIN_DRAGON = "dragon_helicopter";
    static constexpr std::string_view LOGIN_BAR_PATH = "CN/Prefabs/CNEvent/CNLoginGroup";

    void Refresh(const std::shared_ptr<IDragonData>& data, bool animate) override;

protected:
    void RefreshInfo(const std::shared_ptr<IDragonData>& data) override;

private:
    /// The seven-day login's dragon is won by logging in, not bought: its bar takes the place of the prices until it
    /// is owned. Made the first time that dragon shows.
    void RefreshLoginBar(const IDragonData& data);

    Ref<SceneObject> cnloginbar;
};

/// The panel under the 3D dragons: the name, the description while not owned, and the unlock buttons.
class MenuDragonInfo : public Component {
    CLASS(MenuDragonInfo, Component)

public:
    virtual void Refresh(const std::shared_ptr<IDragonData>& data, bool force) {}
    /// With the menu's selected dragon.
    void Refresh();
    void Refresh(std::string_view sku, float delaySeconds, bool force);
    virtual void SetVisible(bool show);
    virtual void OnInfoButton() {}

    static std::string FormatLevel(const IDragonData* dragon, Localizer* localizer = nullptr);
    static std::string FormatLevel(int level, int maxLevel, Localizer* localizer = nullptr);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDragonSelected(const std::string& sku);
    void OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon);
    /// Shows the panel for dragons of its own type only. False where there is nothing to refresh: another type, or the
    /// same dragon again unless forced.
    bool ShowsFor(const std::shared_ptr<IDragonData>& data, DragonType type, bool force);
    /// The name, kept secret while the dragon is a shadow, and the description, shown until the dragon is owned.
    void ShowNameAndDescription(const IDragonData& data, bool same);

    Ref<Localizer> m_dragonNameText;
    Ref<Localizer> m_dragonDescText;
    Ref<ShowHideAnimator> m_dragonDescAnim;
    Ref<MenuDragonUnlock> m_dragonUnlock;
    Ref<ShowHideAnimator> m_showHide;
    std::shared_ptr<IDragonData> m_dragonData;
};

/// The panel of classic dragons, with the experience bar once the dragon is owned.
class MenuDragonClassicInfo : public MenuDragonInfo {
    CLASS(MenuDragonClassicInfo, MenuDragonInfo)

public:
    using MenuDragonInfo::Refresh;
    void Refresh(const std::shared_ptr<IDragonData>& data, bool force) override;
    void OnInfoButton() override;

private:
    void RefreshWorldwide(const std::shared_ptr<IDragonData>& data, bool force);
    /// For a dragon that only a recharge gives, the way to it instead of its prices while it is not owned.
    void RefreshRechargeGroup(const IDragonData& data);

    Ref<DragonXPBar> m_xpBar;
    Ref<ShowHideAnimator> m_xpBarAnim;
    Ref<ShowHideAnimator> m_unlockProgressionText;
    Ref<SceneObject> m_dragonButtons;  // made the first time such a dragon shows
};

/// The panel of special dragons, with their road of upgrades once owned.
class MenuDragonSpecialInfo : public MenuDragonInfo {
    CLASS(MenuDragonSpecialInfo, MenuDragonInfo)

public:
    using MenuDragonInfo::Refresh;
    void Refresh(const std::shared_ptr<IDragonData>& data, bool force) override;
    void OnInfoButton() override;

private:
    Ref<SpecialDragonBar> m_specialDragonLevelBar;
    std::vector<Ref<SpecialStatUpgrader>> m_stats;
    Ref<SpecialPowerUpgrader> m_powerUpgrade;
};

}  // namespace game
