#pragma once

#include "bake/frame/Job.h"
#include "bake/sprites/Picture.h"
#include "engine/base/Vector.h"

namespace bake {

/// A drawn SVG file, and what the attributes of its root ask for. Lengths there are in the file's units:
///
///     data-border="left bottom right top"  what slicing does not stretch; or "sides ends", or one number for all
///     data-outline="6"                     a dark line around the whole drawing; leave room for it
///     data-pivot="0.5 0"                   from the bottom left
///     data-scale="2"                       pixels for each unit
///
/// The file may use whatever sprites/_shared.svg defines.
struct Drawing {
    Picture picture;
    Vec4 border;  ///< In pixels.
    Vec2 pivot;
    float scale;
};

Drawing DrawSvg(Job& job, const std::string& path);

}  // namespace bake
