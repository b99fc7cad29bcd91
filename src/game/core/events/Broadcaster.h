#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "game/core/events/BroadcastEventType.h"

namespace game {

struct ToggleParam : BroadcastEventInfo {
    explicit ToggleParam(bool on = false) : value(on) {}
    bool value;
};

struct PositionEventInfo : BroadcastEventInfo {
    explicit PositionEventInfo(Vec3 worldPosition = {}) : position(worldPosition) {}
    Vec3 position;
};

/// Whoever implements this must also be a `Trackable`, as every component and singleton is.
class IBroadcastListener {
public:
    /// `Broadcaster::Payload<event>(info)` gives the payload as its own class.
    virtual void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) = 0;

protected:
    ~IBroadcastListener() = default;
};

/// The game's second event bus. It delivers at once, to the newest listener first. A listener that dies is dropped; one
/// that throws ends the delivery.
///
///     Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
///     Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(true));
class Broadcaster {
public:
    template <BroadcastEventType event>
    using PayloadOf = typename BroadcastPayload<event>::Type;

    /// A listener added twice is called twice.
    template <std::derived_from<Trackable> Listener>
    static void AddListener(BroadcastEventType event, Listener* listener) {
        Add(event, Ref<Listener>(listener));
    }
    /// Removes the listener's oldest registration. During a delivery it is then no longer called.
    static void RemoveListener(BroadcastEventType event, const Trackable* listener);

    template <BroadcastEventType event>
        requires std::same_as<PayloadOf<event>, BroadcastEventInfo>
    static void Broadcast() {
        Deliver(event, m_defaultInfo);
    }
    template <BroadcastEventType event>
    static void Broadcast(const PayloadOf<event>& payload) {
        Deliver(event, payload);
    }

    /// Throws when `info` came with an event of another payload.
    template <BroadcastEventType event>
    static const PayloadOf<event>& Payload(const BroadcastEventInfo& info) {
        return dynamic_cast<const PayloadOf<event>&>(info);
    }

private:
    static void Add(BroadcastEventType event, Ref<IBroadcastListener> listener);
    static void Deliver(BroadcastEventType event, const BroadcastEventInfo& info);

    static const BroadcastEventInfo m_defaultInfo;
};

}  // namespace game
