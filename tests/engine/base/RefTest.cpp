/*
 * Checks that a Ref tells its own target from a later object in the same slot, and keeps its
 * identity for comparing and hashing after the target dies.
 */
#include "engine/base/Ref.h"

namespace engine {
namespace {

struct Edible {
    virtual ~Edible() = default;
    int calories = 7;
};
struct Sheep : Trackable, Edible {};

TEST(Ref, ReadsAsNoneAndThrowsOnceItsTargetIsGoneEvenWhenTheSlotIsReused) {
    auto sheep = std::make_unique<Sheep>();
    const Ref<Sheep> ref = sheep.get();
    const Ref<Edible> byInterface = static_cast<Edible*>(sheep.get());
    EXPECT_EQ(byInterface->calories, 7);
    EXPECT_TRUE(ref == sheep.get());

    sheep.reset();
    // Made only after the first sheep is gone, so that it can take the freed slot; the next line
    // confirms that it did.
    Sheep successor;
    EXPECT_EQ(successor.lifeId().slot, ref.id().slot);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(byInterface == nullptr);
    EXPECT_THROW(ref->calories = 1, NoneError);
    EXPECT_THROW(Ptr<Sheep>()->calories = 1, NoneError);
}

TEST(Ref, StillFindsItsEntryInATableWhenDead) {
    auto first = std::make_unique<Sheep>();
    auto second = std::make_unique<Sheep>();
    const Ref<Sheep> a = first.get();
    const Ref<Sheep> b = second.get();
    const std::unordered_map<Ref<Sheep>, int> table{{a, 1}, {b, 2}};
    first.reset();
    second.reset();
    // Both now read as none, yet they must differ.
    EXPECT_TRUE(a != b);
    EXPECT_EQ(table.at(b), 2);
}

}  // namespace
}  // namespace engine
