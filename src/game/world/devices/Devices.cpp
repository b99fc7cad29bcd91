/*
 * Turns level broadcasts, the burning or respawning of the device and the life of its operators
 * into hooks for derived devices. The level events switch the enabled flag, and without it a tick
 * does nothing. Each tick first asks whether the device is out of action, which clears the
 * remembered operator flags, and only then compares those flags with the spawners, so that the
 * operator hooks fire once per change. SimpleDevice only watches its one operator, while
 * ComplexDevice also asks its spawners to respawn.
 */
#include "game/world/devices/Devices.h"

#include "engine/reflect/Describe.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/devices/DeviceSpawners.h"

namespace game {

DESCRIBE(SimpleDevice)
DESCRIBE(ComplexDevice)

namespace {

constexpr std::array LEVEL_EVENTS{BroadcastEventType::GAME_LEVEL_LOADED, BroadcastEventType::GAME_AREA_ENTER,
                                  BroadcastEventType::GAME_ENDED};

// A missing component counts as intact, so a device with neither is never out.
bool IsOut(const InflammableDecoration* inflammable, const AutoSpawnBehaviour* spawner) {
    return (inflammable && inflammable->IsBurning()) ||
           (spawner && spawner->state() == AutoSpawnBehaviour::State::Respawning);
}

// No spawner counts as a dead operator, so such a device never announces one.
bool IsDead(const DeviceOperatorSpawner* spawner) {
    return !spawner || spawner->IsOperatorDead();
}

}  // namespace

void SimpleDevice::OnCreate() {
    m_autoSpawner = GetComponent<AutoSpawnBehaviour>();
    m_operatorSpawner = GetComponent<DeviceOperatorSpawner>();
    m_inflammable = GetComponent<InflammableDecoration>();
    m_operatorAvailable = false;
    m_enabled = false;
    for (const BroadcastEventType event : LEVEL_EVENTS) Broadcaster::AddListener(event, this);
}

void SimpleDevice::OnDestroy() {
    for (const BroadcastEventType event : LEVEL_EVENTS) Broadcaster::RemoveListener(event, this);
}

void SimpleDevice::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) {
        OnAreaExit();
    } else {
        OnAreaLoaded();
    }
}

void SimpleDevice::OnAreaLoaded() {
    // Forgetting the operator makes the next tick announce a living one again, so a derived device
    // gets its notice for each area.
    m_operatorAvailable = false;
    m_enabled = true;
}

void SimpleDevice::OnAreaExit() {
    m_enabled = false;
}

void SimpleDevice::Spawn(ISpawner*) {
    OnRespawn();
    if (m_autoSpawner) m_autoSpawner->RegisterDecoration();
}

void SimpleDevice::CustomUpdate() {
    if (!m_enabled) return;
    if (IsOut(m_inflammable, m_autoSpawner)) {
        OnRespawning();
        // Cleared without OnOperatorDead: an operator lost with its device gives no death notice,
        // and is announced anew once the device is back.
        m_operatorAvailable = false;
        return;
    }
    const bool dead = IsDead(m_operatorSpawner);
    // The frame that announces an operator runs no ExtendedUpdate; that starts with the next one.
    if (m_operatorAvailable) {
        if (dead) {
            m_operatorAvailable = false;
            OnOperatorDead();
        } else {
            ExtendedUpdate();
        }
    } else if (!dead) {
        m_operatorAvailable = true;
        OnOperatorSpawned();
    }
}

void ComplexDevice::OnCreate() {
    m_autoSpawner = GetComponent<AutoSpawnBehaviour>();
    m_inflammable = GetComponent<InflammableDecoration>();
    m_operatorSpawner.clear();
    for (DeviceOperatorSpawner* spawner : GetComponents<DeviceOperatorSpawner>())
        m_operatorSpawner.emplace_back(spawner);
    // The count, the spawners and the flags share one index, so their lengths must stay equal.
    m_operatorCount = static_cast<int>(m_operatorSpawner.size());
    m_operatorAvailable.assign(m_operatorCount, false);
    m_enabled = false;
}

void ComplexDevice::Initialize() {
    m_operatorAvailable.assign(m_operatorAvailable.size(), false);
}

void ComplexDevice::OnEnable() {
    for (const BroadcastEventType event : LEVEL_EVENTS) Broadcaster::AddListener(event, this);
}

void ComplexDevice::OnDisable() {
    for (const BroadcastEventType event : LEVEL_EVENTS) Broadcaster::RemoveListener(event, this);
}

void ComplexDevice::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) {
        OnAreaExit();
    } else {
        OnAreaLoaded();
    }
}

void ComplexDevice::OnFrame() {
    if (!m_enabled) return;
    if (IsOut(m_inflammable, m_autoSpawner)) {
        OnRespawning();
        m_operatorAvailable.assign(m_operatorAvailable.size(), false);
        // Leaving here also keeps operators from being respawned while the device is out.
        return;
    }
    for (int i = 0; i < m_operatorCount; ++i) {
        DeviceOperatorSpawner* spawner = m_operatorSpawner[i];
        if (m_operatorAvailable[i]) {
            if (IsDead(spawner)) {
                m_operatorAvailable[i] = false;
                OnOperatorDead(i);
            }
            // An operator that died in this frame is replaced in the next one at the earliest.
            continue;
        }
        // An operator brought out where the camera has left the device behind would be culled by the entity
        // manager in this same frame, and brought out again in the next: it waits until the camera comes back.
        if (spawner && spawner->IsRespawing() && spawner->CanRespawn() && !spawner->IsSpotLeftBehind())
            spawner->Respawn();
        // Asked after Respawn, so an operator that it brings to life at once is announced in the
        // same frame.
        if (!IsDead(spawner)) {
            m_operatorAvailable[i] = true;
            OnOperatorSpawned(i);
        }
    }
    ExtendedUpdate();
}

}  // namespace game
