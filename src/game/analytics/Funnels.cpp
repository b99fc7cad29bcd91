/*
 * Times the steps of start-up and of the first session and hands them on for analytics. Each
 * funnel stamps a step when it is reported and measures from the step reported before it. Load and
 * first-session reports go back to the caller, whereas the Vantrix funnel sends its own to the
 * game server. ReportToChannel keeps no state and works from the step's name alone.
 */
#include "game/analytics/Funnels.h"

#include "engine/base/Time.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/net/GameServerManager.h"

namespace game {
namespace {

// The servers know the steps by these very spellings.
constexpr std::string_view LOAD_STEPS[] = {"01.copa_gpr", "02.persistance", "03.game_loaded", "04.click_play"};
// Indexed by the enumerator's value, so the order must match the enum.
constexpr std::string_view VANTRIX_STEPS[] = {
    "00.start",           "01.persistance", "01.01.persistance_applied", "01.02.persistance_ready",
    "01.03.loading_done", "02.game_loaded"};
constexpr std::string_view FIRST_UX_STEPS[] = {"01.loading_done",         "02.clicked_play",     "03.game_started",
                                               "04.run_is_done",          "05.continue_clicked", "06.a load_done",
                                               "06.b animation_done",     "07.close_tier_popup", "08.continue_clicked",
                                               "09.close_missions_popup", "10.continue_clicked", "11.load_is_done"};

// These catch a missing or extra name, but not two that have changed places.
static_assert(std::size(LOAD_STEPS) == static_cast<size_t>(LoadFunnelStep::Count));
static_assert(std::size(VANTRIX_STEPS) == static_cast<size_t>(VantrixFunnelStep::Count));
static_assert(std::size(FIRST_UX_STEPS) == static_cast<size_t>(FirstUXFunnelStep::Count));

// Drops the fraction: 1.2349 seconds gives 1234.
int Milliseconds(double seconds) {
    return static_cast<int>(seconds * 1000);
}

}  // namespace

FunnelData::FunnelData(std::string_view name, std::span<const std::string_view> stepNames)
    : m_name(name), m_stepNames(stepNames), m_stepTimeStamp(stepNames.size()) {}

// Built anew from the same names, which clears the time stamps and the current step.
void FunnelData::Reset() {
    *this = FunnelData(m_name, m_stepNames);
}

// With step 0 reported at 2 s and step 2 at 5.5 s, the second report gives 3500 for both
// durations. Steps may be skipped or repeated.
FunnelReport FunnelData::Report(int step) {
    const double now = Time::Real();
    // Read before the stamp is written, so that a repeated step measures the time since its own
    // last report.
    const double previous = m_currentStep ? m_stepTimeStamp[*m_currentStep] : now;
    // Throws on a step out of range, before the current step changes.
    m_stepTimeStamp.at(step) = now;
    m_currentStep = step;
    return {m_name, m_stepNames[step], Milliseconds(now - previous), Milliseconds(now - m_stepTimeStamp.front())};
}

Funnels::Funnels()
    : m_load("custom.game.load.funnel", LOAD_STEPS),
      m_loadVantrix("vantrix.custom.game.load.funnel", VANTRIX_STEPS),
      m_firstUX("custom.game.first.ux", FIRST_UX_STEPS) {}

void Funnels::Reset() {
    for (FunnelData* funnel : {&m_load, &m_loadVantrix, &m_firstUX}) funnel->Reset();
}

std::optional<FunnelReport> Funnels::ReportFirstUX(FirstUXFunnelStep step, int sessionCount) {
    // Later sessions leave the funnel untouched, so firstUXStep() does not move.
    if (sessionCount != 1) return std::nullopt;
    return m_firstUX.Report(static_cast<int>(step));
}

// The names must match the tables above letter for letter. The first two come from the load funnel
// and the third from the first session; the Vantrix spellings match none, and other names do
// nothing.
void Funnels::ReportToChannel(std::string_view stepName) {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    if (stepName == "02.persistance") {
        channel->SendEventName("11");
    } else if (stepName == "03.game_loaded") {
        channel->SendEventName("12");
    } else if (stepName == "02.clicked_play") {
        channel->SendEventName("15");
        // This step also starts the tutorial, so reporting it has an effect in the game.
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_START);
    }
}

void Funnels::SendVantrixLoad(VantrixFunnelStep step, bool isFirstTime, int sessionCount) {
    const Ptr<FeatureSettingsManager> features = FeatureSettingsManager::instance();
    // Checked before Report, so a device turned away here records no step either.
    if (!features->Device_IsSupported() || features->Device_SupportedWarning()) return;
    const FunnelReport report = m_loadVantrix.Report(static_cast<int>(step));
    // Only the time since the previous step is sent, not the total.
    GameServerManager::SharedInstance()->SendTrackLoading(std::string(report.stepName), report.stepDuration,
                                                          isFirstTime, sessionCount, {});
}

}  // namespace game
