#pragma once

#include "bake/model/Skeleton.h"

namespace bake {

/// An animation, sampled at even steps from its start to its end.
struct Clip {
    /// A list is empty where the clip leaves that to others.
    struct Track {
        int bone = 0;
        std::vector<Vec3> positions;
        std::vector<Quat> rotations;
        std::vector<Vec3> scales;
    };
    struct Event {
        float time = 0.f;  ///< Seconds.
        std::string method;
        Json argument;
    };

    std::string name;
    bool loop = true;
    std::vector<float> times;  ///< Seconds.
    std::vector<Track> tracks;
    std::vector<Event> events;
};

std::vector<Clip> BuildClips(Recipe& recipe, const Skeleton& skeleton);

}  // namespace bake
