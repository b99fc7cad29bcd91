/*
 * Builds the managers in one synchronous pass, which the loading scene runs as it enters
 * CREATING_SINGLETONS, after the country check and before the save is read. The metagame and the
 * world are made first, then the current user is handed to the managers that work on it, and the
 * outside services start last. The loading scene runs the pass again after a restart of the flow,
 * so each step here has to suit a second run as well as the first.
 */
#include "game/app/startup/Managers.h"

#include "game/analytics/ads/GameAds.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/LevelManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/shop/PopupHappyHour.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/notifications/GVNotificationsManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/shop/store/TransactionManager.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/ActionPoint.h"
#include "game/world/spatial/WaterAreaManager.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

constexpr bool AFRESH = true;

// The platforms are told the age restriction as they are initialised, so this has to come after
// the country check, which the loading scene finishes two states earlier.
void CreateMetagame() {
    UsersManager::CreateInstance();
    // No save is loaded here: the loading scene syncs it later, and its callback already uses the
    // dragon, mission and offer managers made below.
    PersistenceFacade::instance()->Reset();
    // A developer can try the platforms as an underage player sees them.
    SocialPlatformManager::SharedInstance()->Init(GDPRManager::SharedInstance()->IsAgeRestrictionEnabled() ||
                                                  ApplicationManager::instance()->Debug_AgeProtection());
    SeasonManager::CreateInstance();
    DragonManager::CreateInstance(AFRESH);
    LevelManager::CreateInstance();
    MissionManager::CreateInstance(AFRESH);
    ChestManager::CreateInstance(AFRESH);
    RewardManager::CreateInstance(AFRESH);
    EggManager::CreateInstance(AFRESH);
    EggManager::InitFromDefinitions();
    OffersManager::CreateInstance(AFRESH);
    // Offers are only validated at this point; their InitFromDefinitions waits until the profile
    // is loaded, unlike that of the eggs above.
    OffersManager::ValidateContent();
    // Set on the class, not on an instance, so a later run just stores the same function again.
    HappyHourManager::popupOpener = &PopupHappyHour::Open;
    GameSettings::InitFromDefinitions();
    GameSceneManager::CreateInstance(AFRESH);
    GVLiveDataManager::CreateInstance(AFRESH);
    FlowManager::CreateInstance(AFRESH);
}

void CreateWorld() {
    PoolManager::CreateInstance(AFRESH);
    ActionPointManager::CreateInstance(AFRESH);
    ParticleManager::CreateInstance(AFRESH);
    FirePropagationManager::CreateInstance(AFRESH);
    SpawnerManager::CreateInstance(AFRESH);
    EntityManager::CreateInstance(AFRESH);
    DecorationManager::CreateInstance(AFRESH);
    DecorationSpawnerManager::CreateInstance(AFRESH);
    WaterAreaManager::CreateInstance(AFRESH);
    BubbledEntitySystem::CreateInstance(AFRESH);
    InstanceManager::CreateInstance(AFRESH);
    ControlPanel::CreateInstance();
}

// Needs CreateMetagame to have run, for the current user and for the four managers. They are made
// afresh on each run, so each has to be given the user again.
void HandOutProfile() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    DragonManager::SetupUser(user);
    MissionManager::SetupUser(user);
    EggManager::SetupUser(user);
    ChestManager::SetupUser(user);
}

void StartServices() {
    GameStoreManager::SharedInstance()->Initialize();
    if (ApplicationManager::GameCenter_LoginOnStart()) ApplicationManager::GameCenter_Login();
    GameAds::CreateInstance(AFRESH);
    GameAds::instance()->Init();
    GVNotificationsManager::instance()->Initialise();
    TransactionManager::instance()->Initialise();
    ReferralManager::CreateInstance();
    // The loading scene then waits for this to be ready, but for 1.5 seconds at most, so later
    // code can run before it is.
    GVAddressablesManager::Instance()->Initialize();
}

}  // namespace

// ApplicationManager comes first because CreateMetagame reads its debug age setting.
void CreateManagers() {
    ApplicationManager::CreateInstance();
    CreateMetagame();
    CreateWorld();
    HandOutProfile();
    StartServices();
}

}  // namespace game
