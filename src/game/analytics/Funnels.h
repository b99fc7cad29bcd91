#pragma once

#include "game/analytics/FunnelSteps.h"

namespace game {

/// One step of a funnel, as reported. Durations are in milliseconds.
struct FunnelReport {
    std::string_view eventName;
    std::string_view stepName;
    /// Since whichever step was reported last; 0 for the first report.
    int stepDuration = 0;
    /// Since the first step, or since start-up if that was never reported.
    int totalDuration = 0;
};

/// A fixed list of steps that the game passes through once, and when it did.
class FunnelData {
public:
    /// The names must outlast it.
    FunnelData(std::string_view name, std::span<const std::string_view> stepNames);

    void Reset();
    /// Notes that the step is reached now.
    FunnelReport Report(int step);
    /// The last step reported, 0 when none was.
    int currentStep() const { return m_currentStep.value_or(0); }
    int stepCount() const { return static_cast<int>(m_stepNames.size()); }

private:
    std::string_view m_name;
    std::span<const std::string_view> m_stepNames;
    /// Real time; 0 until reported.
    std::vector<double> m_stepTimeStamp;
    std::optional<int> m_currentStep;
};

/// The game's three funnels. They start afresh at each launch.
class Funnels {
public:
    Funnels();
    void Reset();

    /// These two give the event to queue, after which `ReportToChannel` is due. The first experience is reported in the
    /// first session only.
    FunnelReport ReportLoad(LoadFunnelStep step) { return m_load.Report(static_cast<int>(step)); }
    std::optional<FunnelReport> ReportFirstUX(FirstUXFunnelStep step, int sessionCount);
    /// The China channel wants to hear of a few of the steps.
    static void ReportToChannel(std::string_view stepName);

    /// This funnel goes straight to the game server, and not at all from a device that is too weak.
    void SendVantrixLoad(VantrixFunnelStep step, bool isFirstTime, int sessionCount);

    int firstUXStep() const { return m_firstUX.currentStep(); }
    int firstUXStepCount() const { return m_firstUX.stepCount(); }

private:
    FunnelData m_load;
    FunnelData m_loadVantrix;
    FunnelData m_firstUX;
};

}  // namespace game
