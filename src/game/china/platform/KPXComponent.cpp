#include "game/china/platform/KPXComponent.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/input/InputLocker.h"

namespace game {

DESCRIBE(KPXComponent)

void KPXComponent::OnFrame() {
    OnUpdate();
    // While the guide leads, the back key would leave its tips pointing at screens that have gone: neither this nor
    // the popup's own handler answers it.
    const bool guided = !CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::END);
    if (const Ptr<PopupBackButtonHandler> handler = GetComponent<PopupBackButtonHandler>())
        handler->setEnabled(!guided);
    if (guided || !Input::BackPressed() || InputLocker::locked() || !FeatureSettingsManager::IsBackButtonEnabled())
        return;
    OnBackButton();
}

}  // namespace game
