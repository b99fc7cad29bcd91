#pragma once

#include "engine/scene/Component.h"
#include "game/hud/widgets/ScreenOverlays.h"

namespace game {

/// On a level's spawn object. Where a level is dark, it lights a candle about the dragon when the dragon starts there.
class DragonSpawnPoint : public Component {
    CLASS(DragonSpawnPoint, Component)

public:
    /// The game scene calls this when it places the player here.
    void Spawn();

private:
    bool m_enableCandleEffect = false;
    CandleData m_candleData;
};

}  // namespace game
