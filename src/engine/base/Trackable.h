#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Names one life of one object: a slot in a table, and the generation that the slot had while the object lived.
struct LifeId {
    uint32_t slot = 0;  // 0 is nobody's
    uint32_t generation = 0;

    bool alive() const { return slot != 0 && generations[slot] == generation; }
    uint64_t key() const { return uint64_t{generation} << 32 | slot; }
    auto operator<=>(const LifeId&) const = default;

private:
    friend class Trackable;
    static constexpr uint32_t MAX_SLOTS = 1 << 22;
    static uint32_t generations[MAX_SLOTS];
};

/// Base of everything that a `Ref` or a callback can point at: when it dies, they know. A copy has a life of its own.
class Trackable {
public:
    Trackable();
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable();

    LifeId lifeId() const { return m_lifeId; }
    /// False once destroyed, while the memory waits for the end of the frame.
    bool alive() const { return m_lifeId.alive(); }
    /// The object that lives the life `id`, or none once it has ended.
    static const Trackable* Living(LifeId id);
    /// How error messages name this object.
    virtual std::string DebugName() const;

protected:
    /// Makes every `Ref` and callback to this object dead ahead of the destructor.
    void EndLife();

private:
    LifeId m_lifeId;
};

}  // namespace engine
