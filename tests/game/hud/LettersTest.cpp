/*
 * Checks two rules of the letters manager: how a roll from 1 to 100 turns into a difficulty, and
 * when a tournament counts as changing the dragon's size. The first is a table of rolls put
 * through a static function with no game state. The second edits the shared tournament definition
 * and the scene mode in place, so that test has to put both back before it ends.
 */
#include "game/hud/scoring/ChomvyLetters.h"

#include <gtest/gtest.h>

#include "game/app/SceneController.h"
#include "game/content/DefinitionNode.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/profile/SaveFixture.h"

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

// Hard has no share of its own in a row: it gets what easy and normal leave, so 50 and 30 make 81
// the first hard roll. With hard out, easy's limit is 100 x 50 / 80 = 62.5, which puts 62 in easy
// and 64 in normal.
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

class LettersInATournamentTest : public SaveFixture {};

TEST_F(LettersInATournamentTest, OnlyATournamentThatSizesTheDragonHasNoLetters) {
    GVLiveEventDefinition& event = GVLiveDataManager::tournament().data().definition();
    const auto add = [&](std::string target) {
        event.m_dragonMods.push_back(Modifier::CreateFromDefinition(std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", "mod_" + target}, {"type", "dragon"}, {"target", target}})));
    };
    // The mode is part of the answer: at the end the size modifier is still in the list, and
    // leaving the tournament alone turns the result to false.
    SceneController::SetMode(SceneMode::TOURNAMENT);
    add("boost_unlimited");
    EXPECT_FALSE(ChomvyLettersManager::TournamentChangesDragonSize());
    add("size");
    EXPECT_TRUE(ChomvyLettersManager::TournamentChangesDragonSize());
    SceneController::SetMode(SceneMode::DEFAULT);
    EXPECT_FALSE(ChomvyLettersManager::TournamentChangesDragonSize());
    event.m_dragonMods.clear();
}

}  // namespace
}  // namespace game
