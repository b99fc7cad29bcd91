// What a script can ask of a bonus level and of the player's record of the bonus challenges, and how it stages that
// record.

#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BonusLevelChallenges.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/hud/widgets/HUDTime.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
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

/// Whether a tap may take the menu to another screen now: its first moments, and every move, hold it for a while.
bool TransitionsAllowed() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu && menu->transitionManager() && menu->transitionManager()->transitionAllowed();
}

/// Stands for runs won: credits the stars to the challenge, and raises its best to them.
void StageStars(Driver&, Arguments& arguments) {
    const std::string challenge = arguments.Word();
    const int stars = static_cast<int>(arguments.Number());
    Record().SetBonusLevelEarnedStars(challenge, stars);
    Record().GetBonusLevelDataBySku(challenge)->SetMaxStarsCollected(stars);
}

/// As for a player who has never tapped the bonus button nor seen the challenges.
void ForgetBonusVisits(Driver&, Arguments&) {
    UserProfile& user = *UsersManager::currentUser();
    user.SetTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_BUTTON_NEW, false);
    user.SetTutorialStepExtendedCompleted(TutorialStepExtended::BONUS_MENU_FIRST_TIME, false);
}

/// How much faster the dragon flies for the course's boosts: 1 when none holds.
float BonusSpeed() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player || !player->dragonMotion()) Fail("there is no dragon");
    return player->dragonMotion()->bonusSpeedMultiplier();
}

HUDTime& Clock() {
    const Ptr<HUDTime> clock = Scenes::FindComponent<HUDTime>();
    if (!clock) Fail("there is no clock on the HUD");
    return *clock;
}

}  // namespace

DRIVE_COMMAND("forget bonus visits", "", ForgetBonusVisits)
DRIVE_COMMAND("stage bonus stars", "CHALLENGE STARS", StageStars)
DRIVE_VALUE("menu.transitionsAllowed", TransitionsAllowed())
DRIVE_VALUE("bonus.stars", Level().GetConfig().m_earnedStars)
DRIVE_VALUE("bonus.totalStars", Level().GetConfig().m_totalStars)
DRIVE_VALUE("bonus.goblins", Level().killedCounter())
DRIVE_VALUE("bonus.blessing", Level().blessing())
DRIVE_VALUE("bonus.victory", Level().IsVictory())
DRIVE_VALUE("bonus.timeLimit", Clock().timeLimit())
DRIVE_VALUE("bonus.speedMultiplier", BonusSpeed())
DRIVE_VALUE("bonus.allStars", Record().GetTotalEarnedStars())
DRIVE_QUERY("bonus.credited", [](const std::string& challenge) { return Record().GetBonusLevelEarnedStars(challenge); })
DRIVE_QUERY("bonus.best", [](const std::string& challenge) { return Record().GetBonusLevelHighscore(challenge); })

}  // namespace drive
