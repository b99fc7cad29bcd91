/*
 * Works out from the screen's shape and density how many pixels the world is drawn with, and
 * widens layouts on long screens. `Initialise` comes first, as it stores the limits and the
 * starting size. `ChangeResolutionToInchExpected` then widens the reference where needed, picks a
 * cap and hands the scaled size to `SetNativeResolution`, which passes it on to the quality
 * settings and the listener. The shape tests read the screen anew at each call.
 */
#include "game/app/display/ScreenResolutionManager.h"

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/view/Quality.h"
#include "engine/ui/RectTransform.h"
#include "game/platform/native/DeviceUtilsManager.h"

namespace game {
namespace {

// Bounds for the long side over the short one. 2160 x 1080 is 2.0 and falls in the first band,
// 1024 x 768 is 1.33 and falls in the second. What is in neither counts as 16:9, even above 2.2.
constexpr float NARROWEST_2_1 = 1.9f;
constexpr float WIDEST_2_1 = 2.2f;
constexpr float NARROWEST_4_3 = 1.25f;
constexpr float WIDEST_4_3 = 1.4f;
constexpr int CUTOUT_MARGIN = 30;
constexpr float HOME_INDICATOR_HEIGHT = 80.f;

Vec2 LandscapeSize() {
    const Vec2 size = Screen::Size();
    // A screen held upright gives the same size, and so the same ratio, as one on its side.
    return {std::max(size.x, size.y), std::min(size.x, size.y)};
}

}  // namespace

DESCRIBE(ScreenResolutionManager)

Ptr<ScreenResolutionManager> ScreenResolutionManager::SharedInstance() {
    return GameContext::MainComponent<ScreenResolutionManager>();
}

void ScreenResolutionManager::Initialise(const ScreenResolutionConfig& config) {
    m_config = config;
    m_realScreenSize = Screen::Size();
    m_hasHomeIndicator = DeviceUtilsManager::SharedInstance()->DeviceHasHomeIndicator();
}

std::optional<float> ScreenResolutionManager::GetScreenInches() {
    const float dotsPerInch = Device::facts().dotsPerInch;
    if (dotsPerInch == 0.f) return std::nullopt;
    // 2160 x 1080 pixels have a diagonal of about 2415, which at 400 dots per inch makes 6.04
    // inches.
    return std::hypot(Screen::Size().x, Screen::Size().y) / dotsPerInch;
}

float ScreenResolutionManager::GetDeviceAspectRatio() {
    return LandscapeSize().x / LandscapeSize().y;
}

bool ScreenResolutionManager::GetIsDevice_2_1() {
    return GetDeviceAspectRatio() >= NARROWEST_2_1 && GetDeviceAspectRatio() <= WIDEST_2_1;
}

bool ScreenResolutionManager::GetIsDevice_4_3() {
    return GetDeviceAspectRatio() >= NARROWEST_4_3 && GetDeviceAspectRatio() <= WIDEST_4_3;
}

void ScreenResolutionManager::SetNativeResolution(int width, int height, bool swap) {
    if (swap) std::swap(width, height);
    m_nativeResolution = Vec2(width, height);
    Quality::SetMaxWorldHeight(height);
    if (m_listener) m_listener->onNativeResolutionChanged(m_nativeResolution);
}

void ScreenResolutionManager::ChangeResolutionToInchExpected() {
    const std::optional<float> inches = GetScreenInches();
    // With an unknown density both the reference and the native resolution stay as they were.
    if (!inches) return;
    if (GetIsDevice_2_1() || DeviceUtilsManager::SharedInstance()->DeviceHasCutout()) WidenReferenceResolution();

    // A 2:1 screen takes the high cap however small it is.
    const bool isSmall = *inches < m_config.m_fScreenFullReferenceResolutionAtInches && !GetIsDevice_2_1();
    const Vec2 cap = isSmall ? m_config.m_kScreenReferenceLowResolution : m_config.m_kScreenReferenceHighResolution;
    const Vec2 size = LandscapeSize();
    // The areas decide whether to shrink, the widths by how much, and `min` keeps a wider cap from
    // enlarging. With a cap of 1280 x 720, a screen of 2560 x 1440 is scaled by 0.5.
    const float scale = cap.x * cap.y < size.x * size.y ? std::min(cap.x / size.x, 1.f) : 1.f;
    SetNativeResolution(Math::RoundToInt(size.x * scale), Math::RoundToInt(size.y * scale), false);
}

void ScreenResolutionManager::WidenReferenceResolution() {
    Vec2& reference = m_config.m_kScreenReferenceGameResolution;
    // The height stays and the width follows the screen: 720 high at a ratio of 2.0 becomes 1440
    // wide.
    reference.x = GetDeviceAspectRatio() * reference.y;
    if (!GetIsDevice_2_1()) {
        const DeviceUtilsManager::Insets insets = DeviceUtilsManager::SharedInstance()->DeviceGetCutoutSafeArea();
        const int cutout = std::max(insets.left, insets.right);
        // Counts the larger inset twice. For 45 pixels on a screen 2400 wide, (90 + 30) / 2400 is
        // 0.05, so the reference grows by 5%.
        if (cutout != 0) reference.x *= static_cast<float>(2 * cutout + CUTOUT_MARGIN) / Screen::Size().x + 1.f;
    }
    if (m_listener) m_listener->onGameReferenceResolutionChanged(reference);
}

void ScreenResolutionManager::SetCustomContainerSize(RectTransform* container, bool avoidHeight) const {
    if (!container) return;
    Vec2 size = container->sizeDelta();
    if (GetIsDevice_2_1()) {
        const float ratio = GetDeviceAspectRatio();
        // Adds half of what the ratio exceeds its base by. 1.95 is measured from 1.9 and gives
        // 1.025; from 2.0 on the base is 2.0, so 2.1 gives 1.05 and 2.0 itself changes nothing.
        size.x *= (ratio - (ratio < 2.f ? NARROWEST_2_1 : 2.f)) * 0.5f + 1.f;
        if (!avoidHeight && m_hasHomeIndicator) size.y -= HOME_INDICATOR_HEIGHT;
    }
    container->setSizeDelta(size);
    if (!avoidHeight) container->setOffsetMax({container->offsetMax().x, 0.f});
}

}  // namespace game
