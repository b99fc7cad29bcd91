/*
 * Runs an in-game developer panel: a console log, live counters and a set of tabbed pages.
 * `OnCreate` loads the layout and then adds the tabs. After that `OnFrame` watches for the opening
 * gesture, updates the counters and draws the pages while the panel is open. `Toggle` and
 * `DrawPages` cooperate through `m_tabToSelect`, a request for the next drawing, and
 * `m_currentTab`, where -1 means that no page has been shown since opening. The log functions are
 * separate from this cycle and share the two channel maps.
 */
#include "game/devtools/ControlPanel.h"

#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/panels/Gui.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/core/values/Colors.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/panel/CPConsoleTab.h"
#include "game/devtools/panel/LogWindow.h"
#include "game/dragon/DragonPlayer.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/native/NativeBinding.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

constexpr std::string_view COLOR_ERROR = "#ff0000";
constexpr std::string_view COLOR_WARNING = "#ffeb04";
/// The share of the screen's width and height that counts as its corner.
constexpr float CORNER = 0.15f;
/// The panel's own button beside its tabs, which deletes every stored preference.
constexpr std::string_view RESET_PREFS_LABEL = "Reset preferences";

// Prefixes are also filled in on first use, while a colour exists only for a channel that was set
// up.
std::map<ELogChannel, std::string> sm_logChannelPrefix;
std::map<ELogChannel, std::string> sm_logChannelColors;

/// Good up to `worrying`, bad above `heavy`.
Color Threshold(int value, int heavy, int worrying) {
    if (value > heavy) return ControlPanel::FPS_THRESHOLD_COLOR_3;
    return value > worrying ? ControlPanel::FPS_THRESHOLD_COLOR_2 : ControlPanel::FPS_THRESHOLD_COLOR_1;
}

bool IsCornerHeld() {
    const auto touches = Input::touches();
    if (touches.empty() && !Input::IsHeld(MouseButton::Left)) return false;
    // The first touch takes precedence over the mouse. On a screen of 1000 by 2000 the corner is x
    // below 150 and y above 1700.
    const Vec2 position = touches.empty() ? Input::mousePosition() : touches.front().position;
    return position.x < CORNER * Screen::Size().x && position.y > (1.f - CORNER) * Screen::Size().y;
}

}  // namespace

DESCRIBE(ControlPanel, m_canvas, m_panel, m_toggleButton, m_fpsCounter, m_statsCounter, m_isStatsEnabled,
         m_isFPSEnabled, m_entitiesCounter, m_logicUnitsCounter, m_vertexCount_npc, m_drawCalls_npc, m_memoryLabel,
         m_showMemoryUsage, m_userIDText, m_activationTime, Toggle, Refresh, OnResetPrefs, OnTabChanged)

void ControlPanel::Log(std::string_view text, ELogChannel channel, bool logToCPConsole) {
    if (logToCPConsole) LogToCPConsole(text, channel);
}

void ControlPanel::LogWarning(std::string_view text, ELogChannel channel) {
    LogToCPConsole(text, channel, COLOR_WARNING);
}

void ControlPanel::LogError(std::string_view text, ELogChannel channel) {
    LogToCPConsole(text, channel, COLOR_ERROR);
}

void ControlPanel::LogToCPConsole(std::string_view text, ELogChannel channel, std::string_view color) {
    if (!FeatureSettingsManager::IsControlPanelEnabled()) return;
    // A colour given by the caller, as for warnings and errors, wins over the channel's own.
    CPConsoleTab::Log(Log_GetChannelPrefix(channel) + std::string(text),
                      color.empty() ? Log_GetChannelColor(channel) : std::string(color));
}

