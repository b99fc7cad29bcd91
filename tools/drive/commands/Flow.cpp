// Short cuts through the game's flow, and what a script can ask about it.

#include "drive/Driver.h"
#include "engine/base/Files.h"
#include "engine/reflect/Enum.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/LevelManager.h"
#include "game/china/features/login/ChinaGifts.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/world/CurrentRun.h"

namespace drive {
namespace {

using namespace game;

/// Enough for every feature to have shown up.
constexpr int SEASONED_GAMES = 20;
constexpr int64_t SEASONED_COINS = 50'000;
constexpr int64_t SEASONED_GEMS = 500;

GameSceneController& CurrentRun() {
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    if (!run) Fail("there is no run");
    return *run;
}

UserProfile& Profile() {
    if (!UsersManager::isInstanceCreated()) Fail("there is no profile yet");
    return *UsersManager::currentUser();
}

void WaitForMenu(Driver& driver, Arguments& arguments) {
    const auto isThere = [] { return InstanceManager::menuSceneController() && !GameSceneManager::isLoading(); };
    if (!driver.RunUntil(isThere, arguments.Timeout())) Fail("the menu has not come");
}

void SeasonProfile(Driver&, Arguments& arguments) {
    UserProfile& profile = Profile();
    int games = SEASONED_GAMES;
    if (!arguments.empty()) {
        games = static_cast<int>(arguments.Number());
        arguments.Require("games");
    }
    profile.setGamesPlayed(games);
    profile.tutorialStep = TutorialStep::ALL;
    profile.tutorialStepExtended = TutorialStepExtended::ALL;
    profile.SetCurrency(Currency::SOFT, SEASONED_COINS, 0);
    profile.SetCurrency(Currency::HARD, SEASONED_GEMS, 0);
    // The guided first runs are over, as the game records it when it is asked for a step after the second run.
    CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_START);
    // And the hints of a run have all been shown on this device, as the HUD records each.
    for (int step = 0; step <= static_cast<int>(CNTutorialTriggerSteps::F_CLASSIC_DEATHTALK2); ++step)
        Prefs::SetStringPlayer(EnumName(static_cast<CNTutorialTriggerSteps>(step)), "OK");
    // The classic dragon's skin was given on the roster after the second game, as its popup records it.
    profile.wardrobe()->SetSkinState(PopupDragonClassicSkinReward::SKIN, SkinState::OWNED);
    Prefs::SetBoolPlayer(PopupDragonClassicSkinReward::CLAIMED_KEY, true);
    PersistenceFacade::instance()->Save_Request(true);
}

/// As if that lesson of the profile's tutorial had never been learnt; saved.
void ForgetLesson(Driver&, Arguments& arguments) {
    const std::string name = arguments.Word();
    const auto step = ParseEnum<TutorialStep>(name);
    if (!step || *step == TutorialStep::ALL) Fail("{} is no lesson", name);
    Profile().SetTutorialStepCompleted(*step, false);
    PersistenceFacade::instance()->Save_Request(true);
}

/// Whether that lesson of the profile's tutorial is learnt.
Json LessonLearnt(const std::string& name) {
    const auto step = ParseEnum<TutorialStep>(name);
    if (!step) Fail("{} is no lesson", name);
    return Profile().IsTutorialStepCompleted(*step);
}

/// The files as they stand once the save being written is in them, as a moment later they would be on a device.
int CountSaveFiles() {
    if (PersistenceFacade::isInstanceCreated()) PersistenceFacade::instance()->LocalDriver()->WaitForFiles();
    const auto isSave = [](const std::filesystem::directory_entry& file) { return file.path().extension() == ".sav"; };
    return static_cast<int>(
        std::ranges::count_if(std::filesystem::recursive_directory_iterator(Files::UserFolder()), isSave));
}

/// What the bonus challenges screen does once the entry price is paid.
void StartBonus(Driver&, Arguments& arguments) {
    const std::string challenge = arguments.Word();
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(challenge + "_config");
    if (!def) Fail("there is no bonus challenge {}", challenge);
    SceneController::SetMode(SceneMode::BONUS);
    Profile().bonusLevelDragonSku = def->Get("dragonSku");
    FlowManager::GoToBonus(challenge);
}

/// Whether the last `start run in AREA` chose the area, which a later `start run` of the dragon's own gives back.
bool s_areaChosen = false;

/// `start run [in AREA]`: as the menu's Play button starts it; in that area, as the developer's choice of where runs
/// begin does, at its plain spawn point, the area's own where the dragon's is elsewhere.
void StartRun(Driver&, Arguments& arguments) {
    if (arguments.Take("in")) {
        DebugSettings::overrideSpawnPoint = true;
        DebugSettings::spawnArea = arguments.Word();
        DebugSettings::spawnPoint.clear();
        s_areaChosen = true;
    } else if (std::exchange(s_areaChosen, false)) {
        DebugSettings::overrideSpawnPoint = false;
    }
    InstanceManager::menuSceneController()->GoToGame();
}

}  // namespace

DRIVE_COMMAND("wait for menu", "[within LENGTH]", WaitForMenu)
DRIVE_COMMAND("season profile", "[COUNT games]", SeasonProfile)
DRIVE_COMMAND("forget lesson", "STEP", ForgetLesson)
DRIVE_COMMAND("restart flow", "", [](Driver& driver, Arguments&) {
    FlowManager::Restart();
    driver.Step();
})
DRIVE_COMMAND("start run", "[in AREA]", StartRun)
DRIVE_COMMAND("start bonus", "CHALLENGE", StartBonus)
DRIVE_COMMAND("quit run", "", [](Driver&, Arguments&) { CurrentRun().EndGame(true); })

DRIVE_VALUE("run.state", EnumName(CurrentRun().state()))
DRIVE_VALUE("run.seconds", CurrentRun().elapsedSeconds())
DRIVE_VALUE("run.paused", CurrentRun().paused())
DRIVE_VALUE("run.area", LevelManager::currentArea())
// The run's time and XP as its spawners see them: with the progression offsets that a tournament may start it with.
DRIVE_VALUE("run.progress.seconds", CurrentRun::GetProgress().time)
DRIVE_VALUE("run.progress.xp", CurrentRun::GetProgress().xp)
DRIVE_VALUE("profile.coins", Profile().coins())
DRIVE_VALUE("profile.gems", Profile().pc())
DRIVE_VALUE("profile.games", Profile().gamesPlayed())
DRIVE_VALUE("profile.dragon", Profile().CurrentDragon)
DRIVE_QUERY("learnt", LessonLearnt)
DRIVE_VALUE("saves", CountSaveFiles())
DRIVE_VALUE("language", LocalizationManager::SharedInstance()->GetCurrentLanguageSKU())
DRIVE_VALUE("quality", FeatureSettingsManager::Device_CurrentProfile())

}  // namespace drive
