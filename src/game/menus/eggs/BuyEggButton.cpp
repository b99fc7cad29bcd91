/*
 * Sells the premium egg and hands it straight to the menu's opening flow, with the first one free.
 * A press goes through OnBuyEggWW, which builds a ResourcesFlow and offers it to BeginFreeFirstEgg
 * before starting a paid purchase itself. Success creates and opens the egg, then runs the stored
 * callback, which clears the free offer and redraws the price. m_transactionInProgress spans the
 * whole purchase and turns further presses away until the flow finishes or is cancelled.
 */
#include "game/menus/eggs/BuyEggButton.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/PopupRechargePackage.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/shop/ResourcesFlow.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(BuyEggButton, m_priceText, OnBuyEgg)

namespace {

Definition PremiumEgg() {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, Egg::SKU_PREMIUM_EGG);
}

bool FirstEggIsFree() {
    return Prefs::GetBoolPlayer(BuyEggButton::FIRST_FREE_EGG_KEY, true);
}

}  // namespace

void BuyEggButton::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    RefreshPrice();
    // The egg's information stands beside it once the guided first runs are over.
    const Ptr<SceneObject> parent = object().parent();
    // Decided only when the button is enabled, so a tutorial that ends while it shows takes effect
    // at the next enable.
    if (const Ptr<SceneObject> info = parent ? parent->Find("InfoBtn") : nullptr)
        info->SetActive(CNTutorialManager::SharedInstance().IsStepFinish(CNTutorialStep::END));
}

void BuyEggButton::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void BuyEggButton::RefreshPrice() {
    if (!m_priceText) return;
    if (FirstEggIsFree()) {
        m_priceText->setText(LocalizationManager::SharedInstance()->Localize("TID_GAME_REVIVE_WITH_ADS"));
        return;
    }
    const Definition egg = PremiumEgg();
    // Without a definition the label shows a price of 0, but no purchase can follow, since
    // OnBuyEggWW stops at the same missing definition.
    const int64_t price = egg ? egg->GetAsLong("pricePC", 0) : 0;
    m_priceText->setText(UIConstants::GetIconString(price, Currency::HARD, UIConstants::IconAlignment::LEFT));
}

void BuyEggButton::OnBuyEgg() {
    OnBuyEggWW({this, &BuyEggButton::OnFreeEggTaken}, {this, &BuyEggButton::BeginFreeFirstEgg});
}

void BuyEggButton::OnBuyEggWW(Callback<> onDone, const BoolResourcesFlowDefinitionNode& begin) {
    m_onDone = std::move(onDone);
    if (m_transactionInProgress) return;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || !menu->transitionManager() || !menu->transitionManager()->transitionAllowed()) return;
    const Definition egg = PremiumEgg();
    if (!egg) return;

    // Set after the last early return, because only the flow's callbacks clear it. Set any
    // earlier, a refused press would lock the button.
    m_transactionInProgress = true;
    const Shared<ResourcesFlow> flow = ResourcesFlow::Create("BUY_EGG");
    flow->setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::IGNORE_THRESHOLD);
    // The handlers go on before the flow begins, so that even a flow ending at once reaches them.
    flow->OnSuccess.Add({this, &BuyEggButton::OnPurchaseSuccess});
    flow->OnFinished.Add({this, &BuyEggButton::OnPurchaseFinished});
    // True means that the callee has already begun the flow, and beginning it again below would
    // charge for a second purchase.
    if (begin(*flow, egg)) return;
    flow->Begin(egg->GetAsLong("pricePC", 0), Currency::HARD, EEconomyGroup::BUY_EGG, egg, true);
}

bool BuyEggButton::BeginFreeFirstEgg(ResourcesFlow& flow, const Definition& egg) {
    // Added before the test of the free egg, so a cancelled paid purchase unlocks the button too.
    flow.OnCancel.Add({this, [this](ResourcesFlow&) { m_transactionInProgress = false; }});
    if (!FirstEggIsFree()) return false;
    flow.setConfirmationPopupBehaviour(ConfirmationPopupBehaviour::DONT_SHOW);
    // A price of 0 still goes through the flow, so the free egg arrives by the same
    // OnPurchaseSuccess as a paid one.
    flow.Begin(0, Currency::HARD, EEconomyGroup::BUY_EGG, egg, true);
    return true;
}

void BuyEggButton::OnPurchaseSuccess(ResourcesFlow& flow) {
    AudioController::Play("UI_Buy");
    if (const Shared<Egg> egg = Egg::CreateFromDef(flow.itemDef())) {
        egg->ChangeState(EggState::READY);
        if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController()) menu->StartOpenEggFlow(egg);
    }
    // The callback is moved out before it runs, so it runs once per purchase and leaves the member
    // empty.
    if (m_onDone) std::exchange(m_onDone, {})();
}

void BuyEggButton::OnFreeEggTaken() {
    if (PopupManager::GetOpenPopup(PopupRechargePackage::PATH)) PopupManager::ClosePopup(PopupRechargePackage::PATH);
    // The egg is on the disk, among the rewards to open, before the preferences say that it was taken: a game cut off
    // between the two then finds the egg still to open rather than lose it. The save that holds it may wait behind
    // another one still being written.
    if (PersistenceFacade::isInstanceCreated()) PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    Prefs::SetBoolPlayer(FIRST_FREE_EGG_KEY, false);
    // The guide's tip on this button is done with, and a restart goes on from the egg's opening.
    CNTutorialManager& tutorial = CNTutorialManager::SharedInstance();
    tutorial.HideTutorial();
    tutorial.SaveTutorialStep();
    Preferences::Flush();
    // Must follow the clearing of the flag, which RefreshPrice reads to choose between the free
    // label and the price.
    RefreshPrice();
    object().SendUp("ClosePetInfoSelf");
}

}  // namespace game
