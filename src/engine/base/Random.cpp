/*
 * Draws numbers, points and rotations from four 32-bit words of xoshiro128** state, which every
 * draw advances through Bits(). Beside the shared generator run two SplitMix64 counters, one
 * behind Entropy() and Guid(), the other behind StartRound(). SeedRun() sets all three from one
 * seed, so it has to come before the draws that are to be repeatable.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

constexpr uint64_t SPLIT_MIX_STEP = 0x9E3779B97F4A7C15;

/// The output function of SplitMix64, which turns a counter into well-mixed bits.
uint64_t Scramble(uint64_t bits) {
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

// Atomic because Entropy() may run on any thread: each += hands its caller a counter value of its
// own.
std::atomic<uint64_t> s_entropyCounter = 0;
uint64_t s_roundCounter = 0;

}  // namespace

void RandomGenerator::Seed(int64_t seed) {
    uint64_t counter = seed;
    // The counter moves on before each word, so even seed 0 fills the state with mixed bits.
    for (uint32_t& word : m_state) word = static_cast<uint32_t>(Scramble(counter += SPLIT_MIX_STEP));
}

void RandomGenerator::setState(const RandomState& state) {
    m_state = state;
    // Bits() only xors, shifts and rotates the state, so four zero words would stay zero for good.
    if (state == RandomState{}) Seed(0);
}

uint32_t RandomGenerator::Bits() {
    auto& [a, b, c, d] = m_state;
    // Taken from `b` before the steps below change it, as is `shifted`.
    const uint32_t result = std::rotl(b * 5, 7) * 9;
    const uint32_t shifted = b << 9;
    c ^= a;
    d ^= b;
    b ^= c;
    a ^= d;
    c ^= shifted;
    d = std::rotl(d, 11);
    return result;
}

float RandomGenerator::Value() {
    // A float holds 24 bits exactly, so the largest draw, 0xFFFFFF, gives exactly 1.
    return static_cast<float>(Bits() >> 8) / 0xFFFFFF;
}

float RandomGenerator::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    const uint64_t width = std::abs(int64_t{max} - min);
    // Scales 32 random bits down to 0..width - 1. For Range(0, 6), a draw of 0x80000000 gives 2^31
    // * 6 >> 32 = 3. The width is 64-bit because the span of two ints can exceed an int.
    const auto steps = static_cast<int64_t>((Bits() * width) >> 32);
    return static_cast<int>(min < max ? min + steps : min - steps);
}

int64_t RandomGenerator::Range(int64_t min, int64_t max) {
    if (min == max) return min;
    // Drawn in a statement of its own, since the order of two calls within one expression is not
    // fixed.
    const uint64_t high = Bits();
    const uint64_t bits = high << 32 | Bits();
    const uint64_t from = min, to = max;
    return static_cast<int64_t>(min < max ? from + bits % (to - from) : from - bits % (from - to));
}

Vec2 RandomGenerator::InsideUnitCircle() {
    const float angle = Range(0.f, 2.f * Math::Pi);
    // The square root spreads points evenly over the area: a value of 0.25 gives radius 0.5, whose
    // circle holds a quarter of the disc.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomGenerator::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vec3 RandomGenerator::OnUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2.f * Math::Pi);
    // Slices of equal height have equal area on a sphere, so an even `z` gives even points. At z =
    // 0.6 the circle has radius 0.8.
    return Vec3(Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(1.f - z * z), z);
}

Quat RandomGenerator::Rotation() {
    const Quat aim = Quat::LookRotation(OnUnitSphere());
    // The roll about +z applies first, then `aim` carries that axis to the random direction.
    return aim * Quat::AngleAxis(Range(0.f, 360.f), Vec3::forward);
}

RandomGenerator& Random::Shared() {
    static RandomGenerator generator;
    return generator;
}

void Random::SeedRun(int64_t seed) {
    Seed(seed);
    s_entropyCounter = Scramble(seed);
    s_roundCounter = Scramble(~static_cast<uint64_t>(seed));
}

void Random::StartRound() {
    Seed(static_cast<int64_t>(Scramble(s_roundCounter += SPLIT_MIX_STEP)));
}

int64_t Random::Entropy() {
    return static_cast<int64_t>(Scramble(s_entropyCounter += SPLIT_MIX_STEP));
}

std::string Random::Guid() {
    // `low >> 50` leaves 14 bits, so the fourth group runs from 8000 to bfff.
    const uint64_t high = Entropy(), low = Entropy();
    // The fixed digits mark it as a random identifier: version 4, variant 1.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                       0x8000 | low >> 50, low & 0xFFFFFFFFFFFF);
}

}  // namespace engine