const std::string& ControlPanel::Log_GetChannelPrefix(ELogChannel channel) {
    // `try_emplace` leaves an existing entry alone, so a prefix that was set up as empty stays
    // empty instead of being replaced by the channel's name. The returned reference stays valid as
    // the map grows, because map nodes do not move.
    const auto [entry, isNew] = sm_logChannelPrefix.try_emplace(channel);
    if (isNew) {
        const std::string_view name = EnumName(channel);
        entry->second = name.empty() ? fmt::format("[{}] ", static_cast<int>(channel)) : fmt::format("[{}] ", name);
    }
    return entry->second;
}

std::string ControlPanel::Log_GetChannelColor(ELogChannel channel) {
    const auto entry = sm_logChannelColors.find(channel);
    return entry == sm_logChannelColors.end() ? "" : entry->second;
}

void ControlPanel::Log_SetupChannel(ELogChannel channel, std::string_view prefix, Color color) {
    sm_logChannelPrefix[channel] = prefix.empty() ? "" : fmt::format("[{}] ", prefix);
    // White is stored as an empty text, the same result that `Log_GetChannelColor` gives for a
    // channel without an entry.
    sm_logChannelColors[channel] = color == Color::white ? "" : Colors::ToHexString(color, "#", false);
}

void ControlPanel::Log_InitChannels() {
    using enum ELogChannel;
    constexpr std::tuple<ELogChannel, std::string_view, Color> CHANNELS[] = {
        {General, "", Color::white},
        {Customizer, "Customizer", Color::green},
        {ResultsScreen, "Results", Colors::paleYellow},
        {LiveData, "LiveEvents", Colors::aqua},
        {Store, "Store", Colors::green},
        {CP2, "CP2", Colors::blue},
        {Persistence, "Persistence", Colors::fuchsia},
        {Server, "Server", Colors::teal},
        {Offers, "Offers", Colors::gold},
        {Loading, "Loading", Colors::darkGray},
        {Addressables, "Addressables", Colors::lime},
        {DailyRewards, "DailyRewards", Colors::magenta},
        {XPromo, "XPromo", Colors::magenta},
        {WelcomeBack, "WelcomeBack", Colors::yellow},
        {Ads, "Ads", Colors::yellow},
    };
    for (const auto& [channel, prefix, color] : CHANNELS) Log_SetupChannel(channel, prefix, color);
}

const std::string& ControlPanel::IntegerToString(int number) {
    static const std::string NEGATIVE_STRING_AS_STRING = "-";
    // Built once, so that counters updated each frame need no new number text. The extra last
    // entry stands for everything above the limit: if the limit were 99, 150 would give "+99".
    static const std::vector<std::string> integerAsStrings = [] {
        std::vector<std::string> texts;
        for (int i = 0; i <= MAX_INTEGER_AS_STRING; ++i) texts.push_back(std::to_string(i));
        texts.push_back("+" + texts.back());
        return texts;
    }();
    return number < 0 ? NEGATIVE_STRING_AS_STRING : integerAsStrings[std::min(number, MAX_INTEGER_AS_STRING + 1)];
}

void ControlPanel::OnCreate() {
    SingletonComponent::OnCreate();
    // With the control panel disabled there is neither a layout nor a tab, so later code has to
    // cope with `m_panel` being none.
    if (!FeatureSettingsManager::IsControlPanelEnabled()) return;
    // A template that brings a panel of its own keeps it.
    if (!m_panel) LoadLayout();
    CPAddTabs(*this);
}

