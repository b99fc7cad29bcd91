#pragma once

#include "engine/base/Shared.h"
#include "engine/scene/Component.h"
#include "game/assets/downloadables/Handle.h"
#include "game/assets/flow/DownloadFlowTypes.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace game {

class AssetsDownloadFlowProgressBar;
class Localizer;

/// Any of the popups that ask for leave to download, show the progress or explain what is in the way.
class PopupAssetsDownloadFlow : public Component {
    CLASS(PopupAssetsDownloadFlow, Component)

public:
    using Context = AssetsDownloadContext;
    using PopupType = AssetsDownloadPopupType;
    using Path = std::string_view;

    static constexpr Path PATH_PERMISSION = "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadPermission";
    static constexpr Path PATH_PROGRESS = "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadProgress";
    static constexpr Path PATH_ERROR_NO_WIFI = "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadErrorNoWifi";
    static constexpr Path PATH_ERROR_NO_CONNECTION =
        "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadErrorNoConnection";
    static constexpr Path PATH_ERROR_STORAGE = "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadErrorStorage";
    static constexpr Path PATH_ERROR_STORAGE_PERMISSION =
        "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadErrorStoragePermission";
    static constexpr Path PATH_ERROR_GENERIC = "UI/Popups/AssetsDownloadFlow/PF_PopupAssetsDownloadErrorGeneric";

    /// Queues the popup that fits the handle, if the filter allows it. Content that is there has none, unless it was
    /// downloaded and `forcePopup` asks for the news of that.
    static Ptr<PopupAssetsDownloadFlow> OpenPopupByState(const Shared<Downloadables::Handle>& handle,
                                                         AssetsDownloadPopupTypes typeFilterMask,
                                                         Context context = Context::NOT_SPECIFIED,
                                                         bool forcePopup = false);
    static bool CheckPopupType(Path popupPath, AssetsDownloadPopupTypes typeMask);

    void Init(Shared<Downloadables::Handle> handle, Path path, Context context);
    virtual void Refresh();
    void setCurtainAlpha(float alpha);
    void setShowTeasingInfo(bool show);

    void OnDismiss() { CloseWith(Downloadables::PopupAction::Dismiss); }
    void OnDenyDataPermission() { Answer(false); }
    void OnAllowDataPermission() { Answer(true); }
    void OnGoToStorageSettings();

protected:
    Shared<Downloadables::Handle> m_handle;

private:
    void OnStart() override;
    void RefreshProgress();
    /// `stem` lacks the ends of the title's and the body's ids. The body may name the size of the download.
    void ShowTexts(std::string_view stem);
    void Answer(bool mobileDataToo);
    void CloseWith(Downloadables::PopupAction action);

    bool m_update = false;
    Ref<Localizer> m_titleText;
    Ref<Localizer> m_messageText;
    Ref<AssetsDownloadFlowProgressBar> m_progressBar;
    Ref<SceneObject> m_downloadInProgressGroup;
    Ref<SceneObject> m_downloadCompletedGroup;
    Ref<Graphic> m_curtain;
    Ref<SceneObject> m_teaseInfoGroup;

    Context m_context = Context::NOT_SPECIFIED;
    std::string m_path;
};

/// Shows the number of the error too.
class PopupAssetsDownloadFlowErrorGeneric : public PopupAssetsDownloadFlow {
    CLASS(PopupAssetsDownloadFlowErrorGeneric, PopupAssetsDownloadFlow)

public:
    void Refresh() override;

private:
    Ref<Text> m_errorCodeText;
};

}  // namespace game
