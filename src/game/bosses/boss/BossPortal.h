#pragma once

#include "engine/scene/Component.h"
#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/ui/fx/Gradient4.h"

namespace engine {
class Animator;
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class BossPortalScreenController;
class IDragonData;
class MenuDragonBossUINotification;
class MenuDragonLoader;
class ScrollRectSnapPoint;
class ShowHideAnimator;
class SnappingScrollRect;
class UIColorFX;
class UIGradient;
class UINotification;
enum class MenuScreen;

/// One dragon that may fight the boss, in the portal screen's list: its picture, its name, and whether it is still
/// healing.
class DragonPill : public Component {
    CLASS(DragonPill, Component)

public:
    enum class DragonState { AVAILABLE, DAMAGED };

    /// How far a healing dragon's picture is darkened and greyed.
    struct DragonShadowEffect {
        RECORD(DragonShadowEffect)
        float brightness = -0.8f;
        float saturation = -0.7f;
        float contrast = -0.6f;
    };

    void Initialize(const Definition& def, DragonState state);
    void SetState(DragonState state);
    void Equip(bool equip, bool animate);
    void OnClick();
    void setScreen(BossPortalScreenController* screen) { m_screen = screen; }
    const std::string& sku() const { return m_sku; }
    const Definition& def() const { return m_def; }
    DragonState state() const { return m_state; }
    bool equipped() const { return m_equipped; }
    /// Its place in the screen's snapping list, found on first use.
    Ptr<ScrollRectSnapPoint> snapPoint();
    Ptr<Image> icon() const { return m_icon; }

private:
    void OnFrame() override;

    Ref<ScrollRectSnapPoint> m_snapPoint;
    Definition m_def;
    /// The skin whose portrait the pill shows, drawn when its turn comes.
    Definition m_skin;
    bool m_portraitAwaited = false;
    Ref<Image> m_icon;
    Ref<Text> m_infoText;
    Ref<ShowHideAnimator> m_equippedFrame;
    /// Shown while the dragon is chosen; its tweens start over each time it is.
    Ref<SceneObject> m_equippedFX;
    Ref<SceneObject> m_healingIcon;
    DragonShadowEffect m_shadowEffect;
    Ref<UIColorFX> m_colorFX;
    Ref<BossPortalScreenController> m_screen;
    std::string m_sku;
    bool m_equipped = false;
    DragonState m_state = DragonState::AVAILABLE;
};

/// BOSS_PORTAL: open the boss's portal for coins, choose the dragon that fights, heal a wounded one for gems, and go.
/// All that it shows lives in the boss campaign; it keeps only what it shows.
class BossPortalScreenController : public Component, public IBroadcastListener {
    CLASS(BossPortalScreenController, Component)

public:
    static constexpr std::string_view PILL_TEMPLATE_NAME = "UI/Menu/Boss/PF_DragonPill";
    static constexpr std::string_view VIZIRU_SKU = "boss_viziru";
    static constexpr std::string_view INFO_POPUP = "UI/Popups/Tutorial/PF_PopupInfoBoss";
    static constexpr std::string_view PORTAL_MUSIC = "gv_boss_music";
    static constexpr std::string_view MENU_MUSIC = "gv_menu_music";
    static constexpr std::string_view VICTORY_POPUP = "UI/Popups/Message/PF_PopupBossPortalVictory";
    static constexpr float REFRESH_FREQUENCY = 1.f;

    /// The dragons that may fight, in roster order.
    static std::vector<std::shared_ptr<IDragonData>> EligibleDragons();

    void OnBeforeShow();
    void OnBeforeHide();
    void OnPillClicked(DragonPill* pill);
    void SelectBoss(const std::string& bossSku);
    void Refresh();
    void RefreshCounters();
    void PeriodicRefresh();

