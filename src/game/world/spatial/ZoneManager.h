#pragma once

#include "engine/scene/Component.h"
#include "game/meta/roster/DragonTier.h"

namespace game {

class Decoration;

/// Splits the level into two bands of depth: one about the plane of play and one behind it. Decorations outside both
/// neither break nor burn. It also grades what a dragon does to a decoration.
class ZoneManager : public Component {
    CLASS(ZoneManager, Component)

public:
    enum class Zone { None, Zone1, Zone2 };
    /// Small, medium or large.
    enum class ZoneEffect { None, S, M, L };

    Zone GetZone(float z) const;
    ZoneEffect GetFireEffectCode(const Decoration& decoration, DragonTier tier) const;
    ZoneEffect GetSuperFireEffectCode(const Decoration& decoration, DragonTier tier) const;
    ZoneEffect GetDestructionEffectCode(const Decoration& decoration, DragonTier tier) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    float m_zone1Size = 0.f;
    float m_zone2Size = 0.f;
};

}  // namespace game
