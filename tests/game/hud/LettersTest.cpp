#include "game/hud/scoring/ChomvyLetters.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Difficulties = ChomvyLettersManager::Difficulties;

struct Roll {
    int roll;
    int easy;
    int normal;
    std::array<bool, 3> hasCandidates;  // Easy, Hard, Normal
    std::optional<Difficulties> expected;
};

TEST(ChomvyLettersTest, ARollPicksADifficultyByItsShareAmongThoseWithPointsLeft) {
    constexpr std::array ALL{true, true, true};
    constexpr std::array NO_HARD{true, false, true};
    constexpr std::array HARD_ONLY{false, true, false};
    const std::vector<Roll> rolls{
        {1, 50, 30, ALL, Difficulties::Easy},
        {50, 50, 30, ALL, Difficulties::Easy},
        {51, 50, 30, ALL, Difficulties::Normal},
        {80, 50, 30, ALL, Difficulties::Normal},
        {81, 50, 30, ALL, Difficulties::Hard},
        {100, 50, 30, ALL, Difficulties::Hard},
        // Without hard points, a roll of 81 to 100 would be rolled again: easy takes 5/8 of the rest.
        {62, 50, 30, NO_HARD, Difficulties::Easy},
        {64, 50, 30, NO_HARD, Difficulties::Normal},
        {100, 50, 30, NO_HARD, Difficulties::Normal},
        // Only a difficulty whose share is 0 has points: rolling again would never end.
        {30, 60, 40, HARD_ONLY, Difficulties::Hard},
        {30, 50, 30, {false, false, false}, std::nullopt},
    };
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(roll.roll);
        EXPECT_EQ(ChomvyLettersManager::ChooseDifficulty(roll.roll, roll.easy, roll.normal, roll.hasCandidates),
                  roll.expected);
    }
}

}  // namespace
}  // namespace game
