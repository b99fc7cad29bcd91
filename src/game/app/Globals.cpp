#include "game/app/Globals.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/content/settings/KestioSettings.h"

namespace game::Globals {

std::string GetApplicationVersion() {
    if (FeatureSettingsManager::IsDebugEnabled() && !debugOverrideVersion.empty()) return debugOverrideVersion;
    // TODO(platform): NativeBinding::GetBundleVersion, in place of the client version
    return KestioSettings::LoadOrDefault()->GetClientBuildVersion();
}

}  // namespace game::Globals