void ControlPanel::LoadLayout() {
    const Ptr<SceneObject> layoutTemplate = Resources::LoadTemplate("UI/DevTools/PF_ControlPanelLayout");
    if (!layoutTemplate) return;
    const Ptr<SceneObject> layout = layoutTemplate->Instantiate(&object());
    if (!layout) return;
    // Gives none when the path is not in the layout. The counters are checked before each use, so
    // a layout may leave some of them out.
    const auto textOf = [&](std::string_view path) -> Ptr<Text> {
        const Ptr<SceneObject> found = layout->Find(path);
        return found ? found->GetComponentInChildren<Text>() : nullptr;
    };
    m_canvas = layout->GetComponent<Canvas>();
    if (const Ptr<SceneObject> body = layout->Find("Panel")) m_panel = RectTransform::Of(*body);
    if (const Ptr<SceneObject> button = layout->Find("ToggleButton")) m_toggleButton = button->GetComponent<Button>();
    if (m_toggleButton) m_toggleButton->onClick().Add([this] { Toggle(); });
    m_fpsCounter = textOf("FpsCounter");
    m_statsCounter = layout->Find("StatsCounter");
    m_entitiesCounter = textOf("StatsCounter/Entities");
    m_logicUnitsCounter = textOf("StatsCounter/LogicUnits");
    m_vertexCount_npc = textOf("StatsCounter/Vertices");
    m_drawCalls_npc = textOf("StatsCounter/DrawCalls");
    m_memoryLabel = textOf("MemoryLabel");
    m_userIDText = textOf("UserId");
    // The layout's own settings: the counters it lays out are kept up to date.
    m_isFPSEnabled = true;
    m_isStatsEnabled = true;
    // Applies the current flag to the label that was just found, which has not seen it yet.
    setShowMemoryUsage(m_showMemoryUsage);
    Refresh();
}

bool ControlPanel::isOpen() const {
    return m_panel && m_panel->object().activeSelf();
}

void ControlPanel::AddTab(std::unique_ptr<CPTab> tab) {
    if (tab) m_tabs.push_back(std::move(tab));
}

Rect ControlPanel::PageArea() {
    const Vec2 screen = Screen::Size();
    constexpr float BORDER = 6.f;
    const float top = BORDER;
    // Above the log's button in the bottom corner and the strip of the toggle button and the counters beside it, which
    // must stay whole and in reach while the pages show.
    const float bottom = LogWindow::MaximizeButtonSize + BORDER;
    // With a button size of 50, a screen of 800 by 600 gives a page area of 788 by 538 at (6, 6).
    return {BORDER, top, screen.x - 2.f * BORDER, screen.y - top - bottom};
}

void ControlPanel::OnFrame() {
    // Comes before the drawing, so a panel opened by the gesture shows its pages in the same
    // frame.
    if (FeatureSettingsManager::IsControlPanelEnabled()) WatchForGesture();
    ShowCounters();
    // The session has no id until its first login, and takes another at a login to another account.
    if (m_userIDText) {
        const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
        // Comparing with the id shown last avoids setting the same text every frame.
        if (session && session->GetUID() != m_shownUserId) Refresh();
    }
    // Tabs get their frame call while the panel is closed too; only the drawing depends on it
    // being open.
    for (const std::unique_ptr<CPTab>& tab : m_tabs) tab->OnFrame();
    if (isOpen()) DrawPages();
}

void ControlPanel::DrawPages() {
    if (m_tabs.empty()) return;
    bool resetPrefs = false;
    if (Gui::Begin("Control panel", PageArea(), false)) {
        // The tabs wrap onto as many lines as they need, so that every one stays in sight on a narrow screen.
        const float room = Gui::ContentRegionAvail().x;
        float used = 0.f;
        // A request from `Toggle` comes first, then the page already showing, then the first tab.
        int chosen = m_tabToSelect >= 0 ? m_tabToSelect : m_currentTab < 0 ? 0 : m_currentTab;
        for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
            const std::string_view title = m_tabs[i]->title();
            const float width = Gui::ButtonWidth(title);
            // With room for 200, spacing 8 and titles 90 wide, two tabs use 188 and a third would
            // need 286, so it starts a new line and the count begins again.
            if (i > 0 && used + Gui::ItemSpacing() + width <= room) {
                Gui::SameLine();
                used += Gui::ItemSpacing();
            } else {
                used = 0.f;
            }
            used += width;
            if (Gui::TabButton(title, i == chosen)) chosen = i;
        }
        // After the tabs, on their line while it has room.
        if (used + Gui::ItemSpacing() + Gui::ButtonWidth(RESET_PREFS_LABEL) <= room) Gui::SameLine();
        resetPrefs = Gui::Button(RESET_PREFS_LABEL);
        // The request is served once. Left in place, it would pull the choice back to that tab on
        // the next frame.
        m_tabToSelect = -1;
        Gui::Separator();
        // `Toggle` sets the current tab to -1, so this also holds when the same page is reopened,
        // and `OnShow` runs at each opening. The index is stored before the page is told.
        if (m_currentTab != chosen) {
            m_currentTab = chosen;
            OnTabChanged(chosen);
            m_tabs[chosen]->OnShow();
        }
        Gui::BeginChild("Page");
        m_tabs[m_currentTab]->OnGui();
        Gui::EndChild();
    }
    // Closes the window whatever `Begin` returned, so it stays outside the condition.
    Gui::End();
    // Once the pages are drawn: the reset closes and opens the panel again.
    if (resetPrefs) OnResetPrefs();
}

