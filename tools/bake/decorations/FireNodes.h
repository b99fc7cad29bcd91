#pragma once

#include "bake/frame/Cache.h"
#include "bake/frame/Problem.h"

namespace bake {

class Content;

/// Gives every burnable decoration that lists no fire nodes of its own the nodes that the game's placement finds over
/// its view, as the template is loaded from `content`. Returns whether it changed any product.
bool PlaceFireNodes(const Content& content, std::vector<Product>& products, const Cache& cache,
                    std::set<Problem>& problems);

}  // namespace bake
