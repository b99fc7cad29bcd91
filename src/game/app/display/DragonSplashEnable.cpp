/*
 * Hides the splash image at the start, then asks at each frame whether the settings are applied,
 * and shows it once they are.
 */
#include "game/app/display/DragonSplashEnable.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"

namespace game {

DESCRIBE(DragonSplashEnable)

void DragonSplashEnable::OnStart() {
    m_splash = GetComponent<Image>();
    m_splash->setEnabled(false);
}

void DragonSplashEnable::OnFrame() {
    // Once the image shows, the first test fails and the settings are no longer asked.
    if (!m_splash->enabled() && FeatureSettingsManager::IsFeatureSettingsApplied()) m_splash->setEnabled(true);
}

}  // namespace game
