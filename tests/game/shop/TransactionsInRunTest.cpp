/*
 * Makes a transaction request fall due during a run, checks that it is held back there, and then
 * that returning to the menu lets it go.
 */
#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/run/LevelManager.h"
#include "game/shop/store/TransactionManager.h"

namespace game {
namespace {

/// Runs in a level of empty scenes.
class TransactionsInRunTest : public StartedGameFixture {
protected:
    TransactionsInRunTest() {
        for (const char* scene : {"Shared", "Field"}) Package(fmt::format("{}.scene", scene), "{}");
        DefinitionNode& level = *LevelManager::GetLevelDef("level_0");
        // Blanks the areas before area1 is set below; run afterwards, this loop would wipe that
        // one too, since its name has the same prefix.
        for (const std::string& property : level.GetPropertyList()) {
            if (property.starts_with("area")) level.SetValue(property, "");
        }
        level.SetValue("common", "Shared");
        level.SetValue("area1", "Field");
    }
};

TEST_F(TransactionsInRunTest, WhatTheServerOwesIsAskedForOnlyOnceThePlayerIsOutOfTheRun) {
    using enum TransactionManager::EState;
    const Ptr<TransactionManager> transactions = TransactionManager::instance();
    StartRun();
    transactions->Pending_ForceRequestTransactions();
    RunFor(2);
    EXPECT_EQ(transactions->Pending_GetState(), WaitingToRequest);
    // Waiting alone would prove little, as a countdown still above zero waits as well; at zero or
    // less, only the run holds the request back.
    EXPECT_LE(transactions->Pending_GetTimeToRequest(), 0.f) << "the countdown runs on in the run";
    FlowManager::GoToMenu();
    // Asked, and perhaps answered already: then the next request is a full wait away.
    EXPECT_TRUE(RunUntil(
        [&] {
            return transactions->Pending_GetState() != WaitingToRequest ||
                   transactions->Pending_GetTimeToRequest() > 0.f;
        },
        3000));
}

}  // namespace
}  // namespace game
