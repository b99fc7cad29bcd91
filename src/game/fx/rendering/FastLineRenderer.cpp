/*
 * Places, turns and stretches one object for each span between neighbouring points. After creation
 * nothing refreshes by itself: a new point or thickness shows only once `UpdateSegments` runs.
 */
#include "game/fx/rendering/FastLineRenderer.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(FastLineRenderer, m_points, m_size, m_3dSegments)

void FastLineRenderer::SetPoint(int index, Vec3 position) {
    if (index >= 0 && index < std::ssize(m_points)) m_points[index] = position;
}

void FastLineRenderer::UpdateSegments() {
    for (size_t i = 0; i + 1 < m_points.size() && i < m_3dSegments.size(); ++i) {
        if (!m_3dSegments[i]) continue;
        Transform& segment = *m_3dSegments[i];
        const Vec3 span = m_points[i + 1] - m_points[i];
        segment.SetPositionAndRotation(m_points[i], Quat::LookRotation(span));
        // A segment is one unit long, so its forward scale is the length itself: from (0, 0, 0) to
        // (0, 0, 3) at size 0.2 the scale is (0.2, 0.2, 3).
        segment.setLocalScale({m_size, m_size, span.length()});
    }
}

std::vector<std::string> FastLineRenderer::FindProblems() const {
    std::vector<std::string> problems;
    // Sizes are unsigned, so without this test an empty list would wrap round to a huge number of
    // spans.
    const size_t spans = m_points.empty() ? 0 : m_points.size() - 1;
    if (m_3dSegments.size() < spans)
        problems.push_back(fmt::format("{} points make {} spans, but there are only {} segments to show them",
                                       m_points.size(), spans, m_3dSegments.size()));
    for (size_t i = 0; i < m_3dSegments.size(); ++i) {
        if (!m_3dSegments[i]) problems.push_back(fmt::format("segment {} names no object", i));
    }
    return problems;
}

}  // namespace game
