/*
 * Picks the version that the game reports, either the debug override or that of the installed
 * bundle.
 */
#include "game/app/Globals.h"

#include "game/app/FeatureSettingsManager.h"
#include "game/platform/native/NativeBinding.h"

namespace game::Globals {

std::string GetApplicationVersion() {
    // Without debugging enabled, an override that was left filled in is ignored.
    if (FeatureSettingsManager::IsDebugEnabled() && !debugOverrideVersion.empty()) return debugOverrideVersion;
    return NativeBinding::Instance()->GetBundleVersion();
}

}  // namespace game::Globals
