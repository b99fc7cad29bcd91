#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A line through points in the world, made of one object for each span. A segment is one unit long along its forward
/// axis, with its pivot at the start.
class FastLineRenderer : public Component {
    CLASS(FastLineRenderer, Component)

public:
    float size() const { return m_size; }
    void setSize(float thickness) { m_size = thickness; }
    /// An index out of range is ignored. Call `UpdateSegments` afterwards.
    void SetPoint(int index, Vec3 position);
    /// A span with no segment to show it is not drawn.
    void UpdateSegments();
    /// What is wrong with the content: fewer segments than spans, or a segment that names no object.
    std::vector<std::string> FindProblems() const;

private:
    void OnCreate() override { UpdateSegments(); }

    std::vector<Vec3> m_points;
    float m_size = 0.f;
    std::vector<Ref<Transform>> m_3dSegments;
};

}  // namespace game
