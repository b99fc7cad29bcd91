#pragma once

#include "game/assets/flow/PopupAssetsDownloadFlow.h"

namespace game {

class PopupController;
class ShowHideAnimator;

/// The widget that a screen shows where content may be missing. Given a handle, it shows itself from the player's leave
/// to the end of the download, keeps that download going, and opens its popups.
class AssetsDownloadFlow : public Component {
    CLASS(AssetsDownloadFlow, Component)

public:
    using Context = AssetsDownloadContext;
    using PopupType = AssetsDownloadPopupType;

    /// May be none.
    const Shared<Downloadables::Handle>& handle() const { return m_handle; }
    void InitWithHandle(Shared<Downloadables::Handle> handle);
    /// Switched off, it goes at its next refresh.
    void Toggle(bool enabled);
    void RefreshAll(bool updateState);

    // These give none when there is nothing to show.
    /// Only the question of permission.
    Ptr<PopupAssetsDownloadFlow> OpenPopupIfNeeded(Context context = Context::NOT_SPECIFIED);
    Ptr<PopupAssetsDownloadFlow> OpenPopupByState(AssetsDownloadPopupTypes typeFilterMask,
                                                  Context context = Context::NOT_SPECIFIED, bool forcePopup = false);
    void OnInfoButton() { OpenPopupByState(PopupType::ANY); }
    /// Withdraws its popup, if that is still waiting.
    void ClearPopup();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopupClosed(PopupController* popup);
    /// Says whether it is to be seen.
    bool RefreshVisibility();
    void RefreshData();

    Ref<ShowHideAnimator> m_root;
    Ref<AssetsDownloadFlowProgressBar> m_progressBar;
    Ref<SceneObject> m_downloadingGroup;
    Ref<SceneObject> m_downloadCompletedGroup;
    Ref<SceneObject> m_errorGroup;
    Ref<Localizer> m_errorText;
    bool m_hideOnPopup = false;
    float m_popupCurtainAlpha = 0.75f;
    bool m_popupShowTeasingInfo = false;

    bool m_toggledOn = true;
    Shared<Downloadables::Handle> m_handle;
    Ref<PopupController> m_queuedPopup;
    bool m_restartAnim = false;
};

}  // namespace game
