/*
 * Shows the player the cloud save: a panel in one of three views, the popups that explain or offer
 * binding and merging, and the menu's cloud icon. The state and the requests belong to
 * KPXCloudSaveManager; these classes read it, draw it and pass button presses on to it.
 * CheckCloudState is the panel's centre: it picks the view, and may open the merge tips, whose
 * confirm button calls it again to show the comparison of local and cloud progress. A tips popup
 * has to be given its type through InitTipsType before it is opened, because the type decides its
 * pages, its buttons and what confirming does.
 */
#include "game/china/platform/cloud/CloudSaveGroup.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/ChinaUi.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/ChannelMessage.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/common/TutorialComponents.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

// These lists name members of the classes for the reflection code, so an entry must be spelled
// exactly as its member is, odd spellings included. Renaming a member means changing it here too.
DESCRIBE(CloudSaveGroup, normalCloudObj, mergeAccountObj, maxDeviceObj, loginStateGroup, firstBingSuccessGroup,
         mergeSuccessGroup, syncFailedGroup, unEnbaledOrNoCloudProfileObj, cloudProfileObj, cloudTxtGroup, txtCloudTips,
         txtSyncState, txtLoginSuccess, txtNoCloud, txtSavedTime, txtDragonProgress, txtPetProgress, txtGameTime,
         txtDeviceNum, btnLogin, btnEnable, btnRetry, btnInfo, firstMergeObj, btnFirstMerge, btnFristCancel,
         confirmMergeObj, btnConfirmMerge, btnConfirmCancel, mergeCloudProfileObj, txtMergeNoCloud, txtLocalSavedTime,
         txtLocalDragonCount, txtLocalPetCount, txtLocalGameTime, txtCloudSavedTime, txtCloudDragonCount,
         txtCloudPetCount, txtCloudGameTime, txtOpenId, transOpenIdBG, btnCopy)
DESCRIBE(PopupCloudSaveTips, btnClose, btnNext, btnConfirm, btnMerge, closeBG, bingDeviceHintObj, bdTips1, bdTips2,
         mergeAccountHintObj, maTips1, maTips2, changeAccountHintObj, OnBtnClose)
DESCRIBE(PopupEnableCloudSave, btnEnable, btnCancel, btnClose, OnBtnClose)
DESCRIBE(CloudIconState, btnCloud, iconSuccess, iconFailed, iconSync, OnBtnCloud)
DESCRIBE(PopupGotoCloudSave, btnOpen, btnClose, txtDesc, txtBtnGO, OnBtnClose)

namespace {

// Dereferences the manager's instance on each call, so the manager must exist before any of these
// screens is used.
KPXCloudSaveManager& Cloud() {
    return *KPXCloudSaveManager::instance();
}

// Returns the text in the language of the moment. The result is a plain string that does not
// follow a later language change, which is why the screens listen for LANGUAGE_CHANGED.
std::string Get(std::string_view tid) {
    return LocalizationManager::SharedInstance()->Get(tid);
}

using ChinaUi::SetShown;
using ChinaUi::SetText;

// A null button is skipped, so a layout without that button still works.
void Bind(const Ref<Button>& button, Callback<> action) {
    if (button) button->onClick().Add(std::move(action));
}

/// A button's label, from its text child.
void SetLabel(const Ref<Button>& button, std::string_view tid) {
    if (!button) return;
    if (const Ptr<Text> label = button->GetComponentInChildren<Text>(true)) label->setText(Get(tid));
}

// Works for any popup whose object also carries a PopupController; without one, nothing happens.
void Close(Component& popup) {
    if (const Ptr<PopupController> controller = popup.GetComponent<PopupController>()) controller->Close(true);
}

/// Seconds of play as days, hours and so on, two of them.
std::string PlayTime(int seconds) {
    // For example, 93,784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, and only the days
    // and the hours are shown.
    return TimeUtils::FormatTime(seconds, TimeUtils::EFormat::WORDS, 2, TimeUtils::EPrecision::DAYS);
}

// Takes the connection manager's server time rather than the device's clock, and writes the month
// before the day.
std::string Now() {
    return CNConnectionManager::GetDT(CNConnectionManager::SharedInstance()->currentServerTime())
        .ToString("MM/dd/yyyy HH:mm:ss");
}

// With 12 dragons owned out of 40 in the game this gives "12/40". Local and cloud counts both go
// through here, so the two sides of the merge view share one total.
std::string OfAllDragons(int owned) {
    return std::to_string(owned) + "/" + std::to_string(DragonManager::GetDragonsCount(DragonType::ALL));
}

}  // namespace

