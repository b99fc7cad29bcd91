#include "game/app/services/LanguageSync.h"

#include "game/content/ContentManager.h"

namespace game {

void LanguageSync::Reset() {
    m_needsUpdate = true;
    m_requestedSku.clear();
}

void LanguageSync::Update() {
    if (!ContentManager::ready() || !m_needsUpdate || !m_requestedSku.empty()) return;
    m_needsUpdate = false;
    // TODO(net): GameServerManager::SetLanguage
}

}  // namespace game
