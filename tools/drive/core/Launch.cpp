#include "drive/core/Launch.h"

#include "drive/core/Arguments.h"
#include "drive/core/Expression.h"
#include "drive/core/Stopwatch.h"
#include "drive/core/Tally.h"
#include "drive/core/Trail.h"
#include "engine/base/Culture.h"
#include "engine/base/Files.h"
#include "engine/base/FrameCosts.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/device/Window.h"
#include "engine/http/Http.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "standin/backend/Backend.h"

namespace drive {
namespace {

/// A Wednesday noon that is in no holiday season.
const DateTime FIRST_MOMENT(2025, 5, 14, 12);

/// The values that a report of failure shows, of those that exist.
constexpr const char* REPORTED_VALUES[] = {"scene", "popups", "frame"};

std::vector<std::string> TextsOf(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& item : list.items()) texts.push_back(item.text());
    return texts;
}

/// The script that the lines were read from, at the end of a line's chain of includes.
std::filesystem::path MainScriptOf(const ScriptLine& line) {
    const size_t from = line.place.rfind(", from ");
    const std::string place = from == std::string::npos ? line.place : line.place.substr(from + 7);
    return place.substr(0, place.rfind(':'));
}

/// Whether the lines take a screenshot, themselves or in a script that they repeat, which is found as `repeat` finds
/// it: from the main script.
bool TakesScreenshots(const std::vector<ScriptLine>& script, const std::filesystem::path& main, int depth = 0) {
    constexpr int MOST_NESTED = 8;
    return std::ranges::any_of(script, [&](const ScriptLine& line) {
        if (line.text.starts_with("screenshot")) return true;
        if (!line.text.starts_with("repeat ") || depth == MOST_NESTED) return false;
        Arguments words(line.text);
        words.Require("repeat");
        return TakesScreenshots(ReadIncluded(main, words.Word()), main, depth + 1);
    });
}

/// The first player's is the script's own; each other player has one beside the handover.
std::filesystem::path UserFolderOf(const Launch::Plan& plan, const std::string& player) {
    return player.empty() ? plan.options.userFolder : plan.handoverFile.parent_path() / ("player-" + player);
}

EngineOptions EngineOptionsFor(const Launch::Plan& plan, const std::string& player, const std::string& link) {
    const DriveOptions& options = plan.options;
    const bool draws =
        options.draw || (!plan.script.empty() && TakesScreenshots(plan.script, MainScriptOf(plan.script.front())));
    EngineOptions engine = launcher::Application::DefaultOptions(UserFolderOf(plan, player), options.window);
    engine.dataFolders.insert(engine.dataFolders.begin(), Files::ProgramFolder() / "test-data");
    engine.display = draws ? EngineOptions::Display::OffScreen : EngineOptions::Display::None;
    if (!options.language.empty()) engine.arguments = {"--language", options.language};
    if (!link.empty()) engine.arguments.insert(engine.arguments.end(), {"--link", link});
    engine.sound = false;
    engine.simulatedClock = !options.realClock;
    return engine;
}

}  // namespace

std::string Launch::Plan::DescribeLine() const {
    if (line >= script.size()) return fmt::format("{}: while quitting", options.script.string());
    return fmt::format("{}: {}", script[line].place, script[line].text);
}

int Launch::Play(const Plan& plan) {
    Stopwatch::BeginLaunch();
    Tallies::Clear();
    const Json handover = Json::Parse(Files::Read(plan.handoverFile).value_or(""));
    Launch launch(plan, handover);
    try {
        launch.SetUp(handover);
        return launch.PlayLines();
    } catch (const std::exception& failure) {
        launch.Report(failure);
        return FAILED;
    }
}

Launch::Launch(const Plan& plan, const Json& handover)
    : m_plan(plan),
      m_number(handover["launches"].AsInt()),
      m_variables(handover["variables"]),
      m_errors(TextsOf(handover["allowedErrors"])),
      m_player(handover["player"].text()) {}

void Launch::SetUp(const Json& handover) {
    const DriveOptions& options = m_plan.options;
    if (options.verbose) Log::SetConsoleLevel(Log::Level::Info);
    FrameCosts::SetEnabled(options.frameCostsMs > 0);
    // Each launch has numbers of its own, as on a real device.
    Random::SeedRun(options.seed ^ int64_t{m_number} << 32);
    m_random.Seed(Random::Entropy());
    WallClock::Set(DateTime(handover["clock"].AsLong(FIRST_MOMENT.ticks())));
    WallClock::SetUtcOffset(TimeSpan(handover["utcOffset"].AsLong()));
    Culture::SetSystem(options.language.empty() ? "en-US" : options.language);
    Device::SetReachability(
        static_cast<Reachability>(handover["reachability"].AsInt(static_cast<int>(Device::reachability()))));
    Http::SetSilent(handover["silent"].AsBool());
    // Each made-up device of the player's goes by a name of its own, which the choice between progresses shows. Its
    // owner named it in their own language: the one that the game speaks, Chinese unless the run asks for English.
    if (!options.realClock) {
        const bool english = options.language.starts_with("en");
        DeviceFacts device;
        // The player's first device is the plain one at home; the new ones are laptops: "Laptop", "Laptop 2" ...
        device.name = english ? "Home PC" : "家里的电脑";
        if (m_player.starts_with(NEW_DEVICE)) {
            const int laptop = std::stoi(m_player.substr(NEW_DEVICE.size()));
            const std::string_view name = english ? "Laptop" : "笔记本电脑";
            device.name = laptop == 1 ? std::string(name) : fmt::format("{} {}", name, laptop);
        }
        Device::SetFacts(device);
    }
    m_application.emplace(EngineOptionsFor(m_plan, m_player, handover["link"].text()),
                          launcher::ServerChoice{.url = options.server,
                                                 .environment = handover["environment"].text(),
                                                 .calendar = handover["calendar"].AsBool(true),
                                                 .storeFolder = options.userFolder / "servers"});
    Window::SetDrawsEveryFrame(options.draw);
    Trail::TakeOver(handover["trail"]);
}

