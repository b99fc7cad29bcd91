/*
 * Shows or hides a run's HUD and its speed display as the debug settings stand, and can fill the
 * dragon's fury meter. Listen applies the settings once and then follows their change event until
 * StopListening.
 */
#include "game/hud/root/HUDDebugSwitches.h"

#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game {

void HUDDebugSwitches::Listen(SceneObject& hud, Ref<SceneObject> speed) {
    if (!FeatureSettingsManager::IsDebugEnabled()) return;
    m_hud = &hud;
    m_speed = std::move(speed);
    m_listening = true;
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &HUDDebugSwitches::OnSwitch});
    Apply();
}

void HUDDebugSwitches::StopListening() {
    // The exchange makes a second call, or one after a Listen that did nothing, end here. The
    // messenger is left alone once the application manager is gone.
    if (std::exchange(m_listening, false) && ApplicationManager::IsAlive())
        Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>({this, &HUDDebugSwitches::OnSwitch});
}

void HUDDebugSwitches::Apply() {
    if (m_hud) m_hud->SetActive(DebugSettings::ingameHud());
    if (m_speed) m_speed->SetActive(DebugSettings::showSpeed());
}

void HUDDebugSwitches::OnSwitch(const std::string& key, bool value) {
    if (key == DebugSettings::ingameHud.key) {
        Apply();
    } else if (key == DebugSettings::showSpeed.key && m_speed) {
        m_speed->SetActive(value);
    }
}

void HUDDebugSwitches::FillDragonFury() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonBreathBehaviour> breath = player ? player->breathBehaviour() : nullptr;
    // Adds just what is missing: at 30 of 100 it adds 70.
    if (breath) breath->AddFury(breath->furyMax() - breath->currentFury());
}

}  // namespace game
