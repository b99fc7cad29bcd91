#pragma once

#include "game/core/components/Initializable.h"
#include "game/core/events/Broadcaster.h"
#include "game/world/entities/ISpawnable.h"

namespace game {

class AutoSpawnBehaviour;
class DeviceOperatorSpawner;
class InflammableDecoration;

/// A decoration that does something while one creature works it. Each frame it follows whether the level runs,
/// whether the device stands intact and whether its operator lives, and turns that into the hooks below: a step while
/// all is well, and a notice when the operator appears or dies, while the device burns or waits to come back, and
/// when it is back. Its decoration ticks it while the decoration is registered.
class SimpleDevice : public ISpawnable, public IBroadcastListener {
    CLASS(SimpleDevice, ISpawnable)

public:
    /// Called by the auto-spawner when the device comes back intact.
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    bool operatorAvailable() const { return m_operatorAvailable; }
    bool deviceEnabled() const { return m_enabled; }
    Ptr<DeviceOperatorSpawner> operatorSpawner() const { return m_operatorSpawner; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

    /// Each frame in which the operator was already known to be alive.
    virtual void ExtendedUpdate() {}
    /// Each frame while the device burns or waits to respawn.
    virtual void OnRespawning() {}
    virtual void OnRespawn() {}
    virtual void OnOperatorDead() {}
    virtual void OnOperatorSpawned() {}
    virtual void OnAreaLoaded();
    virtual void OnAreaExit();

    Ref<AutoSpawnBehaviour> m_autoSpawner;
    Ref<InflammableDecoration> m_inflammable;
    Ref<DeviceOperatorSpawner> m_operatorSpawner;
    bool m_operatorAvailable = false;
    bool m_enabled = false;
};

/// A device with any number of operators, which it respawns itself. The engine ticks it.
class ComplexDevice : public Initializable, public IBroadcastListener {
    CLASS(ComplexDevice, Initializable)

public:
    void Initialize() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    bool operatorAvailable(int index) const { return m_operatorAvailable.at(index); }
    int operatorCount() const { return m_operatorCount; }
    Ptr<DeviceOperatorSpawner> operatorSpawner(int index) const { return m_operatorSpawner.at(index); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    /// Every frame while the level runs, whether or not any operator lives.
    virtual void ExtendedUpdate() {}
    virtual void OnRespawning() {}
    virtual void OnOperatorDead(int index) {}
    virtual void OnOperatorSpawned(int index) {}
    virtual void OnAreaLoaded() { m_enabled = true; }
    virtual void OnAreaExit() { m_enabled = false; }

    Ref<AutoSpawnBehaviour> m_autoSpawner;
    Ref<InflammableDecoration> m_inflammable;
    std::vector<Ref<DeviceOperatorSpawner>> m_operatorSpawner;
    std::vector<bool> m_operatorAvailable;
    int m_operatorCount = 0;
    bool m_enabled = false;
};

}  // namespace game
