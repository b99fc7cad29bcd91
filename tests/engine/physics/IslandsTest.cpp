#include "engine/physics/world/Islands.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

using Contacts = std::vector<std::pair<int, int>>;

std::vector<int> BatchesOfContacts(const Islands& islands, size_t contacts) {
    std::vector<int> batches;
    for (size_t i = 0; i < contacts; ++i) batches.push_back(islands.batchOfContact(i));
    return batches;
}

std::vector<int> BatchesOfBodies(const Islands& islands, int bodies) {
    std::vector<int> batches;
    for (int body = 0; body < bodies; ++body) batches.push_back(islands.batchOfBody(body));
    return batches;
}

TEST(IslandsTest, BodiesThatPushEachOtherShareABatchHoweverLongTheirChain) {
    // A row of 40 crates, each against the next, given end first and the rest in any order.
    Contacts row{{38, 39}};
    for (int crate = 0; crate < 38; crate += 2) row.emplace_back(crate, crate + 1);
    for (int crate = 1; crate < 38; crate += 2) row.emplace_back(crate + 1, crate);
    Islands islands;
    islands.Form(row, 40, 32);
    EXPECT_EQ(islands.batches(), 1);
    EXPECT_EQ(BatchesOfContacts(islands, row.size()), std::vector<int>(row.size(), 0));
    EXPECT_EQ(BatchesOfBodies(islands, 40), std::vector<int>(40, 0));
}

TEST(IslandsTest, IslandsFillBatchesInTheOrderOfTheirFirstContact) {
    // Four bodies stand apart on the floor (-1), two lean on each other, and one touches only a kinematic body.
    const Contacts contacts{{3, -1}, {0, -1}, {1, 2}, {-1, 4}, {2, -1}, {0, 1}};
    Islands islands;
    islands.Form(contacts, 6, 2);
    // 3 alone, then 0 with 1 and 2 (three bodies: more than a batch holds, so alone too), then 4.
    EXPECT_EQ(islands.batches(), 3);
    EXPECT_EQ(BatchesOfContacts(islands, contacts.size()), (std::vector{0, 1, 1, 2, 1, 1}));
    EXPECT_EQ(BatchesOfBodies(islands, 6), (std::vector{1, 1, 1, 0, 2, -1}));

    // With room for four, the island of three joins the batch of the one before it.
    islands.Form(contacts, 6, 4);
    EXPECT_EQ(islands.batches(), 2);
    EXPECT_EQ(BatchesOfBodies(islands, 6), (std::vector{0, 0, 0, 0, 1, -1}));

    // Formed again for other contacts, nothing of the last step is left.
    islands.Form(Contacts{{5, -1}}, 6, 4);
    EXPECT_EQ(islands.batches(), 1);
    EXPECT_EQ(BatchesOfBodies(islands, 6), (std::vector{-1, -1, -1, -1, -1, 0}));
    // The floor and a body the step does not know are in no batch.
    EXPECT_EQ(islands.batchOfBody(-1), -1);
    EXPECT_EQ(islands.batchOfBody(6), -1);
}

}  // namespace
}  // namespace engine::physics
