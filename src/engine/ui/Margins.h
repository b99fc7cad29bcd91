#pragma once

#include "engine/reflect/Object.h"
#include "engine/ui/Axis.h"

namespace engine {

class Json;
class LoadContext;

/// Distances inside the edges of a rectangle. In data: one number for all, `[horizontal, vertical]`,
/// `[left, bottom, right, top]`, or a map of some of the four.
struct Margins {
    RECORD(Margins)

    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;

    float Sum(Axis axis) const { return axis == Axis::Horizontal ? left + right : bottom + top; }
    bool LoadShortForm(const Json& data, LoadContext& context);
};

}  // namespace engine
