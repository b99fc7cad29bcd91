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
/// how far the ghost dragon is beside it. It shows in the challenges that end at the goal, not in a goblin hunt. The
/// line lies along the bottom of the screen and keeps clear of the dragon: while the dragon is down in its band it
/// stands under the HUD's band along the top instead.
class HUDCourseProgress : public Component {
    CLASS(HUDCourseProgress, Component)

public:
    /// 0 at the start, 1 at the goal.
    float dragonProgress() const { return m_dragon; }
    float ghostProgress() const { return m_ghost; }
    /// The share of the way from start to goal at which a point of the world lies, 0..1.
    static float Along(Vec3 point, Vec3 start, Vec3 goal);
    /// Whether the line stands up under the top band now, out of the dragon's way.
    bool raised() const { return m_raised; }
    /// Whether a line placed at `line` on the screen lies over, or within `margin` above, what is seen at `seen`.
    static bool InTheWay(const Rect& line, const Rect& seen, float margin);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnDefinitionsLoaded();
    void OnBonusLevelStart();
    void OnBonusLevelEnd(bool victory, const std::string& failReason);
    void Show();
    void KeepClear();
    void Raise(bool raised);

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

    /// Raised, where the middle of the line's top edge stands from the middle of the screen's top edge, in the canvas's
    /// units; zero keeps it down.
    Vec2 m_raisedAt;
    bool m_raised = false;
    float m_clearFor = 0.f;  // seconds the dragon has been clear of the line's place along the bottom
    Rect m_lowered;          // where the line stands on the screen along the bottom
    Vec2 m_loweredAnchorMin, m_loweredAnchorMax, m_loweredPivot, m_loweredPosition;
};

}  // namespace game
