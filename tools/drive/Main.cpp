// gorvland-drive: plays the game from a script, with no window and on a simulated clock. See docs/driver.md.

#include <CLI/CLI.hpp>

#include "drive/core/Playthrough.h"
#include "drive/core/Vocabulary.h"

// The try block covers the whole body, so a standard exception from reading the window size or
// from the run ends as one line on stderr and a failing exit code. The handler cannot reach the
// body's locals; it has only the error.
int main(int argc, char** argv) try {
    drive::DriveOptions options;
    // The parser fills this text, not the options, and it starts as the default size so that the
    // help can show it. It becomes a size again only after parsing.
    std::string window = options.window.ToString();

    CLI::App parser("Plays Gorvland from a script, with no window and as fast as it will go.", "gorvland-drive");
    parser.add_option("SCRIPT", options.script, "The script to play")->required();
    parser.add_option("--seed", options.seed, "Seeds all chance")->capture_default_str();
    parser.add_option("--user-dir", options.userFolder, "The player's folder; a temporary one unless given");
    parser.add_flag("--draw", options.draw, "Draws every frame, not only those of screenshots");
    parser.add_option("--out", options.outFolder,
                      "Where screenshots go; shots/SCRIPT beside this program unless given");
    parser.add_option("--language", options.language, "The language of the device and the game, such as en or zh");
    parser.add_option("--window", window, "The size of the screen")->type_name("WxH")->capture_default_str();
    parser.add_option("--server", options.server, "Talks to the servers at this address, not the built-in ones")
        ->type_name("URL");
    parser.add_flag("--real-clock", options.realClock,
                    "Runs on the wall clock and the real machine, with no pause between frames; runs do not repeat");
    parser
        .add_option("--frame-costs", options.frameCostsMs,
                    "Prints what each frame that the stopwatch counts spent its time on, if it took so long")
        ->type_name("MS");
    parser.add_flag("--renew-trails", options.renewTrails,
                    "Writes the trail that the script keeps over the one kept beside it, in place of comparing them");
    parser.add_flag("--verbose", options.verbose, "Prints each line as it is played, and the whole log");
    // Set before parsing, since the help is printed from within it.
    parser.footer(drive::Vocabulary::Get().Help());
    // On a bad argument or a call for help this macro returns from main with the parser's own exit
    // code, so nothing below it runs.
    CLI11_PARSE(parser, argc, argv);

    options.window = launcher::WindowSize::Parse(window);
    return drive::Play(options);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
