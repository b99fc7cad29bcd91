#pragma once

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

struct BonusConfig;
class GhostTrigger;

/// How far along a bonus course the dragon is, from where it started to the goal, on a line in the HUD, and in a race
/// how far the ghost dragon is beside it. It shows in the challenges that end at the goal, not in a goblin hunt.
class HUDCourseProgress : public Component {
    CLASS(HUDCourseProgress, Component)

public:
    /// 0 at the start, 1 at the goal.
    float dragonProgress() const { return m_dragon; }
    float ghostProgress() const { return m_ghost; }
    /// The share of the way from start to goal at which a point of the world lies, 0..1.
    static float Along(Vec3 point, Vec3 start, Vec3 goal);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnDefinitionsLoaded();
    void OnBonusLevelStart();
    void OnBonusLevelEnd(bool victory, const std::string& failReason);
    void Show();

    Ref<SceneObject> m_group;
    Ref<Slider> m_bar;  // filled up to the dragon
    Ref<RectTransform> m_dragonMarker;
    Ref<RectTransform> m_ghostMarker;

    const BonusConfig* m_config = nullptr;
    Ref<Transform> m_goal;
    Ref<GhostTrigger> m_ghostTrigger;
    Vec3 m_start;
    float m_dragon = 0.f;
    float m_ghost = 0.f;
    bool m_won = false;
};

}  // namespace game