// The shared way into the panel from the tips, the go-to popup and the menu icon. If the settings
// cannot be opened, or carry no PopupSettings, the tab is left alone.
void OpenSettingsOnSaveTab() {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
    if (const Ptr<PopupSettings> settings = popup ? popup->GetComponent<PopupSettings>() : nullptr)
        settings->SetActiveTab(PopupSettings::Tab::SAVE);
}

// ---------------------------------------------------------------------------------------------------------------------
// The panel

void CloudSaveGroup::OnBtnLogin() {
    // Opens no login window. It takes the user that OriginQuick already holds and sends it through
    // the channel callback as a LOGIN_SUCCESS message, so the rest of the login runs as if the
    // channel had just reported it.
    const OriginQuick::UserInfo& user = OriginQuick::userInfo;
    const ChannelMessage login{
        ChannelCode::LOGIN_SUCCESS,
        Json::Object({{"openId", user.uid}, {"userName", user.userName}, {"authToken", user.token}})};
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack(login.ToString());
}

void CloudSaveGroup::OnCreate() {
    Bind(btnLogin, [] { OnBtnLogin(); });
    // This one is a wrapper around a button, so both the wrapper and its inner button are checked,
    // and Bind does not fit.
    if (btnEnable && btnEnable->button()) btnEnable->button()->onClick().Add({this, &Self::OnBtnEnable});
    Bind(btnRetry, {this, &Self::OnBtnRetry});
    Bind(btnInfo, {this, &Self::OnBtnInfo});
    Bind(btnFirstMerge, {this, &Self::OnBtnFirstMerge});
    Bind(btnFristCancel, {this, &Self::OnBtnCancelMerge});
    Bind(btnConfirmCancel, {this, &Self::OnBtnCancelMerge});
    Bind(btnConfirmMerge, {this, &Self::OnBtnConfirmMerge});
    Bind(btnCopy, {this, &Self::OnBtnCopy});
    // Both listeners registered here are taken off again in OnDestroy. Keep the two lists in step,
    // or a destroyed panel would still be called.
    Messenger::AddListener<MessengerEvents::CLOUD_STATE_UPDATE>({this, &Self::RefreshCloudState});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// The texts were looked up once, so the whole view is drawn again in the new language. The merge
// view is held by passing its state back in, since the panel can be in it while the manager
// reports another state. A language change must not bring up the merge tips, hence the second
// false.
void CloudSaveGroup::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    CheckCloudState(m_State == CloudState::MERGEACCOUNT, false);
}

void CloudSaveGroup::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CLOUD_STATE_UPDATE>({this, &Self::RefreshCloudState});
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// The connection is polled each frame, so the notice comes and goes with it without any event.
void CloudSaveGroup::OnFrame() {
    if (syncFailedGroup) syncFailedGroup->SetActive(!CNConnectionManager::SharedInstance()->IsConnected());
}

// Chooses and draws the view. isMergeAccount overrides the manager's state and forces the
// comparison; needOpenMergeUI allows the merge tips to be opened, but only from the normal view.
void CloudSaveGroup::CheckCloudState(bool isMergeAccount, bool needOpenMergeUI) {
    const KPXCloudSaveManager& cloud = Cloud();
    m_State = isMergeAccount ? CloudState::MERGEACCOUNT : cloud.cloudState();
    switch (m_State) {
        // Returns before the check for the tips below. The tips' own callback passes true for both
        // arguments, and without this return confirming them could open them again.
        case CloudState::MERGEACCOUNT: ShowMerge(); return;
        case CloudState::MAXDEVICE:
            SetShown(normalCloudObj, false);
            SetShown(mergeAccountObj, false);
            SetShown(maxDeviceObj, true);
            SetText(txtOpenId, "OPENID: " + KPXManager::instance()->openId());
            return;
        default: break;
    }
    ShowNormal();
    // The tips are offered only to a logged-in player whose device is not bound while
    // neverBingDevice is false. OnBtnEnable makes the same distinction, so both ways lead to the
    // same popup.
    if (needOpenMergeUI && KPXManager::instance()->HasLogin() && !cloud.bingCurrentDeviceSuccess() &&
        !cloud.neverBingDevice())
        OpenMergeAccountTipsUI();
}

