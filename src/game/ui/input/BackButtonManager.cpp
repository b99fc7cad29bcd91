#include "game/ui/input/BackButtonManager.h"

#include "engine/input/Input.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/input/InputLocker.h"
#include "game/ui/popups/PopupController.h"

namespace game {
namespace {

bool InPopup(const BackButtonHandler& handler) {
    return handler.GetComponentInParents<PopupController>() != nullptr;
}

}  // namespace

void BackButtonManager::Register(BackButtonHandler* handler) {
    auto& handlers = instance()->m_handlers;
    std::erase_if(handlers, [](const auto& other) { return !other; });
    // Popups stand over every screen: a screen that comes up beneath an open one, as the roster does to show a dragon
    // just bought, takes its place under the popups' handlers, so that the key still closes what the player sees.
    auto at = handlers.end();
    if (!InPopup(*handler))
        while (at != handlers.begin() && InPopup(**std::prev(at))) --at;
    handlers.emplace(at, handler);
}

void BackButtonManager::Unregister(BackButtonHandler* handler) {
    if (!isInstanceCreated()) return;
    auto& handlers = instance()->m_handlers;
    if (const auto found = std::ranges::find(handlers, Ref(handler)); found != handlers.end()) handlers.erase(found);
}

void BackButtonManager::Update() {
    if (!Input::BackPressed() || !FeatureSettingsManager::IsBackButtonEnabled() || InputLocker::locked()) return;
    while (!m_handlers.empty() && !m_handlers.back()) m_handlers.pop_back();
    if (!m_handlers.empty()) m_handlers.back()->Trigger();
}

}  // namespace game
