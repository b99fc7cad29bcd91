// Tallies how long conditions of a script hold, frame by frame, for scripts that measure how a stretch of play went.
#pragma once

#include <string>

#include "engine/base/Json.h"

namespace drive {

class Tallies {
public:
    /// Counts afresh under that name from now on, after every frame, how long the condition holds. Fails on a
    /// condition that cannot be read as a script's expression.
    static void Start(const std::string& name, std::string_view condition, const Json& variables);
    /// Adds the frame that has just run to every tally.
    static void Note();
    /// Forgets every tally, as a new launch begins.
    static void Clear();
    /// `{"seconds": 40, "held": 23.4, "longestWithout": 3.1}`: the game's real seconds since the tally started, those
    /// in which the condition held, and the longest stretch in which it did not; none for a tally never started.
    static Json Read(const std::string& name);
};

}  // namespace drive
