/*
 * Offers the roster's two gifts and shows the progress widget of the seven-day login.
 * ChinaGiftDue() picks a popup path or none; the popup fills its labels through the virtual
 * Fill(), again on a language change, and its claim button reaches the subclass's handler. The
 * helicopter dragon can be handed over by the widget or by the compensation popup, and both go
 * through AcquireHelicopter(), which passes over a dragon already owned. The widget keeps no count
 * of its own: Refresh() derives it from the profile at start and on each later enable.
 */
#include "game/china/features/login/ChinaGifts.h"

#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/china/features/tutorial/CNTutorial_JXS.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/portraits/SkinPortraits.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/menus/selection/MenuDragonSelector.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(CNLabDragon, m_dragonPrograss, m_dragonBtn, m_xpBar, m_goto, m_reward, m_picture, LoginEventOpen, GetReward)
DESCRIBE(ChinaGiftPopup, btnClaim, nameText, claimText, picture, pictureId, OnBtnClaimClickEvent)
DESCRIBE(PopupCompensateLoginReward)
DESCRIBE(PopupDragonClassicSkinReward)
DESCRIBE(CNDragonClassicTips, OnClick)

namespace {

constexpr float LOGIN_EVENTS_DELAY = 0.1f;  // real seconds
/// The seven-day login's day as earlier versions kept it, which the profile moves into itself when it loads.
constexpr std::string_view OLD_LOGIN_DAY_KEY = "loginDay";
// Both limits are tested with "greater than": a kept day of 6 qualifies and 5 does not, and the
// skin needs three games, not two.
constexpr int COMPENSATED_AFTER_DAY = 5;
constexpr int SKIN_AFTER_GAMES = 2;

// Looks the text up at the moment of the call, which is why labels have to be filled again when
// the language changes.
std::string Text(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Get(tid);
}

// Answers false as well when the roster has no data for the dragon.
bool HelicopterOwned() {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(CNLabDragon::DRAGON);
    return dragon && dragon->isOwned();
}

/// Gives the helicopter dragon and keeps it.
void AcquireHelicopter() {
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(CNLabDragon::DRAGON);
    // A dragon already owned ends here, so a repeated claim neither reports a second unlock nor
    // asks for a save.
    if (!dragon || dragon->isOwned()) return;
    dragon->Acquire(true);
    GVTrackingManager::Instance()->Notify_DragonUnlocked(dragon->sku(), dragon->GetOrder());
    PersistenceFacade::instance()->Save_Request(true);
}

/// An addressable picture; the image keeps its own when there is none.
void ShowIcon(const Ref<Image>& image, std::string_view id) {
    if (!image || id.empty()) return;
    if (const std::shared_ptr<Sprite> sprite = GVAddressablesManager::Instance()->LoadAsset<Sprite>(id))
        image->setSprite(sprite);
}

}  // namespace

// The skin is checked first, so a player due both gifts is offered the dragon only once
// CLAIMED_KEY is set. An empty result means that no popup is due, also while there is no user.
std::string_view ChinaGiftDue() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return {};
    if (!Prefs::GetBoolPlayer(PopupDragonClassicSkinReward::CLAIMED_KEY) && user->gamesPlayed() > SKIN_AFTER_GAMES)
        return PopupDragonClassicSkinReward::PATH;
    if (Prefs::GetIntPlayer(OLD_LOGIN_DAY_KEY) > COMPENSATED_AFTER_DAY && !HelicopterOwned())
        return PopupCompensateLoginReward::PATH;
    return {};
}

// Reads the profile's day as the zero-based index of the last day claimed. With index 2 claimed
// today the result is 2 + 1 = 3; on the next day, before the claim, it is 2 + 2 = 4. Before the
// first claim both index and claim time are 0, which gives 1, and after the seventh claim it stays
// at 6 + 1 = 7.
int CNLabDragon::LoginDayShown() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    const int day = user ? user->cnLoginDay() : 0;
    // Today's login counts: one more than the days claimed, once today's is claimed or before the first claim.
    const bool neverClaimed = !user || (day == 0 && user->cn7dayLastClaimTime() == 0);
    return day + (PopupLoginEvents::HasClaimedReward() || neverClaimed ? 1 : 2);
}

void CNLabDragon::OnCreate() {
    if (HelicopterOwned()) {
        object().SetActive(false);
        return;
    }
    // The roster that holds the widget is not on the title, so its portrait is drawn at the end of the next frame
    // rather than in the one that opens the menu; the template's icon shows until then.
    if (m_picture) RoutineRunner::DelayedCallByFrames({this, &Self::ShowPortrait}, 2);
    if (m_goto) m_goto->onClick().Add({this, &Self::LoginEventOpen});
}

void CNLabDragon::OnStart() {
    m_started = true;
    Refresh();
}

// The first count is left to OnStart(); m_started keeps an enable that comes before it from
// refreshing.
void CNLabDragon::OnEnable() {
    if (m_started) Refresh();
}

