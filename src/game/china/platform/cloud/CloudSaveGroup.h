#pragma once

#include "engine/scene/Component.h"
#include "game/china/platform/cloud/KPXCloudSaveManager.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class SelectableButton;

/// The cloud save's panel in the settings' save tab: whether the channel account is logged in and this device bound,
/// the account's copy beside the profile on this device, the merge that replaces one by the other, and the account's
/// id to copy when it has too many devices.
class CloudSaveGroup : public Component, public IBroadcastListener {
    CLASS(CloudSaveGroup, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CloudSave/CNCloudSaveGroup";

    /// Tells the hub who has logged in to the channel.
    static void OnBtnLogin();
    /// `isMergeAccount` shows the merge; `needOpenMergeUI` offers it when this device is not the bound one.
    void CheckCloudState(bool isMergeAccount, bool needOpenMergeUI);
    /// The merge's explanation, unless it is already open.
    void OpenMergeAccountTipsUI();
    CloudState shownState() const { return m_State; }

    void OnBtnEnable();
    void OnBtnRetry();
    void OnBtnInfo();
    void OnBtnFirstMerge();
    void OnBtnCancelMerge();
    void OnBtnConfirmMerge();
    void OnBtnCopy();

private:
    void OnCreate() override;
    void OnEnable() override { CheckCloudState(false, true); }
    void OnFrame() override;
    void OnDestroy() override;
    void RefreshCloudState() { CheckCloudState(false, true); }
    /// A change of language writes the view again as it stands.
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override;
    void ShowNormal();
    void ShowMerge();

    Ref<SceneObject> normalCloudObj;
    Ref<SceneObject> mergeAccountObj;
    Ref<SceneObject> maxDeviceObj;
    // The normal view
    Ref<SceneObject> loginStateGroup;
    Ref<SceneObject> firstBingSuccessGroup;
    Ref<SceneObject> mergeSuccessGroup;
    Ref<SceneObject> syncFailedGroup;
    Ref<SceneObject> unEnbaledOrNoCloudProfileObj;
    Ref<SceneObject> cloudProfileObj;
    Ref<SceneObject> cloudTxtGroup;
    Ref<Text> txtCloudTips;
    Ref<Text> txtSyncState;
    Ref<Text> txtLoginSuccess;
    Ref<Text> txtNoCloud;
    Ref<Text> txtSavedTime;
    Ref<Text> txtDragonProgress;
    Ref<Text> txtPetProgress;
    Ref<Text> txtGameTime;
    Ref<Text> txtDeviceNum;
    Ref<Button> btnLogin;
    Ref<SelectableButton> btnEnable;
    Ref<Button> btnRetry;
    Ref<Button> btnInfo;
    // The merge
    Ref<SceneObject> firstMergeObj;
    Ref<Button> btnFirstMerge;
    Ref<Button> btnFristCancel;
    Ref<SceneObject> confirmMergeObj;
    Ref<Button> btnConfirmMerge;
    Ref<Button> btnConfirmCancel;
    Ref<SceneObject> mergeCloudProfileObj;
    Ref<Text> txtMergeNoCloud;
    Ref<Text> txtLocalSavedTime;
    Ref<Text> txtLocalDragonCount;
    Ref<Text> txtLocalPetCount;
    Ref<Text> txtLocalGameTime;
    Ref<Text> txtCloudSavedTime;
    Ref<Text> txtCloudDragonCount;
    Ref<Text> txtCloudPetCount;
    Ref<Text> txtCloudGameTime;
    // Too many devices
    Ref<Text> txtOpenId;
    Ref<SceneObject> transOpenIdBG;
    Ref<Button> btnCopy;

    CloudState m_State = CloudState::UNLOGIN;
};

/// Paged explanations of the cloud save: of binding a device (0), of the merge (1), or the notice that the channel
/// account changed (2), which only its confirm button leaves.
class PopupCloudSaveTips : public Component, public IBroadcastListener {
    CLASS(PopupCloudSaveTips, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CloudSave/PF_PopupCloudSaveTips";

    /// `subType` of the merge: 0 ends in the next and confirm buttons, 1 in the merge button.
    void InitTipsType(int type, int subType, std::function<void()> callBack);
    void OnBtnNext();
    void OnBtnConfirm();
    void OnBtnMerge();
    void OnBtnClose();
    int tipsType() const { return m_TipsType; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { Relabel(); }
    void SetNextLabel(std::string_view tid);
    void SetConfirmLabel(std::string_view tid);
    void Relabel();

    std::string m_nextLabel;
    std::string m_confirmLabel;
    Ref<Button> btnClose;
    Ref<Button> btnNext;
    Ref<Button> btnConfirm;
    Ref<Button> btnMerge;
    Ref<SceneObject> closeBG;
    Ref<SceneObject> bingDeviceHintObj;
    Ref<SceneObject> bdTips1;
    Ref<SceneObject> bdTips2;
    Ref<SceneObject> mergeAccountHintObj;
    Ref<SceneObject> maTips1;
    Ref<SceneObject> maTips2;
    Ref<SceneObject> changeAccountHintObj;

    int m_TipsType = 0;
    int m_SubType = 0;
    std::function<void()> m_CallBack;
    int m_currentTipsIndex = 0;
};

/// The offer to bind this device to the channel account.
class PopupEnableCloudSave : public Component {
    CLASS(PopupEnableCloudSave, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CloudSave/PF_PopupEnableCloudSave";

    void OnBtnEnable();
    void OnBtnClose();

private:
    void OnCreate() override;

    Ref<Button> btnEnable;
    Ref<Button> btnCancel;
    Ref<Button> btnClose;
};

/// Sends the player to the cloud save: to the merge's explanation (0) or to the settings' save tab (1).
class PopupGotoCloudSave : public Component, public IBroadcastListener {
    CLASS(PopupGotoCloudSave, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CloudSave/PF_PopupGotoCloudSave";

    void InitUI(int type);
    void OnBtnOpen();
    void OnBtnClose();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { InitUI(m_Type); }

    Ref<Button> btnOpen;
    Ref<Button> btnClose;
    Ref<Text> txtDesc;
    Ref<Text> txtBtnGO;

    int m_Type = 0;
};

/// Opens the settings on their save tab.
void OpenSettingsOnSaveTab();

/// The menu's cloud: whether this device is bound to the channel account's cloud save; a tap asks for the account's
/// copy and opens the settings on their save tab. The menu places it only while the cloud save is switched on.
class CloudIconState : public Component {
    CLASS(CloudIconState, Component)

public:
    static constexpr std::string_view PATH = "CN/Prefabs/CloudSave/CNCloudState";

    void OnBtnCloud();
    /// The mark, as the account's devices stand; every frame while it shows.
    void Refresh();

private:
    void OnCreate() override;
    void OnFrame() override { Refresh(); }

    Ref<Button> btnCloud;
    Ref<SceneObject> iconSuccess;
    Ref<SceneObject> iconFailed;
    Ref<SceneObject> iconSync;
};

}  // namespace game
