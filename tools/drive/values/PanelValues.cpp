// What the developer's control panel shows.

#include "drive/Driver.h"
#include "engine/panels/Gui.h"
#include "engine/render/Renderer.h"
#include "game/devtools/ControlPanel.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace drive {
namespace {

Json CurrentTab() {
    if (!game::ControlPanel::isInstanceCreated()) return "";
    const auto panel = game::ControlPanel::instance();
    const int index = panel->currentTab();
    return index < 0 || !panel->isOpen() ? std::string() : std::string(panel->tabs()[index]->title());
}

/// The creatures out now.
std::vector<game::Entity*> CreaturesOutNow() {
    std::vector<game::Entity*> out;
    if (!game::EntityManager::isInstanceCreated()) return out;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities()) {
        if (entity && entity->object().activeInHierarchy()) out.push_back(entity.get());
    }
    return out;
}

/// Of the creatures out now, how many draw anything: the developer's switch of creatures hides them all.
Json CreaturesShown() {
    return std::ranges::count_if(
        CreaturesOutNow(), [](game::Entity* entity) { return entity->object().GetComponentInChildren<Renderer>(); });
}

}  // namespace

DRIVE_VALUE("creatures.out", CreaturesOutNow().size())
DRIVE_VALUE("creatures.shown", CreaturesShown())
DRIVE_VALUE("panel.open", game::ControlPanel::isInstanceCreated() && game::ControlPanel::instance()->isOpen())
DRIVE_VALUE("panel.tab", CurrentTab())
/// The player's run of eggs without a rare, which raises the odds of the next.
DRIVE_VALUE("eggs.triesWithoutRares", game::UsersManager::currentUser()->openEggTriesWithoutRares)
DRIVE_QUERY("panel", [](const std::string& label) { return Json(Gui::FindItem(label).has_value()); })
DRIVE_VALUE("panel.unshown", [] {
    Json labels = Json::Array();
    for (const std::string& label : Gui::Unshown()) labels.Add(label);
    return labels;
}())

}  // namespace drive
