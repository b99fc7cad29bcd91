/*
 * Takes raw memory by size and kind from an allocator, gives it back, and judges the result by the
 * addresses that come out. The first tests call Take and Give directly, and rely on the place
 * given back last being the next one taken. The later ones go through new, Instantiate and
 * DestroyNow, and check that objects and components use the same places. Free places outlive a
 * test, so what is free at its start depends on what ran before, and each test first brings about
 * the state that it needs.
 */
#include "engine/scene/Places.h"
#include "engine/scene/Probe.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define GORVLAND_LEAK_CHECK 1
#endif
#endif

namespace engine {
namespace {

using PlacesTest = EngineTest;

bool OnALine(const void* place) {
    return reinterpret_cast<uintptr_t>(place) % Places::LINE == 0;
}

TEST_F(PlacesTest, APlaceIsOnALineAndTheLastGivenBackOfItsKindAndSizeIsTakenNext) {
    struct Case {
        size_t size, sameSize, otherSize;
    };
    // Sizes share a place when they need the same number of lines. With lines of 64 bytes, 200 and
    // 256 both need four and 192 needs three; 8 and 64 need one and 65 needs two.
    for (const auto [size, sameSize, otherSize] :
         {Case{8, 64, 65}, Case{200, 256, 192}, Case{Places::LARGEST, 2000, 64}}) {
        SCOPED_TRACE(size);
        void* taken = Places::Take(size, PlaceKind::Components);
        EXPECT_TRUE(OnALine(taken));
        std::memset(taken, 0xab, size);  // the whole size is its own
        Places::Give(taken, size);
        // Asked for while the first place is free, so a place of the wrong size or kind would show
        // up here as the same address.
        void* other = Places::Take(otherSize, PlaceKind::Components);
        EXPECT_NE(other, taken);
        void* otherKind = Places::Take(sameSize, PlaceKind::InnerObjects);
        EXPECT_NE(otherKind, taken);
        void* same = Places::Take(sameSize, PlaceKind::Components);
        EXPECT_EQ(same, taken);
        Places::Give(same, sameSize);
        Places::Give(otherKind, sameSize);
        Places::Give(other, otherSize);
        // Each went back to its own kind.
        EXPECT_EQ(Places::Take(sameSize, PlaceKind::InnerObjects), otherKind);
        // Give is told the size but not the kind, so the kind has to be known from the place
        // itself.
        Places::Give(otherKind, sameSize);
    }
}

TEST_F(PlacesTest, ABlockServesItsKindAndSizeToItsLastPlaceBeforeANewOneIsMade) {
    // Past its head, a block of 16 KiB holds exactly fifteen places of 17 lines.
    constexpr size_t BLOCK = 16 * 1024;
    constexpr size_t SIZE = 17 * Places::LINE;
    // The remainder and the quotient tell places of one block from those of another because blocks
    // start at multiples of their own size.
    const auto offset = [&](const void* place) { return reinterpret_cast<uintptr_t>(place) % BLOCK; };
    const auto block = [&](const void* place) { return reinterpret_cast<uintptr_t>(place) / BLOCK; };
    std::vector<void*> taken;
    // Uses up whatever is free or half filled from before, until a place comes that lies right
    // behind a block's head.
    do taken.push_back(Places::Take(SIZE, PlaceKind::InnerObjects));
    while (offset(taken.back()) != Places::LINE);
    const size_t first = taken.size() - 1;
    for (int i = 0; i < 15; ++i) taken.push_back(Places::Take(SIZE, PlaceKind::InnerObjects));
    for (size_t i = 1; i < 15; ++i) {
        EXPECT_EQ(block(taken[first + i]), block(taken[first])) << i;
        // The last of the fifteen starts at 64 + 14 * 1088 = 15296 and ends at 16384, the very end
        // of the block.
        EXPECT_EQ(offset(taken[first + i]), Places::LINE + i * SIZE) << i;
    }
    EXPECT_NE(block(taken[first + 15]), block(taken[first]));
    EXPECT_EQ(offset(taken[first + 15]), Places::LINE) << "the first of the next block";
    for (void* place : taken) Places::Give(place, SIZE);
}

#ifdef GORVLAND_LEAK_CHECK
/// Takes places of the largest size for three blocks, and gives them all back.
[[gnu::noinline]] void FillAndEmptyBlocks() {
    constexpr size_t COUNT = 24;
    std::array<void*, COUNT> taken{};
    for (void*& place : taken) place = Places::Take(Places::LARGEST, PlaceKind::InnerObjects);
    // Each pointer is wiped as its place goes back. One left on the stack would count as a
    // reference for the leak checker and could hide a leak; the function is kept out of line for
    // the same reason.
    for (void*& place : taken) Places::Give(std::exchange(place, nullptr), Places::LARGEST);
}
#endif

TEST_F(PlacesTest, BlocksWhosePlacesAreAllGivenBackAreNoLeak) {
#ifndef GORVLAND_LEAK_CHECK
    GTEST_SKIP() << "the leak checker is not here";
#else
    FillAndEmptyBlocks();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(PlacesTest, ALargeRecordComesFromTheHeapOnALine) {
    void* large = Places::Take(Places::LARGEST + 1, PlaceKind::Components);
    EXPECT_TRUE(OnALine(large));
    std::memset(large, 0, Places::LARGEST + 1);
    Places::Give(large, Places::LARGEST + 1);
}

/// Components that cannot be made, on a line of their own or not.
struct Unmakeable : Component {
    Unmakeable() { throw std::runtime_error("not today"); }
};
// An alignment above the default makes new look for the overload that takes an alignment, so this
// type may reach and leave its place by another way than the one above.
struct alignas(Places::LINE) UnmakeableOnALine : Component {
    UnmakeableOnALine() { throw std::runtime_error("not today"); }
};

template <class T>
void ExpectItsPlaceBackWhenItThrows() {
    void* place = Places::Take(sizeof(T), PlaceKind::Components);
    Places::Give(place, sizeof(T));  // so the next of its size to be taken
    // When the constructor throws, the new expression itself frees the memory. The delete runs
    // just when nothing was thrown, so that a failing test leaks nothing.
    EXPECT_THROW(delete new T, std::runtime_error);
    void* again = Places::Take(sizeof(T), PlaceKind::Components);
    EXPECT_EQ(again, place);
    Places::Give(again, sizeof(T));
}

TEST_F(PlacesTest, AComponentWhoseConstructorThrowsGivesItsPlaceBack) {
    ExpectItsPlaceBackWhenItThrows<Unmakeable>();
    ExpectItsPlaceBackWhenItThrows<UnmakeableOnALine>();
}

TEST_F(PlacesTest, ACopysObjectsAndComponentsLieOnLinesAndTheirPlacesServeTheirKindsAgain) {
    SceneObject& source = MakeTemplate(
        "{'components': {'Probe': {}}, 'children': {'a': {}, 'b': {'components': "
        "{'Probe': {}}}}}");
    std::set<const void*> places, inner;
    Ptr<SceneObject> copy = source.Instantiate();
    const void* top = copy.get();
    copy->Walk(true, [&](SceneObject& object) {
        EXPECT_TRUE(OnALine(&object));
        places.insert(&object);
        if (&object != top) inner.insert(&object);
        for (Component* component : object.components()) {
            EXPECT_TRUE(OnALine(component)) << component->DebugName();
            places.insert(component);
        }
        return false;
    });
    // Three objects, and five components: a transform on each and the two probes. Being a set, it
    // also shows that no two share an address.
    EXPECT_EQ(places.size(), 3u + 5u);
    copy->DestroyNow();
    RunFrames(1);  // its memory goes with the frame

    // Objects made alone take the place of the copy's top, freed after those below it, and never one of theirs.
    Ptr<SceneObject> alone = SceneObject::CreateDormant("alone");
    Ptr<SceneObject> another = SceneObject::CreateDormant("another");
    EXPECT_EQ(alone.get(), top);
    EXPECT_FALSE(inner.contains(another.get()));
    another->DestroyNow();
    RunFrames(1);
    // Goes last, so that the place of the first copy's top is the last given back and the next
    // copy's top takes it.
    alone->DestroyNow();
    RunFrames(1);

    int reused = 0;
    source.Instantiate()->Walk(true, [&](SceneObject& object) {
        reused += places.contains(&object);
        for (Component* component : object.components()) reused += places.contains(component);
        return false;
    });
    EXPECT_EQ(reused, 8);
}

}  // namespace
}  // namespace engine
