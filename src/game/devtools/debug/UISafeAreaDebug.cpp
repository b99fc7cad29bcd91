/*
 * Shows or hides its own object to match a developer setting, through Refresh at the start and
 * after each change of that setting.
 */
#include "game/devtools/debug/UISafeAreaDebug.h"

#include "engine/reflect/Describe.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/ui/layout/Scalers.h"

namespace game {

DESCRIBE(UISafeAreaDebug, m_areasToDebug)

void UISafeAreaDebug::OnCreate() {
    // Held from creation to destruction, not from enable to disable, because Refresh deactivates
    // this very object and must still be called to bring it back.
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>({this, &UISafeAreaDebug::OnBoolChanged});
}

void UISafeAreaDebug::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>({this, &UISafeAreaDebug::OnBoolChanged});
}

void UISafeAreaDebug::OnBoolChanged(const std::string& id, bool) {
    // The value sent is ignored, as Refresh reads the setting itself together with the debug
    // check.
    if (id == DebugSettings::showSafeArea.key) Refresh();
}

void UISafeAreaDebug::Refresh() {
    const bool show = DebugSettings::showSafeArea() && FeatureSettingsManager::IsDebugEnabled();
    object().SetActive(show);
    if (!show) return;
    for (const Ref<UISafeAreaSetter>& area : m_areasToDebug) {
        if (area) area->Apply();
    }
}

}  // namespace game
