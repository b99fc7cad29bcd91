#pragma once

#include "engine/base/Color.h"
#include "game/core/singletons/SingletonComponent.h"
#include "game/devtools/ELogChannel.h"
#include "game/devtools/tabs/CPTab.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

/// The developer's panel, opened by holding a finger in the top left corner, and the console log behind it. Both are
/// inert in production, where its layout is never loaded. Any of the panel's parts may be missing; the singleton has
/// none until a build outside production lays them out from "UI/DevTools/PF_ControlPanelLayout". Its pages are tabs,
/// drawn through `engine::Gui` over the panel's body.
class ControlPanel : public SingletonComponent<ControlPanel> {
    CLASS(ControlPanel, SingletonComponent<ControlPanel>)

public:
    using ELogChannel = game::ELogChannel;

    static constexpr std::string_view LAST_TAB_IDX_PREF_KEY = "ControlPanel.LastTabIdx";
    static constexpr int MAX_INTEGER_AS_STRING = 150;
    // Good, worrying and bad.
    static constexpr Color FPS_THRESHOLD_COLOR_1{40 / 255.f, 220 / 255.f, 140 / 255.f, 0.75f};
    static constexpr Color FPS_THRESHOLD_COLOR_2{230 / 255.f, 150 / 255.f, 0.f, 0.75f};
    static constexpr Color FPS_THRESHOLD_COLOR_3{230 / 255.f, 75 / 255.f, 30 / 255.f, 0.75f};

    // The console. These never write to the engine's log. Main thread only.
    static void Log(std::string_view text, ELogChannel channel = ELogChannel::General, bool logToCPConsole = true);
    static void LogWarning(std::string_view text, ELogChannel channel = ELogChannel::General);
    static void LogError(std::string_view text, ELogChannel channel = ELogChannel::General);
    /// With no colour, in the channel's.
    static void LogToCPConsole(std::string_view text, ELogChannel channel, std::string_view color = {});
    static const std::string& Log_GetChannelPrefix(ELogChannel channel);
    /// "#rrggbb", or empty.
    static std::string Log_GetChannelColor(ELogChannel channel);
    static void Log_SetupChannel(ELogChannel channel, std::string_view prefix, Color color);
    static void Log_InitChannels();

    static Ptr<RectTransform> panel() { return instance()->m_panel; }
    static Ptr<Button> toggleButton() { return instance()->m_toggleButton; }
    static Ptr<Text> fpsCounter() { return instance()->m_fpsCounter; }
    static Ptr<SceneObject> statsCounter() { return instance()->m_statsCounter; }
    static Ptr<Text> memoryLabel() { return instance()->m_memoryLabel; }

    /// A counter's text, which costs no formatting: "-" below 0 and "+150" above 150.
    static const std::string& IntegerToString(int number);
    /// The colours of the counters: good, worrying or bad for a frame rate, for the live entities' vertices and for
    /// their draw calls. A frame rate below 0 is not known yet, and shows as good.
    static Color FpsColor(float fps);
    static Color VertexCountColor(int vertices);
    static Color DrawCallsColor(int drawCalls);

    bool IsStatsEnabled() const { return m_isStatsEnabled; }
    bool ShowMemoryUsage() const { return m_showMemoryUsage; }
    void setShowMemoryUsage(bool show);

    /// Floats a text over the middle of the panel's canvas, for so many seconds.
    static void LaunchTextFeedback(std::string_view text, Color color, float duration);

    /// Appends a page to the tab bar. See `CPAddTabs`.
    void AddTab(std::unique_ptr<CPTab> tab);
    std::span<const std::unique_ptr<CPTab>> tabs() const { return m_tabs; }
    /// The page shown, or -1.
    int currentTab() const { return m_currentTab; }
    bool isOpen() const;
    /// Where the pages are drawn, in screen pixels from the top left.
    static Rect PageArea();

    void Toggle();
    /// Switches on the canvas, its camera and the toggle button.
    void CheckCanvasActivation();
    void Refresh();
    void OnResetPrefs();
    void OnTabChanged(int index);

private:
    void OnCreate() override;
    void OnFrame() override;
    void LoadLayout();
    void DrawPages();
    void WatchForGesture();
    void ShowCounters();

    Ref<Canvas> m_canvas;
    Ref<RectTransform> m_panel;
    Ref<Button> m_toggleButton;
    Ref<Text> m_fpsCounter;
    Ref<SceneObject> m_statsCounter;
    bool m_isStatsEnabled = false;
    bool m_isFPSEnabled = false;
    /// The counters of the level's load; each may be none.
    Ref<Text> m_entitiesCounter;
    Ref<Text> m_logicUnitsCounter;
    Ref<Text> m_vertexCount_npc;
    Ref<Text> m_drawCalls_npc;
    Ref<Text> m_memoryLabel;
    bool m_showMemoryUsage = false;
    Ref<Text> m_userIDText;
    /// The session's user id that the label shows, which a login changes.
    std::optional<std::string> m_shownUserId;
    float m_activationTime = 3.f;  // seconds

    float m_activateTimer = 0.f;

    std::vector<std::unique_ptr<CPTab>> m_tabs;
    int m_currentTab = -1;
    /// The tab to bring into view when the panel next draws, as when it opens on the last one used.
    int m_tabToSelect = -1;
};

}  // namespace game
