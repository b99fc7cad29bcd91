#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class PopupController;
struct BonusConfig;

/// The blessings of a challenge, offered before its countdown: buy one, take a free one, or go without. It holds the
/// run still while it is open.
class PopupBonusBlessings : public Component {
    CLASS(PopupBonusBlessings, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupBonusBlessings";

    void Refresh();
    void Purchase(const std::string& sku);
    void OnVideoRewardCallback(bool done);
    /// Closes with no blessing.
    void GoWithout();
    const std::string& chosen() const { return m_blessing; }

private:
    void OnCreate() override;
    void OnOpen(PopupController*);
    void OnClose(PopupController*);
    void Choose(const std::string& sku);

    BonusConfig* m_config = nullptr;
    std::vector<Ref<Button>> m_purchaseBlessing;
    std::vector<Ref<Text>> m_priceLabel;
    std::vector<Ref<Text>> m_titleLabel;
    std::vector<Ref<Text>> m_descLabel;
    std::vector<Ref<Image>> m_icons;
    Ref<PopupController> m_popupController;
    std::string m_blessing;
    std::string m_blessingRewardedAd;
};

/// Counts 3, 2, 1 and go, and then lets the bonus level start.
class PopupBonusCountdown : public Component, public IBroadcastListener {
    CLASS(PopupBonusCountdown, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupBonusCountdown";
    static constexpr float FONT_MAX_SIZE = 400.f;
    static constexpr float FONT_GO_MAX_SIZE = 500.f;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnGameEnded();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine StartSequence();
    void Show(std::string_view text, float size);
    void Hide();

    Ref<PopupController> m_popupController;
    Ref<Text> m_text;
    std::string m_audioCountdown = "gv_popup_open";
    std::string m_audioGo = "gv_bonus_go";
    bool m_sequenceStarted = false;
    Tween m_fade;
    Tween m_grow;
};

/// The end of a bonus level: the stars of the run counted up, and the way back to the menu.
class PopupResultsBonus : public Component {
    CLASS(PopupResultsBonus, Component)

public:
    enum class ResultsType { Victory, Defeat };

    static constexpr std::string_view PATH_DEFEAT = "UI/Popups/InGame/PF_PopupResultsBonusDefeat";
    static constexpr std::string_view PATH_VICTORY = "UI/Popups/InGame/PF_PopupResultsBonusVictory";

    void Refresh();
    void OnCompleteBlueStarRotation();
    void OnBackToMenuButton();

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine IncreaseCounter();

    ResultsType m_resultsType = ResultsType::Victory;
    Ref<Text> m_blueStarsCounter;
    Ref<Text> m_highScoreText;
    /// On a defeat: what lost it.
    Ref<Text> m_reasonText;
    Ref<SceneObject> m_tick;
    Ref<PopupController> m_popup;
    bool m_isPerfect = false;
    int m_earnedStars = 0;
    int m_totalStars = 0;
};

}  // namespace game
