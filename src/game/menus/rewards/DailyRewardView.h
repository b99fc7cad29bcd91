#pragma once

#include "engine/reflect/Asset.h"
#include "game/menus/rewards/MetagameRewardView.h"
#include "game/ui/fx/Gradient4.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class DailyRewardViewSettings;
class DragonInfoTooltip;
class Localizer;
class PowerTooltip_Generic;
class TemplateLoader;
class UIGradient;
class UITooltip;
class UITooltipTrigger;
struct DailyReward;

/// The colours of a day's frame, by its state.
class DailyRewardViewSettings : public Asset {
    CLASS(DailyRewardViewSettings, Asset)

public:
    static constexpr std::string_view PATH = "UI/Metagame/Rewards/DailyRewardViewSettings";

    Gradient4 defaultGradient;
    Gradient4 cooldownGradient;
    Gradient4 currentGradient;
    Gradient4 collectedGradient;
    /// A dragon, pet or egg still to come.
    Gradient4 specialGradient;
};

/// Those of the returning player's week.
class BoostedDailyRewardViewSettings : public DailyRewardViewSettings {
    CLASS(BoostedDailyRewardViewSettings, DailyRewardViewSettings)

public:
    static constexpr std::string_view PATH = "UI/Metagame/Rewards/BoostedDailyRewardViewSettings";
};

/// One day of the daily rewards' week: its number, its reward (a 3D model for a dragon, pet or egg) and a frame that
/// tells whether it is to come, due now or collected.
class DailyRewardView : public MetagameRewardView {
    CLASS(DailyRewardView, MetagameRewardView)

public:
    enum class State { IDLE, COOLDOWN, CURRENT, COLLECTED };

    /// Where the icon stands for one type of reward.
    struct OffsetPerType {
        RECORD(OffsetPerType)

        std::string type;
        Vec2 offset;
        float scale = 1.f;

        void Apply(RectTransform& rect) const;
    };

    const DailyRewardViewSettings& settings();
    DailyReward* dailyReward() const { return m_dailyReward; }
    int rewardIdx() const { return m_rewardIdx; }
    State state() const { return m_state; }
    /// Refreshes and keeps the previews.
    void setState(State state);

    void InitFromData(DailyReward& dailyReward, int rewardIdx, State state);
    void Refresh() override { Refresh(true); }
    virtual void Refresh(bool reloadPreview);
    void LaunchCollectFX();
    void OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger);
    void OnDragonLoaded(MenuDragonLoader* loader);

    /// Shows the frame of that state for that day, without a week behind it.
    void DEBUG_Init(State state, int rewardIdx);

protected:
    virtual std::string_view SettingsPath() const { return DailyRewardViewSettings::PATH; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    bool IsSpecial() const;
    void ShowPreviews(bool reloadPreview);
    void RefreshDayText();

    Ref<Animator> m_stateAnimator;
    Ref<UIGradient> m_backgroundGradient;
    Ref<Localizer> m_dayText;
    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<MenuPetLoader> m_petLoader;
    Ref<MenuEggLoader> m_eggLoader;
    Ref<UITooltipTrigger> m_tooltipTrigger;
    Ref<DragonInfoTooltip> m_dragonTooltip;
    Ref<PowerTooltip_Generic> m_powerTooltip;
    Ref<TemplateLoader> m_currentGlowFX;
    Ref<TemplateLoader> m_collectFX;
    std::vector<OffsetPerType> m_iconOffsets;

    std::shared_ptr<DailyRewardViewSettings> m_settings;
    DailyReward* m_dailyReward = nullptr;
    int m_rewardIdx = -1;
    State m_state = State::IDLE;
    uint64_t m_previewRound = 0;
};

/// A day of the returning player's week, in its own colours.
class BoostedDailyRewardView : public DailyRewardView {
    CLASS(BoostedDailyRewardView, DailyRewardView)

protected:
    std::string_view SettingsPath() const override { return BoostedDailyRewardViewSettings::PATH; }
};

/// This edition has no daily rewards button in the menu: it takes itself away.
class DailyRewardsIcon : public Component {
    CLASS(DailyRewardsIcon, Component)

private:
    void OnCreate() override;
};

}  // namespace game