// Draws the normal view from the manager's current values. It sets each group shown or hidden
// explicitly, because the view may be redrawn after a login, a binding or a cancelled merge and
// must not keep parts of the previous one.
void CloudSaveGroup::ShowNormal() {
    const KPXCloudSaveManager& cloud = Cloud();
    const bool bound = cloud.bingCurrentDeviceSuccess();
    SetShown(normalCloudObj, true);
    SetShown(mergeAccountObj, false);
    SetShown(maxDeviceObj, false);
    SetText(txtCloudTips, Get("TID_CN_SAVE_CLOUD_UI01_MSG09"));
    SetText(txtSyncState, Get(bound ? "TID_CN_SAVE_CLOUD_UI01_MSG08" : "TID_CN_SAVE_CLOUD_UI01_MSG09"));
    // Without a login there is no account whose cloud data could be shown, so the view ends here
    // with the login button and the no-cloud text. The progress texts below are not refreshed;
    // their group is hidden.
    if (!KPXManager::instance()->HasLogin()) {
        SetShown(loginStateGroup, true);
        SetShown(firstBingSuccessGroup, false);
        SetShown(mergeSuccessGroup, false);
        SetShown(btnLogin, true);
        SetShown(txtLoginSuccess, false);
        SetShown(unEnbaledOrNoCloudProfileObj, true);
        SetShown(cloudProfileObj, false);
        SetShown(txtNoCloud, true);
        SetShown(cloudTxtGroup, false);
        if (btnEnable) btnEnable->SetSelected(false, true);
        return;
    }
    SetShown(btnLogin, false);
    SetShown(txtLoginSuccess, true);
    if (btnEnable) btnEnable->SetSelected(false, m_State == CloudState::ENABLED);
    SetShown(unEnbaledOrNoCloudProfileObj, !bound);
    SetShown(cloudProfileObj, bound);
    SetShown(txtNoCloud, !cloud.HasCloudSavedProfile());
    SetShown(cloudTxtGroup, cloud.HasCloudSavedProfile());
    if (m_State == CloudState::ENABLED) {
        SetShown(loginStateGroup, false);
        // Separates the account's only device from a further one: bound with a device number of 1
        // shows the first group, bound with 2 shows the merge group.
        const bool first = bound && cloud.allDeviceNumber() == 1;
        SetShown(firstBingSuccessGroup, first);
        SetShown(mergeSuccessGroup, !first);
        // Replaces the tip set at the top, which holds for the states other than ENABLED.
        SetText(txtCloudTips, Get("TID_CN_SAVE_CLOUD_UI01_MSG08"));
    } else if (m_State == CloudState::UNENABLED) {
        SetShown(loginStateGroup, true);
        SetShown(firstBingSuccessGroup, false);
        SetShown(mergeSuccessGroup, false);
    }
    // Orange marks progress that belongs to a bound device, grey the progress of a cloud save that
    // this device is not bound to.
    const Color color = bound ? Color(1.f, 0.7f, 0.f, 1.f) : Color(0.5f, 0.5f, 0.5f, 1.f);
    for (const Ref<Text>& text : {txtSavedTime, txtDragonProgress, txtPetProgress, txtGameTime})
        if (text) text->setColor(color);
    // Without a saved cloud profile the texts keep their old content, which is not seen because
    // cloudTxtGroup was hidden above.
    if (cloud.HasCloudSavedProfile()) {
        SetText(txtSavedTime, cloud.cloudProfileTime());
        SetText(txtDragonProgress, OfAllDragons(cloud.cloudDragonCount()));
        SetText(txtPetProgress, std::to_string(cloud.cloudPetCount()));
        SetText(txtGameTime, PlayTime(cloud.cloudTotalGameTime()));
    }
    SetText(txtDeviceNum, LocalizationManager::SharedInstance()->Localize("TID_CN_SAVE_CLOUD_UI11_MSG03",
                                                                          {std::to_string(cloud.allDeviceNumber())}));
}

