#include "engine/scene/Places.h"

#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define GORVLAND_PLACES_POISON(place, size) ASAN_POISON_MEMORY_REGION(place, size)
#define GORVLAND_PLACES_UNPOISON(place, size) ASAN_UNPOISON_MEMORY_REGION(place, size)
#endif
#endif
#ifndef GORVLAND_PLACES_POISON
#define GORVLAND_PLACES_POISON(place, size) ((void)(place), (void)(size))
#define GORVLAND_PLACES_UNPOISON(place, size) ((void)(place), (void)(size))
#endif

namespace engine {
namespace {

constexpr size_t SIZES = Places::LARGEST / Places::LINE;
constexpr size_t KINDS = 3;
/// A block lies on a multiple of its size, so that a place finds its block's head.
constexpr size_t BLOCK_BYTES = 16 * 1024;

struct Free {
    Free* next;
};

/// The first line of a block.
struct alignas(Places::LINE) Head {
    PlaceKind kind;
    /// The block made before this one. The places given back are linked through memory that is poisoned, which the
    /// leak checker does not read, so that a block whose places are all given back is held through here alone.
    const Head* previous;
};

/// The places of one kind and size: those given back, then the rest of the newest block, which is touched only as
/// its places are taken.
struct Shelf {
    Free* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

struct State {
    std::mutex mutex;
    Shelf shelves[KINDS][SIZES];
    const Head* lastBlock = nullptr;  // and through it all the others, in use or not
};

State& state() {
    static State& s = *new State;  // never destroyed: components may outlive the statics
    return s;
}

size_t LinesOf(size_t size) {
    return (size + Places::LINE - 1) / Places::LINE;
}

Shelf& ShelfOf(State& s, PlaceKind kind, size_t lines) {
    return s.shelves[static_cast<size_t>(kind)][lines - 1];
}

void AddBlock(State& s, Shelf& shelf, PlaceKind kind) {
    auto* block = static_cast<std::byte*>(::operator new(BLOCK_BYTES, std::align_val_t{BLOCK_BYTES}));
    s.lastBlock = new (block) Head{kind, s.lastBlock};
    shelf.next = block + sizeof(Head);
    shelf.end = block + BLOCK_BYTES;
    GORVLAND_PLACES_POISON(shelf.next, shelf.end - shelf.next);
}

}  // namespace

void* Places::Take(size_t size, PlaceKind kind) {
    if (size == 0 || size > LARGEST) return ::operator new(size, std::align_val_t{LINE});
    const size_t lines = LinesOf(size);
    const size_t bytes = lines * LINE;
    State& s = state();
    const std::scoped_lock lock(s.mutex);
    Shelf& shelf = ShelfOf(s, kind, lines);
    void* place = shelf.free;
    if (place) {
        GORVLAND_PLACES_UNPOISON(place, bytes);
        shelf.free = shelf.free->next;
        return place;
    }
    if (static_cast<size_t>(shelf.end - shelf.next) < bytes) AddBlock(s, shelf, kind);
    place = shelf.next;
    shelf.next += bytes;
    GORVLAND_PLACES_UNPOISON(place, bytes);
    return place;
}

void Places::Give(void* freed, size_t size) {
    if (!freed) return;
    if (size == 0 || size > LARGEST) return ::operator delete(freed, std::align_val_t{LINE});
    const size_t lines = LinesOf(size);
    const auto& head = *reinterpret_cast<const Head*>(reinterpret_cast<uintptr_t>(freed) & ~(BLOCK_BYTES - 1));
    State& s = state();
    const std::scoped_lock lock(s.mutex);
    Shelf& shelf = ShelfOf(s, head.kind, lines);
    auto* place = static_cast<Free*>(freed);
    place->next = shelf.free;
    shelf.free = place;
    GORVLAND_PLACES_POISON(place, lines * LINE);
}

}  // namespace engine
