// Two ways to drive the renderer's own linear fog, for scenes that have no `FogManager`.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace game {

/// Closes the fog in and darkens it as its object sinks from height 0 to the cave line.
class FogController : public Component {
    CLASS(FogController, Component)

    void OnStart() override;
    void OnFrame() override;

    Color m_outsideColor{0.045f, 0.85f, 1.f};
    Color m_caveColor{0.15f, 0.15f, 0.15f};
    float m_startDistance = 140.f;
    float m_endDistance = 300.f;
    float m_caveDistanceOffset = 120.f;
    float m_caveLine = -50.f;
};

/// Sets the fog every frame, so that a clip can animate it.
class FogSetup : public Component {
    CLASS(FogSetup, Component)

    void OnFrame() override;

    bool fogEnabled = true;
    Color fogColor = Color::white;
    Range fogDistance{500.f, 2000.f};
};

}  // namespace game
