/*
 * Shows two promoted games on alternating pages, each with buttons to play it or claim its reward.
 * ChangeDisplay is the centre: it picks the page, restarts the timer, and reads again whether that
 * game is installed and claimed. OnUpdate turns the page when the interval has passed, and the
 * point buttons call ChangeDisplay directly. The play buttons rely on the installed flags stored
 * at the last display of their page.
 */
#include "game/china/features/crosspromotion/PopupCrossPromotion.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/crosspromotion/KPXCrossPromotionManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/ui/popups/PopupController.h"

namespace game::KPX {
namespace {

using ChinaUi::SetShown;

void SetSelected(const Ref<Button>& point, bool selected) {
    // Both the button and its "SelectedState" child are optional; without them the mark is simply
    // not shown.
    if (!point) return;
    if (const Ptr<SceneObject> state = point->object().FindDescendant("SelectedState")) state->SetActive(selected);
}

}  // namespace

DESCRIBE(PopupCrossPromotion, btnClose, btnFull, plkGroup, dmqGroup, btnPlkPlay, btnPlkClaim, btnDmqPlay, btnDmqClaim,
         uninstallPLKState, installPLKState, uninstallDMQState, installDMQState, btnLeft, btnRight, txtPlkCount,
         txtDmqCount, btnPoint1, btnPoint2)

void PopupCrossPromotion::OnCreate() {
    // Buttons missing from the popup are skipped, so a layout may leave some out. The handler is
    // captured by value because the click comes long after OnCreate has returned.
    const auto wire = [this](const Ref<Button>& button, void (PopupCrossPromotion::*handler)()) {
        if (button) button->onClick().Add({this, [this, handler] { (this->*handler)(); }});
    };
    wire(btnClose, &PopupCrossPromotion::OnBtnCloseClick);
    wire(btnFull, &PopupCrossPromotion::OnBtnFullClick);
    wire(btnPlkPlay, &PopupCrossPromotion::OnBtnPlkPlayClick);
    wire(btnPlkClaim, &PopupCrossPromotion::OnBtnPlkClaimClick);
    wire(btnDmqPlay, &PopupCrossPromotion::OnBtnDmqPlayClick);
    wire(btnDmqClaim, &PopupCrossPromotion::OnBtnDmqClaimClick);
    wire(btnLeft, &PopupCrossPromotion::OnBtnLeftClick);
    wire(btnRight, &PopupCrossPromotion::OnBtnRightClick);
    wire(btnPoint1, &PopupCrossPromotion::OnBtnPoint1Click);
    wire(btnPoint2, &PopupCrossPromotion::OnBtnPoint2Click);
}

void PopupCrossPromotion::OnEnable() {
    KPXCrossPromotionManager::instance()->QueryCrosspromotionCompleted();
    // Each time the popup is enabled it starts again on the first page with a full interval.
    ChangeDisplay(0);
}

void PopupCrossPromotion::OnUpdate() {
    // A start time of 0 means that the timer is not running, so no page turns. Otherwise type 0
    // goes to 1, and 1 goes back to 0.
    if (m_prevTime != 0.f && Time::Real() - m_prevTime >= INTERVAL_TIME) ChangeDisplay(m_Type == 0 ? 1 : 0);
}

void PopupCrossPromotion::SetPoints(bool first) {
    SetSelected(btnPoint1, first);
    SetSelected(btnPoint2, !first);
}

void PopupCrossPromotion::ChangeDisplay(int type) {
    m_Type = type;
    // Restarting the timer on every change gives a page chosen by hand its full interval before
    // the next turn.
    m_prevTime = static_cast<float>(Time::Real());
    const bool first = type == 0;
    SetShown(plkGroup, first);
    SetShown(dmqGroup, !first);
    SetShown(btnRight, first);
    SetShown(btnLeft, !first);
    SetPoints(first);

    // Only the game on the page being shown is checked; the other one's flags keep their values
    // until its own page comes up.
    const std::string& appId = first ? KPXCrossPromotionManager::PLK_APP_ID : KPXCrossPromotionManager::DMQ_APP_ID;
    const bool installed = KPXCrossPromotionManager::IsAppInstall(appId);
    const bool claimed = KPXCrossPromotionManager::HasClaimedReward(appId);
    (first ? m_IsPlkInstall : m_IsDmqInstall) = installed;
    (first ? m_HasClaimedPLK : m_HasClaimedDMQ) = claimed;
    // Play and claim exclude each other. A game not installed shows play, one installed but
    // unclaimed shows claim, and one installed and claimed shows play again.
    SetShown(first ? btnPlkPlay : btnDmqPlay, !installed || claimed);
    SetShown(first ? btnPlkClaim : btnDmqClaim, installed && !claimed);
    SetShown(first ? installPLKState : installDMQState, installed && claimed);
    // This is the exact opposite of the line above, so an installed game whose reward is still
    // unclaimed shows the uninstalled state beside its claim button.
    SetShown(first ? uninstallPLKState : uninstallDMQState, !installed || !claimed);

    const std::string count = fmt::format("x{}", KPXCrossPromotionManager::REWARD_GEMS);
    if (txtPlkCount) txtPlkCount->setText(count);
    if (txtDmqCount) txtDmqCount->setText(count);
}

// The flag comes from the last ChangeDisplay and is not asked for again, so a game installed since
// then still leads to the store until its page is redrawn.
void PopupCrossPromotion::Play(std::string_view appId, bool installed) {
    if (installed) {
        KPXCrossPromotionManager::OpenApp(appId);
    } else {
        KPXCrossPromotionManager::OpenMarketStore(appId, KPXCrossPromotionManager::MARKET_STORE_ID);
    }
}

void PopupCrossPromotion::Claim(std::string_view appId) {
    // The claim has to be stored before the redraw at the end, which reads it back.
    KPXCrossPromotionManager::ClaimReward(appId);
    // The promotion server learns that this player has taken part.
    KPXCrossPromotionManager::instance()->UploadCrosspromotion();
    CNRewardPopup::Show({{"gem", KPXCrossPromotionManager::REWARD_GEMS}});
    // The redraw swaps the claim button for play. ClaimReward pays on every call, so this is what
    // keeps a second press from paying twice.
    ChangeDisplay(m_Type);
}

void PopupCrossPromotion::OnBtnPlkPlayClick() {
    Play(KPXCrossPromotionManager::PLK_APP_ID, m_IsPlkInstall);
}

void PopupCrossPromotion::OnBtnDmqPlayClick() {
    Play(KPXCrossPromotionManager::DMQ_APP_ID, m_IsDmqInstall);
}

void PopupCrossPromotion::OnBtnPlkClaimClick() {
    Claim(KPXCrossPromotionManager::PLK_APP_ID);
}

void PopupCrossPromotion::OnBtnDmqClaimClick() {
    Claim(KPXCrossPromotionManager::DMQ_APP_ID);
}

void PopupCrossPromotion::OnBtnPoint1Click() {
    SetPoints(true);
    ChangeDisplay(0);
}

void PopupCrossPromotion::OnBtnPoint2Click() {
    SetPoints(false);
    ChangeDisplay(1);
}

void PopupCrossPromotion::OnBtnFullClick() {
    // A press on this button keeps the current page and only starts its interval afresh.
    m_prevTime = static_cast<float>(Time::Real());
}

void PopupCrossPromotion::OnBtnCloseClick() {
    GetComponent<PopupController>()->Close(true);
}

}  // namespace game::KPX
