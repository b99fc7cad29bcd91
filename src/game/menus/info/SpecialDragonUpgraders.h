#pragma once

#include "engine/scene/Component.h"
#include "game/meta/roster/DragonDataSpecial.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CircularLayout;
class NumberTextAnimator;
class ResourcesFlow;
class ShowHideAnimator;
class UITooltip;
class UITooltipTrigger;

/// A button under an owned special dragon that buys its next step: the price, the spend and the step itself. Only one
/// spend runs at a time, across all of them, and a button rests for a second after each.
class ISpecialDragonUpgrader : public Component {
    CLASS(ISpecialDragonUpgrader, Component)

public:
    static constexpr std::string_view RESOURCES_FLOW_NAME = "UPGRADE_SPECIAL_DRAGON_STAT";
    static constexpr float ANTI_SPAM_SECONDS = 1.f;

    Ptr<ShowHideAnimator> showHide() const { return m_showHide; }
    const Shared<DragonDataSpecial>& dragonData() const { return m_dragonData; }
    /// The spend under way, of any upgrader; none when idle.
    static Shared<ResourcesFlow> activeResourcesFlow() { return s_activeResourcesFlow; }

    /// None hides it.
    virtual void InitFromData(const Shared<DragonDataSpecial>& dragonData);
    virtual void Refresh(bool animate) = 0;
    virtual std::optional<Price> GetPrice() const = 0;
    virtual bool CanUpgrade() const = 0;
    /// Leaves the text as it was when there is no price.
    virtual void RefreshPrice();
    virtual void OnUpgradeButton();
    void OnShowPreAnimation() { Refresh(false); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    virtual void OnUpgradePurchaseSuccess(ResourcesFlow& flow);
    void OnUpgradePurchaseFinished(ResourcesFlow& flow);
    virtual void OnDragonLevelUpgraded(const Shared<DragonDataSpecial>&) { Refresh(false); }

    Ref<Text> m_priceText;
    Ref<RectTransform> m_feedbackAnchor;
    Ref<ShowHideAnimator> m_showHide;
    Shared<DragonDataSpecial> m_dragonData;
    float m_antiSpamTimer = 0.f;

private:
    static inline Shared<ResourcesFlow> s_activeResourcesFlow;
};

/// Buys the power that the dragon must learn before its stats grow further; hidden at every other step.
class SpecialPowerUpgrader : public ISpecialDragonUpgrader {
    CLASS(SpecialPowerUpgrader, ISpecialDragonUpgrader)

public:
    void Refresh(bool animate) override;
    std::optional<Price> GetPrice() const override;
    bool CanUpgrade() const override;

private:
    void OnCreate() override;
    void OnUpgradePurchaseSuccess(ResourcesFlow& flow) override;

    Ref<Image> m_icon;
};

/// Buys the next step of one stat: health, speed or boost, with its level on an arc and a mark for each step.
class SpecialStatUpgrader : public ISpecialDragonUpgrader {
    CLASS(SpecialStatUpgrader, ISpecialDragonUpgrader)

public:
    using Stat = DragonDataSpecial::Stat;

    void InitFromData(const Shared<DragonDataSpecial>& dragonData) override;
    void InitFromData(const Shared<DragonDataSpecial>& dragonData, Stat stat);
    void Refresh(bool animate) override;
    std::optional<Price> GetPrice() const override;
    bool CanUpgrade() const override;
    Stat stat() const { return m_stat; }
    Ptr<UITooltipTrigger> trigger();
    /// The animated level text: "level/maximum".
    void OnSetValueText(NumberTextAnimator* animator);
    void OnTooltipOpen(UITooltip* tooltip, UITooltipTrigger* trigger);

private:
    void OnCreate() override;
    void OnUpgradePurchaseSuccess(ResourcesFlow& flow) override;

    Stat m_stat = Stat::COUNT;
    Ref<Image> m_progressBar;
    Ref<CircularLayout> m_separatorsContainer;
    std::vector<Ref<Image>> m_icons;
    Ref<Text> m_valueText;
    Ref<SceneObject> m_maxedGroup;
    Ref<SceneObject> m_maxButton;
    Ref<SceneObject> m_activeGroup;
    Ref<SceneObject> m_upgradeButton;
    const DragonStatData* m_statData = nullptr;
    Ref<SceneObject> m_separatorPrefab;
    std::vector<Ref<SceneObject>> m_separators;
    Ref<UITooltipTrigger> m_trigger;
};

}  // namespace game
