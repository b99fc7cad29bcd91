#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/base/Quat.h"

namespace engine {

using RandomState = std::array<uint32_t, 4>;

/// A stream of random numbers (xoshiro128**). Make one of your own for chance that must not disturb the shared stream,
/// such as that of something that is only worked out while it is drawn.
class RandomGenerator {
public:
    explicit RandomGenerator(int64_t seed = 0) { Seed(seed); }

    void Seed(int64_t seed);
    const RandomState& state() const { return m_state; }
    /// All zeros, from which no numbers would come, is taken as seed 0.
    void setState(const RandomState& state);

    uint32_t Bits();
    /// 0..1, both ends included.
    float Value();
    /// Both ends included.
    float Range(float min, float max);
    /// Never `max`, unless it equals `min`; also when `max` is the smaller.
    int Range(int min, int max);
    int64_t Range(int64_t min, int64_t max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    RandomState m_state;
};

/// The generator that the whole game shares. Main thread only.
namespace Random {

RandomGenerator& Shared();

inline void Seed(int64_t seed) {
    Shared().Seed(seed);
}
inline RandomState State() {
    return Shared().state();
}
inline void SetState(const RandomState& state) {
    Shared().setState(state);
}

inline uint32_t Bits() {
    return Shared().Bits();
}
inline float Value() {
    return Shared().Value();
}
inline float Range(float min, float max) {
    return Shared().Range(min, max);
}
inline int Range(int min, int max) {
    return Shared().Range(min, max);
}
inline int64_t Range(int64_t min, int64_t max) {
    return Shared().Range(min, max);
}
inline Vec2 InsideUnitCircle() {
    return Shared().InsideUnitCircle();
}
inline Vec3 InsideUnitSphere() {
    return Shared().InsideUnitSphere();
}
inline Vec3 OnUnitSphere() {
    return Shared().OnUnitSphere();
}
inline Quat Rotation() {
    return Shared().Rotation();
}

/// An index into a container, which must not be empty.
int Index(const auto& container) {
    return Range(0, static_cast<int>(std::size(container)));
}

/// Seeds the shared generator and the source of Entropy(), once for a run of the program.
void SeedRun(int64_t seed);
/// A seed for another generator, from a stream that Seed() and SetState() leave alone. Any thread. Not for secrets.
int64_t Entropy();
/// Seeds the shared generator afresh for a round of play, from a stream that only this draws on: the chance of the
/// program's Nth round hangs on SeedRun()'s seed alone, not on what the menus or earlier rounds drew.
void StartRound();
/// A random identifier of 36 characters, from the same stream as Entropy().
std::string Guid();

}  // namespace Random

}  // namespace engine
