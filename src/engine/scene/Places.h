// Private to the scene: where scene objects and components live.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// What lives in a place, which chooses the blocks it shares.
enum class PlaceKind : uint8_t {
    Components,
    /// Scene objects made alone or at the top of a copy, whose components are looked up as they play.
    TopObjects,
    /// Scene objects made below the top of a copy, such as bones, which a frame hardly reads.
    InnerObjects,
};

/// Homes for scene objects and components, kept together by kind and by size. Records of one kind and size sit side
/// by side in blocks, each on lines of memory of its own, so that what a frame reads of a crowd lies on few pages:
/// one by one from the heap, each of a creature's records would lie among every string and list that the creature
/// ever made, and a frame of a large crowd would touch more pages than the processor keeps at hand. A freed place is
/// the next of its kind and size to be taken; blocks are never given back, as a level that once held so many will
/// hold them again. A record too large for any size comes from the heap.
class Places {
public:
    static void* Take(size_t size, PlaceKind kind);
    /// `size` is that given to `Take`. The place goes back to the kind that it was taken for.
    static void Give(void* place, size_t size);

    /// The alignment of every place.
    static constexpr size_t LINE = 64;
    /// The largest record that gets a place.
    static constexpr size_t LARGEST = 32 * LINE;
};

}  // namespace engine
