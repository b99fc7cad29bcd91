/*
 * Draws three developer tabs: what is loaded, the device and frame-rate figures, and the camera,
 * pool and text settings. The loaded lists and device lines are gathered into members first, and
 * OnGui draws from those, while figures such as the current FPS are read as they are drawn. The
 * frame-rate recorder has no tab of its own: the statistics tab forwards both its frame update and
 * its drawing to it. Camera sliders act directly on the run's camera, whereas the text switches
 * take effect through messages caught by static listeners.
 */
#include "game/devtools/tabs/CPInfoTabs.h"

#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/panels/Gui.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/quality/SystemInfo.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/fx/camera/GameCamera.h"
#include "game/platform/notifications/NotificationsManager.h"

namespace game {
namespace {

void ShowList(std::string_view heading, std::span<const std::string> names) {
    Gui::Text(fmt::format("{} ({})", heading, names.size()));
    Gui::Indent();
    for (const std::string& name : names) Gui::Text(name);
    Gui::Unindent();
}

}  // namespace

// Loaded assets

void CPTabLoadedStuff::OnShow() {
    // Only the first show fills the lists here; afterwards the stamp is set and OnFrame keeps them
    // fresh.
    if (!m_latestUpdateAt) UpdateLists();
}

void CPTabLoadedStuff::UpdateLists() {
    UpdateAssetBundleIdsList();
    UpdateSceneNamesList();
    m_latestUpdateAt = Time::Real();
}

void CPTabLoadedStuff::UpdateAssetBundleIdsList() {
    // Cleared before the manager is looked up, so without a manager the list ends up empty rather
    // than stale.
    m_assetBundleIdsLoaded.clear();
    if (const Ptr<GVAddressablesManager> addressables = GVAddressablesManager::Instance())
        addressables->FillWithLoadedAssetBundleIdList(m_assetBundleIdsLoaded);
}

void CPTabLoadedStuff::UpdateSceneNamesList() {
    m_sceneNamesLoaded.clear();
    // The names are kept as strings, not scene pointers, so a scene closed between two refreshes
    // leaves nothing dangling for OnGui.
    for (const Scene* scene : Scenes::Loaded()) m_sceneNamesLoaded.push_back(scene->name());
}

void CPTabLoadedStuff::OnFrame() {
    // An empty stamp means the lists were never filled, so no refreshing starts before the first
    // show. Filled at 100 s, they are renewed on the first frame at or after 105 s.
    if (m_latestUpdateAt && Time::Real() - *m_latestUpdateAt >= REFRESH_INTERVAL) UpdateLists();
}

void CPTabLoadedStuff::OnGui() {
    if (Gui::BeginTable("Loaded", 2)) {
        Gui::TableNextColumn();
        ShowList("Asset bundles", m_assetBundleIdsLoaded);
        Gui::TableNextColumn();
        ShowList("Scenes", m_sceneNamesLoaded);
        Gui::EndTable();
    }
}

// The frame-rate recorder

int CPFpsRecorder::minFps() const {
    // Before the first sample m_minFps may hold the largest float, which does not fit an int, so
    // the count decides whether it is used or 0 is shown.
    return static_cast<int>(std::nearbyint(m_sampleCount > 0 ? m_minFps : 0.f));
}

int CPFpsRecorder::maxFps() const {
    return static_cast<int>(std::nearbyint(m_maxFps));
}

int CPFpsRecorder::avgFps() const {
    // With the default rounding mode, 44.5 gives 44 and 45.5 gives 46.
    return static_cast<int>(std::nearbyint(m_avgFps));
}

std::string CPFpsRecorder::recordingTimeText() const {
    return TimeUtils::FormatTime(m_endTime - m_startTime, TimeUtils::EFormat::ABBREVIATIONS, 3);
}

void CPFpsRecorder::ToggleRecording() {
    // Stopping only lowers the flag, so the figures stay on display until the next start clears
    // them.
    if (m_recording) {
        m_recording = false;
        return;
    }
    // One reading sets all three times: the duration starts at zero and the first sample is due on
    // the very next OnFrame.
    m_startTime = m_endTime = m_nextSampleAt = Time::Real();
    m_sampleCount = 0;
    m_accumulatedFps = 0.f;
    // Starts at the largest float so that the first sample always replaces it.
    m_minFps = std::numeric_limits<float>::max();
    m_maxFps = 0.f;
    m_avgFps = 0.f;
    m_recording = true;
}

void CPFpsRecorder::TakeSample(float fps) {
    if (!m_recording) return;
    // Counted before the division below, so the divisor is at least 1. Samples of 30 and 60 add up
    // to 90 and give an average of 45, a minimum of 30 and a maximum of 60.
    ++m_sampleCount;
    m_endTime = Time::Real();
    m_accumulatedFps += fps;
    m_avgFps = m_accumulatedFps / static_cast<float>(m_sampleCount);
    m_minFps = std::min(m_minFps, fps);
    m_maxFps = std::max(m_maxFps, fps);
}

void CPFpsRecorder::OnFrame() {
    if (!m_recording || Time::Real() < m_nextSampleAt) return;
    // Advances from the due time, not from now, so late frames do not stretch the spacing. If the
    // next sample is due at 10.25 s and a stall lasts until 10.9 s, the following frames take one
    // sample each until the due time, then 11.0 s, is ahead again.
    m_nextSampleAt += SAMPLING_INTERVAL;
    TakeSample(FeatureSettingsManager::AverageSystemFPS());
}

void CPFpsRecorder::OnGui() {
    const Color color = m_recording ? BUTTON_STOP_RECORDING_COLOR : BUTTON_START_RECORDING_COLOR;
    Gui::TextColored(color, m_recording ? "Recording" : "Not recording");
    Gui::SameLine();
    // A click takes effect in the middle of the drawing: the colour and label of this frame still
    // show the old state, while the figures below are already reset.
    if (Gui::Button(m_recording ? "STOP RECORDING" : "START RECORDING")) OnToggleButton();
    Gui::Text(fmt::format("Min {}  Max {}  Avg {}", minFps(), maxFps(), avgFps()));
    Gui::Text(fmt::format("Time {}  Samples {}", recordingTimeText(), m_sampleCount));
}

// Statistics

void CPStats::OnShow() {
    // All from the one snapshot of the device, taken at start-up, so that the figures belong together.
    const SystemInfo& system = SystemInfo::Get();
    m_lines = {
        "Model: " + system.deviceModel,
        "Processor: " + system.processorType,
        fmt::format("Heap memory: {}", system.heapMemorySize),
        fmt::format("Total memory: {}", system.deviceMemorySize),
        fmt::format("Available memory: {}", system.availableMemorySize),
    };
}

void CPStats::OnGui() {
    for (const std::string& line : m_lines) Gui::Text(line);
    Gui::Text(fmt::format("Scene Name: {}", Scenes::active().name()));
    Gui::Text(fmt::format("FPS: {}", FeatureSettingsManager::AverageSystemFPS()));
    float average = 0.f;
    float deviation = 0.f;
    // Both results are in seconds per frame, hence the factor 1000 below: 0.02 is shown as 20.0
    // ms.
    m_fpsMonitor.GetAverageAndDeviation(average, deviation);
    Gui::Text(fmt::format("Last {} frames: {:.1f} FPS; every frame: {:.1f} ms, spread {:.1f} ms",
                          FpsMonitor::SampleAmount, m_fpsMonitor.current(), average * 1000.f, deviation * 1000.f));
    const Vec2 screen = Screen::Size();
    Gui::Text(fmt::format("Screen Size: {}x{}", screen.x, screen.y));
    if (const Ptr<NotificationsManager> notifications = NotificationsManager::SharedInstance()) {
        // The copy is refreshed only while this tab is drawn, and it outlives the manager, so
        // DeviceToken() returns the last token seen here.
        if (notifications->GetDeviceToken() != m_deviceToken) m_deviceToken = notifications->GetDeviceToken();
        Gui::TextWrapped("Device Token: \n" + m_deviceToken);
    }
    Gui::Separator();
    m_fpsRecorder.OnGui();
}

// Camera, pools and texts

CPQuickSettings::CPQuickSettings() {
    m_localizationDebugMode.InitFromEnum("LOCALIZATION_DEBUG_MODE", LocalizationDebugMode::NONE, "Texts debug mode");
    // The listeners are static functions, so they react to a changed preference whether or not
    // this tab is showing, and the destructor must remove the same two functions.
    Messenger::AddListener<MessengerEvents::CP_BOOL_CHANGED>(&CPQuickSettings::OnBoolChanged);
    Messenger::AddListener<MessengerEvents::CP_ENUM_CHANGED>(&CPQuickSettings::OnEnumChanged);
}

CPQuickSettings::~CPQuickSettings() {
    Messenger::RemoveListener<MessengerEvents::CP_BOOL_CHANGED>(&CPQuickSettings::OnBoolChanged);
    Messenger::RemoveListener<MessengerEvents::CP_ENUM_CHANGED>(&CPQuickSettings::OnEnumChanged);
}

void CPQuickSettings::OnShow() {
    m_showMissingTids.Refresh();
    m_localizationDebugMode.Refresh();
    m_showCollisions.Refresh();
    m_showSafeArea.Refresh();
    m_resolutionFactor.Refresh();
    // Takes the sliders' positions from the camera in use; without one they keep their last
    // values.
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera()) {
        m_size = camera->lastSize();
        m_modifier = camera->lastFrameWidthModifier();
    }
}

