#include "game/ui/input/BackButtonManager.h"

#include "engine/input/Input.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/input/InputLocker.h"

namespace game {

void BackButtonManager::Register(BackButtonHandler* handler) {
    auto& handlers = instance()->m_handlers;
    std::erase_if(handlers, [](const auto& other) { return !other; });
    handlers.emplace_back(handler);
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
