#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class HappyHour;
class ShowHideAnimator;

/// Over the menu while a happy hour runs: the time it has left. A tap leads to the shop's gems.
class HappyHourIcon : public Component {
    CLASS(HappyHourIcon, Component)

public:
    static constexpr float REFRESH_FREQUENCY = 1.f;  // seconds

    void OnClick();

private:
    void OnStart() override;
    void OnFrame() override;
    void Refresh();

    Ref<Text> m_timeLeftText;
    Ref<ShowHideAnimator> m_animationRoot;

    const HappyHour* m_happyHour = nullptr;
    bool m_happyHourActive = false;
    float m_refreshTimer = 0.f;  // real seconds to the next refresh
};

}  // namespace game
