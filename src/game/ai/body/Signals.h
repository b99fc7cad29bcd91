#pragma once

#include "game/ai/brains/BrainEvent.h"

namespace game {

class IMachine;

enum class SignalType {
    None = 1 << 0,
    Leader = 1 << 1,
    Hungry = 1 << 2,
    Alert = 1 << 3,     ///< The sensor is watching.
    Warning = 1 << 4,   ///< The enemy is in sight,
    Danger = 1 << 5,    ///< close,
    Critical = 1 << 6,  ///< and very close.
    Panic = 1 << 7,
    BackToHome = 1 << 8,
    Burning = 1 << 9,
    Chewing = 1 << 10,
    Latched = 1 << 11,  ///< Held by an eater.
    Biting = 1 << 12,
    Latching = 1 << 13,  ///< Holding on to the dragon.
    Destroyed = 1 << 14,
    Collision = 1 << 15,
    Trigger = 1 << 16,
    FallDown = 1 << 17,
    InWater = 1 << 18,
    LockedInCage = 1 << 19,
    Invulnerable = 1 << 20,
    InvulnerableBite = 1 << 21,
    InvulnerableFire = 1 << 22,
    Ranged = 1 << 23,
    Melee = 1 << 24,
    InLove = 1 << 25,
};

/// The events that a body raises.
namespace SignalTriggers {

inline constexpr BrainEvent onLeaderPromoted = "onLeaderPromoted", onLeaderDemoted = "onLeaderDemoted";
inline constexpr BrainEvent onIsHungry = "onIsHungry", onNotHungry = "onNotHungry";
inline constexpr BrainEvent onAlert = "onAlert", onIgnoreAll = "onIgnoreAll";
inline constexpr BrainEvent onWarning = "onWarning", onCalm = "onCalm";
inline constexpr BrainEvent onDanger = "onDanger", onSafe = "onSafe", onCritical = "onCritical";
inline constexpr BrainEvent onPanic = "onPanic", onRecoverFromPanic = "onRecoverFromPanic";
inline constexpr BrainEvent onCollisionEnter = "onCollisionEnter";
inline constexpr BrainEvent onTriggerEnter = "onTriggerEnter", onTriggerExit = "onTriggerExit";
inline constexpr BrainEvent onBurning = "onBurning", onChewing = "onChewing", onDestroyed = "onDestroyed";
inline constexpr BrainEvent onFallDown = "onFallDown", OnGround = "OnGround";
inline constexpr BrainEvent onWaterEnter = "onWaterEnter", onWaterExit = "onWaterExit";
inline constexpr BrainEvent onLockedInCage = "onLockedInCage", onUnlockedFromCage = "onUnlockedFromCage";
inline constexpr BrainEvent onInvulnerable = "onInvulnerable", onVulnerable = "onVulnerable";

bool Contains(BrainEvent event);

}  // namespace SignalTriggers

/// A creature's situation as one-bit flags. Most raise an event on the body when they change.
class Signals {
public:
    using Type = SignalType;

    explicit Signals(IMachine& machine) : m_machine(machine) {}

    /// Clears all, and raises nothing.
    void Init();
    void SetValue(Type signal, bool value);
    /// Only Collision and Trigger keep their parameters, until they are cleared.
    void SetValue(Type signal, bool value, const EventParams& params);
    /// Whether any of them is set.
    bool GetValue(Flags<Type> signals) const { return m_value.Has(signals); }
    EventParams GetParams(Type signal) const;

private:
    // What every tick of its body reads first, so that it shares a line with the body's other hot fields.
    Flags<Type> m_value = Type::None;
    IMachine& m_machine;
    EventParams m_collision;
    EventParams m_trigger;
};

}  // namespace game
