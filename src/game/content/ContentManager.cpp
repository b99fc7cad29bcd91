/*
 * Brings up definitions, languages and content deltas in sequence, and announces when they may be
 * read. InitContent runs the steps, then either calls OnContentReady itself or asks the delta
 * manager for its lookup table, in which case the answer comes back through ContentDeltaDelegate.
 * Languages are themselves definitions, so the rules must be loaded before them. OnRulesUpdated
 * stands apart from this start: it refreshes the systems that hold values drawn from the rules.
 */
#include "game/content/ContentManager.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/content/deltas/ContentDeltaManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtil.h"
#include "game/devtools/DebugSettings.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/FireCollection.h"
#include "game/net/GameServerManager.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/shop/offers/OffersManager.h"

namespace game {
namespace {

/// Downloads carry their checksum in their address, which needs the bundle form of the lookup table.
constexpr bool USE_ASSETS_LUT_V2 = true;

// A field that is missing or does not parse as a number or a truth value keeps the default that
// LanguageItemData gives it, so a poor "order" or "android" does not stop the language from being
// listed.
LocalizationManager::LanguageItemData LanguageOf(const DefinitionNode& definition) {
    LocalizationManager::LanguageItemData language;
    language.m_strSKU = definition.sku();
    language.m_iOrder = DefinitionNode::ParseValue(definition.Get("order"), language.m_iOrder);
    language.m_strISOCode = definition.Get("isoCode");
    language.m_bInAndroid = StringUtil::ToObjectOfType<bool>(definition.Get("android")).value_or(language.m_bInAndroid);
    language.m_bInIOS = StringUtil::ToObjectOfType<bool>(definition.Get("iOS")).value_or(language.m_bInIOS);
    language.m_strLanguageFile = definition.Get("txtFilename");
    language.m_strLanguageTID = definition.Get("tidName");
    return language;
}

}  // namespace

// Receives the delta manager's calls. It is nested in ContentManager because OnContentReady is
// private there.
class ContentManager::ContentDeltaDelegate : public ContentDeltaListener {
    void onContentDeltaAllDownloaded(bool wasSuccessful, int64_t downloadedSize) override {
        // After a failed download the rules and texts already loaded stay in use. After a good one
        // both are read again, the rules first, as at the start.
        if (!wasSuccessful) return;
        DefinitionsManager::SharedInstance()->Reload();
        LocalizationManager::SharedInstance()->ReloadLanguage();
    }

    void onContentReady() override { OnContentReady(); }
};

void ContentManager::InitContent(bool configureServerManager) {
    if (configureServerManager) GameServerManager::SharedInstance()->Configure();
    InitDefinitions();
    InitLanguages();
    // The listener must be in place before the lookup table is requested, since the answer may
    // come inside that request.
    if (configureServerManager) InitContentDeltaManager();
    // A delta manager that was never set up would leave the request unanswered.
    if (!UseDeltaContent() || !ContentDeltaManager::SharedInstance()->CheckIfInitialised()) return OnContentReady();
    ContentDeltaManager::SharedInstance()->RequestAssetsLUT();
}

bool ContentManager::UseDeltaContent() {
    return FeatureSettingsManager::IsContentDeltasEnabled();
}

bool ContentManager::UseCachedAssetsLUTFromServer() {
    return FeatureSettingsManager::IsContentDeltasCachedEnabled();
}

void ContentManager::InitDefinitions() {
    DefinitionsManager::SharedInstance()->Initialise(GameRuleFiles(), !UseDeltaContent());
}

void ContentManager::InitLanguages() {
    const DefinitionsManager& database = *DefinitionsManager::SharedInstance();
    std::string defaultSku = "lang_english";
    const std::string monoSku = FlavourManager::GetCurrentFlavour()->GetMonoLanguageSku();
    // A flavour may be bound to one language. If its SKU names a known definition, that becomes
    // the default and the whole localization table is cut down to it, so the loop below lists one
    // language. An empty or unknown SKU leaves the table whole and "lang_english" the default.
    if (const Definition only = database.GetDefinition(DefinitionsCategory::LOCALIZATION, monoSku);
        only && !monoSku.empty()) {
        defaultSku = monoSku;
        *database.GetDefinitions(DefinitionsCategory::LOCALIZATION) = {{monoSku, only}};
    }

    std::vector<LocalizationManager::LanguageItemData> languages;
    for (const Definition& definition : database.GetDefinitionsList(DefinitionsCategory::LOCALIZATION)) {
        languages.push_back(LanguageOf(*definition));
    }
    LocalizationManager::SharedInstance()->Initialise(languages, defaultSku, "Localization");
    LocalizationManager::SharedInstance()->setDebugMode(
        static_cast<LocalizationDebugMode>(DebugSettings::localizationDebugMode()));
}

void ContentManager::InitContentDeltaManager() {
    // Static because the delta manager is handed its address and calls it long after this function
    // has returned.
    static ContentDeltaDelegate s_delegate;
    ContentDeltaManager& deltas = *ContentDeltaManager::SharedInstance();
    deltas.AddListener(&s_delegate);
    deltas.Initialise({.assetsLUTPath = "AssetsLUT/assetsLUT",
                       .cacheServerAssetsLUT = UseCachedAssetsLUTFromServer(),
                       .commandResponseToRetries = true,
                       .combinedData = true,
                       .useAssetBundlesFormat = USE_ASSETS_LUT_V2,
                       .platform = std::string(GetAssetsLUTPlatform())});
}

void ContentManager::OnContentReady() {
    // Set before the broadcast, so that a listener which asks ready() already gets true.
    m_ready = true;
    Messenger::Broadcast<MessengerEvents::DEFINITIONS_LOADED>();
}

void ContentManager::Reset() {
    ContentDeltaManager::SharedInstance()->ResetDeltaContentDownloaded();
}

void ContentManager::OnRulesUpdated() {
    // In this order:
    if (OffersManager::isInstanceCreated()) OffersManager::InitFromDefinitions();
    GameSettings::InitFromDefinitions();
    // The rules can change before a user exists. The steps that need one are then skipped, while
    // the seasons, cross-promotion and welcome-back are still refreshed.
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (user) {
        user->OnRulesUpdated();
        DragonManager::SetupUser(user);
    }
    SeasonManager::instance()->RefreshActiveSeason();
    XPromoManager::instance()->OnContentUpdate();
    WelcomeBackManager::instance()->OnContentUpdate();
    // Comes last, after the user and the dragons have taken up the new rules.
    if (user) user->fireCollection()->InitFromDefinitions();
}

}  // namespace game
