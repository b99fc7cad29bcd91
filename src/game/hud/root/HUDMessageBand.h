#pragma once

#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class RectTransform;
}  // namespace engine

namespace game {

class BossController;
enum class BossPhaseId;
class DragonPlayer;
class HUDMessageSystem;

/// Keeps the HUD's messages off the dragon. They stand in their own band under the top of the screen while the dragon
/// is clear of it, else just below the dragon; a dragon too big for either leaves them room beside it, where the band
/// narrows to the side's width and its words shrink to fit. Where the screen has no room for any of these, they stand
/// wherever they cover the least of it. Wherever they stand, they keep under the corners' panels in their column, the
/// goals under the bars among them, and off the boss of the arena, beside it, where there is room for that clear of the
/// dragon, under the dragon or between the two. The band glides to a new place while a message shows, and jumps there
/// while none does, or where the glide would cross the dragon or a panel.
class HUDMessageBand : public Component {
    CLASS(HUDMessageBand, Component)

public:
    /// The dragon on the canvas, in canvas units from the top left of the screen.
    struct Span {
        float left = 0.f;
        float right = 0.f;
        float top = 0.f;
        float bottom = 0.f;
    };
    /// Where the band stands: its middle, in canvas units right of the screen's middle, its top, down from the top of
    /// the screen, and its width.
    struct Spot {
        float x = 0.f;
        float top = 0.f;
        float width = 0.f;
        bool operator==(const Spot&) const = default;
    };

    /// The band's place for that dragon on a canvas of that size. While a hint of the run is on show, the band stays
    /// above it. `now` is where the band stands, whose side it keeps while that side has room. It stands under the
    /// `panels` that reach down into its column, which in the middle is as wide as the message's `words` unwrapped.
    /// Beside the dragon it keeps within `stretch`, from its left to its right in canvas units, when one is given, and
    /// else within the screen's sides.
    Spot Place(const Span& dragon, Vec2 canvas, bool hint = false, float now = 0.f, std::span<const Span> panels = {},
               float words = std::numeric_limits<float>::max(),
               std::optional<std::pair<float, float>> stretch = std::nullopt) const;
    /// Its own place, under the bars.
    Spot Home() const { return {0.f, m_preferredTop, m_width}; }
    const Spot& spot() const { return m_spot; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    /// Finds the boss of the arena, unless it has one already.
    void LookForBoss();
    void OnBossPhaseEnter(BossPhaseId phase);
    void OnAfterFrame() override;
    /// Whether a message of the band standing there, swollen, lies over the dragon, or with `room` over the room kept
    /// around it.
    bool Crosses(const Spot& spot, const Span& dragon, Vec2 canvas, bool room) const;
    /// Whether a message of the band standing there, its `words` swollen, lies over one of the `panels` or the room
    /// kept under it.
    bool OverPanels(const Spot& spot, Vec2 canvas, std::span<const Span> panels, float words) const;
    /// The dragon on a canvas of that size, if it is in view.
    std::optional<Span> DragonSpan(Vec2 canvas);
    /// The boss of the arena on a canvas of that size, if there is one in view.
    std::optional<Span> BossSpan(Vec2 canvas);
    /// What the meshes draw on a canvas of that size, if they are in view.
    static std::optional<Span> SpanOf(std::span<const Ref<MeshRenderer>> renderers, Vec2 canvas);
    /// What the corners' panels draw now, on the canvas of `parent`.
    std::vector<Span> Panels(const RectTransform& parent) const;

    float m_preferredTop = 460.f;  // the band's own place, under the bars, the flames and the cheers
    float m_reach = 210.f;         // how far below its top a message of the band reaches, second line included
    float m_gap = 128.f;           // kept free between a message and the dragon, above and below it
    float m_sideGap = 128.f;       // kept free between a message and the dragon beside it
    float m_swell = 1.15f;         // how much a message grows around its middle as it comes in
    float m_narrowest = 400.f;     // the least width beside the dragon that the band takes
    float m_edge = 40.f;           // kept free along the sides of the screen
    float m_bottom = 240.f;        // kept free along the bottom, for the letters' row
    float m_hintBottom = 760.f;    // kept free along the bottom while a hint shows there its guide and its line
    float m_underPanel = 64.f;     // kept between a panel and the top of the band under it: its words, swelling in,
                                   // reach above the top
    float m_glide = 8.f;           // how fast the band follows, a share of the way a second
    float m_width = 1400.f;        // its own width, as it was laid out
    Spot m_spot;
    float m_words = 0.f;  // how wide the words of the message on show are, or of the last one
    bool m_placed = false;
    Vec2 m_canvas;  // the size of the canvas that the band was last placed on
    Vec2 m_home;
    std::vector<Ref<SceneObject>> m_keepUnder;  // the corners' panels, which a message beside the dragon keeps under
    Ref<HUDMessageSystem> m_system;
    Ref<DragonPlayer> m_player;
    std::vector<Ref<MeshRenderer>> m_renderers;
    Ref<BossController> m_boss;
    std::vector<Ref<MeshRenderer>> m_bossRenderers;
};

}  // namespace game
