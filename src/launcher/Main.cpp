// gorvland: the program that a player runs.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <random>

#include "engine/base/Culture.h"
#include "engine/base/Random.h"
#include "launcher/Application.h"

namespace launcher {
namespace {

/// The game reads this one itself.
constexpr const char* START_TEST = "-start_test";
constexpr std::string_view LINK_SCHEME = "gorvland://";

bool IsServerAddress(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.starts_with(scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

/// The languages that the game is written in, with a country or a script after "-" or "_" if any, as in zh-Hans-CN.
/// Anything else after them (a keyword such as "@numbers=", an encoding) is refused, not left for the culture to drop.
bool IsLanguage(std::string_view name) {
    const std::string_view language = name.substr(0, name.find_first_of("-_"));
    if (language != "en" && language != "zh") return false;
    for (std::string_view rest = name.substr(language.size()); !rest.empty();) {
        rest.remove_prefix(1);
        const std::string_view part = rest.substr(0, rest.find_first_of("-_"));
        if (part.empty() || part.size() > 8 ||
            !std::ranges::all_of(part, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            return false;
        rest.remove_prefix(part.size());
    }
    return true;
}

struct CommandLine {
    EngineOptions engine;
    ServerChoice servers;
};

/// None if the command line asked for a text, which has been printed. Throws if it is wrong.
std::optional<CommandLine> ReadCommandLine(std::vector<std::string> arguments) {
    std::filesystem::path userFolder;
    std::string window = WindowSize().ToString();
    std::string language;
    bool fullscreen = false;
    std::string link;
    ServerChoice servers;

    CLI::App parser("Gorvland: steer a dragon, eat and burn.", "gorvland");
    parser.set_version_flag("--version", "Gorvland " GORVLAND_VERSION, "Print the version and exit");
    parser.add_option("--user-dir", userFolder, "Keep saves and caches here, not in ~/.local/share and ~/.cache")
        ->type_name("DIR");
    parser.add_option("--window", window, "The size of the window")->type_name("WxH")->capture_default_str();
    parser.add_option("--language", language, "Play in en or in zh (the default); a country may follow, as in en-US")
        ->type_name("L");
    // The desktop hands over a link of the game's own that the player opened, as the one argument.
    parser.add_option("link,--link", link, "Start from a link of the game's own, such as a friend's invitation")
        ->type_name("URL")
        ->check([](const std::string& address) {
            return address.starts_with(LINK_SCHEME) ? std::string() : address + " is no link of the game's own";
        });
    parser.add_flag("--fullscreen", fullscreen, "Start in full screen; Alt+Enter switches");
    parser.add_option("--server", servers.url, "Talk to the servers at this address, not the built-in ones")
        ->type_name("URL");
    parser
        .add_option("--environment", servers.environment,
                    fmt::format("One of {}; all but the last allow cheats", ServerChoice::ENVIRONMENTS))
        ->type_name("NAME");
    parser.footer(fmt::format("{} starts a test flight at once.", START_TEST));

    const bool startTest = std::erase(arguments, START_TEST) > 0;
    try {
        parser.parse(std::vector(arguments.rbegin(), arguments.rend()));
    } catch (const CLI::Success& request) {
        parser.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error(fmt::format("{}; --help lists the options", error.what()));
    }

    // An option given with nothing, or with what the game cannot take, would otherwise quietly fall back to its
    // default.
    if (parser.count("--user-dir") > 0 && userFolder.empty()) {
        throw std::runtime_error("--user-dir needs a folder; leave it out to keep saves in ~/.local/share");
    }
    if (parser.count("--server") > 0 && !IsServerAddress(servers.url)) {
        throw std::runtime_error(
            fmt::format("--server takes an address that begins with http:// or https://, not \"{}\"", servers.url));
    }
    if (parser.count("--language") > 0 && !IsLanguage(language)) {
        throw std::runtime_error(
            fmt::format("--language takes en or zh, and a country may follow, as in en-US; not \"{}\"", language));
    }

    if (!language.empty()) Culture::SetSystem(language);
    EngineOptions options = Application::DefaultOptions(userFolder, WindowSize::Parse(window));
    options.fullscreen = fullscreen;
    if (!language.empty()) options.arguments = {"--language", language};
    if (!link.empty()) options.arguments.insert(options.arguments.end(), {"--link", link});
    if (startTest) options.arguments.emplace_back(START_TEST);
    return CommandLine{options, servers};
}

std::atomic<bool> s_interrupted = false;

/// Ctrl+C and the end of a session quit as closing the window does, so that the game saves. A second signal kills.
void QuitOnSignals() {
    struct sigaction action{};
    action.sa_handler = [](int) { s_interrupted = true; };
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

void Play(const CommandLine& options) {
    QuitOnSignals();
    std::random_device chance;
    Random::SeedRun(std::uniform_int_distribution<int64_t>()(chance));
    Application application(options.engine, options.servers);
    application.LoadFirstScene();
    application.RunUntil(s_interrupted);
}

}  // namespace
}  // namespace launcher

int main(int argc, char** argv) try {
    if (const auto options = launcher::ReadCommandLine({argv + 1, argv + argc})) launcher::Play(*options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "gorvland: {}\n", error.what());
    return EXIT_FAILURE;
}
