#include "engine/base/Trackable.h"

#include "engine/base/LiveObjects.h"

#include "engine/base/Ref.h"
#include "engine/base/TypeName.h"

namespace engine {
namespace {

struct Slots {
    std::mutex mutex;
    std::vector<uint32_t> unused;
    uint32_t next = 1;
    /// Who holds each slot, from the start of its construction to the end of its destruction.
    std::vector<Trackable*> owners = std::vector<Trackable*>(1);
};

Slots& TheSlots() {
    static Slots& slots = *new Slots;  // never destroyed: statics release their slots during exit
    return slots;
}

}  // namespace

uint32_t LifeId::generations[MAX_SLOTS];

Trackable::Trackable() {
    Slots& slots = TheSlots();
    const std::lock_guard lock(slots.mutex);
    if (slots.unused.empty()) {
        if (slots.next == LifeId::MAX_SLOTS) throw std::length_error("too many live objects");
        m_lifeId.slot = slots.next++;
        slots.owners.push_back(nullptr);
    } else {
        m_lifeId.slot = slots.unused.back();
        slots.unused.pop_back();
    }
    m_lifeId.generation = LifeId::generations[m_lifeId.slot];
    slots.owners[m_lifeId.slot] = this;
}

Trackable::~Trackable() {
    Slots& slots = TheSlots();
    const std::lock_guard lock(slots.mutex);
    LifeId::generations[m_lifeId.slot] = m_lifeId.generation + 1;
    slots.owners[m_lifeId.slot] = nullptr;
    slots.unused.push_back(m_lifeId.slot);
}

void LiveObjects::Visit(const std::function<void(Trackable&)>& visitor) {
    Slots& slots = TheSlots();
    const std::lock_guard lock(slots.mutex);
    for (Trackable* owner : slots.owners) {
        if (owner) visitor(*owner);
    }
}

const Trackable* Trackable::Living(LifeId id) {
    if (!id.alive()) return nullptr;
    Slots& slots = TheSlots();
    const std::lock_guard lock(slots.mutex);
    // Asked again under the lock, since the slot may have passed to another object since.
    return id.alive() ? slots.owners[id.slot] : nullptr;
}

void Trackable::EndLife() {
    LifeId::generations[m_lifeId.slot] = m_lifeId.generation + 1;
}

std::string Trackable::DebugName() const {
    return TypeName(typeid(*this));
}

void ThrowNone(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    std::erase(name, '*');
    throw NoneError(fmt::format("used a {} that is none or destroyed", name));
}

}  // namespace engine