void CPQuickSettings::SetDefaultSize(float size) {
    m_size = size;
    // The camera takes both values in one call, so its own current modifier is passed back to
    // change the size alone. SetFrameModifier does the reverse.
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera())
        camera->SetFrameWidthIncrement(size, camera->lastFrameWidthModifier());
}

void CPQuickSettings::SetFrameModifier(float modifier) {
    m_modifier = modifier;
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera())
        camera->SetFrameWidthIncrement(camera->lastSize(), modifier);
}

void CPQuickSettings::OnPrintPoolsChanged(bool print) {
    PoolManager::sm_printPools = print;
}

void CPQuickSettings::OnBoolChanged(const std::string& prefId, bool newValue) {
    // The message carries the id of whichever switch changed, so other ids must be ignored.
    if (prefId != "SHOW_MISSING_TIDS") return;
    const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
    if (!texts) return;
    if (newValue) {
        texts->ReloadLanguage();
        return;
    }
    // Reached when the switch is turned off: gaps are filled from the English texts, then the
    // broadcast lets listeners pick up the new texts.
    texts->FillEmptyTids("lang_english");
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
}

void CPQuickSettings::OnEnumChanged(const std::string& prefId, int newValue) {
    if (prefId != "LOCALIZATION_DEBUG_MODE") return;
    if (const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance())
        texts->setDebugMode(static_cast<LocalizationDebugMode>(newValue));
    // Sent even when there is no localisation manager.
    Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
}

void CPQuickSettings::OnGui() {
    const bool hasCamera = static_cast<bool>(InstanceManager::gameCamera());
    Gui::Text(hasCamera ? "The run's camera" : "No run's camera: these sliders do nothing here.");
    // The slider edits a local copy, and the setter stores it and informs the camera only when the
    // value changed.
    float size = m_size;
    if (Gui::SliderFloat("Dragon size framed", size, 1.f, 25.f)) SetDefaultSize(size);
    float modifier = m_modifier;
    if (Gui::SliderFloat("Extra frame width", modifier, 0.f, 10.f)) SetFrameModifier(modifier);
    Gui::Separator();
    if (Gui::Checkbox("Print the NPC pools", m_printPools)) OnPrintPoolsChanged(m_printPools);
    Gui::Separator();
    m_showMissingTids.OnGui();
    m_localizationDebugMode.OnGui();
    Gui::Separator();
    m_showCollisions.OnGui();
    Gui::SameLine();
    m_showSafeArea.OnGui();
    Gui::SetNextItemWidth(Gui::FontSize() * 12.f);
    m_resolutionFactor.OnGui();
}

}  // namespace game
