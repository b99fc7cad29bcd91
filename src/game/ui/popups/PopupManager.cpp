/*
 * Creates popups from templates and tracks them as loading, opened, closed but kept, or queued.
 * Each new copy reports its OnOpen and OnClose here, which moves it between the collections, lets
 * the next queued popup open and switches the canvas on or off. Broadcasts drive the curtain and
 * catch popups destroyed without a close. An opened popup holds back both the loading queue, tried
 * in each frame, and the queued popups, tried when one is added or another goes.
 */
#include "game/ui/popups/PopupManager.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/Raycaster.h"
#include "game/core/debug/Assert.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/ui/popups/SimplePopups.h"

namespace game {
namespace {

constexpr std::string_view ENABLE_CLOUD_PATH = "UI/Popups/Message/PF_PopupEnableCloud";
/// It is drawn on the tutorial's own canvas.
constexpr std::string_view TUTORIAL_POPUP = "PF_PopupCNTutorial";
constexpr BroadcastEventType HEARD[] = {BroadcastEventType::POPUP_DESTROYED, BroadcastEventType::POPUP_OPENED,
                                        BroadcastEventType::POPUP_CLOSED};

/// Says whether it was there.
bool Remove(PopupManager::Popups& popups, PopupController* popup) {
    return std::erase(popups, Ref(popup)) > 0;
}

PopupController* FindNamed(const PopupManager::Popups& popups, std::string_view name) {
    const auto found = std::ranges::find_if(popups, [&](const auto& popup) { return popup && popup->name() == name; });
    return found == popups.end() ? nullptr : found->get();
}

Ptr<PopupController> OpenMessage(std::string_view path, const IPopupMessage::Config& config) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(path);
    popup->GetComponent<IPopupMessage>()->Configure(config);
    return popup;
}

}  // namespace

DESCRIBE(PopupManager, m_canvas)

void PopupManager::OnCreate() {
    DebugUtils::Assert(m_canvas, "PopupManager requires a canvas to put the popups on!", this);
}

void PopupManager::OnEnable() {
    for (const BroadcastEventType event : HEARD) Broadcaster::AddListener(event, this);
}

void PopupManager::OnDisable() {
    for (const BroadcastEventType event : HEARD) Broadcaster::RemoveListener(event, this);
}

void PopupManager::OnFrame() {
    // Only the front request is looked at: if A is still loading, B waits behind it even when
    // done. Once A opens, it fills m_openedPopups and holds B back until it has gone.
    if (m_loadingQueue.empty() || !m_loadingQueue.front().load->done() || !m_openedPopups.empty()) return;
    // Taken off first, so that a wrong path is reported once and blocks nothing.
    const Request request = std::move(m_loadingQueue.front());
    m_loadingQueue.pop_front();
    InstantiatePopup(request.load->templateRoot(), request.path).Open();
}

