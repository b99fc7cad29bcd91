/*
 * Reacts to two developer settings sent through Messenger: one swaps the camera's culling mask,
 * the other caps the height at which the world is drawn. OnCreate finds the camera and subscribes
 * only when debugging is enabled, OnStart records the mask to go back to, and OnDestroy undoes the
 * subscription.
 */
#include "game/devtools/debug/GameCameraDebug.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/view/Quality.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"

namespace game {

DESCRIBE(GameCameraDebug, m_validFactors)

LayerMask GameCameraDebug::CollidersMask() {
    return LayerMask::Named(
        {"Ground", "GroundVisible", "Player", "AirPreys", "WaterPreys", "MachinePreys", "GroundPreys", "Mines"});
}

// With {720, 1080}, 900 gives 720 because 1080 is the first entry above it, while 1080 and 2000
// both give 1080, having no entry above them once clamped. The first two entries must not fall,
// since std::clamp needs a low bound no greater than its high one.
int GameCameraDebug::ChooseFactor(float value, std::span<const int> validFactors) {
    if (validFactors.size() < 2) return validFactors.empty() ? 0 : validFactors.front();
    const float clamped = std::clamp(value, static_cast<float>(validFactors[0]), static_cast<float>(validFactors[1]));
    // The entry just before the first one above the value.
    for (size_t i = 1; i < validFactors.size(); ++i) {
        if (static_cast<float>(validFactors[i]) > clamped) return validFactors[i - 1];
    }
    return validFactors[1];
}

void GameCameraDebug::OnCreate() {
    m_camera = object().GetComponent<Camera>();
    // Kept so that OnDestroy removes exactly what was added here, even if the debug setting
    // changes in between.
    m_listening = FeatureSettingsManager::IsDebugEnabled();
    if (!m_listening) return;
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &GameCameraDebug::OnBoolChanged});
    Messenger::AddListener<MessengerEvents::CP_FLOAT_CHANGED>({this, &GameCameraDebug::OnFloatChanged});
}

void GameCameraDebug::OnStart() {
    if (m_camera) m_cullingMask = m_camera->cullingMask();
    m_collidersMask = CollidersMask();
}

void GameCameraDebug::OnDestroy() {
    if (!m_listening) return;
    Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>({this, &GameCameraDebug::OnBoolChanged});
    Messenger::RemoveListener<MessengerEvents::CP_FLOAT_CHANGED>({this, &GameCameraDebug::OnFloatChanged});
}

void GameCameraDebug::OnBoolChanged(const std::string& id, bool value) {
    if (id != DebugSettings::SHOW_COLLISIONS || !m_camera) return;
    // Switching off restores the mask read in OnStart, so a culling mask set by other code since
    // then is overwritten.
    m_camera->setCullingMask(value ? m_collidersMask : m_cullingMask);
}

void GameCameraDebug::OnFloatChanged(const std::string& id, float value) {
    if (id != DebugSettings::RESOLUTION_FACTOR) return;
    // The world is drawn at the chosen height and scaled to the screen, as a lower resolution would be.
    Quality::SetMaxWorldHeight(ChooseFactor(value, m_validFactors));
}

}  // namespace game
