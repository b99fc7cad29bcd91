#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/menus/rewards/MetagameRewardView.h"
#include "game/platform/xpromo/XPromoManager.h"

namespace engine {
class Animator;
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class Localizer;
class NumberTextAnimator;
class ShowHideAnimator;
class UINotification;

/// A step's reward: from this game, the reward itself; from the sibling, its icon, name and amount. Each shows the
/// logo of the game that gives it.
class XPromoRewardPreview : public MetagameRewardView {
    CLASS(XPromoRewardPreview, MetagameRewardView)

public:
    static constexpr std::string_view PLK_REWARD_ICONS_PATH = "UI/Menu/XPromo/";

    void Init(const LocalReward& step);
    void Refresh() override;
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    LocalReward::State state() const { return m_state; }
    void setState(LocalReward::State state) { m_state = state; }

    /// The language's logo of that game; empty for another game, or without the language's definition.
    static std::string GetLocalizedLogoFilename(XPromoManager::Game game);

private:
    Ref<Image> m_gameLogo;
    Ref<SceneObject> m_tickIcon;
    Ref<SceneObject> m_glow;
    Ref<SceneObject> m_particleFX;
    Ref<Animator> m_animator;

    std::optional<LocalReward> m_step;
    LocalReward::State m_state = LocalReward::State::LOCKED;
    bool m_selected = false;
};

/// One step of the calendar: its day, its state, the time left before it, and its reward.
class XPromoRewardMarker : public Component {
    CLASS(XPromoRewardMarker, Component)

public:
    using OnRewardSelectedDelegate = Callback<int /*index*/>;

    void Init(int index);
    void Refresh();
    void OnClick();

    const LocalReward* reward() const { return m_step ? &*m_step : nullptr; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    LocalReward::State state() const { return m_state; }
    void setOnRewardSelected(OnRewardSelectedDelegate callback) { m_onRewardSelected = std::move(callback); }
    Ptr<XPromoRewardPreview> preview() const { return m_preview; }

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<SceneObject> m_previewContainer;
    Ref<SceneObject> m_previewTemplateGV;
    Ref<SceneObject> m_previewTemplatePLK;
    Ref<SceneObject> m_separator;
    Ref<Localizer> m_dayText;
    Ref<SceneObject> m_clockIcon;
    Ref<Text> m_countdownText;
    Ref<SceneObject> m_greenTick;
    Ref<SceneObject> m_greyTick;
    Ref<SceneObject> m_collectedBg;
    Ref<SceneObject> m_readyBg;
    Ref<SceneObject> m_unavailableBg;

    std::optional<LocalReward> m_step;
    Ref<XPromoRewardPreview> m_preview;
    LocalReward::State m_state = LocalReward::State::LOCKED;
    bool m_selected = false;
    int m_index = 0;
    OnRewardSelectedDelegate m_onRewardSelected;
    float m_refreshTimer = 0.f;
};

/// The calendar of rewards for playing both games: a marker for each step, one selected, and the button that collects
/// it here or hands it to the sibling.
class PopupXPromo : public Component {
    CLASS(PopupXPromo, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupXPromo";
    static constexpr std::string_view TID_OPEN_PLK = "TID_XPROMO_OPEN_PLK";
    static constexpr std::string_view TID_INSTALL_PLK = "TID_XPROMO_INSTALL_PLK";

    void OnCollectRewardButton();
    void OnNextRewardButton();
    void OnPreviousRewardButton();
    void OnRewardSelected(int index);
    void OnCloseButton();
    void OnBackButton() { OnCloseButton(); }
    void ScrollToItem(const Transform& anchor);
    void Refresh();
    void TransferCoins();
    void TransferGems();

    int selectedIndex() const { return m_selectedIndex; }
    const std::vector<Ref<XPromoRewardMarker>>& markers() const { return m_markers; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void Select(int index, std::string_view analyticsName);
    Routine ScrollToSelectedNextFrame(bool refresh);
    void Transfer(const Ref<NumberTextAnimator>& counter, int64_t amount, std::string_view fx);

    Ref<SceneObject> m_markerTemplate;
    Ref<SceneObject> m_markersContainer;
    Ref<ScrollView> m_scrollView;
    Ref<SceneObject> m_leftArrow;
    Ref<SceneObject> m_rightArrow;
    Ref<SceneObject> m_collectButtonGV;
    Ref<SceneObject> m_collectButtonPLK;
    Ref<Localizer> m_collectButtonPLKText;
    Ref<Transform> m_currencySpawnPoint;
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;

    std::vector<Ref<XPromoRewardMarker>> m_markers;
    int m_selectedIndex = 0;
    bool timerReachedZero = false;
    float m_refreshTimer = 0.f;
};

/// The menu's door to the calendar: shown while it runs, with a badge while a step can be collected.
class XPromoIcon : public Component {
    CLASS(XPromoIcon, Component)

public:
    void OnTapIcon();
    void Refresh();

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<ShowHideAnimator> m_root;
    Ref<UINotification> m_newRewardBadge;
    float m_refreshTimer = 0.f;
    bool m_active = false;
};

}  // namespace game
