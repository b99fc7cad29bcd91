/*
 * Puts creatures on devices and passes the device's commands on to them. DeviceOperatorSpawner
 * keeps one operator, collects its entity, machine and pilot from the spawn callbacks, and admits
 * a new one once the old is dead, the wait is over and the device is intact.
 * DevicePassengersSpawner fills several slots with weighted kinds of creature, and a passenger's
 * kind, former parent and machine share one slot index. Both note the parent before SeatOnDevice
 * may change it, so that leaving the device can restore it.
 */
#include "game/world/devices/DeviceSpawners.h"

#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/CurrentRun.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/entities/IEntity.h"

namespace game {

DESCRIBE(DeviceOperatorSpawner, m_entityTemplateStr, m_spawnTime, m_spawnAtTransform, m_mustBeChild, m_lookAtVector)
DESCRIBE(DevicePassengersSpawner, m_entityTemplateList, m_quantity, m_spawnAtTransform, m_mustBeChild)

namespace {

Shared<AreaBounds> DefaultArea() {
    return std::make_shared<RectAreaBounds>(Vec3::zero, Vec3::one);
}

}  // namespace

// As a child the creature follows the spot; otherwise it is placed there once. Either way, a
// sensor at local (0, -1, 0) raises it by 1, and without a sensor its origin stays on the spot.
void SeatOnDevice(IEntity& entity, Transform& spot, bool mustBeChild) {
    Transform& creature = entity.transform();
    const Ptr<Transform> sensor = creature.Find("groundSensor");
    if (mustBeChild) {
        creature.SetParent(&spot, Keep::Local);
        creature.setLocalPosition(Vec3::zero);
        creature.setLocalRotation(Quat::identity);
    } else {
        creature.SetPositionAndRotation(spot.position(), spot.rotation());
    }
    // Its feet, not its middle, rest on the spot.
    if (sensor) creature.setPosition(creature.position() - sensor->localPosition());
    creature.setLocalScale(Vec3::one);
}

void DeviceOperatorSpawner::OnCreate() {
    AbstractSpawner::OnCreate();
    m_autoSpawner = GetComponent<AutoSpawnBehaviour>();
    m_operatorEntity = nullptr;
    m_operatorPilot = nullptr;
    m_operator = nullptr;
    m_operatorParent = nullptr;
    m_areaBounds = DefaultArea();
}

void DeviceOperatorSpawner::OnSpawnerStart() {
    if (const Shared<AreaBounds> own = OwnAreaBounds(*this)) m_areaBounds = own;
    setUseProgressiveRespawn(false);
    setUseSpawnManagerTree(true);
    RegisterInSpawnerManager();
    m_newCamera = InstanceManager::gameCamera();
    // CanRespawnExtended wants a strictly later time, so -1 admits the first operator even at 0
    // elapsed seconds.
    m_respawnTime = -1.f;
    m_poolHandler = PoolManager::RequestPool(m_entityTemplateStr, GetMaxEntities());
}

void DeviceOperatorSpawner::OnDestroy() {
    AbstractSpawner::OnDestroy();
    if (ApplicationManager::IsAlive()) ForceRemoveEntities();
}

// A device without an AutoSpawnBehaviour counts as intact.
bool DeviceOperatorSpawner::DeviceIntact() const {
    return !m_autoSpawner || m_autoSpawner->state() == AutoSpawnBehaviour::State::Idle;
}

bool DeviceOperatorSpawner::CanRespawnExtended() {
    return DeviceIntact() && IsOperatorDead() && CurrentRun::ElapsedSeconds() > m_respawnTime;
}

// A missing operator counts as dead, so the same test admits the first one and its successors.
bool DeviceOperatorSpawner::IsOperatorDead() const {
    return !m_operator || m_operator->IsDying() || m_operator->IsDead();
}

// The seat is tested rather than the spawner where one is set. Without a camera the answer is
// false.
bool DeviceOperatorSpawner::IsSpotLeftBehind() const {
    const Ptr<GameCamera> camera = InstanceManager::gameCamera();
    const Vec3 spot = m_spawnAtTransform ? m_spawnAtTransform->position() : transform().position();
    return camera && camera->IsInsideDeactivationArea(spot);
}

void DeviceOperatorSpawner::OnEntitySpawned(IEntity& entity, int, Vec3) {
    m_operatorEntity = &entity;
    m_operatorParent = entity.transform().parent().get();
    if (m_spawnAtTransform) SeatOnDevice(entity, *m_spawnAtTransform, m_mustBeChild);
}

void DeviceOperatorSpawner::OnMachineSpawned(IMachine& machine, int) {
    m_operator = &machine;
}

void DeviceOperatorSpawner::OnPilotSpawned(AIPilot& pilot) {
    m_operatorPilot = &pilot;
}

void DeviceOperatorSpawner::OnRemoveEntity(IEntity* entity, int, bool killedByPlayer) {
    // Clearing m_operator below makes a repeated removal stop here, so the wait is not drawn
    // twice.
    if (!m_operator || entity != m_operatorEntity.get()) return;
    m_operatorPilot = nullptr;
    m_operator = nullptr;
    // A kill by the player at 100 seconds with a drawn wait of 20 keeps the next operator away
    // until after 120. Other removals add no wait.
    m_respawnTime = killedByPlayer ? CurrentRun::ElapsedSeconds() + m_spawnTime.GetRandom() : 0.f;
}

namespace {

// Each command releases the actions of the other commands, so it replaces the last one instead of
// adding to it. A null pilot is skipped, so a device may give orders while it has no operator.
void SetActions(Pilot* pilot, Flags<PilotAction> pressed, Flags<PilotAction> released) {
    if (!pilot) return;
    pilot->ReleaseAction(released);
    pilot->PressAction(pressed);
}

}  // namespace

void DeviceOperatorSpawner::OperatorDoIdle() {
    using enum PilotAction;
    SetActions(m_operatorPilot, {}, {Button_A, Button_B, Scared});
}

void DeviceOperatorSpawner::OperatorDoActionA() {
    using enum PilotAction;
    SetActions(m_operatorPilot, Button_A, {Button_B, Scared});
}

void DeviceOperatorSpawner::OperatorDoActionB() {
    using enum PilotAction;
    SetActions(m_operatorPilot, Button_B, {Button_A, Scared});
}

void DeviceOperatorSpawner::OperatorDoScared() {
    using enum PilotAction;
    SetActions(m_operatorPilot, Scared, {Button_A, Button_B});
}

void DeviceOperatorSpawner::OperatorEnterDevice() {
    if (m_operator) m_operator->EnterDevice(false);
}

void DeviceOperatorSpawner::OperatorLeaveDevice() {
    if (!m_operator) return;
    // With m_mustBeChild off the operator was not put under the seat, so there is no parent to
    // restore.
    if (m_mustBeChild && m_operatorEntity) m_operatorEntity->transform().SetParent(m_operatorParent);
    m_operator->LeaveDevice(false);
}

void DeviceOperatorSpawner::OperatorBurn(EntityType source) {
    if (m_operator) m_operator->Burn(&transform(), source, KillType::BURNT, false, FireColorType::RED);
}

void DevicePassengersSpawner::OnCreate() {
    AbstractSpawner::OnCreate();
    // The three lists are parallel, one entry for each possible passenger; a negative maximum
    // counts as zero.
    m_parents.assign(std::max(m_quantity.max, 0), nullptr);
    m_machines.assign(m_parents.size(), nullptr);
    m_kindOfSlot.assign(m_parents.size(), 0);
    m_areaBounds = DefaultArea();
}

void DevicePassengersSpawner::OnInitialize() {
    setUseProgressiveRespawn(false);
    setUseSpawnManagerTree(false);
    // A vehicle initialises it from its own creation, which may come before this object's.
    if (m_kindOfSlot.size() != static_cast<size_t>(std::max(m_quantity.max, 0))) {
        m_parents.assign(std::max(m_quantity.max, 0), nullptr);
        m_machines.assign(m_parents.size(), nullptr);
        m_kindOfSlot.assign(m_parents.size(), 0);
    }
    if (!m_areaBounds) m_areaBounds = DefaultArea();
    if (m_entityTemplateList.empty()) return;
    // The maximum wins because the slots are sized by it: 4 to 2 becomes 2 to 2.
    if (m_quantity.max < m_quantity.min) m_quantity.min = m_quantity.max;
    if (!NormalizeChances(m_entityTemplateList)) return;
    m_poolHandlers.clear();
    // Pools follow the order of the normalised list, since a slot's kind indexes both. Each is
    // requested for the full maximum because every passenger may turn out the same kind.
    for (const EntityTemplate& kind : m_entityTemplateList)
        m_poolHandlers.push_back(PoolManager::RequestPool(kind.name, m_quantity.max));
    object().SetActive(false);
}

void DevicePassengersSpawner::OnDestroy() {
    AbstractSpawner::OnDestroy();
    if (!ApplicationManager::IsAlive()) return;
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    // This relies on the order of the RunState values: passengers are removed up to and including
    // RUNNING, not in later states.
    if (run && run->state() <= RunState::RUNNING) ForceRemoveEntities();
}

int DevicePassengersSpawner::GetTemplateIndex() const {
    return PickTemplate(m_entityTemplateList);
}

// The kind is recorded so that GetPoolHandler finds the matching pool: kind 2 drawn for index 1
// leads to m_poolHandlers[2]. This must therefore run before GetPoolHandler for the same index. An
// empty name means that nothing could be picked.
std::string DevicePassengersSpawner::GetTemplateNameToSpawn(int index) {
    const int kind = GetTemplateIndex();
    if (kind < 0) return {};
    if (index >= 0 && index < std::ssize(m_kindOfSlot)) m_kindOfSlot[index] = kind;
    return m_entityTemplateList[kind].name;
}

Shared<PoolHandler> DevicePassengersSpawner::GetPoolHandler(int index) {
    if (index < 0 || index >= std::ssize(m_kindOfSlot)) return nullptr;
    const int kind = m_kindOfSlot[index];
    return kind < std::ssize(m_poolHandlers) ? m_poolHandlers[kind] : nullptr;
}

void DevicePassengersSpawner::OnEntitySpawned(IEntity& entity, int index, Vec3) {
    if (index < 0 || index >= std::ssize(m_parents)) return;
    m_parents[index] = entity.transform().parent().get();
    m_machines[index] = entity.machine().get();
    if (m_spawnAtTransform.empty()) return;
    // Seats are given out in turn, so with 3 seats index 4 shares seat 1 with index 1. A null seat
    // leaves the creature where it spawned.
    if (Transform* seat = m_spawnAtTransform[index % m_spawnAtTransform.size()])
        SeatOnDevice(entity, *seat, m_mustBeChild);
}

void DevicePassengersSpawner::OnRemoveEntity(IEntity* entity, int, bool) {
    for (Ref<IMachine>& machine : m_machines) {
        // The two are different interfaces, so they are matched by the object they belong to.
        if (machine && entity && &machine->object() == &entity->object()) machine = nullptr;
    }
}

void DevicePassengersSpawner::PassengersEnterDevice() {
    for (IMachine* machine : m_machines) {
        if (machine) machine->EnterDevice(false);
    }
}

void DevicePassengersSpawner::PassengersLeaveDevice() {
    for (size_t i = 0; i < m_machines.size(); ++i) {
        IMachine* machine = m_machines[i];
        if (!machine) continue;
        if (m_mustBeChild) machine->transform().SetParent(m_parents[i]);
        machine->LeaveDevice(false);
    }
}

void DevicePassengersSpawner::PassengersBurn(EntityType source) {
    // The loop runs over a copy, so a removal set off by Burn can clear slots in m_machines
    // without disturbing it.
    for (IMachine* machine : std::vector<Ref<IMachine>>(m_machines)) {
        if (machine) machine->Burn(&transform(), source, KillType::BURNT, false, FireColorType::RED);
    }
}

// Slots are cleared in OnRemoveEntity, so leaving the device does not by itself lower the count.
int DevicePassengersSpawner::passengerCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_machines, [](const Ref<IMachine>& machine) { return bool(machine); }));
}

}  // namespace game
