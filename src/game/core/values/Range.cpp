/*
 * Random draws, text forms and reflection for the range types; the integer draws add 1 because the
 * generators leave out their upper end.
 */
#include "game/core/values/Range.h"

#include "engine/base/Numbers.h"
#include "engine/reflect/Describe.h"
#include "game/core/values/RandomExt.h"

namespace game {

DESCRIBE(Range, min, max)
DESCRIBE(RangeInt, min, max)
DESCRIBE(RangeLong, min, max)
DESCRIBE(ColorRange, a, b)

float Range::GetRandom() const {
    return Random::Range(min, max);
}

std::string Range::ToString() const {
    return fmt::format("[{} - {}]", Numbers::ToString(min), Numbers::ToString(max));
}

int RangeInt::GetRandom() const {
    // [1 - 3] draws from 1 up to but not including 4. At the largest int, adding 1 would overflow,
    // so that case is drawn in 64 bits.
    return max == std::numeric_limits<int>::max() ? static_cast<int>(Random::Range(int64_t{min}, int64_t{max} + 1))
                                                  : Random::Range(min, max + 1);
}

std::string RangeInt::ToString() const {
    return fmt::format("[{} - {}]", min, max);
}

int64_t RangeLong::GetRandom() const {
    return RandomExt::Range(min, max == std::numeric_limits<int64_t>::max() ? max : max + 1);
}

Color ColorRange::GetRandom() const {
    return Color::Lerp(a, b, Random::Value());
}

}  // namespace game