// Puts the local progress beside the cloud's, so that the player can compare them before agreeing.
// Each call starts at the first of the two steps, with the confirmation hidden. A current user
// must exist, as the pet count is read from it.
void CloudSaveGroup::ShowMerge() {
    const KPXCloudSaveManager& cloud = Cloud();
    const UserProfile& user = *UsersManager::currentUser();
    SetShown(normalCloudObj, false);
    SetShown(mergeAccountObj, true);
    SetShown(maxDeviceObj, false);
    SetShown(firstMergeObj, true);
    SetShown(confirmMergeObj, false);
    // The local side is the running game and not a stored file, so its saved time is the present
    // server time.
    SetText(txtLocalSavedTime, Now());
    SetText(txtLocalDragonCount,
            OfAllDragons(static_cast<int>(DragonManager::GetDragonsByLockState(DragonLockState::OWNED).size())));
    SetText(txtLocalPetCount, std::to_string(user.petCollection()->unlockedPetsCount()));
    SetText(txtLocalGameTime, PlayTime(KPXManager::totalGameTime()));
    SetText(txtCloudSavedTime, cloud.cloudProfileTime());
    SetText(txtCloudDragonCount, OfAllDragons(cloud.cloudDragonCount()));
    SetText(txtCloudPetCount, std::to_string(cloud.cloudPetCount()));
    SetText(txtCloudGameTime, PlayTime(cloud.cloudTotalGameTime()));
    SetShown(mergeCloudProfileObj, cloud.HasCloudSavedProfile());
    SetShown(txtMergeNoCloud, !cloud.HasCloudSavedProfile());
}

void CloudSaveGroup::OpenMergeAccountTipsUI() {
    // The state can be checked repeatedly while the tips are open; this keeps a second copy from
    // being stacked on the first.
    if (PopupManager::GetOpenPopup(PopupCloudSaveTips::PATH)) return;
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCloudSaveTips::PATH);
    // The callback runs later, when the player confirms, so it holds its own reference to the
    // panel and tests it before use.
    const Ref<CloudSaveGroup> self = this;
    popup->GetComponent<PopupCloudSaveTips>()->InitTipsType(1, 0, [self] {
        if (self) self->CheckCloudState(true, true);
    });
    popup->Open();
}

void CloudSaveGroup::OnBtnEnable() {
    const KPXCloudSaveManager& cloud = Cloud();
    // A bound device, or one with neverBingDevice set, gets the plain offer to bind. Otherwise the
    // merge has to be explained first.
    if (cloud.bingCurrentDeviceSuccess() || cloud.neverBingDevice()) {
        PopupManager::OpenPopupInstant(PopupEnableCloudSave::PATH);
    } else {
        OpenMergeAccountTipsUI();
    }
}

void CloudSaveGroup::OnBtnRetry() {
    PopupManager::OpenPopupInstant(PopupNoNetwork::PATH);
}

void CloudSaveGroup::OnBtnInfo() {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCloudSaveTips::PATH);
    // Type 0 only explains and needs no callback, as its confirm branch does not use one.
    popup->GetComponent<PopupCloudSaveTips>()->InitTipsType(0, 0, nullptr);
    popup->Open();
}

// Only moves on to the second question. Nothing is sent to the manager until OnBtnConfirmMerge.
void CloudSaveGroup::OnBtnFirstMerge() {
    SetShown(firstMergeObj, false);
    SetShown(confirmMergeObj, true);
}

void CloudSaveGroup::OnBtnCancelMerge() {
    // The manager has to drop the account change first, because CheckCloudState then reads its
    // state to choose the view. The tips are not offered again right after the player has
    // declined.
    Cloud().CancelChangeAccountState();
    CheckCloudState(false, false);
}

void CloudSaveGroup::OnBtnConfirmMerge() {
    Cloud().MergeProfile();
}

void CloudSaveGroup::OnBtnCopy() {
    Input::setClipboard(KPXManager::instance()->openId());
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    // The feedback text is hung on the canvas so that it is placed against the whole screen area;
    // without a canvas above, the panel itself serves as its parent.
    const Ptr<RectTransform> parent = canvas ? RectTransform::Of(canvas->object()) : RectTransform::Of(object());
    UIFeedbackText::CreateAndLaunch(Get("TID_CN_SAVE_CLOUD_OPENID_MSG"), {0.5f, 0.5f}, parent.get(), "UIFeedbackText",
                                    "");
}

// ---------------------------------------------------------------------------------------------------------------------
// The explanations

