#pragma once

#include "bake/model/Recipe.h"
#include "engine/base/Geometry.h"

namespace bake {

/// A ground's outline, clockwise, in even steps.
class Contour {
public:
    struct Station {
        Vec2 position;
        Vec2 normal;                  ///< Outwards.
        float room = Math::MaxFloat;  ///< How far one can go inwards before another station is nearer.
    };

    /// `points` has [x, y] for a corner, and [x, y, cx, cy] where the stretch from it curves through (cx, cy).
    /// Corners are rounded off over about `rounding` units.
    Contour(Recipe& recipe, const Json& points, float spacing, float rounding);

    const std::vector<Station>& stations() const { return m_stations; }
    /// Any index: the outline is closed.
    const Station& operator[](int index) const;
    int size() const { return static_cast<int>(m_stations.size()); }
    /// How far a point lies inside the outline; negative outside.
    float DepthOf(Vec2 point) const;
    Rect bounds() const;
    /// The stations that the outline needs in order to stay within `tolerance`, at most `longest` stations apart.
    std::vector<int> Essentials(float tolerance, int longest) const;

private:
    float m_spacing;
    std::vector<Station> m_stations;
};

}  // namespace bake
