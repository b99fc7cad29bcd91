/*
 * Reads curves and gradients from data and writes them back, by way of two plain records that
 * mirror the long form. A load fills a record first, then builds the real value from it; a save
 * fills the record and lets its own form write it.
 */
#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/reflect/Describe.h"

namespace engine {
namespace detail {

struct CurveData {
    RECORD(CurveData)

    std::vector<std::vector<float>> keys;
    bool smooth = false;
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;
};

struct GradientData {
    RECORD(GradientData)

    std::vector<Json> keys;
    bool stepped = false;
};

DESCRIBE(CurveData, keys, smooth, preWrap, postWrap)
DESCRIBE(GradientData, keys, stepped)

}  // namespace detail

namespace {

/// Reads the long form, or the bare list of keys.
template <class Data>
Data LoadKeyed(const Json& data, LoadContext& context) {
    Data loaded;
    // A record can also read a list, but as its fields in order, so a bare list has to go straight
    // to `keys`.
    data.isObject() ? LoadValue(loaded, data, context) : LoadValue(loaded.keys, data, context);
    return loaded;
}

}  // namespace

void DataForm<Curve>::Load(Curve& curve, const Json& data, LoadContext& context) {
    if (data.isNumber()) {
        curve = Curve::Constant(data.AsFloat());
        return;
    }

    const auto loaded = LoadKeyed<detail::CurveData>(data, context);
    curve = {.preWrap = loaded.preWrap, .postWrap = loaded.postWrap};
    for (const std::vector<float>& key : loaded.keys) {
        // The size is tested first, so that `key[0]` exists when times are compared. Equal times
        // are refused too.
        if ((key.size() != 2 && key.size() != 4) || (!curve.keys.empty() && key[0] <= curve.endTime())) {
            return context.Error(data, "a curve's keys are [time, value] or [time, value, in, out], in order of time");
        }
        curve.keys.push_back({key[0], key[1]});
    }
    // Straight tangents go in first, for the loop then replaces them where a key brings its own or
    // `smooth` is set.
    curve.StraightenTangents();
    for (int i = 0; i < std::ssize(curve.keys); ++i) {
        if (const std::vector<float>& key = loaded.keys[i]; key.size() == 4) {
            curve.keys[i] = {key[0], key[1], key[2], key[3]};
        } else if (loaded.smooth) {
            curve.SmoothTangents(i);
        }
    }
}

Json DataForm<Curve>::Save(const Curve& curve) {
    detail::CurveData data{.preWrap = curve.preWrap, .postWrap = curve.postWrap};
    // With all four numbers written, `smooth` can stay false and a load takes the tangents as they
    // are.
    for (const Keyframe& key : curve.keys) data.keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    return ValueOf(data).Save();
}

void DataForm<Gradient>::Load(Gradient& gradient, const Json& data, LoadContext& context) {
    const auto loaded = LoadKeyed<detail::GradientData>(data, context);
    gradient = {.stepped = loaded.stepped};
    // Three keys get a spacing of 0.5, so times 0, 0.5 and 1. Counting at least two avoids a
    // division by zero for a lone key.
    const float spacing = 1.f / static_cast<float>(std::max<size_t>(loaded.keys.size(), 2) - 1);
    for (const Json& key : loaded.keys) {
        // A colour given as a list has three or four numbers, so two items mean [time, colour].
        const bool timed = key.size() == 2;
        float time = spacing * static_cast<float>(gradient.colorKeys.size());
        Color color;
        if (timed) LoadValue(time, key[0], context);
        LoadValue(color, timed ? key[1] : key, context);
        gradient.Append(time, color);
    }
}

Json DataForm<Gradient>::Save(const Gradient& gradient) {
    // Colour and alpha keys may lie at different times, so each distinct time gets one full
    // colour: colour keys at 0 and 1 with an alpha key at 0.5 make three keys.
    std::set<float> times;
    for (const auto& key : gradient.colorKeys) times.insert(key.time);
    for (const auto& key : gradient.alphaKeys) times.insert(key.time);
    detail::GradientData data{.stepped = gradient.stepped};
    for (const float time : times)
        data.keys.push_back(Json::Array({time, DataForm<Color>::Save(gradient.Evaluate(time))}));
    return ValueOf(data).Save();
}

}  // namespace engine