void ControlPanel::WatchForGesture() {
    // Letting go of the corner starts the count over. Unscaled time keeps the gesture working when
    // the game's time is slowed or stopped.
    m_activateTimer = IsCornerHeld() ? m_activateTimer + Time::UnscaledDelta() : 0.f;
    if (m_activateTimer <= m_activationTime) return;
    Toggle();
    // A hold that goes on must last the full time again before it toggles the panel once more.
    m_activateTimer = 0.f;
}

void ControlPanel::ShowCounters() {
    if (m_fpsCounter && m_isFPSEnabled) {
        const float fps = FeatureSettingsManager::AverageSystemFPS();
        m_fpsCounter->setColor(FpsColor(fps));
        // The sign is tested before the cast, since -0.5 would be cut to 0 and look like a real
        // reading.
        m_fpsCounter->setText(fps < 0.f ? std::string("-") : IntegerToString(static_cast<int>(fps)));
    }
    constexpr int FRAMES_BETWEEN_MEMORY_READS = 200;
    // Memory is read only on frames whose number divides by 200; the label keeps its last text in
    // between.
    if (m_memoryLabel && m_showMemoryUsage && Time::FrameCount() % FRAMES_BETWEEN_MEMORY_READS == 0) {
        const Ptr<INativeImplementation> device = NativeBinding::Instance();
        // Shifting by 20 bits divides by 1,048,576, so 268,435,456 is shown as 256.
        m_memoryLabel->setText(fmt::format("{}/{}", device->GetMemoryUsage() >> 20, device->GetMaxMemoryUsage() >> 20));
    }
    if (m_entitiesCounter) m_entitiesCounter->setText(IntegerToString(SpawnerManager::totalEntities()));
    if (m_logicUnitsCounter)
        m_logicUnitsCounter->setText(IntegerToString(static_cast<int>(SpawnerManager::totalLogicUnitsSpawned())));
    // The stats flag governs only the vertex and draw call counters below. Checking that the
    // instance exists first avoids asking for a manager that has not been created.
    if (!m_isStatsEnabled || !EntityManager::isInstanceCreated()) return;
    if (m_vertexCount_npc) {
        const int vertices = EntityManager::instance()->totalVertexCount();
        m_vertexCount_npc->setColor(VertexCountColor(vertices));
        // Written in full, because `IntegerToString` would cap a large count at its limit.
        m_vertexCount_npc->setText(std::to_string(vertices));
    }
    if (m_drawCalls_npc) {
        const int drawCalls = EntityManager::instance()->drawCalls();
        m_drawCalls_npc->setColor(DrawCallsColor(drawCalls));
        m_drawCalls_npc->setText(IntegerToString(drawCalls));
    }
}

Color ControlPanel::FpsColor(float fps) {
    constexpr float BAD_FPS = 15.f;
    constexpr float WORRYING_FPS = 25.f;
    // A negative rate means no reading and gets the good colour. Exactly 25 is still good, and
    // exactly 15 is in the middle band.
    if (fps < 0.f || fps >= WORRYING_FPS) return FPS_THRESHOLD_COLOR_1;
    return fps < BAD_FPS ? FPS_THRESHOLD_COLOR_3 : FPS_THRESHOLD_COLOR_2;
}

