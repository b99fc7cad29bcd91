#pragma once

#include "drive/Driver.h"
#include "drive/core/ErrorWatch.h"
#include "drive/core/Playthrough.h"
#include "drive/core/Script.h"

namespace drive {

/// One life of the game's process: it plays the script from where the last one left off, to its end or to a restart.
class Launch final : public Driver {
public:
    /// Exit codes, chosen to differ from those of a sanitizer.
    static constexpr int FAILED = 70;
    static constexpr int RESTARTING = 71;

    struct Plan {
        const DriveOptions& options;
        const std::vector<ScriptLine>& script;
        /// The index of the line being played.
        size_t& line;
        /// Holds what one launch leaves for the next.
        std::filesystem::path handoverFile;

        std::string DescribeLine() const;
    };

    /// Returns the exit code, having reported any failure.
    static int Play(const Plan& plan);

    void Step() override;
    void Execute(std::string_view line) override;
    void SkipFirstScene() override { m_started = true; }
    void Restart(bool abrupt, TimeSpan away) override { m_restart = {abrupt, away}; }
    void RestartOnThisLine() override { m_restart = {.abrupt = false, .away = TimeSpan::zero, .again = true}; }
    void RestartAs(std::string player, std::string link) override {
        m_restart = {.abrupt = false, .away = TimeSpan::zero, .player = std::move(player), .link = std::move(link)};
    }
    void AllowError(std::string text) override { m_errors.Allow(std::move(text)); }
    void ExpectError(std::string text) override;
    Json& variables() override { return m_variables; }
    RandomGenerator& random() override { return m_random; }
    const std::filesystem::path& outFolder() const override { return m_plan.options.outFolder; }
    const launcher::WindowSize& givenWindow() const override { return m_plan.options.window; }
    std::filesystem::path scriptFile() const override;

private:
    /// Prints what a frame of so many seconds spent its time on.
    static void PrintFrameCosts(double seconds);

    struct RestartRequest {
        bool abrupt;
        TimeSpan away;
        /// The new process plays the same line again.
        bool again = false;
        /// Another player from the next process on; empty for the first.
        std::optional<std::string> player;
        std::string link;
    };

    Launch(const Plan& plan, const Json& handover);
    void SetUp(const Json& handover);
    int PlayLines();
    void Quit();
    void HandOver();
    void Report(const std::exception& failure);

    const Plan& m_plan;
    int m_number;
    Json m_variables;
    RandomGenerator m_random;
    ErrorWatch m_errors;
    std::optional<launcher::Application> m_application;
    std::optional<RestartRequest> m_restart;
    bool m_started = false;
    bool m_lineAnnouncedError = false;
    /// Empty for the script's first player.
    std::string m_player;
};

}  // namespace drive
