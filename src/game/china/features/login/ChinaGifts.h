#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Localizer;

/// The road to the helicopter dragon that the seven-day login ends in: how many days are done, and a button to the
/// login rewards. Hidden once the dragon is owned.
class CNLabDragon : public Component {
    CLASS(CNLabDragon, Component)

public:
    static constexpr std::string_view DRAGON = "dragon_helicopter";
    static constexpr int DAYS = 7;

    /// Opens the login rewards a moment later.
    void LoginEventOpen();
    void GetReward();
    /// The day shown, today's login included: the seven-day login's day, one more while today's reward waits.
    static int LoginDayShown();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void ShowPortrait();
    /// The days counted, as the profile holds them now: the widget outlives the days that a menu stays open for.
    void Refresh();

    Ref<Localizer> m_dragonPrograss;
    Ref<Localizer> m_dragonBtn;
    Ref<Slider> m_xpBar;
    Ref<Button> m_goto;
    /// Hands the dragon over once the seventh day's reward is claimed.
    Ref<Button> m_reward;
    Ref<Image> m_picture;

    int m_loginDay = 0;
    bool m_started = false;
};

/// A gift popup of the roster: the gift's name and its claim, in the current language.
class ChinaGiftPopup : public Component, public IBroadcastListener {
    CLASS(ChinaGiftPopup, Component)

public:
    virtual void OnBtnClaimClickEvent() {}

protected:
    /// Writes the labels.
    virtual void Fill() {}

    Ref<Button> btnClaim;
    Ref<Text> nameText;
    Ref<Text> claimText;
    /// The gift's picture, from the icons that are downloaded with the dragons.
    Ref<Image> picture;
    std::string pictureId;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Fill(); }
};

/// Gives the helicopter dragon to a player whose seven-day login went past its sixth day without it.
class PopupCompensateLoginReward : public ChinaGiftPopup {
    CLASS(PopupCompensateLoginReward, ChinaGiftPopup)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupCompensateLoginReward";

    void OnBtnClaimClickEvent() override;

private:
    void Fill() override;
};

/// The classic dragon's free skin, given once to a player past their second game.
class PopupDragonClassicSkinReward : public ChinaGiftPopup {
    CLASS(PopupDragonClassicSkinReward, ChinaGiftPopup)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/Popups/PF_PopupDragonClassicSkinReward";
    static constexpr std::string_view DRAGON = "dragon_classic";
    static constexpr std::string_view SKIN = "dragon_classic_6";
    /// Set once the skin is the player's for good.
    static constexpr std::string_view CLAIMED_KEY = "CN_DRAGON_CLASSIC_SKIN_6";

    void OnBtnClaimClickEvent() override;

private:
    void Fill() override;
};

/// On the classic dragon's panel while the dragon is not owned and its gilded skin is: the skin waits for the dragon,
/// and a tap tells how it is worn.
class CNDragonClassicTips : public Component {
    CLASS(CNDragonClassicTips, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CNEvent/CNDragonClassicTips";

    /// Whether it shows: the classic dragon not owned, its gilded skin owned.
    static bool Due();
    void OnClick();
};

/// The gift that the roster offers when it is reached: the classic skin after the second game, else the helicopter
/// dragon to one owed it by the seven-day login. Whether the roster should open one, and which.
std::string_view ChinaGiftDue();

}  // namespace game
