#include "drive/commands/Census.h"

#include <array>

namespace drive::census {
namespace {

// The tally only keys by the entities; they are not reached through it here.
const Entity* EntityAt(const std::array<char, 8>& places, size_t i) {
    return reinterpret_cast<const Entity*>(&places[i]);
}

TEST(Census, TheTallyGoesThroughTheCreaturesInTheOrderThatTheyCameOutWhateverTheirAddresses) {
    const std::array<char, 8> places{};
    // Out from the highest address down, and then one from the middle, that went and came again.
    const std::vector<size_t> cameOut{6, 4, 7, 1, 3};
    Tally tally;
    for (const size_t i : cameOut)
        tally.watched.try_emplace(EntityAt(places, i)).first->second.name = std::to_string(i);
    tally.watched.erase(EntityAt(places, 4));
    tally.watched.try_emplace(EntityAt(places, 4)).first->second.name = "4";

    std::vector<std::string> order;
    for (const auto& [entity, watch] : tally.watched) order.push_back(watch.name);
    EXPECT_EQ(order, (std::vector<std::string>{"6", "7", "1", "3", "4"}));
    EXPECT_EQ(tally.watched.find(EntityAt(places, 1))->second.name, "1");
}

}  // namespace
}  // namespace drive::census
