#pragma once

#include "game/world/spawners/ISpawner.h"

namespace game {

/// Stands for a level's spawner: what it spawns lives in a pen of 24 by 8 about its position, and goes by the path on
/// its object, if it has one.
class StandInSpawner : public ISpawner {
    CLASS(StandInSpawner, ISpawner)

public:
    void Initialize() override {}
    bool IsRespawing() const override { return false; }
    bool CanRespawn() override { return false; }
    bool Respawn() override { return true; }
    void ForceRemoveEntities() override {}
    Rect boundingRect() const override { return {}; }
    Shared<AreaBounds> area() override;
    Ptr<IGuideFunction> guideFunction() const override;
};

}  // namespace game
