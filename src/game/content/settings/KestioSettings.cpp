/*
 * Loads the build settings, answers questions about the selected environment, and carries the
 * values of a Google services JSON file into the settings and an Android resource file. The
 * selected environment steers most of this: it picks the bundle id and the slot in each
 * per-environment array, so it must be set before those methods are called.
 * UpdateGoogleServicesConfig finds the client that fits the bundle and passes it to the helpers
 * that extract the web id and build the XML. The manifest check reduces two settings objects to
 * tuples and compares them.
 */
#include "game/content/settings/KestioSettings.h"

#include "engine/base/Files.h"
#include "engine/base/Xml.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"

namespace game {
namespace {

/// The id of the client's last OAuth entry for the web; empty if it has none.
std::string WebClientId(const Json& client) {
    constexpr int WEB_CLIENT_TYPE = 3;
    std::string id;
    // The list is named in the loop header so that it stays alive while its items are walked.
    for (const Json entries = client["oauth_client"]; const Json& entry : entries.items()) {
        if (entry["client_type"].AsInt() == WEB_CLIENT_TYPE) id = entry["client_id"].AsString();
    }
    return id;
}

// Both API key strings get the same value, the client's first key.
std::string GoogleServicesResources(const Json& project, const Json& client) {
    const Json apiKey = client["api_key"][0]["current_key"];
    const std::pair<std::string, Json> values[]{
        {"firebase_database_url", project["firebase_url"]},
        {"gcm_defaultSenderId", project["project_number"]},
        {"google_storage_bucket", project["storage_bucket"]},
        {"project_id", project["project_id"]},
        {"google_api_key", apiKey},
        {"google_crash_reporting_api_key", apiKey},
        {"google_app_id", client["client_info"]["mobilesdk_app_id"]},
        {"default_web_client_id", WebClientId(client)},
    };
    XmlElement resources{"resources", {{"xmlns:tools", "http://schemas.android.com/tools"}}};
    for (const auto& [name, value] : values) {
        // The first pass creates the attribute. After two names it reads
        // "@string/firebase_database_url,@string/gcm_defaultSenderId". The list keeps Android's
        // resource shrinker from removing strings that are looked up only by name.
        std::string& kept = resources.attributes["tools:keep"];
        kept += (kept.empty() ? "@string/" : ",@string/") + name;
        resources.children.push_back({"string", {{"name", name}, {"translatable", "false"}}, value.AsString()});
    }
    const std::string document = resources.ToString();
    // Whatever ToString puts before the root element is cut off, so that the file has just the one
    // XML declaration written here.
    return "<?xml version='1.0' encoding='utf-8'?>\n" + document.substr(document.find("<resources"));
}

/// Everything that goes into the Android manifest.
auto ManifestInputs(const KestioSettings& s) {
    // The store decides which ids count: under Amazon the Google-only values become blank, so a
    // change to them does not ask for a new manifest.
    const bool amazon = s.m_iAndroidMarketSelected == KestioConstants::eAndroidMarkets::MARKET_AMAZON;
    // The tuple holds copies, and its element order matters only in that both sides are built
    // here. The services file is compared by pointer, not by its text, and the localised names
    // enter by their count alone, so a renamed entry leaves the tuple equal.
    return std::tuple(
        s.m_iBuildEnvironmentSelected, s.m_strBundleDEV, s.m_strBundleSTAGEPROD, s.m_iAndroidMarketSelected,
        s.m_strVersionAndroidGplay, s.m_strVersionAndroidGplayCode, s.m_strVersionAndroidAmazon,
        s.m_strVersionAndroidAmazonCode, s.m_iAndroidMinSDKVersion, s.m_iAndroidTargetSDKVersion,
        s.m_iAndroidOrientationSelected, s.m_bAndroidDebuggable, s.m_bAndroidTVSupported,
        s.m_bAndroidSkipEnginePermissions, s.Selected(amazon ? s.m_strGameCenterAppAmazon : s.m_strGameCenterAppGoogle),
        s.Selected(amazon ? s.m_strAndroidPublicKeysAmazon : s.m_strAndroidPublicKeysGoogle),
        amazon ? "" : s.Selected(s.m_strAndroidServerClientIDs), amazon ? nullptr : s.m_googleServicesConfigFile,
        s.m_kAndroidNormalPermissions, s.m_kAndroidDangerousPermissions, s.m_kLocalisedAppNamesAndroid.size(),
        s.m_kLocalisedAppNamesIOS.size(), s.m_bUseDynamicLinks);
}

}  // namespace

DESCRIBE(KestioAPKCRCFile, m_strFileName, m_strFilePath)
DESCRIBE(KestioDangerousCountry, m_strCountry)
DESCRIBE(KestioLocalisedAppName, m_strLanguageCode, m_strAppNameiOS, m_strAppNameAndroid, m_strAppShortName)
DESCRIBE(KestioLocalisedPricvacySetting, m_key, m_defaultText, m_language, m_text)
DESCRIBE(KestioSettings, m_strBuildFilename, m_strPVPProtoFile, m_iBuildEnvironmentSelected, m_iSocialPlatformSelected,
         m_strBundleDEV, m_strBundleSTAGEPROD, m_strVersionIOS, m_strVersionIOSCode, m_strVersionAndroidGplay,
         m_strVersionAndroidGplayCode, m_strVersionAndroidAmazon, m_strVersionAndroidAmazonCode, m_kGameShaders,
         m_kAPKCRCFiles, m_kLocalisedAppNamesAndroid, m_kLocalisedAppNamesIOS, m_bFilterEmojisFromKeyboard,
         m_strLocalServerURL, m_strLocalServerAlternativeURL, m_strLocalServerPort, m_strLocalServerDomain,
         m_kDangerousCountries, m_strWeiboAppKey, m_strWeiboRedirectURL, m_strGameCenterAppGoogle,
         m_strAndroidPublicKeysGoogle, m_strAndroidServerClientIDs, m_strGameCenterAppAmazon,
         m_strAndroidPublicKeysAmazon, m_googleServicesConfigFile, m_bUseAdMob, m_strAdMobAPPID, m_strFacebookAppID,
         m_strFacebookDisplayName, m_bUseDynamicLinks, m_strDynamicLinksDomain, m_strDynamicLinksBaseLink,
         m_bDisableTrackingInEngineEditor, m_bDontDeleteTrackingLogs, m_bTrackingFlurryEnabled,
         m_bTrackingFacebookEnabled, m_bTrackingAppsFlyerEnabled, m_bTrackingVXAEnabled, m_iAndroidMarketSelected,
         m_iAndroidMinSDKVersion, m_iAndroidTargetSDKVersion, m_iAndroidOrientationSelected, m_bAndroidDebuggable,
         m_bAndroidTVSupported, m_bAndroidSkipEnginePermissions, m_kAndroidNormalPermissions,
         m_kAndroidDangerousPermissions, m_strAndroidManifestExtraData, m_bAddSupportsScreens, m_bSupportSmallScreens,
         m_bSupportNormalScreens, m_bSupportLargeScreens, m_bSupportxLargeScreens, m_bForAnyDensity, m_biOSBitcode,
         m_biOSArbitraryLoads, m_biOSPushNotifications, m_kiOSBundleLocalizations, m_kiOSPrivacySettings,
         m_iOSAppStoreID)

std::shared_ptr<KestioSettings> KestioSettings::Load() {
    static std::shared_ptr<KestioSettings> s_held;  // against Resources::UnloadUnused
    // Each call asks Resources again and replaces the held pointer with the answer, even when that
    // is null.
    return s_held = Resources::Load<KestioSettings>("KestioSettings");
}

std::shared_ptr<KestioSettings> KestioSettings::LoadOrDefault() {
    const std::shared_ptr<KestioSettings> settings = Load();
    // Without an asset each call makes a new object, so changes to it are not seen by the next
    // caller.
    return settings ? settings : std::make_shared<KestioSettings>();
}

void KestioSettings::OnAfterLoad() {
    // An entry without a key is dropped on load, so later code can rely on the key being there.
    std::erase_if(m_kiOSPrivacySettings,
                  [](const KestioLocalisedPricvacySetting& setting) { return setting.m_key.empty(); });
}

const std::string& KestioSettings::GetBundleID() const {
    // This relies on the order of the enum: BUILD_DEV and the values below it use the development
    // bundle, and those above it share the other one. A new environment must be placed
    // accordingly.
    const bool development = m_iBuildEnvironmentSelected <= KestioConstants::eBuildEnvironments::BUILD_DEV;
    return development ? m_strBundleDEV : m_strBundleSTAGEPROD;
}

// Order and repeated entries are kept as they are in the settings.
std::vector<std::string> KestioSettings::GetDangerousCountryListAsStrings() const {
    std::vector<std::string> codes;
    for (const KestioDangerousCountry& country : m_kDangerousCountries) codes.push_back(country.m_strCountry);
    return codes;
}

std::shared_ptr<KestioSettings> KestioSettings::Clone() const {
    // Strings and lists are copied, but the Google services file is a shared pointer, so both
    // objects refer to the same asset.
    auto copy = std::make_shared<KestioSettings>(*this);
    copy->m_kDangerousCountries.clear();
    copy->m_strAndroidManifestExtraData.clear();
    copy->m_bAddSupportsScreens = copy->m_bSupportSmallScreens = copy->m_bSupportNormalScreens = false;
    copy->m_bSupportLargeScreens = copy->m_bSupportxLargeScreens = copy->m_bForAnyDensity = false;
    return copy;
}

bool KestioSettings::CheckAndroidManifestUpdateNeeded(const KestioSettings& before) const {
    return ManifestInputs(*this) != ManifestInputs(before);
}

bool KestioSettings::UpdateGoogleServicesConfig(const std::filesystem::path& projectFolder) {
    const Json config = m_googleServicesConfigFile ? Json::Parse(m_googleServicesConfigFile->text()) : Json();
    // Text that is not a JSON object ends here, before any setting has changed.
    if (!config.isObject()) return false;
    const Json project = config["project_info"];
    // This is stored before a client is looked for, so it stays changed even when the method then
    // returns false. The `at` throws if the environment is outside the array.
    m_strGameCenterAppGoogle.at(environmentIndex()) = project["project_number"].AsString();

    for (const Json clients = config["client"]; const Json& client : clients.items()) {
        const std::string webClientId = WebClientId(client);
        // A client is passed over if its package is not the selected bundle or if it has no web
        // id. The first that meets both conditions ends the search.
        if (client["client_info"]["android_client_info"]["package_name"].AsString() != GetBundleID() ||
            webClientId.empty())
            continue;
        // The setting is updated before the file is written, so a failed write returns false but
        // leaves the new id in place.
        m_strAndroidServerClientIDs.at(environmentIndex()) = webClientId;
        const Files::Path file = projectFolder / "Assets/Plugins/Android/res/values/google-services.xml";
        return static_cast<bool>(Files::Write(file, GoogleServicesResources(project, client)));
    }
    return false;
}

}  // namespace game
