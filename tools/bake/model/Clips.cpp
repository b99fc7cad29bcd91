/*
 * Turns a recipe's clips into sampled tracks. `Resolve` flattens a chain of `like`, `BuildClip`
 * chooses the steps and matches bones, and `BuildTrack` evaluates each channel at each step. The
 * recipe's variables `i`, `side` and `t` are shared state: each is set just before the expressions
 * that may read it, so the nesting of the loops matters.
 */
#include "bake/model/Clips.h"

namespace bake {

namespace {

constexpr float SamplesPerSecond = 30.f;
constexpr int MinimumSteps = 16;

/// Lays `clip` over the one that it is `like`. Bones merge channel by channel; events replace.
Json Resolve(Recipe& recipe, const Json& clip, size_t depth = 0) {
    recipe.job().AllowKeys(clip, {"like", "length", "loop", "events", "bones"});
    const Json like = clip["like"];
    if (like.isNone()) return clip;
    const Json model = recipe["clips"][like.AsString()];
    if (model.isNone()) recipe.job().Fail(like, "there is no clip \"{}\"", like.AsString());
    // Among n clips, a chain without a repeat goes at most n - 1 deep, so a greater depth than n
    // proves a circle. Two clips that are like each other fail at depth 3.
    if (depth > recipe["clips"].size()) recipe.job().Fail(like, "\"{}\" is like itself", like.AsString());

    Json merged = Json::Object();
    Json bones = Json::Object();
    // The model comes first, so that the clip's own values overwrite it. If the model gives a bone
    // roll and yaw and the clip gives only roll, the result has the clip's roll and the model's
    // yaw.
    for (const Json& layer : {Resolve(recipe, model, depth + 1), clip}) {
        for (const auto& [key, value] : layer.members()) merged.Set(key, value);
        for (const auto& [bone, channels] : layer["bones"].members()) {
            Json all = bones.EnsureObject(bone);
            for (const auto& [channel, value] : channels.members()) all.Set(channel, value);
        }
    }
    // The loop above also copied each layer's "bones" whole, so the merged ones must be set last.
    return merged.Set("bones", bones);
}

/// An expression of `t`, or a list of keys at even steps that a smooth curve runs through.
float Sample(Recipe& recipe, const Json& channel, float t, float rest = 0.f) {
    if (!channel.isArray()) return recipe.Number(channel, rest);
    const int last = static_cast<int>(channel.size()) - 1;
    // With 5 keys, t = 0.3 lies at 1.2, so `before` is 1 and `u` is 0.2. At t = 1 the clamp keeps
    // the last pair of keys, with `u` at 1. A single key gives -1 here, and the clamp in `key`
    // then makes it hold throughout.
    const int before = std::min(Math::FloorToInt(t * last), last - 1);
    const auto key = [&](int i) { return recipe.Number(channel[std::max(0, std::min(before + i, last))], rest); };
    // Level at a turning point, so that the curve never overshoots a key.
    const auto slope = [&](int i) {
        const float in = key(i) - key(i - 1), out = key(i + 1) - key(i);
        // The harmonic mean leans to the gentler side: steps of 1 and 3 give 1.5. Beyond the first
        // and last key a step is 0, so the curve starts and ends level.
        return in * out > 0.f ? 2.f * in * out / (in + out) : 0.f;
    };
    const float u = t * last - before;
    // A cubic Hermite curve; the second term adds the slopes and is 0 at both keys. For keys 0, 1,
    // 4 at t = 0.75, `u` is 0.5 and the slopes are 1.5 and 0, so the result is 2.5 + 0.25 * 0.75 =
    // 2.6875.
    return Math::SmoothStep(key(0), key(1), u) + u * (1.f - u) * (slope(0) * (1.f - u) - slope(1) * u);
}

// Makes `steps` + 1 samples, one for each of the clip's times. For a left bone, roll, yaw and x
// change sign, which mirrors the motion across the body; pitch, y and z are the same on both
// sides.
Clip::Track BuildTrack(Recipe& recipe, const Json& channels, const Skeleton& skeleton, int bone, bool left, int steps) {
    const float mirror = left ? -1.f : 1.f;
    recipe.SetVariable("side", left ? 1.f : 0.f);
    Clip::Track track{.bone = bone};
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / steps;
        recipe.SetVariable("t", t);
        const auto at = [&](std::string_view name, float rest = 0.f) {
            return Sample(recipe, channels[name], t, rest);
        };

        // Pitch, then yaw, then roll: a wing twists, sweeps back and then beats.
        track.rotations.push_back(Quat::AngleAxis(at("roll") * mirror, Vec3::forward) *
                                  Quat::AngleAxis(at("yaw") * mirror, Vec3::up) *
                                  Quat::AngleAxis(at("pitch"), Vec3::right));
        if (channels.Has("x") || channels.Has("y") || channels.Has("z")) {
            // The channels are shifts from the bone's resting offset, which a position in the
            // track replaces.
            track.positions.push_back(skeleton.OffsetOf(bone) + Vec3(at("x") * mirror, at("y"), at("z")));
        }
        if (channels.Has("size") || channels.Has("height")) {
            const float height = at("height", 1.f);
            // Keeps the volume, since `bulge` squared times `height` is 1, until the cap: a height
            // of 0.64 would give 1.25 but gets 1.1.
            const float bulge = std::min(1.f / std::sqrt(height), 1.1f);
            track.scales.push_back(Vec3(bulge, height, bulge) * at("size", 1.f));
        }
    }
    return track;
}

/// "Tail_*" stands for Tail_1, Tail_2 and so on.
std::vector<std::string> BonesNamed(const Skeleton& skeleton, const std::string& pattern) {
    if (!pattern.ends_with('*')) return skeleton.Find(pattern) < 0 ? std::vector<std::string>() : std::vector{pattern};
    std::vector<std::string> names;
    while (true) {
        std::string name = pattern.substr(0, pattern.size() - 1) + std::to_string(names.size() + 1);
        // Numbers start at 1 and end at the first gap, so Tail_4 is not found if there is no
        // Tail_3.
        if (skeleton.Find(name) < 0) return names;
        names.push_back(std::move(name));
    }
}

/// Each is `Method: t`, or `Method: {at: t, argument: value}`.
std::vector<Clip::Event> ReadEvents(Recipe& recipe, const Json& node, float length) {
    std::vector<Clip::Event> events;
    for (const auto& [method, event] : node.members()) {
        if (event.isObject()) recipe.job().AllowKeys(event, {"at", "argument"});
        const float t = recipe.Number(event.isObject() ? event["at"] : event);
        if (t < 0.f || t > 1.f) recipe.job().Fail(event, "an event's time is a share of the clip, in 0..1");
        events.push_back({t * length, method, event["argument"]});
    }
    // Stable, so events at the same time keep the order they were read in.
    std::ranges::stable_sort(events, {}, &Clip::Event::time);
    return events;
}

Clip BuildClip(Recipe& recipe, const Skeleton& skeleton, const std::string& name, const Json& node) {
    const float length = recipe.Number(node["length"], 1.f);
    if (length <= 0.f) recipe.job().Fail(node["length"], "a clip's length must be above zero");
    // A clip of 2 seconds gets 60 steps; one of 0.4 would get 12 and is raised to 16.
    const int steps = std::max(MinimumSteps, Math::CeilToInt(length * SamplesPerSecond));

    Clip clip{.name = name, .loop = node["loop"].AsBool(true), .events = ReadEvents(recipe, node["events"], length)};
    for (int step = 0; step <= steps; ++step) clip.times.push_back(length * step / steps);
    for (const auto& [pattern, channels] : node["bones"].members()) {
        recipe.job().AllowKeys(channels, {"pitch", "yaw", "roll", "x", "y", "z", "size", "height"});
        const std::vector<std::string> names = BonesNamed(skeleton, pattern);
        if (names.empty()) recipe.job().Fail(channels, "there is no bone \"{}\"", pattern);
        const auto add = [&](int bone, bool left) {
            // A later entry replaces a bone's whole track and merges nothing: "Tail_2" after
            // "Tail_*" drops all that the pattern gave that bone.
            std::erase_if(clip.tracks, [bone](const Clip::Track& track) { return track.bone == bone; });
            clip.tracks.push_back(BuildTrack(recipe, channels, skeleton, bone, left, steps));
        };
        for (size_t i = 0; i < names.size(); ++i) {
            // Counts from 0, so Tail_1 sees `i` as 0; expressions can use it to delay each bone a
            // little more.
            recipe.SetVariable("i", static_cast<float>(i));
            const int bone = skeleton.Find(names[i]);
            add(bone, names[i].ends_with("_L"));
            if (skeleton.IsPair(names[i])) add(skeleton[bone].twin, true);
        }
    }
    if (clip.tracks.empty()) recipe.job().Fail(node, "the clip \"{}\" moves no bone", name);
    return clip;
}

}  // namespace

std::vector<Clip> BuildClips(Recipe& recipe, const Skeleton& skeleton) {
    std::vector<Clip> clips;
    for (const auto& [name, node] : recipe["clips"].members()) {
        clips.push_back(BuildClip(recipe, skeleton, name, Resolve(recipe, node)));
    }
    return clips;
}

}  // namespace bake
