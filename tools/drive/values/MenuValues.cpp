#include "drive/Driver.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

#include <algorithm>
#include <vector>

namespace drive {
namespace {

std::string MenuScreenName() {
    const Ptr<game::MenuSceneController> menu = game::InstanceManager::menuSceneController();
    return menu ? std::string(EnumName(menu->currentScreen())) : std::string();
}

std::string MenuDragon() {
    const Ptr<game::MenuSceneController> menu = game::InstanceManager::menuSceneController();
    return menu ? menu->selectedDragon() : std::string();
}

/// A dragon's state in the roster, such as "OWNED", "AVAILABLE" (for coins) or "LOCKED"; none for no such dragon.
Json LockStateOf(const std::string& sku) {
    const Shared<game::IDragonData> dragon = game::DragonManager::GetDragonData(sku);
    return dragon ? Json(std::string(EnumName(dragon->lockState()))) : Json();
}

/// A dragon's level as the roster shows it: a classic dragon's counted from 1, a special dragon's the steps bought;
/// none for no such dragon.
Json LevelOf(const std::string& sku) {
    const Shared<game::IDragonData> dragon = game::DragonManager::GetDragonData(sku);
    if (const auto* classic = dynamic_cast<const game::DragonDataClassic*>(dragon.get()))
        return Json(classic->progression()->level() + 1);
    if (const auto* special = dynamic_cast<const game::DragonDataSpecial*>(dragon.get())) return Json(special->Level());
    return Json();
}

/// How many powers a special dragon has bought; none for any other.
Json PowerOf(const std::string& sku) {
    const auto* dragon = dynamic_cast<const game::DragonDataSpecial*>(game::DragonManager::GetDragonData(sku).get());
    return dragon ? Json(dragon->powerLevel()) : Json();
}

/// The wardrobe's state of a skin: "LOCKED", "NEW", "AVAILABLE" or "OWNED".
std::string SkinStateOf(const std::string& sku) {
    const Ptr<game::UserProfile> user = game::UsersManager::currentUser();
    return user && user->wardrobe() ? std::string(EnumName(user->wardrobe()->GetSkinState(sku))) : std::string();
}

/// How many pets a dragon has on.
int PetsOn(const std::string& sku) {
    const Ptr<game::UserProfile> user = game::UsersManager::currentUser();
    if (!user) return 0;
    const std::vector<std::string> slots = user->GetEquipedPets(sku);
    return static_cast<int>(std::ranges::count_if(slots, [](const std::string& pet) { return !pet.empty(); }));
}

/// Where the player's line stands on the league's board as the leagues screen draws it: "Promotion", "Default" or
/// "Demotion"; none before the player has a place on it.
Json LeagueArea() {
    using game::LeaguesLeaderboardView;
    for (const auto& item : LeaguesLeaderboardView::Items(game::GVLiveDataManager::league().season())) {
        if (item.pillType == 1) return Json(std::string(EnumName(item.data.area)));
    }
    return Json();
}

}  // namespace

DRIVE_VALUE("league.area", LeagueArea())
DRIVE_VALUE("menu.screen", MenuScreenName())
DRIVE_VALUE("menu.dragon", MenuDragon())
DRIVE_VALUE("menu.portraits", game::SkinPortraits::drawn())
DRIVE_QUERY("dragon.lock", LockStateOf)
DRIVE_QUERY("dragon.level", LevelOf)
DRIVE_QUERY("dragon.power", PowerOf)
DRIVE_QUERY("owned", [](const std::string& sku) { return game::DragonManager::IsDragonOwned(sku); })
DRIVE_QUERY("dragon.pets", PetsOn)
DRIVE_QUERY("skin.state", SkinStateOf)
DRIVE_QUERY("dragon.skin",
            [](const std::string& sku) { return game::UsersManager::currentUser()->GetEquipedDisguise(sku); })

}  // namespace drive
