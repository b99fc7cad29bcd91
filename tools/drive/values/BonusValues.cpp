// What a script can ask of a bonus level and of the player's record of the bonus challenges.

#include "drive/Driver.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace drive {
namespace {

using namespace game;

BonusController& Level() {
    const Ptr<BonusController> controller = BonusController::Find();
    if (!controller) Fail("there is no bonus level");
    return *controller;
}

BonusLevelChallenges& Record() {
    if (!UsersManager::isInstanceCreated()) Fail("there is no profile yet");
    return *UsersManager::currentUser()->bonusLevelChallenges();
}

}  // namespace

DRIVE_VALUE("bonus.stars", Level().GetConfig().m_earnedStars)
DRIVE_VALUE("bonus.totalStars", Level().GetConfig().m_totalStars)
DRIVE_VALUE("bonus.goblins", Level().killedCounter())
DRIVE_VALUE("bonus.blessing", Level().blessing())
DRIVE_VALUE("bonus.victory", Level().IsVictory())
DRIVE_VALUE("bonus.allStars", Record().GetTotalEarnedStars())
DRIVE_QUERY("bonus.credited", [](const std::string& challenge) { return Record().GetBonusLevelEarnedStars(challenge); })
DRIVE_QUERY("bonus.best", [](const std::string& challenge) { return Record().GetBonusLevelHighscore(challenge); })

}  // namespace drive
