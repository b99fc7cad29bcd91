#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

class DragonHealthBehaviour;
class DragonMotion;

/// A label over the run: the dragon's speed, and how far it has gone above and below the level's playing height.
class HUDSpeed : public Component {
    CLASS(HUDSpeed, Component)

public:
    /// The top and the bottom of the band that the level is played in, in world units.
    static constexpr float PLAY_TOP = 171.f;
    static constexpr float PLAY_BOTTOM = -157.f;

    void UpdateSpeed();
    float maxHigh() const { return m_maxHigh; }
    float maxDeep() const { return m_maxDeep; }
    /// At most `decimals` places, without trailing zeros or a zero before the point: 0.5 is ".5", and 0 is "0".
    static std::string FormatShort(float value, int decimals);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override { UpdateSpeed(); }
    Routine FindDragon();

    Ref<Text> m_valueTxt;
    Ref<DragonMotion> m_dragonMotion;
    Ref<DragonHealthBehaviour> m_dragonHealthBehaviour;
    float m_maxHigh = 0.f;  // above PLAY_TOP, 0 or more
    float m_maxDeep = 0.f;  // below PLAY_BOTTOM, 0 or less
};

}  // namespace game
