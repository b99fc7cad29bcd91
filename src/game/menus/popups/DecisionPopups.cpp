/*
 * Fills in and answers three popups. Two tell the player to update: they print the client version
 * when created and send the player to the store on confirm. The third swaps golden fragments for
 * hard currency: opening it fixes both amounts and hides the currency counters, accepting pays
 * once and starts a trail effect, a delayed call closes it, and the end of the close animation
 * brings the counters back. The amounts shown, paid and returned by the getters are the same two
 * fields, so the opening step has to run before the accept.
 */
#include "game/menus/popups/DecisionPopups.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/net/ServerManager.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"

namespace game {

DESCRIBE(PopupUpgrade, m_verion, OnConfirm)
DESCRIBE(PopupUpdateEvents, m_verion, OnConfirm)
DESCRIBE(PopupGoldenFragmentConversion, m_gfAmountText, m_hcAmountText, m_currencyCounter, m_currencyCounterAnim,
         m_currencyFXStartAnchor, m_currencyFXEndAnchor, OnAccept, OnBackButton, OnOpenPreAnimation,
         OnClosePostAnimation)

namespace {

// Writes the version followed by the server revision in parentheses, so version 1.2 at revision
// 345 reads as 1.2 (345). A popup without the text field is left as it is.
void ShowVersion(Text* line) {
    if (line)
        line->setText(GameSettings::internalVersion().ToString() + " (" +
                      std::to_string(ServerManager::SharedInstance()->GetRevisionVersion()) + ")");
}

std::string Whole(int64_t amount) {
    return StringUtils::FormatNumber(amount);
}

}  // namespace

void PopupUpgrade::OnCreate() {
    ShowVersion(m_verion.get());
}

void PopupUpgrade::OnConfirm() {
    // This popup clears the obsolete version before leaving for the store; PopupUpdateEvents goes
    // to the store without that step.
    CacheServerManager::SharedInstance()->RemoveObsoleteVersion();
    ApplicationManager::Apps_OpenAppInStore(ApplicationManager::EApp::Gorvland);
}

void PopupUpdateEvents::OnCreate() {
    ShowVersion(m_verion.get());
}

void PopupUpdateEvents::OnConfirm() {
    ApplicationManager::Apps_OpenAppInStore(ApplicationManager::EApp::Gorvland);
}

// Both ends matter: 0 and 10000 fail, 1 and 9999 pass. The menu controller asks this before it
// queues the popup, and the balance is read afresh on each call.
bool PopupGoldenFragmentConversion::Check() {
    const int64_t fragments = UsersManager::currentUser()->GetCurrency(Currency::GOLDEN_FRAGMENTS);
    return fragments >= 1 && fragments < CHEATING_THRESHOLD;
}

void PopupGoldenFragmentConversion::OnOpenPreAnimation() {
    // The balance is frozen here. OnAccept takes away this amount and not the balance at that
    // moment, so fragments earned while the popup is up stay with the player.
    m_gfAmount = UsersManager::currentUser()->GetCurrency(Currency::GOLDEN_FRAGMENTS);
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    // The coefficient falls back to 0.1 both when the settings definition is missing and when it
    // lacks the field.
    const float coefficient = settings ? settings->GetAsFloat("goldenFragmentsToHCCoef", 0.1f) : 0.1f;
    // Rounding up means a positive coefficient gives at least 1 for a single fragment. At 0.1, 25
    // fragments make 2.5 and pay 3, and 1 fragment makes 0.1 and pays 1.
    m_hcAmount = static_cast<int64_t>(std::ceil(static_cast<float>(m_gfAmount) * coefficient));
    if (m_gfAmountText) m_gfAmountText->setText(Whole(m_gfAmount));
    if (m_hcAmountText) m_hcAmountText->setText(Whole(m_hcAmount));
    if (m_currencyCounterAnim) m_currencyCounterAnim->ForceHide(false);
    Messenger::Broadcast<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>(false);
}

void PopupGoldenFragmentConversion::OnAccept() {
    // The back button also lands here, and the popup stays up for a while after the first press.
    // The exchange sets the flag and returns its old value, so a second press leaves before it can
    // pay again.
    if (std::exchange(m_rewardCollected, true)) return;
    UserProfile& user = *UsersManager::currentUser();
    // The removal is a negative earning. It and the payment share one economy group, and the save
    // is requested after both, so that the saved profile holds the whole swap.
    user.EarnCurrency(Currency::GOLDEN_FRAGMENTS, -m_gfAmount, false, EEconomyGroup::GOLDEN_FRAGMENTS_REMOVAL);
    user.EarnCurrency(Currency::HARD, m_hcAmount, false, EEconomyGroup::GOLDEN_FRAGMENTS_REMOVAL);
    PersistenceFacade::instance()->Save_Request();

    if (m_currencyCounter) m_currencyCounter->SetCurrency(Currency::HARD);
    if (m_currencyCounterAnim) m_currencyCounterAnim->Show(true);
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    if (canvas && m_currencyFXStartAnchor && m_currencyFXEndAnchor) {
        // Both ends of the trail are shifted by the same offset in depth, which leaves its
        // direction unchanged.
        const Vec3 lift{0.f, 0.f, -0.5f};
        m_currencyFX = ParticlesTrailFX::LoadAndLaunch(
            ParticlesTrailFX::GetDefaultTemplatePathForCurrency(Currency::HARD), &canvas->transform(),
            m_currencyFXStartAnchor->position() + lift, m_currencyFXEndAnchor->position() + lift);
        if (m_currencyFX) {
            m_currencyFX->setSpeed({1.f, 2.f});
            m_currencyFX->setRate(40.f);
            m_currencyFX->setTotalDuration(1.f);
        }
    }
    // The 1.5 seconds leave room for the trail, whose duration is set to 1 second. The callback
    // holds a reference that it tests first, because the popup may be gone by then.
    RoutineRunner::DelayedCall(
        [self = Ref<PopupGoldenFragmentConversion>(this)] {
            if (!self) return;
            if (const Ptr<PopupController> popup = self->GetComponent<PopupController>()) popup->Close(true);
            if (self->m_currencyCounterAnim) self->m_currencyCounterAnim->Hide(true);
        },
        1.5f, true);
}

void PopupGoldenFragmentConversion::OnClosePostAnimation() {
    if (m_currencyFX) {
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        const Ptr<SceneObject> canvas = menu ? menu->GetUICanvasGO() : nullptr;
        // The trail was launched under the popup's own canvas. Moving it to the menu's canvas
        // detaches it from the closing popup, and its local placement is kept.
        if (canvas) m_currencyFX->transform().SetParent(&canvas->transform(), Keep::Local);
        m_currencyFX = nullptr;
    }
    // Pairs with the false sent in OnOpenPreAnimation; without it the counters would stay toggled
    // off.
    Messenger::Broadcast<MessengerEvents::UI_TOGGLE_CURRENCY_COUNTERS>(true);
}

}  // namespace game