Color ControlPanel::VertexCountColor(int vertices) {
    constexpr int HEAVY_VERTICES = 30000, WORRYING_VERTICES = 25000;
    return Threshold(vertices, HEAVY_VERTICES, WORRYING_VERTICES);
}

Color ControlPanel::DrawCallsColor(int drawCalls) {
    constexpr int HEAVY_DRAW_CALLS = 39, WORRYING_DRAW_CALLS = 34;
    // 34 is still good, 35 to 39 is the middle band and 40 is bad.
    return Threshold(drawCalls, HEAVY_DRAW_CALLS, WORRYING_DRAW_CALLS);
}

void ControlPanel::setShowMemoryUsage(bool show) {
    m_showMemoryUsage = show;
    // Hiding the label also stops the memory reads, as `ShowCounters` checks the same flag.
    if (m_memoryLabel) m_memoryLabel->object().SetActive(show);
}

void ControlPanel::Toggle() {
    if (!m_panel) return;
    m_panel->object().SetActive(!m_panel->object().activeSelf());
    CheckCanvasActivation();
    // Ends text entry on closing, when the page that was taking it is no longer drawn.
    if (!isOpen()) Gui::StopTyping();
    if (isOpen()) {
        // Opens on the page used last, which shows its stored values afresh.
        const int last = Prefs::GetIntPlayer(LAST_TAB_IDX_PREF_KEY, 0);
        // The stored index may come from a longer list of tabs: 7 with only five tabs opens the
        // first.
        m_tabToSelect = last >= 0 && last < static_cast<int>(m_tabs.size()) ? last : 0;
        // Makes `DrawPages` treat the requested page as newly chosen.
        m_currentTab = -1;
    }
    if (const Ptr<DragonPlayer> player = InstanceManager::player())
        player->setPlayable(!m_panel->object().activeSelf());
}

void ControlPanel::CheckCanvasActivation() {
    // Runs on closing as well as opening. Only the panel itself is hidden, so the canvas and the
    // toggle button stay active for opening it again.
    if (m_canvas) {
        m_canvas->object().SetActive(true);
        if (const Ptr<Camera> camera = m_canvas->worldCamera()) camera->object().SetActive(true);
    }
    if (m_toggleButton) m_toggleButton->object().SetActive(true);
}

void ControlPanel::Refresh() {
    if (!m_userIDText) return;
    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    const std::string id = session ? session->GetUID() : std::string();
    m_userIDText->setText("User ID: " + (id.empty() ? "-" : id));
    // Keeps the raw id and not the "-" shown for an empty one, so that the comparison in `OnFrame`
    // settles while there is no id.
    m_shownUserId = id;
}

void ControlPanel::OnResetPrefs() {
    // The deletion must come first, so that the debug settings and the widgets start from an
    // emptied store. It removes the index of the last tab as well.
    Prefs::DeleteAll();
    DebugSettings::Init();
    // Closing and opening makes the widgets read their values again.
    Toggle();
    // Two toggles leave the panel open or closed as it was.
    Toggle();
}

void ControlPanel::OnTabChanged(int index) {
    // `DrawPages` calls this after each change of page, and `Toggle` reads the index back at the
    // next opening.
    Prefs::SetIntPlayer(LAST_TAB_IDX_PREF_KEY, index);
}

void ControlPanel::LaunchTextFeedback(std::string_view text, Color color, float duration) {
    if (!panel()) return;
    const Ptr<UIFeedbackText> feedback =
        UIFeedbackText::CreateAndLaunch(text, Vec2(0.5f, 0.5f), RectTransform::Of(panel()->parent()));
    if (!feedback) return;
    feedback->text()->setColor(color);
    feedback->setDuration(duration);
}

}  // namespace game
