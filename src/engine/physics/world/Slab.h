// Private to the physics: a home for many objects of one kind side by side.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define GORVLAND_SLAB_POISON(place, size) ASAN_POISON_MEMORY_REGION(place, size)
#define GORVLAND_SLAB_UNPOISON(place, size) ASAN_UNPOISON_MEMORY_REGION(place, size)
#endif
#endif
#ifndef GORVLAND_SLAB_POISON
#define GORVLAND_SLAB_POISON(place, size) ((void)(place), (void)(size))
#define GORVLAND_SLAB_UNPOISON(place, size) ((void)(place), (void)(size))
#endif

namespace engine::physics {

/// Places for objects of type `T`, kept together in blocks. Every step walks all bodies and colliders several times:
/// side by side, a thousand of them fill a few dozen pages that the processor reads ahead, where each one made on its
/// own would sit on a page of its creature's among everything else the creature holds. A freed place is the next to
/// be taken; blocks are never given back, as a level that once held so many will hold them again.
template <class T>
class Slab {
public:
    static void* Take() {
        const std::scoped_lock lock(s_mutex);
        if (!s_free) AddBlock();
        Place* place = s_free;
        GORVLAND_SLAB_UNPOISON(place, sizeof(Place));
        s_free = place->next;
        return place;
    }

    static void Give(void* freed) {
        if (!freed) return;
        const std::scoped_lock lock(s_mutex);
        auto* place = static_cast<Place*>(freed);
        place->next = s_free;
        s_free = place;
        GORVLAND_SLAB_POISON(place, sizeof(Place));
    }

private:
    static constexpr size_t PER_BLOCK = 64;

    union Place {
        Place* next;
        alignas(T) std::byte bytes[sizeof(T)];
    };

    struct Block {
        Block* previous;
        Place places[PER_BLOCK];
    };

    static void AddBlock() {
        auto* block = static_cast<Block*>(::operator new(sizeof(Block), std::align_val_t{alignof(Block)}));
        block->previous = s_lastBlock;
        s_lastBlock = block;
        // Linked so that the block is taken from its start.
        for (size_t i = PER_BLOCK; i-- > 0;) {
            block->places[i].next = s_free;
            s_free = &block->places[i];
            GORVLAND_SLAB_POISON(&block->places[i], sizeof(Place));
        }
    }

    static inline std::mutex s_mutex;
    static inline Block* s_lastBlock = nullptr;  // and through it all the others, in use or not
    static inline Place* s_free = nullptr;
};

}  // namespace engine::physics