void CNLabDragon::Refresh() {
    // Clamped so that the text and the bar cannot pass the seventh day.
    m_loginDay = std::clamp(LoginDayShown(), 0, DAYS);
    if (m_dragonBtn) {
        // The label turns to the claim on the seventh day itself, even before that day's reward is
        // claimed, while m_reward below reacts only once the profile's index reaches 6.
        if (m_loginDay > DAYS - 1) {
            m_dragonBtn->Localize("TID_DAILY_LOGIN_CLAIM");
        } else {
            m_dragonBtn->Localize();
        }
    }
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (m_reward) m_reward->setInteractable(user && user->cnLoginDay() >= DAYS - 1);
    if (m_dragonPrograss) m_dragonPrograss->Localize(m_dragonPrograss->tid(), {std::to_string(m_loginDay)});
    // The cast comes before the division, since 3 / 7 in whole numbers would be 0 rather than
    // about 0.43.
    if (m_xpBar) m_xpBar->setValue(static_cast<float>(m_loginDay) / DAYS);
}

void CNLabDragon::ShowPortrait() {
    if (const std::shared_ptr<Sprite> picture = SkinPortraits::OfDragon(DRAGON)) m_picture->setSprite(picture);
}

void CNLabDragon::LoginEventOpen() {
    // The callback holds nothing of the widget, so it still works if the widget is gone by then.
    RoutineRunner::DelayedCall([] { PopupManager::OpenPopupInstant(PopupLoginEvents::PATH); }, LOGIN_EVENTS_DELAY,
                               true);
}

void CNLabDragon::GetReward() {
    AcquireHelicopter();
    object().SetActive(false);
}

void ChinaGiftPopup::OnCreate() {
    ShowIcon(picture, pictureId);
    if (btnClaim) btnClaim->onClick().Add({this, [this] { OnBtnClaimClickEvent(); }});
    Fill();
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void ChinaGiftPopup::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupCompensateLoginReward::Fill() {
    if (claimText) claimText->setText(Text("TID_DAILY_LOGIN_CLAIM"));
    if (nameText) nameText->setText(Text("TID_DRAGON_SPECIAL_HELICOPTER_NAME"));
}

void PopupCompensateLoginReward::OnBtnClaimClickEvent() {
    AcquireHelicopter();
    GetComponent<PopupController>()->Close(true);
    // The dragon's own guided tour follows.
    CNTutorial_JXS::Open();
}

void PopupDragonClassicSkinReward::Fill() {
    if (claimText) claimText->setText(Text("TID_SKIN_LNY_CLASSIC_FREE_BTNGET"));
    if (nameText)
        nameText->setText(Text("TID_SKIN_LNY_CLASSIC_NAME") + "\n" + Text("TID_SKIN_LNY_CLASSIC_FREE_POWERDESC"));
}

void PopupDragonClassicSkinReward::OnBtnClaimClickEvent() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    // CNDragonClassicTips::Due() reads this same state, so the tip can show as soon as the skin is
    // owned without the dragon.
    user->wardrobe()->SetSkinState(SKIN, SkinState::OWNED);
    user->EquipDisguise(DRAGON, SKIN, true);
    Prefs::SetBoolPlayer(CLAIMED_KEY, true);
    // The skin is written before the mark that it was given, so that no stop in between can leave the mark without
    // the skin; the other way round the popup only comes again.
    PersistenceFacade::instance()->Save_Request(true);
    Preferences::Flush();
    GetComponent<PopupController>()->Close(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The gift is complete by now; the rest only brings the menu's view up to date.
    if (!menu) return;
    if (const Ptr<MenuDragonScroller> scroller = menu->dragonScroller()) {
        // The classic dragon's own preview: the selector turns to it next.
        const Ptr<MenuDragonSlot> slot = scroller->GetDragonSlot(DRAGON);
        const Ptr<MenuDragonPreview> preview = slot ? slot->dragonPreview() : nullptr;
        if (const Ptr<DragonEquip> equip = preview ? preview->equip() : nullptr) equip->EquipDisguise(SKIN);
    }
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_DISGUISE_CHANGE>(std::string(DRAGON));
    if (const Ptr<MenuDragonSelector> selector = menu->dragonSelector()) selector->SetSelectedDragon(DRAGON);
}

bool CNDragonClassicTips::Due() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    return user && !DragonManager::IsDragonOwned(PopupDragonClassicSkinReward::DRAGON) &&
           user->wardrobe()->GetSkinState(PopupDragonClassicSkinReward::SKIN) == SkinState::OWNED;
}

void CNDragonClassicTips::OnClick() {
    // The no-network popup serves as a plain message box here; its texts are set before it opens.
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupNoNetwork::PATH);
    if (!popup) return;
    if (const Ptr<PopupNoNetwork> message = popup->GetComponent<PopupNoNetwork>())
        message->Init(Text("TID_SKIN_LNY_CLASSIC_FREE_DESC_POPUP") + "\n" + Text("TID_SKIN_LNY_CLASSIC_FREE_POWERDESC"),
                      Text("TID_SKIN_LNY_CLASSIC_FREE_TITLE"), true);
    popup->Open();
}

}  // namespace game
