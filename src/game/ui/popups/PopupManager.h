#pragma once

#include "game/core/singletons/SingletonComponent.h"
#include "game/ui/popups/IPopupMessage.h"
#include "game/ui/popups/PopupController.h"

namespace engine {
class AssetLoad;
class Canvas;
}  // namespace engine

namespace game {

/// Shows popups, by the resource paths of their templates, on a canvas above the screens. A popup's object has the file
/// name of its template.
///
///     const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupQuit::PATH);
///     popup->GetComponent<PopupQuit>()->Configure(...);
///     popup->Open();
class PopupManager : public SingletonComponent<PopupManager>, public IBroadcastListener {
    CLASS(PopupManager, SingletonComponent<PopupManager>)

public:
    using Popups = std::vector<Ref<PopupController>>;

    /// A new popup, or a closed one that was kept; not open yet. Throws when the path names no popup.
    static Ptr<PopupController> LoadPopup(std::string_view path);
    /// Over whatever else is open.
    static Ptr<PopupController> OpenPopupInstant(std::string_view path);
    /// Opens once it has loaded, those asked for before it have opened, and no popup is open.
    static void OpenPopupAsync(std::string_view path);

    /// Queued popups open in order, each when no popup at all is open. One that waits already goes to the back.
    static Ptr<PopupController> EnqueuePopup(std::string_view path);
    static void EnqueuePopup(PopupController* popup);
    static void RemoveFromQueue(PopupController* popup, bool destroy);
    static void ClearQueue();

    /// None if it is not open.
    static Ptr<PopupController> GetOpenPopup(std::string_view path);
    static void ClosePopup(std::string_view path, bool destroy = true);
    static bool IsLastOpenPopup(const PopupController* popup);
    /// Removes every popup: open, kept, queued or loading.
    static void Clear(bool animate);

    static Ptr<PopupController> PopupMessage_Open(const IPopupMessage::Config& config);
    static Ptr<PopupController> PopupEnableCloud_Open(const IPopupMessage::Config& config);
    static Ptr<PopupController> PopupLoading_Open();
    /// With no animation.
    static void CloseLoadingPopup();

    static Ptr<Canvas> canvas() { return instance()->m_canvas; }
    static int openPopupsCount() { return static_cast<int>(instance()->m_openedPopups.size()); }
    static int loadingPopupsCount() { return static_cast<int>(instance()->m_loadingQueue.size()); }
    /// In the order in which they were opened.
    static Popups openedPopups() { return instance()->m_openedPopups; }
    /// The first may be on show.
    static Popups queuedPopups() { return instance()->m_queuedPopups; }

    /// Another canvas on which a popup of that template name stands, or none for the popups' own.
    using CanvasFor = std::function<Canvas*(std::string_view popupName)>;
    static void SetCanvasFor(CanvasFor canvasFor) { s_canvasFor = std::move(canvasFor); }

    /// "PF_PopupMessage" for "UI/Popups/Message/PF_PopupMessage".
    static std::string NameOf(std::string_view path);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    struct Request {
        std::string path;
        std::shared_ptr<AssetLoad> load;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { RefreshCameraActive(); }
    void OnFrame() override;

    /// `source` may be none, which throws.
    PopupController& InstantiatePopup(const SceneObject* source, std::string_view path);
    SceneObject& ParentFor(std::string_view popupName) const;
    static inline CanvasFor s_canvasFor;
    void OnPopupOpened(PopupController* popup);
    void OnPopupClosed(PopupController* popup);
    void OnPopupGone(PopupController* popup, bool kept);
    void UpdateQueue();
    void RefreshCameraActive();
    void SetCanvasLive(bool live);

    Ref<Canvas> m_canvas;

    std::deque<Request> m_loadingQueue;
    Popups m_openedPopups;
    Popups m_closedPopups;
    Popups m_queuedPopups;
    bool m_collectionsBlocked = false;
};

}  // namespace game
