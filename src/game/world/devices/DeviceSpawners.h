#pragma once

#include "game/core/values/Range.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/EntityTemplates.h"

namespace game {

class AutoSpawnBehaviour;
class GameCamera;
class Pilot;

/// The creature that works a device, such as a catapult, from a fixed spot. The spawner manager brings it out like any
/// creature, but only while the device stands intact; one that the player killed is replaced after a while, one that
/// was only taken back at once. The device drives it through its pilot's buttons.
class DeviceOperatorSpawner : public AbstractSpawner {
    CLASS(DeviceOperatorSpawner, AbstractSpawner)

public:
    /// How the operator faces, as the editor draws it.
    enum class LookAtVector { Right, Left, Forward, Back };

    bool IsOperatorDead() const;
    /// Whether the game camera has left the operator's spot behind, so that an operator brought out there now would be
    /// culled again before the frame ends. False without a game camera, which culls nothing.
    bool IsSpotLeftBehind() const;

    // What the device has its operator do. Each does nothing without one.
    void OperatorDoIdle();
    void OperatorDoActionA();
    void OperatorDoActionB();
    void OperatorDoScared();
    void OperatorEnterDevice();
    void OperatorLeaveDevice();
    /// The burning device takes its operator with it.
    void OperatorBurn(EntityType source);

    Shared<AreaBounds> area() override { return m_areaBounds; }
    const std::string& entityTemplate() const { return m_entityTemplateStr; }
    /// Whether the device that it serves stands intact, which it must for an operator to come.
    bool DeviceIntact() const;
    Ptr<IMachine> operatorMachine() const { return m_operator; }
    Ptr<Pilot> operatorPilot() const { return m_operatorPilot; }
    float respawnTime() const { return m_respawnTime; }
    /// How long one that the player killed waits to be replaced, and where the operator stands.
    const Range& spawnTime() const { return m_spawnTime; }
    Ptr<Transform> spot() const { return m_spawnAtTransform; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSpawnerStart() override;
    int GetMaxEntities() override { return 1; }
    bool CanRespawnExtended() override;
    int GetEntitiesAmountToRespawn() override { return 1; }
    Shared<PoolHandler> GetPoolHandler(int) override { return m_poolHandler; }
    std::string GetTemplateNameToSpawn(int) override { return m_entityTemplateStr; }
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnMachineSpawned(IMachine& machine, int index) override;
    void OnPilotSpawned(AIPilot& pilot) override;
    void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) override;

private:
    std::string m_entityTemplateStr;
    Range m_spawnTime{40.f, 45.f};  // seconds before one killed by the player is replaced
    Ref<Transform> m_spawnAtTransform;
    bool m_mustBeChild = false;
    LookAtVector m_lookAtVector = LookAtVector::Right;

    Shared<PoolHandler> m_poolHandler;
    Ref<GameCamera> m_newCamera;
    Ref<IEntity> m_operatorEntity;
    Ref<Pilot> m_operatorPilot;
    Ref<IMachine> m_operator;
    Ref<Transform> m_operatorParent;
    float m_respawnTime = -1.f;  // run seconds
    Ref<AutoSpawnBehaviour> m_autoSpawner;
    Shared<AreaBounds> m_areaBounds;
};

/// The riders of a vehicle or a burnable structure: a random number of them, each of a kind picked by weight, seated
/// on its seats. The vehicle respawns them at its own spawn, lets them off when it breaks and burns them with it.
class DevicePassengersSpawner : public AbstractSpawner {
    CLASS(DevicePassengersSpawner, AbstractSpawner)

public:
    using EntityTemplate = SpawnerEntityTemplate;

    void PassengersEnterDevice();
    void PassengersLeaveDevice();
    void PassengersBurn(EntityType source);
    /// The kind for a new passenger, by weight; -1 without kinds.
    int GetTemplateIndex() const;

    Shared<AreaBounds> area() override { return m_areaBounds; }
    const std::vector<EntityTemplate>& entityTemplates() const { return m_entityTemplateList; }
    /// How many riders it has now.
    int passengerCount() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    int GetMaxEntities() override { return m_quantity.max; }
    void OnInitialize() override;
    int GetEntitiesAmountToRespawn() override { return m_quantity.GetRandom(); }
    Shared<PoolHandler> GetPoolHandler(int index) override;
    std::string GetTemplateNameToSpawn(int index) override;
    void OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) override;
    void OnRemoveEntity(IEntity* entity, int index, bool killedByPlayer) override;

private:
    std::vector<EntityTemplate> m_entityTemplateList{EntityTemplate{}};
    RangeInt m_quantity{1, 1};
    std::vector<Ref<Transform>> m_spawnAtTransform;
    bool m_mustBeChild = true;

    std::vector<Shared<PoolHandler>> m_poolHandlers;  // in the order of the sorted kinds
    std::vector<int> m_kindOfSlot;
    std::vector<Ref<Transform>> m_parents;
    std::vector<Ref<IMachine>> m_machines;
    Shared<AreaBounds> m_areaBounds;
};

/// Puts a creature on a device's spot, its feet on it when it has a "groundSensor", as both device spawners do.
void SeatOnDevice(IEntity& entity, Transform& spot, bool mustBeChild);

}  // namespace game
