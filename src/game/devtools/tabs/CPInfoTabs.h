#pragma once

#include "game/devtools/profiler/FpsMonitor.h"
#include "game/devtools/tabs/CPPrefs.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

/// The asset bundles that are loaded and the scenes that are open, refreshed every 5 seconds.
class CPTabLoadedStuff : public CPTab {
public:
    static constexpr float REFRESH_INTERVAL = 5.f;  // seconds of real time

    std::string_view title() const override { return "Loaded"; }
    void OnShow() override;
    void OnGui() override;
    void OnFrame() override;

    void UpdateLists();
    void UpdateAssetBundleIdsList();
    void UpdateSceneNamesList();
    std::span<const std::string> bundles() const { return m_assetBundleIdsLoaded; }
    std::span<const std::string> scenes() const { return m_sceneNamesLoaded; }

private:
    std::vector<std::string> m_assetBundleIdsLoaded;
    std::vector<std::string> m_sceneNamesLoaded;
    std::optional<double> m_latestUpdateAt;
};

/// The frame rate over a stretch of time, started and stopped by one button.
class CPFpsRecorder {
public:
    static constexpr float SAMPLING_INTERVAL = 0.25f;  // seconds
    static constexpr Color BUTTON_START_RECORDING_COLOR{0.5f, 1.f, 0.5f, 1.f};
    static constexpr Color BUTTON_STOP_RECORDING_COLOR{1.f, 0.5f, 0.5f, 1.f};

    void OnToggleButton() { ToggleRecording(); }
    void ToggleRecording();
    void TakeSample(float fps);
    /// Samples while recording, every `SAMPLING_INTERVAL` of real time.
    void OnFrame();
    void OnGui();

    bool recording() const { return m_recording; }
    int sampleCount() const { return m_sampleCount; }
    /// Rounded to the nearest whole number, halves to the even one.
    int minFps() const;
    int maxFps() const;
    int avgFps() const;
    /// From the start to the last sample, in the language's abbreviated units, at most three of them.
    std::string recordingTimeText() const;

private:
    bool m_recording = false;
    double m_startTime = 0.;
    double m_endTime = 0.;
    double m_nextSampleAt = 0.;
    int m_sampleCount = 0;
    float m_accumulatedFps = 0.f;
    float m_minFps = 0.f;
    float m_maxFps = 0.f;
    float m_avgFps = 0.f;
};

/// The device, the screen, the frame rate and the push device token; and the frame-rate recorder.
class CPStats : public CPTab {
public:
    std::string_view title() const override { return "Stats"; }
    void OnShow() override;
    void OnGui() override;
    void OnFrame() override {
        m_fpsRecorder.OnFrame();
        m_fpsMonitor.Update();
    }

    const std::string& DeviceToken() const { return m_deviceToken; }
    CPFpsRecorder& fpsRecorder() { return m_fpsRecorder; }

private:
    std::vector<std::string> m_lines;
    std::string m_deviceToken;
    CPFpsRecorder m_fpsRecorder;
    FpsMonitor m_fpsMonitor;
};

/// How much wider the game camera frames the dragon; the pool report; the localisation switches; and the debug
/// switches of the level's views, on one page.
class CPQuickSettings : public CPTab {
public:
    CPQuickSettings();
    ~CPQuickSettings() override;
    std::string_view title() const override { return "Camera and texts"; }
    void OnShow() override;
    void OnGui() override;

    /// `CPQuickCamSettings`: the dragon size that the camera frames, and the extra width.
    void SetDefaultSize(float size);
    void SetFrameModifier(float modifier);
    /// `CPPrintNPCPools`.
    static void OnPrintPoolsChanged(bool print);
    /// `CPLocalizationSettings`.
    static void OnBoolChanged(const std::string& prefId, bool newValue);
    static void OnEnumChanged(const std::string& prefId, int newValue);

private:
    float m_size = 1.f;
    float m_modifier = 0.f;
    bool m_printPools = false;
    CPBoolPref m_showMissingTids{"SHOW_MISSING_TIDS", false, "Show missing texts"};
    CPEnumPref m_localizationDebugMode;
    // Read by the run's camera and the panel's safe-area overlay when they change.
    CPBoolPref m_showCollisions{"SHOW_COLLISIONS", false, "Only what collides"};
    CPBoolPref m_showSafeArea{"SHOW_SAFE_AREA", false, "Safe area"};
    CPFloatPref m_resolutionFactor{"RESOLUTION_FACTOR", 1080.f, {720.f, 1080.f}, "Drawn height"};
    int m_boolListener = -1;
    int m_enumListener = -1;
};

}  // namespace game
