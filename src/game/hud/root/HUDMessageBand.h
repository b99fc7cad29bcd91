#pragma once

#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace game {

class DragonPlayer;
class HUDMessageSystem;

/// Keeps the HUD's messages off the dragon. They stand in their own band under the top of the screen while the dragon
/// is clear of it, else just below the dragon, and where the screen has no room for either, wherever they cover the
/// least of it. The band glides to a new place while a message shows, and jumps there while none does.
class HUDMessageBand : public Component {
    CLASS(HUDMessageBand, Component)

public:
    /// The top of the band, in canvas units from the top of the screen, for a dragon from `dragonTop` down to
    /// `dragonBottom` on a screen `height` high. While a hint of the run is on show, the band stays above it.
    float Place(float dragonTop, float dragonBottom, float height, bool hint = false) const;
    float top() const { return m_top; }

private:
    void OnStart() override;
    void OnAfterFrame() override;
    /// The dragon's top and bottom on the canvas, if it is in view.
    std::optional<std::pair<float, float>> DragonSpan(float height);

    float m_preferredTop = 460.f;  // the band's own place, under the bars, the flames and the cheers
    float m_reach = 210.f;         // how far below its top a message of the band reaches, second line included
    float m_gap = 128.f;           // kept free between a message and the dragon
    float m_bottom = 240.f;        // kept free along the bottom, for the letters' row
    float m_hintBottom = 760.f;    // kept free along the bottom while a hint shows there its guide and its line
    float m_glide = 8.f;           // how fast the band follows, a share of the way a second
    float m_top = -1.f;
    float m_homeY = 0.f;
    Ref<HUDMessageSystem> m_system;
    Ref<DragonPlayer> m_player;
    std::vector<Ref<MeshRenderer>> m_renderers;
};

}  // namespace game
