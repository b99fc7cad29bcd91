/*
 * Draws 64-bit numbers from a private generator, and turns a random state into text and back.
 */
#include "game/core/values/RandomExt.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace game::RandomExt {

int64_t Range(int64_t min, int64_t max) {
    static RandomGenerator s_rand(Random::Entropy());
    return s_rand.Range(min, max);
}

std::string Serialize(const RandomState& state) {
    // Signed words let `ParseInt` read back each one: 0xFFFFFFFF is written as -1, and the cast in
    // `Deserialize` restores its bits.
    const auto words = std::bit_cast<std::array<int32_t, 4>>(state);
    return fmt::format("{}|{}|{}|{}", words[0], words[1], words[2], words[3]);
}

RandomState Deserialize(RandomState state, std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, '|');
    for (size_t i = 0; i < std::min(parts.size(), state.size()); ++i) {
        if (const std::optional<int> word = Numbers::ParseInt(parts[i])) state[i] = static_cast<uint32_t>(*word);
    }
    return state;
}

}  // namespace game::RandomExt
