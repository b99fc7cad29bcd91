// What the developer's control panel shows.

#include "drive/Driver.h"
#include "engine/panels/Gui.h"
#include "game/devtools/ControlPanel.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace drive {
namespace {

Json CurrentTab() {
    if (!game::ControlPanel::isInstanceCreated()) return "";
    const auto panel = game::ControlPanel::instance();
    const int index = panel->currentTab();
    return index < 0 || !panel->isOpen() ? std::string() : std::string(panel->tabs()[index]->title());
}

}  // namespace

DRIVE_VALUE("panel.open", game::ControlPanel::isInstanceCreated() && game::ControlPanel::instance()->isOpen())
DRIVE_VALUE("panel.tab", CurrentTab())
/// The player's run of eggs without a rare, which raises the odds of the next.
DRIVE_VALUE("eggs.triesWithoutRares", game::UsersManager::currentUser()->openEggTriesWithoutRares)
DRIVE_QUERY("panel", [](const std::string& label) { return Json(Gui::FindItem(label).has_value()); })

}  // namespace drive