std::string PopupManager::NameOf(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

Ptr<PopupController> PopupManager::LoadPopup(std::string_view path) {
    return &instance()->InstantiatePopup(Resources::LoadTemplate(path), path);
}

Ptr<PopupController> PopupManager::OpenPopupInstant(std::string_view path) {
    const Ptr<PopupController> popup = LoadPopup(path);
    popup->Open();
    return popup;
}

void PopupManager::OpenPopupAsync(std::string_view path) {
    instance()->m_loadingQueue.push_back({std::string(path), Resources::LoadAsync<Template>(path)});
}

PopupController& PopupManager::InstantiatePopup(const SceneObject* source, std::string_view path) {
    if (!source) throw std::runtime_error(fmt::format("The prefab defined to popup {} couldn't be found", path));
    if (!source->GetComponent<PopupController>()) {
        throw std::runtime_error(
            fmt::format("Couldn't find the PopupController component in the popup {}.\n"
                        "All popups managed by the manager must have a PopupController.",
                        source->name()));
    }
    // The popup is not in m_openedPopups yet, so RefreshCameraActive could leave the canvas off
    // here; it settles the state once OnOpen is raised.
    SetCanvasLive(true);

    // A kept popup stays in m_closedPopups until it opens, so two loads of it with no Open between
    // them return the same object.
    PopupController* popup = FindNamed(m_closedPopups, source->name());
    if (!popup) {
        const Ptr<SceneObject> copy =
            source->Instantiate(&ParentFor(source->name()), [&](SceneObject& made) { made.setName(source->name()); });
        copy->SetActive(true);
        popup = copy->GetComponent<PopupController>();
        popup->OnOpen.Add({this, &PopupManager::OnPopupOpened});
        popup->OnClose.Add({this, &PopupManager::OnPopupClosed});
    }
    // A kept popup still stands at its old place; the last place among its siblings puts it over
    // those opened since.
    popup->object().setSiblingIndex(std::numeric_limits<int>::max());
    return *popup;
}

SceneObject& PopupManager::ParentFor(std::string_view popupName) const {
    if (s_canvasFor) {
        if (Canvas* canvas = s_canvasFor(popupName)) return canvas->object();
    }
    return m_canvas->object();
}

Ptr<PopupController> PopupManager::EnqueuePopup(std::string_view path) {
    const Ptr<PopupController> popup = LoadPopup(path);
    EnqueuePopup(popup);
    return popup;
}

void PopupManager::EnqueuePopup(PopupController* popup) {
    Popups& queue = instance()->m_queuedPopups;
    // The front may be on show, so it is not moved. In a queue of A, B, C, enqueuing A changes
    // nothing, and enqueuing B gives A, C, B.
    if (!popup || (!queue.empty() && queue.front().get() == popup)) return;
    const bool wasQueued = Remove(queue, popup);
    queue.emplace_back(popup);
    if (wasQueued) return;
    if (!popup->isOpen()) popup->object().SetActive(false);
    instance()->UpdateQueue();
}

void PopupManager::RemoveFromQueue(PopupController* popup, bool destroy) {
    if (popup && Remove(instance()->m_queuedPopups, popup) && destroy) popup->object().Destroy();
}

void PopupManager::ClearQueue() {
    // The queue is emptied before the loop, since a destroy can lead back to OnPopupGone, which
    // edits the queue and opens its next popup.
    for (const Ref<PopupController>& popup : std::exchange(instance()->m_queuedPopups, {})) {
        if (popup && !popup->isOpen()) popup->object().Destroy();
    }
}

void PopupManager::UpdateQueue() {
    if (m_queuedPopups.empty() || !m_openedPopups.empty()) return;
    PopupController& next = *m_queuedPopups.front();
    // Waiting popups are inactive, so an active front has been opened already; it keeps its place
    // until it goes.
    if (next.object().activeSelf()) return;
    next.object().SetActive(true);
    next.Open();
}

Ptr<PopupController> PopupManager::GetOpenPopup(std::string_view path) {
    // Only the file name is compared, so "UI/A/PF_X" and "CN/PF_X" find the same popup.
    return FindNamed(instance()->m_openedPopups, NameOf(path));
}

void PopupManager::ClosePopup(std::string_view path, bool destroy) {
    if (const Ptr<PopupController> popup = GetOpenPopup(path)) popup->Close(destroy);
}

bool PopupManager::IsLastOpenPopup(const PopupController* popup) {
    const Popups& open = instance()->m_openedPopups;
    return !open.empty() && open.back().get() == popup;
}

void PopupManager::Clear(bool animate) {
    PopupManager& self = *instance();
    // While this is set, OnPopupOpened and OnPopupGone leave the collections alone; without it a
    // destroy could erase from m_openedPopups during the loop over it.
    self.m_collectionsBlocked = true;
    for (const Ref<PopupController>& popup : std::exchange(self.m_closedPopups, {})) {
        if (popup) popup->object().Destroy();
    }
    ClearQueue();
    for (const Ref<PopupController>& popup : self.m_openedPopups) {
        // With `animate`, the popup destroys itself when its clip ends, by which time it is in no
        // collection here.
        if (popup) animate ? popup->Close(true) : popup->object().Destroy();
    }
    self.m_openedPopups.clear();
    self.m_loadingQueue.clear();
    self.m_collectionsBlocked = false;
}

void PopupManager::OnPopupOpened(PopupController* popup) {
    if (m_collectionsBlocked) return;
    Remove(m_closedPopups, popup);
    // Removed and appended, a reopened popup moves to the end, where IsLastOpenPopup looks.
    Remove(m_openedPopups, popup);
    m_openedPopups.emplace_back(popup);
    // Another popup may have closed, and switched the canvas off, since this one was loaded.
    RefreshCameraActive();
}

void PopupManager::OnPopupClosed(PopupController* popup) {
    OnPopupGone(popup, !popup->destroysAfterClose());
}

// A popup closed with destruction comes here twice, from OnClose and from POPUP_DESTROYED; the
// second pass finds nothing left to remove.
void PopupManager::OnPopupGone(PopupController* popup, bool kept) {
    if (!m_collectionsBlocked) {
        Remove(m_openedPopups, popup);
        Remove(m_closedPopups, popup);
        if (kept) m_closedPopups.emplace_back(popup);
        // It must leave both collections before UpdateQueue: with A on show and B behind it, A's
        // going makes B the front, which then opens if nothing else is open.
        Remove(m_queuedPopups, popup);
        UpdateQueue();
    }
    RefreshCameraActive();
}

void PopupManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    PopupController* popup = Broadcaster::Payload<BroadcastEventType::POPUP_OPENED>(info).popupController;
    if (!popup) return;
    if (eventType == BroadcastEventType::POPUP_DESTROYED) return OnPopupGone(popup, false);
    // A Reopen sends no opened or closed broadcast, so the curtain stays as it is throughout.
    if (const Ptr<SceneObject> curtain = SceneObjectExt::FindObjectRecursive(popup, "Curtain")) {
        curtain->SetActive(eventType == BroadcastEventType::POPUP_OPENED);
    }
}

