#pragma once

#include "engine/base/Json.h"

namespace engine {

enum class ModelProperty { Position, Rotation, Scale };

/// The keys of one property of one node, already in the engine's axes.
struct ModelChannel {
    std::string path;  // "hips/neck/head", from the object that the model is built under
    ModelProperty property = ModelProperty::Position;
    bool stepped = false;       // otherwise linear
    std::vector<float> times;   // seconds, rising, at least one
    std::vector<float> values;  // for each time x, y, z, and w for a rotation
};

struct ModelAnimation {
    std::string name;
    float length = 0.f;  // seconds
    std::vector<ModelChannel> channels;
    Json extras;  // `loop` and `events`
};

}  // namespace engine
