// What a script can read of the run's scoring, and the kills and knock-outs that stage it without creatures.

#include "drive/Driver.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/hud/scoring/RewardManager.h"

namespace drive {
namespace {

using namespace game;

/// A kill of a sheep worth the given score and coins, as the world would announce it.
void Kill(Driver& driver, Arguments& arguments) {
    const auto score = static_cast<float>(arguments.Number());
    const auto coins = static_cast<float>(arguments.Number());
    int count = 1;
    if (!arguments.empty()) {
        count = static_cast<int>(arguments.Number());
        arguments.Require("times");
    }
    const Reward reward{.score = score, .coins = coins, .xp = 1.f, .origin = "Sheep", .category = "animal"};
    for (int i = 0; i < count; ++i)
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, nullptr, reward, KillType::EATEN);
    driver.Step();
}

/// Waits out the dragon's invulnerability, as after a revive, and then takes all its health.
void KnockOut(Driver& driver, Arguments& arguments) {
    const Duration timeout = arguments.Timeout();
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        if (!driver.RunUntil([&] { return !player->IsInvulnerable(); }, timeout)) Fail("the dragon stays invulnerable");
        player->AddLife(-player->health() - 1.f, DamageType::NORMAL, nullptr);
    } else {
        Messenger::Broadcast<MessengerEvents::PLAYER_KO>(DamageType::NORMAL, nullptr);
    }
    driver.Step();
}

/// Puts a thing where the dragon is, for it to touch.
void BringToDragon(Driver& driver, Arguments& arguments) {
    SceneObject& thing = FindObject(arguments.Word());
    arguments.Require("to dragon");
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player) Fail("there is no dragon");
    thing.transform().setPosition(player->transform().position());
    driver.Step();
}

}  // namespace

DRIVE_COMMAND("bring", "OBJECT to dragon", BringToDragon)
DRIVE_COMMAND("kill", "SCORE COINS [COUNT times]", Kill)
DRIVE_COMMAND("knock out dragon", "[within LENGTH]", KnockOut)

DRIVE_VALUE("run.score", RewardManager::score())
DRIVE_VALUE("run.coins", RewardManager::coins())
DRIVE_VALUE("run.gems", RewardManager::pc())
DRIVE_VALUE("run.xp", RewardManager::xp())
DRIVE_VALUE("run.furies", RewardManager::furyFireRushAmount())
DRIVE_VALUE("run.multiplier", RewardManager::currentScoreMultiplier())
DRIVE_VALUE("run.revives.paid", RewardManager::paidReviveCount())
DRIVE_VALUE("run.revives.free", RewardManager::freeReviveCount())

}  // namespace drive
