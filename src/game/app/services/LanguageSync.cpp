/*
 * Sends the current language to the server and remembers it once accepted. Update waits for the
 * content and for any pending answer, so requests do not overlap.
 */
#include "game/app/services/LanguageSync.h"

#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistencePrefs.h"

namespace game {

void LanguageSync::Reset() {
    m_needsUpdate = true;
    m_requestedSku.clear();
}

void LanguageSync::Update() {
    if (!ContentManager::ready() || !m_needsUpdate || !m_requestedSku.empty()) return;
    // Cleared before the checks below, so a language without a server code is not looked up again
    // each frame.
    m_needsUpdate = false;
    const std::string& sku = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    if (sku == PersistencePrefs::ServerLanguage()) return;
    const Definition language =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LOCALIZATION, sku);
    const std::string serverCode = language ? language->Get("serverCode") : "";
    if (serverCode.empty()) return;

    m_requestedSku = sku;
    const auto onAnswer = [this](const ErrorPtr& error, const ServerResponse&) {
        // An empty sku means that Reset has dropped the request, so nothing is stored.
        if (!error && !m_requestedSku.empty()) PersistencePrefs::ServerLanguage.Set(m_requestedSku);
        m_requestedSku.clear();
    };
    GameServerManager::SharedInstance()->SetLanguage(serverCode, {this, onAnswer});
}

}  // namespace game
