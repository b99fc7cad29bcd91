#pragma once

#include "launcher/Application.h"

namespace drive {

struct DriveOptions {
    std::filesystem::path script;
    int64_t seed = 1;
    /// A temporary one if empty.
    std::filesystem::path userFolder;
    std::filesystem::path outFolder;
    /// Such as "en" or "zh"; if it is empty, the game chooses.
    std::string language;
    launcher::WindowSize window;
    /// The servers' address, as the player's `--server` takes it; empty for the built-in ones.
    std::string server;
    bool draw = false;
    /// Runs the game on the wall clock and the real machine, as a player's does, but with no pause between frames.
    bool realClock = false;
    bool verbose = false;
    /// Writes each trail that the script keeps over the kept one, in place of comparing the two.
    bool renewTrails = false;
    /// Names what each frame that the stopwatch counts spent its time on, if it took at least so many milliseconds.
    double frameCostsMs = 0;
};

/// Plays a script to its end and returns the program's exit code.
///
/// The game runs in a child process, one for each time the script starts it, so that a restart forgets all that a real
/// one does and a crash can still be reported with its line. Call it before any engine or thread exists.
int Play(DriveOptions options);

}  // namespace drive
