#include "game/china/platform/KPXComponent.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/ui/input/InputLocker.h"

namespace game {

DESCRIBE(KPXComponent)

void KPXComponent::OnFrame() {
    OnUpdate();
    if (!Input::BackPressed() || InputLocker::locked() || !FeatureSettingsManager::IsBackButtonEnabled()) return;
    // TODO(china/features): CNTutorialManager, to return unless its step END is finished
    OnBackButton();
}

}  // namespace game
