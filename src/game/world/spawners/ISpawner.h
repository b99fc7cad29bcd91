#pragma once

#include "engine/base/Shared.h"
#include "engine/scene/Component.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/QuadTree.h"

namespace game {

class IEntity;
class IGuideFunction;

/// What a spawner remembers while the dragon is in another area.
struct AbstractSpawnerData {
    virtual ~AbstractSpawnerData() = default;

    int m_entitiesKilled = 0;
    int m_entitiesToSpawn = 0;
};

/// Brings things into the level as the camera comes near, and takes them back. Its manager goes on calling it while its
/// object is inactive.
class ISpawner : public Component, public IQuadTreeItem {
    CLASS(ISpawner, Component)

public:
    /// Gets ready for a fresh series of waves. The manager calls it on registration.
    virtual void Initialize() = 0;
    /// Takes everything back and switches its object off.
    virtual void Clear();
    /// The names of the templates that it may spawn.
    virtual std::vector<std::string> GetTemplateList() const { return {}; }

    /// Whether a wave is due or on its way.
    virtual bool IsRespawing() const = 0;
    /// Whether it wants `Respawn` called every frame while the camera is near.
    virtual bool IsRespawingPeriodically() const { return false; }
    virtual bool CanRespawn() = 0;
    /// Does some of a wave's work, and says whether that was the last of it.
    virtual bool Respawn() = 0;
    /// Whether the manager must take its wave back once the camera has left it behind.
    virtual bool MustCheckCameraBounds() const { return false; }

    /// One of its entities is gone.
    virtual void RemoveEntity(IEntity* entity, bool killedByPlayer) {}
    /// Takes back all that is out, without counting kills.
    virtual void ForceRemoveEntities() = 0;
    virtual void ForceReset();
    /// Only if the player can eat it.
    virtual void ForceGolden(IEntity* entity) {}

    // What its creatures' pilots go by. The area and the guide may be none.
    virtual Shared<AreaBounds> area() { return nullptr; }
    virtual Ptr<IGuideFunction> guideFunction() const { return nullptr; }
    virtual Quat rotation() const { return Quat::identity; }
    virtual Vec3 homePosition() const { return transform().position(); }

    /// The key of its saved record: the same for spawners of one name in one place.
    size_t GetSpawnerID() const;
    /// None when it remembers nothing.
    virtual std::unique_ptr<AbstractSpawnerData> Save() const { return nullptr; }
    /// Brings a record that it made before up to date.
    virtual void Save(AbstractSpawnerData& data) const {}
    virtual void Load(const AbstractSpawnerData& data) {}

protected:
    /// In data a spawner's rectangle is [offset x, offset y, width, height], about the spawner. This gives it in the
    /// level.
    Rect PlaceRect(const Rect& authored) const;
};

}  // namespace game