int Launch::PlayLines() {
    for (; m_plan.line < m_plan.script.size() && !m_restart; ++m_plan.line) {
        if (m_plan.options.verbose) fmt::print(stderr, "> {}\n", m_plan.DescribeLine());
        Execute(m_plan.script[m_plan.line].text);
        m_errors.CheckUnexpected();
        if (m_restart) Quit();
        if (!std::exchange(m_lineAnnouncedError, false)) m_errors.CheckExpected();
        if (m_restart && m_restart->again) return RESTARTING;
    }
    if (m_restart) return RESTARTING;
    Trail::Finish(m_plan.options);
    Quit();
    m_errors.CheckExpected();
    return EXIT_SUCCESS;
}

void Launch::Execute(std::string_view line) {
    Arguments arguments(line);
    const auto& [name, command] = Vocabulary::Get().TakeCommand(arguments);
    if (command.startsGame && !std::exchange(m_started, true)) m_application->LoadFirstScene();
    command.run(*this, arguments);
    if (!arguments.empty()) Fail("\"{}\" is left over; the form is: {} {}", arguments.Rest(), name, command.usage);
}

std::filesystem::path Launch::scriptFile() const {
    if (m_plan.line >= m_plan.script.size()) return m_plan.options.script;
    const std::string& place = m_plan.script[m_plan.line].place;
    return place.substr(0, place.find(':'));
}

void Launch::Step() {
    if (Engine::quitRequested()) Fail("the game has quit");
    const auto start = std::chrono::steady_clock::now();
    m_application->Frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The tracking writes its files on a thread of its own, in wall time: as with the background jobs, the clock
    // stands still until what a frame handed to it is on disk, so that neither what the game does with the files next
    // nor what a script reads of them hangs on the load of the machine.
    if (!m_plan.options.realClock)
        if (const Ptr<game::TrackingManager> tracking = game::TrackingManager::SharedInstance())
            tracking->WaitForLogWrites();
    Stopwatch::Note(seconds);
    Tallies::Note();
    Trail::Note();
    if (FrameCosts::enabled() && Stopwatch::started() && seconds * 1000 >= m_plan.options.frameCostsMs)
        PrintFrameCosts(seconds);
    m_errors.CheckUnexpected();
}

void Launch::PrintFrameCosts(double seconds) {
    constexpr size_t SHOWN = 8;
    std::string costs;
    for (const auto& [what, cost] : FrameCosts::Largest(SHOWN))
        costs += fmt::format("{}{} {:.1f}", costs.empty() ? "" : ", ", what, cost * 1000);
    fmt::print(stderr, "frame of {:.1f} ms, {:.2f} s after the stopwatch started, in ms: {}\n", seconds * 1000,
               Stopwatch::Seconds(), costs);
}

void Launch::ExpectError(std::string text) {
    m_errors.Expect(std::move(text));
    m_lineAnnouncedError = true;
}

void Launch::Quit() {
    if (m_restart) HandOver();
    if (m_restart && m_restart->abrupt) {
        ++m_plan.line;
        std::fflush(nullptr);
        std::_Exit(RESTARTING);
    }
    m_application.reset();
    m_errors.CheckUnexpected();
}

void Launch::HandOver() {
    Json allowedErrors = Json::Array();
    for (const std::string& text : m_errors.allowed()) allowedErrors.Add(text);
    const Json handover = Json::Object({
        {"launches", m_number + 1},
        {"variables", m_variables},
        {"allowedErrors", allowedErrors},
        {"clock", (DateTime::UtcNow() + m_restart->away).ticks()},
        {"utcOffset", WallClock::UtcOffsetAt(DateTime::UtcNow()).ticks()},
        {"reachability", static_cast<int>(Device::reachability())},
        {"silent", Http::IsSilent()},
        {"environment", launcher::StandIns::SelectedEnvironment()},
        {"calendar", !standin::Backend::current() || standin::Backend::current()->calendar()},
        {"player", m_restart->player.value_or(m_player)},
        {"link", m_restart->link},
        {"trail", Trail::HandOver()},
    });
    if (const FileStatus status = Files::Write(m_plan.handoverFile, handover.ToString()); !status)
        Fail("{}", status.message);
}

void Launch::Report(const std::exception& failure) {
    fmt::print(stderr, "{}\n  {}\n", m_plan.DescribeLine(), failure.what());
    for (const char* name : REPORTED_VALUES) {
        if (!m_application || !Vocabulary::Get().queries.contains(name)) continue;
        Guard(nullptr, [name] { fmt::print(stderr, "  {}: {}\n", name, Expression(name, {}).Evaluate().ToString()); });
    }
    fmt::print(stderr, "  seed: {}\n", m_plan.options.seed);
}

}  // namespace drive
