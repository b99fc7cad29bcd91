// What the developer's control panel shows.

#include <regex>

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

/// The gacha tester's report as its panel shows it: each rarity's count and share of the eggs opened, from the lines
/// "epic: 52 (5.2%)" above its duplicates.
Json GachaOdds() {
    static const std::regex LINE(R"(^(\w+): (\d+) \(([\d.]+)%\)$)");
    Json odds = Json::Object();
    for (const std::string& label : Gui::Labels()) {
        if (label.starts_with("Duplicates:")) break;
        std::smatch match;
        if (!std::regex_match(label, match, LINE)) continue;
        odds.Set(match[1].str(),
                 Json::Object({{"count", std::stoi(match[2].str())}, {"percent", std::stod(match[3].str())}}));
    }
    return odds;
}

}  // namespace

DRIVE_VALUE("gacha.odds", GachaOdds())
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
