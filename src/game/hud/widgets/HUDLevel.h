#pragma once

#include "game/hud/widgets/HUDManager.h"

namespace engine {
class Image;
class Selectable;
class Slider;
}  // namespace engine

namespace game {

class IDragonData;
struct Reward;

/// The dragon's portrait with its level, and a fill of its experience that grows with each scoring reward.
class HUDLevel : public IHUDWidget {
    CLASS(HUDLevel, IHUDWidget)

public:
    void UpdateXP(float value);
    float GetXP() const;
    int GetLevel() const;

private:
    void OnCreate() override;
    // Its own: it is refreshed by rewards, not by the HUD manager.
    void OnEnable() override;
    void OnDisable() override;
    void OnRewardApplied(const Reward& reward, Transform* source);

    Ref<Image> m_xp;
    Ref<Image> m_dragon;
    Ref<Text> m_valueTxt;
    std::shared_ptr<IDragonData> m_currentDragon;
};

/// For developers: the exact experience of the dragon and of the run.
class HUDXPBar : public Component {
    CLASS(HUDXPBar, Component)

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Slider> m_bar;
    Ref<Text> m_levelXpText;
    Ref<Text> m_totalXpText;
    Ref<Text> m_gameXpText;
};

/// A button of the HUD that works only while the dragon can be played.
class HUDButton : public Component {
    CLASS(HUDButton, Component)

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Selectable> m_target;
};

}  // namespace game