    void OnOpenPortalButton();
    void OnHealButton();
    void OnPlayButton();
    void OnRewardsInfoButton();
    /// The boss panel's info icon: noted as a look at the boss, and it opens the boss's rewards.
    void OnInfoButton();
    void OnBackButton();

    const std::string& selectedDragonSku() const { return m_selectedDragonSku; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnSelectionChanged(ScrollRectSnapPoint* snapPoint);
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void ShowDragonName();
    void ShowVictoryMessage();

    Ref<Text> m_dragonName;
    Ref<Text> m_timeToHealText;
    Ref<ShowHideAnimator> m_healButton;
    Ref<Text> m_buttonHealText;
    Ref<Slider> m_dragonLifeBar;
    Ref<UIGradient> m_dragonLifeBarFill;
    Gradient4 m_fullLifeBarColor;
    Gradient4 m_damagedLifeBarColor;
    Ref<ShowHideAnimator> m_dragonDamagedWarning;
    Ref<Text> m_portalRemainingTimeText;
    Ref<Text> m_portalCountdownText;
    Ref<Text> m_bossName;
    Ref<Text> m_bossLevel;
    Ref<Text> m_bossHP;
    Ref<Button> m_buttonPlay;
    Ref<Button> m_buttonOpenPortal;
    Ref<Text> m_buttonOpenPortalPrice;
    Ref<Transform> m_pillsContainer;
    Ref<SnappingScrollRect> m_dragonsScrollList;
    std::vector<Ref<DragonPill>> m_pills;
    Ref<DragonPill> m_selectedPill;
    std::string m_bossSku = std::string(VIZIRU_SKU);
    std::string m_selectedDragonSku;
    bool m_portalSeenOpen = false;
    bool m_bossInCooldown = false;
    bool m_goToPendingReward = false;
    bool m_infoScheduled = false;
};

/// Behind the portal screen, in the menu's 3D scene: the portal, which opens and closes with the campaign's portal,
/// and the dragon chosen to fight, before it.
class BossPortalSceneController : public Component {
    CLASS(BossPortalSceneController, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDragonSelected(const std::string& dragonSku);
    void OnPortalOpen();
    void OnPortalClosed();
    void OnTransitionEnd(MenuScreen from, MenuScreen to);

    Ref<MenuDragonLoader> m_dragonPreview;
    Ref<Animator> m_portalAnimator;
    std::string m_loadedDragon;
};

/// Replays its effect whenever another dragon is chosen for the boss.
class BossDragonChangeFX : public Component {
    CLASS(BossDragonChangeFX, Component)

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnDragonSelected(const std::string& dragonSku);

    Ref<SceneObject> m_template;
    Ref<SceneObject> m_fxInstance;
};

/// The menu's way to the boss portal: shown once a dragon is big enough or enough runs are played, with the portal's
/// countdown while it is open.
class MenuBossPortalButton : public Component {
    CLASS(MenuBossPortalButton, Component)

public:
    static constexpr std::string_view TEASER_POPUP = "UI/Popups/Menu/PF_PopupCouncilTeaser";
    static constexpr float REFRESH_FREQUENCY = 1.f;

    void Refresh();
    void PeriodicRefresh();
    void OnClick();
    void OnClickWW(bool kpxBool);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon) { Refresh(); }

    Ref<ShowHideAnimator> m_animatorTarget;
    Ref<ShowHideAnimator> m_timerPanel;
    Ref<Text> m_countdownText;
    Definition configDef;
    Ref<MenuDragonBossUINotification> m_bossUINotification;
    bool m_portalOpen = false;
};

/// The boss button's "new" badge, until the button is first tapped.
class MenuDragonBossUINotification : public Component {
    CLASS(MenuDragonBossUINotification, Component)

public:
    void Refresh();
    bool HasSomethingNew() const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDragonSelected(const std::string& dragonSku) { Refresh(); }

    Ref<UINotification> m_notification;
    Ref<Button> m_targetButton;
    int m_unlockTeaserRun = 4;
};

}  // namespace game
