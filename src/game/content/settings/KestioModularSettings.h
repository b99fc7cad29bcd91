#pragma once

#include "engine/reflect/Asset.h"

namespace game {

/// Which optional modules go into a phone build, and how it is compiled. Only the packaging tools read it.
class KestioModularSettings : public Asset {
    CLASS(KestioModularSettings, Asset)

public:
    static constexpr std::string_view MULTIDEX_KEEP_FILE_PATH = "/Assets/Editor/Kestio/";
    static constexpr std::string_view MULTIDEX_KEEP_FILE_NAME = "gradle-multidex-config.txt";

    enum class ModuleId {
        AmazonSDK,
        ChatSDK,
        AdColonySDK,
        ChartBoostSDK,
        FlurrySDK,
        WeiboSDK,
        MopubSDK,
        EngineAdsSDK,
        VungleSDK,
        AdMobSDK,
        MopubAdcolonySupport,
        MopubEngineAdsSupport,
        MopubVungleSupport,
        MopubAdMobSupport,
        ARSDK,
    };

    struct Module {
        RECORD(Module)

        void OnAfterLoad();

        bool add = false;
        std::string version = "1.0";  ///< The one wanted.
        std::string installed;
    };

    static std::string GetMultidexFilePath();
    /// A module that data does not list has the defaults.
    Module& GetModule(ModuleId id) { return m_modules[id]; }
    /// Without the minimum iOS version and the two AdMob modules.
    std::shared_ptr<KestioModularSettings> Clone() const;

    bool m_bAndroidUsingGradle = false;
    std::vector<std::string> m_kMultidexKeepClasses;
    bool m_bUsingAndroidProjectProguardFile = false;
    std::string m_strAndroidProjectProguardFile;
    std::string m_strAndroidExtraGradleOptions;
    bool m_bShrinkResources = false;
    bool m_bDebugLibraries = false;
    bool m_bDevelopingMode = false;
    int m_iIosMinVersion = 0;
    int m_iAndroidMinSDKVersion = 0;
    std::array<bool, 2> m_kiOSCPUCompilation{};      ///< By `eiOSCPUs`.
    std::array<bool, 4> m_kAndroidCPUCompilation{};  ///< By `eAndroidCPUs`.

private:
    std::map<ModuleId, Module> m_modules;
};

}  // namespace game
