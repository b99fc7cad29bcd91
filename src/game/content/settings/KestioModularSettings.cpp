/*
 * Supplies the load-time repair, the file path and the reduced copy for the settings of a modular
 * phone build.
 */
#include "game/content/settings/KestioModularSettings.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(KestioModularSettings::Module, add, version, installed)
DESCRIBE(KestioModularSettings, m_bAndroidUsingGradle, m_kMultidexKeepClasses, m_bUsingAndroidProjectProguardFile,
         m_strAndroidProjectProguardFile, m_strAndroidExtraGradleOptions, m_bShrinkResources, m_bDebugLibraries,
         m_bDevelopingMode, m_iIosMinVersion, m_iAndroidMinSDKVersion, m_kiOSCPUCompilation, m_kAndroidCPUCompilation,
         m_modules)

void KestioModularSettings::Module::OnAfterLoad() {
    // Data can overwrite the default with an empty string; a fresh Module supplies it again, so
    // the default is written in one place.
    if (version.empty()) version = Module().version;
}

// The result depends on the process's working directory, which must be the project folder.
std::string KestioModularSettings::GetMultidexFilePath() {
    return fmt::format("{}{}{}", std::filesystem::current_path().string(), MULTIDEX_KEEP_FILE_PATH,
                       MULTIDEX_KEEP_FILE_NAME);
}

std::shared_ptr<KestioModularSettings> KestioModularSettings::Clone() const {
    auto copy = std::make_shared<KestioModularSettings>(*this);
    copy->m_iIosMinVersion = 0;
    // Once erased, GetModule on the copy creates the module anew with defaults.
    copy->m_modules.erase(ModuleId::AdMobSDK);
    copy->m_modules.erase(ModuleId::MopubAdMobSupport);
    return copy;
}

}  // namespace game
