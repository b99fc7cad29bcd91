#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class Localizer;

/// The dark dragon's corner of a dragon panel: one button to its pack, one to the recharge rewards, both open only
/// while a recharge period runs.
class CNDarkDragon : public Component {
    CLASS(CNDarkDragon, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CNEvent/CNDarkDragonGroup";

    void OnBtnPackageClick();
    /// Whether a recharge period runs; without one, the player is told that the offer has ended.
    bool CheckDarkDragonActive();
    void OnBtnRechargeClick();

private:
    void OnCreate() override;

    Ref<Button> m_gotoPackage;
    Ref<Button> m_gotoRecharge;
    Ref<Localizer> m_dragonTips;
};

}  // namespace game
