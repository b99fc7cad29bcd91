// A trail of the game's state, kept at a fixed interval of game time and compared with the one that the repository
// keeps, so that any change of play shows where it first parts from what was played before. See docs/driver.md.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Json.h"

namespace drive {

struct DriveOptions;

class Trail {
public:
    /// Starts keeping a line every `every` seconds of the game's real time, the first now. Fails if one is kept.
    static void Start(const std::string& name, double every, const std::filesystem::path& script);
    /// Adds a line if the interval has passed since the last, after each frame.
    static void Note();
    /// Ends the trail being kept, if any: with `renew`, writes it over the kept one; otherwise compares it with the
    /// kept one and fails on the first line that differs, naming its time and the fields that moved.
    static void Finish(const DriveOptions& options);
    static bool kept();

    /// What a launch hands to the next, so that the trail goes on through a restart; none while there is no trail.
    static Json HandOver();
    static void TakeOver(const Json& handover);

    /// The state of the game now, as a line of the trail without its time: "scene=SC_Game run=RUNNING ...".
    static std::string Line();
    /// The first difference of two trails' texts (their lines after the header), as a report; empty if they match.
    static std::string Compare(const std::string& kept, const std::string& played);
};

}  // namespace drive
