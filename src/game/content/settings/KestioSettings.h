#pragma once

#include "engine/resources/TextAsset.h"
#include "game/content/settings/KestioShaderCollection.h"
#include "game/core/framework/KestioConstants.h"

namespace game {

struct KestioAPKCRCFile {
    RECORD(KestioAPKCRCFile)

    std::string m_strFileName;
    std::string m_strFilePath;
};

struct KestioDangerousCountry {
    RECORD(KestioDangerousCountry)

    std::string m_strCountry;
};

struct KestioLocalisedAppName {
    RECORD(KestioLocalisedAppName)

    std::string m_strLanguageCode;
    std::string m_strAppNameiOS;
    std::string m_strAppNameAndroid;
    std::string m_strAppShortName;
};

struct KestioLocalisedPricvacySetting {
    RECORD(KestioLocalisedPricvacySetting)

    std::string m_key;
    std::string m_defaultText;
    std::vector<std::string> m_language;
    std::vector<std::string> m_text;  ///< One for each language.
};

/// The framework's configuration of this build: its environment, servers, versions and the ids of outside services.
class KestioSettings : public Asset {
    CLASS(KestioSettings, Asset)

public:
    /// One entry for each `eBuildEnvironments` value. Read it with `Selected`.
    using PerEnvironment = std::array<std::string, KestioConstants::BUILD_ENVIRONMENT_COUNT>;

    /// The one shared asset, which stays loaded, so that what is written to it lasts. None in a build without one.
    static std::shared_ptr<KestioSettings> Load();
    /// The same, with the defaults in place of none.
    static std::shared_ptr<KestioSettings> LoadOrDefault();

    const std::string& Selected(const PerEnvironment& values) const { return values.at(environmentIndex()); }
    const std::string& GetClientBuildVersion() const { return m_strVersionAndroidGplay; }
    const std::string& GetBundleID() const;
    std::vector<std::string> GetDangerousCountryListAsStrings() const;

    // For the tools that package a build.

    /// Without the dangerous countries, the manifest's extra data and the supported screens.
    std::shared_ptr<KestioSettings> Clone() const;
    bool CheckAndroidManifestUpdateNeeded(const KestioSettings& before) const;
    /// Takes the selected environment's ids from the Google services file, and writes "google-services.xml" into the
    /// Android resources under `projectFolder`. False when that file has no web client for this bundle, or on failure.
    bool UpdateGoogleServicesConfig(const std::filesystem::path& projectFolder);

    // The build.
    std::string m_strBuildFilename;
    std::string m_strPVPProtoFile;
    KestioConstants::eBuildEnvironments m_iBuildEnvironmentSelected{};
    KestioConstants::eSocialPlatforms m_iSocialPlatformSelected{};
    std::string m_strBundleDEV;
    std::string m_strBundleSTAGEPROD;
    std::string m_strVersionIOS;
    std::string m_strVersionIOSCode;
    std::string m_strVersionAndroidGplay;
    std::string m_strVersionAndroidGplayCode;
    std::string m_strVersionAndroidAmazon;
    std::string m_strVersionAndroidAmazonCode;
    KestioShaderCollection m_kGameShaders;
    std::vector<KestioAPKCRCFile> m_kAPKCRCFiles;
    std::vector<KestioLocalisedAppName> m_kLocalisedAppNamesAndroid;
    std::vector<KestioLocalisedAppName> m_kLocalisedAppNamesIOS;
    bool m_bFilterEmojisFromKeyboard = false;

    // The game server.
    PerEnvironment m_strLocalServerURL;
    PerEnvironment m_strLocalServerAlternativeURL;
    PerEnvironment m_strLocalServerPort;
    PerEnvironment m_strLocalServerDomain;
    std::vector<KestioDangerousCountry> m_kDangerousCountries;

    // Outside services.
    PerEnvironment m_strWeiboAppKey;
    PerEnvironment m_strWeiboRedirectURL;
    PerEnvironment m_strGameCenterAppGoogle;
    PerEnvironment m_strAndroidPublicKeysGoogle;
    PerEnvironment m_strAndroidServerClientIDs;
    PerEnvironment m_strGameCenterAppAmazon;
    PerEnvironment m_strAndroidPublicKeysAmazon;
    std::shared_ptr<TextAsset> m_googleServicesConfigFile;
    bool m_bUseAdMob = false;
    std::string m_strAdMobAPPID;
    std::string m_strFacebookAppID;
    std::string m_strFacebookDisplayName;
    bool m_bUseDynamicLinks = false;
    std::string m_strDynamicLinksDomain;
    std::string m_strDynamicLinksBaseLink;

    // Tracking.
    bool m_bDisableTrackingInEngineEditor = false;
    bool m_bDontDeleteTrackingLogs = false;
    bool m_bTrackingFlurryEnabled = false;
    bool m_bTrackingFacebookEnabled = false;
    bool m_bTrackingAppsFlyerEnabled = false;
    bool m_bTrackingVXAEnabled = false;

    // Android.
    KestioConstants::eAndroidMarkets m_iAndroidMarketSelected{};
    int m_iAndroidMinSDKVersion = 0;
    KestioConstants::eAndroidAPIs m_iAndroidTargetSDKVersion{};
    KestioConstants::eAndroidOrientations m_iAndroidOrientationSelected{};
    bool m_bAndroidDebuggable = false;
    bool m_bAndroidTVSupported = false;
    bool m_bAndroidSkipEnginePermissions = false;
    std::vector<std::string> m_kAndroidNormalPermissions;
    std::vector<std::string> m_kAndroidDangerousPermissions;
    std::string m_strAndroidManifestExtraData;
    bool m_bAddSupportsScreens = false;
    bool m_bSupportSmallScreens = false;
    bool m_bSupportNormalScreens = false;
    bool m_bSupportLargeScreens = false;
    bool m_bSupportxLargeScreens = false;
    bool m_bForAnyDensity = false;

    // iOS.
    bool m_biOSBitcode = false;
    bool m_biOSArbitraryLoads = false;
    bool m_biOSPushNotifications = false;
    std::vector<std::string> m_kiOSBundleLocalizations;
    std::vector<KestioLocalisedPricvacySetting> m_kiOSPrivacySettings;
    std::string m_iOSAppStoreID;

private:
    void OnAfterLoad() override;
    size_t environmentIndex() const { return static_cast<size_t>(m_iBuildEnvironmentSelected); }
};

}  // namespace game