void PopupManager::RefreshCameraActive() {
    // With the tutorial alone the canvas is off, with the tutorial and a message it is on, and
    // with nothing open it is off.
    const bool onlyTutorial = m_openedPopups.size() == 1 && FindNamed(m_openedPopups, TUTORIAL_POPUP);
    SetCanvasLive(!m_openedPopups.empty() && !onlyTutorial);
}

void PopupManager::SetCanvasLive(bool live) {
    m_canvas->GetComponent<CanvasRaycaster>()->setEnabled(live);
    if (const Ptr<Camera> camera = m_canvas->worldCamera()) camera->object().SetActive(live);
}

Ptr<PopupController> PopupManager::PopupMessage_Open(const IPopupMessage::Config& config) {
    const bool system = config.TextType == IPopupMessage::Config::ETextType::SYSTEM;
    return OpenMessage(system ? PopupMessageSystem::PATH : PopupMessage::PATH, config);
}

Ptr<PopupController> PopupManager::PopupEnableCloud_Open(const IPopupMessage::Config& config) {
    return OpenMessage(ENABLE_CLOUD_PATH, config);
}

Ptr<PopupController> PopupManager::PopupLoading_Open() {
    return OpenPopupInstant(PopupLoading::PATH);
}

void PopupManager::CloseLoadingPopup() {
    ClosePopup(PopupLoading::PATH, true);
    // ClosePopup only starts the closing clip, so the object is destroyed here at once. This also
    // removes a loading popup that was loaded but not opened.
    if (const Ptr<SceneObject> left = Scenes::FindObject(NameOf(PopupLoading::PATH))) left->Destroy();
}

}  // namespace game