void PopupCloudSaveTips::OnCreate() {
    Bind(btnClose, {this, &Self::OnBtnClose});
    Bind(btnNext, {this, &Self::OnBtnNext});
    Bind(btnConfirm, {this, &Self::OnBtnConfirm});
    Bind(btnMerge, {this, &Self::OnBtnMerge});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupCloudSaveTips::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// Keeps the text's key and not only the text, so that Relabel can look the same label up again in
// another language.
void PopupCloudSaveTips::SetNextLabel(std::string_view tid) {
    m_nextLabel = tid;
    SetLabel(btnNext, tid);
}

void PopupCloudSaveTips::SetConfirmLabel(std::string_view tid) {
    m_confirmLabel = tid;
    SetLabel(btnConfirm, tid);
}

void PopupCloudSaveTips::Relabel() {
    // An empty key means that the label was never set here, and the button then keeps the text it
    // came with.
    if (!m_nextLabel.empty()) SetLabel(btnNext, m_nextLabel);
    if (!m_confirmLabel.empty()) SetLabel(btnConfirm, m_confirmLabel);
}

// Sets the popup up for one use, starting at its first page. Type 0 is two pages of explanation,
// type 1 two pages that end in a decision, and type 2 a single notice. subType matters for type 1
// only: on the second page, 0 offers confirm and 1 offers merge. Another type is stored but
// changes nothing on screen.
void PopupCloudSaveTips::InitTipsType(int type, int subType, std::function<void()> callBack) {
    m_TipsType = type;
    m_SubType = subType;
    m_CallBack = std::move(callBack);
    m_currentTipsIndex = 0;
    switch (type) {
        case 0:
            SetShown(bingDeviceHintObj, true);
            SetShown(mergeAccountHintObj, false);
            SetShown(changeAccountHintObj, false);
            SetShown(bdTips1, true);
            SetShown(bdTips2, false);
            SetNextLabel("TID_CN_SAVE_CLOUD_BTN03");
            SetConfirmLabel("TID_CN_SAVE_CLOUD_BTN07");
            SetShown(btnNext, true);
            SetShown(btnConfirm, false);
            SetShown(btnMerge, false);
            break;
        case 1:
            SetShown(bingDeviceHintObj, false);
            SetShown(mergeAccountHintObj, true);
            SetShown(changeAccountHintObj, false);
            SetShown(maTips1, true);
            SetShown(maTips2, false);
            SetNextLabel("TID_CN_SAVE_CLOUD_BTN03");
            SetConfirmLabel("TID_CN_SAVE_CLOUD_BTN09");
            SetShown(btnNext, true);
            SetShown(btnConfirm, false);
            SetShown(btnMerge, false);
            break;
        case 2:
            SetShown(bingDeviceHintObj, false);
            SetShown(mergeAccountHintObj, false);
            SetShown(changeAccountHintObj, true);
            SetShown(btnNext, false);
            SetConfirmLabel("TID_CN_SAVE_CLOUD_BTN14");
            SetShown(btnConfirm, true);
            SetShown(btnMerge, false);
            // The close button and the closing background are taken away, which leaves confirm as
            // the button to go on with.
            SetShown(btnClose, false);
            SetShown(closeBG, false);
            break;
        default: break;
    }
}

void PopupCloudSaveTips::OnBtnNext() {
    if (m_TipsType == 1) {
        // The first press raises the index from 0 to 1 and shows the second page. With subType 0
        // the button stays there under a new label, and a second press raises it to 2 and closes
        // the popup without running the callback, so it serves as the refusal. With subType 1 the
        // button is hidden after the first press.
        if (++m_currentTipsIndex > 1) return Close(*this);
        SetShown(maTips1, false);
        SetShown(maTips2, true);
        SetNextLabel("TID_CN_SAVE_CLOUD_BTN08");
        SetShown(btnNext, m_SubType == 0);
        SetShown(btnConfirm, m_SubType == 0);
        SetShown(btnMerge, m_SubType == 1);
    } else if (m_TipsType == 0) {
        // Here the button goes back and forth, 0 to 1 to 0, and does not close the popup. The
        // label changes with the page.
        m_currentTipsIndex = m_currentTipsIndex == 0 ? 1 : 0;
        SetShown(bdTips1, m_currentTipsIndex == 0);
        SetShown(bdTips2, m_currentTipsIndex == 1);
        SetNextLabel(m_currentTipsIndex == 1 ? "TID_CN_SAVE_CLOUD_BTN04" : "TID_CN_SAVE_CLOUD_BTN03");
    }
}

void PopupCloudSaveTips::OnBtnConfirm() {
    if (m_TipsType == 1 || m_TipsType == 2) {
        // The callback is copied before the popup closes, so the call does not depend on a member
        // of a popup that is going away. Closing first also lets the callback open or redraw other
        // screens without this one on top.
        const std::function<void()> callBack = m_CallBack;
        Close(*this);
        if (callBack) callBack();
    } else if (m_TipsType == 0) {
        Cloud().SendDeviceBindRequest();
    }
}

void PopupCloudSaveTips::OnBtnMerge() {
    Close(*this);
    KPXCloudSaveManager& cloud = Cloud();
    // At the device limit nothing is fetched or merged, and the player is only taken to the save
    // tab.
    if (cloud.cloudState() != CloudState::MAXDEVICE) {
        cloud.SendCloudSaveFetchRequest();
        cloud.MergeProfile();
        // The merge can change which parts of the roster screen the player has unlocked. If that
        // screen is the current one, its tutorial-dependent parts are applied again at once; on
        // any other screen there is nothing to update.
        const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
        ScreenData* const roster = menu && menu->currentScreen() == MenuScreen::DRAGON_SELECTION
                                       ? menu->GetScreenData(MenuScreen::DRAGON_SELECTION)
                                       : nullptr;
        if (const Ptr<SceneObject> ui = roster && roster->ui ? &roster->ui->object() : nullptr) {
            if (const Ptr<SceneObject> bar = ui->FindDescendant("BottomBar")) {
                for (const std::string_view name : {"BtnDisguises", "BtnPets", "EggsInfo", "EggBuy"}) {
                    // Parts that the layout does not have are passed over.
                    if (const Ptr<SceneObject> part = bar->FindDescendant(name))
                        for (ShowOnTutorialStep* shown : part->GetComponentsInChildren<ShowOnTutorialStep>(true))
                            shown->Apply();
                }
            }
            if (const Ptr<SceneObject> photo = ui->FindDescendant("BtnPhotoContainer")) photo->SetActive(true);
        }
    }
    OpenSettingsOnSaveTab();
}

void PopupCloudSaveTips::OnBtnClose() {
    Close(*this);
}

// ---------------------------------------------------------------------------------------------------------------------
// The offer to bind, and the way to the cloud save

void PopupEnableCloudSave::OnCreate() {
    Bind(btnEnable, {this, &Self::OnBtnEnable});
    Bind(btnCancel, {this, &Self::OnBtnClose});
    Bind(btnClose, {this, &Self::OnBtnClose});
}

void PopupEnableCloudSave::OnBtnEnable() {
    Close(*this);
    // The same request as the tips' confirm branch for type 0 sends.
    Cloud().SendDeviceBindRequest();
}

void PopupEnableCloudSave::OnBtnClose() {
    Close(*this);
}

void PopupGotoCloudSave::OnCreate() {
    Bind(btnOpen, {this, &Self::OnBtnOpen});
    Bind(btnClose, {this, &Self::OnBtnClose});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupGotoCloudSave::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

// The type chooses the texts and also where OnBtnOpen leads, so call this before the button can be
// pressed. Type 1 leads to the settings; any other value leads to the merge tips, though only 0
// and 1 set texts.
void PopupGotoCloudSave::InitUI(int type) {
    m_Type = type;
    if (type == 1) {
        SetText(txtDesc, Get("TID_CN_SAVE_CLOUD_UI13_MSG01"));
        SetText(txtBtnGO, Get("TID_CN_SAVE_CLOUD_BTN02"));
    } else if (type == 0) {
        SetText(txtDesc, Get("TID_CN_SAVE_CLOUD_UI13_MSG02"));
        SetText(txtBtnGO, Get("TID_CN_SAVE_CLOUD_BTN13"));
    }
}

void PopupGotoCloudSave::OnBtnOpen() {
    Close(*this);
    if (m_Type == 1) return OpenSettingsOnSaveTab();
    // With type 1 and subType 1 the second page shows merge in place of confirm, so the callback
    // handed over has nothing to do.
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCloudSaveTips::PATH);
    // The merge itself is the tips' merge button.
    popup->GetComponent<PopupCloudSaveTips>()->InitTipsType(1, 1, [] {});
    popup->Open();
}

void PopupGotoCloudSave::OnBtnClose() {
    Close(*this);
}

// ---------------------------------------------------------------------------------------------------------------------
// The menu's cloud

void CloudIconState::OnCreate() {
    if (btnCloud) btnCloud->onClick().Add({this, &Self::OnBtnCloud});
}

// Shows exactly one of the two icons, by whether this device is bound. It has to be called again
// after the binding changes.
void CloudIconState::Refresh() {
    const bool bound = Cloud().bingCurrentDeviceSuccess();
    if (iconSuccess) iconSuccess->SetActive(bound);
    if (iconFailed) iconFailed->SetActive(!bound);
}

void CloudIconState::OnBtnCloud() {
    // Asks for the cloud data before the settings open, so that the request is already under way
    // when the player reaches the save tab.
    Cloud().SendCloudSaveFetchRequest();
    OpenSettingsOnSaveTab();
}

}  // namespace game
