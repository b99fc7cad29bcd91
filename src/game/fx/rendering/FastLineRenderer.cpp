#include "game/fx/rendering/FastLineRenderer.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(FastLineRenderer, m_points, m_size, m_3dSegments)

void FastLineRenderer::SetPoint(int index, Vec3 position) {
    if (index >= 0 && index < std::ssize(m_points)) m_points[index] = position;
}

void FastLineRenderer::UpdateSegments() {
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        Transform& segment = *m_3dSegments.at(i);
        const Vec3 span = m_points[i + 1] - m_points[i];
        segment.SetPositionAndRotation(m_points[i], Quat::LookRotation(span));
        segment.setLocalScale({m_size, m_size, span.length()});
    }
}

}  // namespace game
