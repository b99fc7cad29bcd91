/*
 * Samples colour and opacity separately and joins them, so each may have its own key times.
 */
#include "engine/base/Gradient.h"

namespace engine {
namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::* value, float time, bool stepped, Value fallback) {
    if (keys.empty()) return fallback;
    // The first key at or after `time`, which needs the keys in order of time. The key before it
    // is strictly earlier, so the blend below never spans zero time, even where two keys share
    // one.
    const auto next = std::ranges::lower_bound(keys, time, {}, &Key::time);
    if (next == keys.end()) return keys.back().*value;
    if (next == keys.begin() || stepped) return *next.*value;
    const Key& previous = next[-1];
    return previous.*value + (*next.*value - previous.*value) * Math::InverseLerp(previous.time, next->time, time);
}

}  // namespace

Gradient Gradient::Between(Color from, Color to) {
    Gradient gradient;
    gradient.Append(0.f, from);
    gradient.Append(1.f, to);
    return gradient;
}

void Gradient::Append(float time, Color color) {
    colorKeys.push_back({time, color.WithAlpha(1.f)});
    alphaKeys.push_back({time, color.a});
}

Color Gradient::Evaluate(float time) const {
    return Sample(colorKeys, &ColorKey::color, time, stepped, Color::white)
        .WithAlpha(Sample(alphaKeys, &AlphaKey::alpha, time, stepped, 1.f));
}

}  // namespace engine
