#pragma once

#include "bake/Content.h"
#include "bake/sprites/Picture.h"

namespace bake {

/// Draws a template or a model for its author to look at: a piece of interface at 16:9, 4:3 and 21:9, anything else
/// from three sides and through each of its clips. It runs an engine of its own, and throws if there is no such thing.
Picture DrawSheet(const Content& content, const std::string& resourcePath);

}  // namespace bake
