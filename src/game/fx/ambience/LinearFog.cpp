/*
 * Writes fog settings into the current lighting, either from the height of an object or from
 * fields that are applied anew each frame.
 */
#include "game/fx/ambience/LinearFog.h"

#include "engine/reflect/Describe.h"
#include "engine/render/view/Lighting.h"

namespace game {
namespace {

void SetFog(Color color, float start, float end) {
    Lighting& lighting = Lighting::Current();
    std::tie(lighting.fog, lighting.fogColor, lighting.fogStart, lighting.fogEnd) = std::tuple(true, color, start, end);
}

}  // namespace

DESCRIBE(FogController, m_outsideColor, m_caveColor, m_startDistance, m_endDistance, m_caveDistanceOffset, m_caveLine)
DESCRIBE(FogSetup, fogEnabled, fogColor, fogDistance)

void FogController::OnStart() {
    SetFog(m_outsideColor, m_startDistance, m_endDistance);
}

void FogController::OnFrame() {
    // SetFog turns the fog on, so without this test a fog switched off elsewhere would return on
    // the next frame.
    if (!Lighting::Current().fog) return;
    // The cave line counts as below zero whatever its sign. At height -25 with a line of -50,
    // depth is 0.5, the offset 60, and the fog runs from 80 to 240.
    const float depth = Math::InverseLerp(0.f, -std::abs(m_caveLine), transform().position().y);
    const float offset = m_caveDistanceOffset * depth;
    SetFog(Color::Lerp(m_outsideColor, m_caveColor, depth), m_startDistance - offset, m_endDistance - offset);
}

void FogSetup::OnFrame() {
    Lighting::Current().fog = fogEnabled;
    if (fogEnabled) SetFog(fogColor, fogDistance.min, fogDistance.max);
}

}  // namespace game
