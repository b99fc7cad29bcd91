#include "drive/Driver.h"
#include "drive/Touch.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/menus/MenuSceneController.h"

namespace drive {
namespace {

using namespace game;

/// Taps through the results as a hasty player does, taking no offer, until the menu is back.
void LeaveResults(Driver& driver, Arguments& arguments) {
    const Duration timeout = arguments.Timeout();
    const auto inMenu = [] { return InstanceManager::menuSceneController() && !GameSceneManager::isLoading(); };
    const auto tapOnce = [&driver, &inMenu] {
        if (FindActiveObject("PF_ResultsScreen/Rewards/ad/continue")) {
            driver.Execute("tap PF_ResultsScreen/Rewards/ad/continue");
        } else if (FindActiveObject("PF_ResultsScreen/TapToContinue")) {
            // Only where the tap would land on the step now: one that waited out a step going could land on the menu
            // that comes after it, on an offer.
            SceneObject* area = FindActiveObject("PF_ResultsScreen/TapArea");
            if (area && Obstacle(*area).empty()) Click(driver, ScreenPointOf(*area));
        }
        return inMenu();
    };
    if (!driver.RunUntil(tapOnce, timeout)) Fail("the results have not led back to the menu");
}

}  // namespace

DRIVE_COMMAND("leave results", "[within LENGTH]", LeaveResults)

}  // namespace drive
