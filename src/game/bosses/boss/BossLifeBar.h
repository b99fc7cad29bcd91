#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Sprite;
class Image;
class Slider;
}  // namespace engine

namespace game {

class Localizer;

/// The boss's health as one bar in three segments, one per phase, each reaching as far as the health at which its
/// phase begins. The avatar of the segment that the health lies in is shown, and the whole health is drawn in that
/// segment's fill: one bar in the colour of the phase being fought, which the ends of the segments divide.
class BossLifeBar : public Component {
    CLASS(BossLifeBar, Component)

public:
    struct LifeBarSegment {
        RECORD(LifeBarSegment)

        Ref<Slider> slider;
        Ref<Image> avatar;
    };

    /// `hpRatePerPhase`: the share of each phase, the first first. A count unlike the segments' changes nothing.
    void Initialize(int totalHP, std::span<const float> hpRatePerPhase);
    void SetHp(float hp);

    float hp() const { return m_hp; }
    const std::vector<float>& milestones() const { return m_hpMilestones; }

private:
    static Ptr<Image> FillOf(const LifeBarSegment& segment);

    Ref<Localizer> m_nameLabel;
    Ref<Localizer> m_levelLabel;
    std::vector<LifeBarSegment> m_lifeBarSegments;
    Ref<Animator> m_animatorController;
    float m_hp = 0.f;
    std::vector<float> m_hpMilestones;
    /// Each segment's own fill, as the bar was made.
    std::vector<std::shared_ptr<Sprite>> m_fills;
};

}  // namespace game
