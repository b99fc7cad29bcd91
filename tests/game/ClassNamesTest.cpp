/*
 * Looks for equal names only between neighbours in the list of all classes, and reports the first
 * twin.
 */
#include "engine/reflect/Class.h"

namespace game {
namespace {

TEST(ClassNames, NoTwoClassesShareAName) {
    const auto all = Class::All();
    const auto twin =
        std::adjacent_find(all.begin(), all.end(), [](auto* a, auto* b) { return a->name() == b->name(); });
    EXPECT_TRUE(twin == all.end()) << (*twin)->name();
}

}  // namespace
}  // namespace game
