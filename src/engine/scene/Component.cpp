/*
 * Passes a component's requests on to the systems that keep the state: `Lifecycle` for enabling
 * and destroying, `RunningRoutine` for routines and `TimedCalls` for delayed calls. Each is given
 * the component itself, so they can tell whose request it is.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Places.h"
#include "engine/scene/RunningRoutine.h"
#include "engine/scene/TimedCalls.h"

namespace engine {

DESCRIBE(Component, m_enabled, setEnabled)

void* Component::operator new(size_t size) {
    return Places::Take(size, PlaceKind::Components);
}

void Component::operator delete(void* place, size_t size) {
    Places::Give(place, size);
}

void Component::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Before the component is attached there is no object to sync with, and the switch is merely
    // stored.
    if (m_object) Lifecycle::SyncEnabled(*this);
}

void Component::Destroy(float delay) {
    Lifecycle::DestroyLater(*this, delay);
}

void Component::DestroyNow() {
    // `transform()` on the object and its other components relies on this one, so it may not go
    // alone.
    if (this == m_object->m_transform) return Log::Error("{}: destroy the object, not its transform", DebugName());
    Lifecycle::DestroyNow(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RunningRoutine::Start(*this, std::move(routine));
}

void Component::CallAfter(std::string_view name, float seconds, Callback<> callback, float interval) {
    TimedCalls::Add(*this, name, seconds, interval, std::move(callback));
}

void Component::CancelCall(std::string_view name) {
    TimedCalls::Cancel(*this, name);
}

void Component::CancelAllCalls() {
    // No name at all means every call of this component; an empty string would be a name like any
    // other.
    TimedCalls::Cancel(*this, std::nullopt);
}

bool Component::IsCallPending(std::string_view name) const {
    return TimedCalls::IsPending(*this, name);
}

std::string Component::DebugName() const {
    // `typeid` of the object gives the derived class. Without an object the path is empty and the
    // name starts with the colon.
    return fmt::format("{}:{}", m_object ? m_object->Path() : "", TypeName(typeid(*this)));
}

Object* Component::Resolve(std::string_view reference, const Filter& wanted) {
    // An empty reference or "." means this component, if the filter takes it; otherwise the object
    // resolves the same text.
    if ((reference.empty() || reference == ".") && wanted(*this)) return this;
    return m_object->Resolve(reference, wanted);
}

void Component::OnPhysicsStep() {
    Lifecycle::MarkIdle(*this, FrameHook::PhysicsStep);
}

void Component::OnFrame() {
    Lifecycle::MarkIdle(*this, FrameHook::Frame);
}

void Component::OnAfterFrame() {
    Lifecycle::MarkIdle(*this, FrameHook::AfterFrame);
}

void Component::OnAfterDrawing() {
    Lifecycle::MarkIdle(*this, FrameHook::AfterDrawing);
}

}  // namespace engine
