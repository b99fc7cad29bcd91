/*
 * Keeps a body's flags and turns their changes into brain events through one table. A change sets
 * the flag first and then triggers the machine, while a value that stays the same raises nothing.
 * The same table tells the brain's loader which events a body can raise.
 */
#include "game/ai/body/Signals.h"

#include "game/ai/body/IMachine.h"

namespace game {
namespace {

using namespace SignalTriggers;

struct Binding {
    SignalType signal;
    BrainEvent on;
    std::optional<BrainEvent> off;
};

// A signal without a row, such as Latched, changes silently; an empty last entry means that
// clearing it raises nothing.
constexpr Binding BINDINGS[] = {
    {SignalType::Leader, onLeaderPromoted, onLeaderDemoted},
    {SignalType::Hungry, onIsHungry, onNotHungry},
    {SignalType::Alert, onAlert, onIgnoreAll},
    {SignalType::Warning, onWarning, onCalm},
    {SignalType::Danger, onDanger, onSafe},
    {SignalType::Critical, onCritical, {}},
    {SignalType::Panic, onPanic, onRecoverFromPanic},
    {SignalType::Burning, onBurning, {}},
    {SignalType::Chewing, onChewing, {}},
    {SignalType::Destroyed, onDestroyed, {}},
    {SignalType::FallDown, onFallDown, OnGround},
    {SignalType::LockedInCage, onLockedInCage, onUnlockedFromCage},
    {SignalType::Invulnerable, onInvulnerable, onVulnerable},
    {SignalType::InvulnerableBite, onInvulnerable, onVulnerable},
    {SignalType::InvulnerableFire, onInvulnerable, onVulnerable},
    {SignalType::InWater, onWaterEnter, onWaterExit},
};

}  // namespace

bool SignalTriggers::Contains(BrainEvent event) {
    // These have no row in the table, so they are named here; otherwise a brain that reacts to
    // them would be reported at load.
    if (event == onCollisionEnter || event == onTriggerEnter || event == onTriggerExit) return true;
    return std::ranges::any_of(BINDINGS, [event](const Binding& b) { return b.on == event || b.off == event; });
}

void Signals::Init() {
    m_value = Type::None;
}

void Signals::SetValue(Type signal, bool value) {
    // Stopping here when nothing changes also keeps the stored parameters from being overwritten
    // with empty ones.
    if (m_value.Has(signal) != value) SetValue(signal, value, {});
}

void Signals::SetValue(Type signal, bool value, const EventParams& params) {
    // Stored before the test for a change, so a second collision while the flag is set renews the
    // parameters without a second event.
    if (signal == Type::Collision) m_collision = params;
    if (signal == Type::Trigger) m_trigger = params;
    if (m_value.Has(signal) == value) return;
    // Set before the event goes out, so a listener that reads the flag or sets it again meets the
    // new value.
    m_value.Set(signal, value);

    const Binding* binding = std::ranges::find(BINDINGS, signal, &Binding::signal);
    if (binding == std::end(BINDINGS)) return;
    if (const std::optional<BrainEvent> event = value ? binding->on : binding->off) m_machine.OnTrigger(*event);
}

EventParams Signals::GetParams(Type signal) const {
    if (!m_value.Has(signal)) return {};
    return signal == Type::Collision ? m_collision : signal == Type::Trigger ? m_trigger : EventParams{};
}

}  // namespace game
