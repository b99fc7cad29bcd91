/*
 * Gives scripts the names of the opened popups as a JSON array.
 */
#include "drive/Driver.h"
#include "game/ui/popups/PopupManager.h"

namespace drive {
namespace {

using game::PopupManager;

Json OpenPopups() {
    Json names = Json::Array();
    // Until the manager exists, the answer is an empty array, not null.
    if (!PopupManager::isInstanceCreated()) return names;
    for (const auto& popup : PopupManager::openedPopups()) names.Add(popup->name());
    return names;
}

}  // namespace

DRIVE_VALUE("popups", OpenPopups())

}  // namespace drive
