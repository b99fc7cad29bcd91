/*
 * Keeps named tallies in one map that lasts as long as the process. Start enters a tally with the
 * clock's present reading, each Note charges the time since the previous reading to it, and Read
 * returns the sums.
 */
#include "drive/core/Tally.h"

#include <map>
#include <memory>

#include "drive/core/Expression.h"
#include "engine/base/Time.h"

namespace drive {
namespace {

struct Tally {
    std::unique_ptr<Expression> condition;
    double lastNoted = 0;
    double seconds = 0;
    double held = 0;
    double without = 0;
    double longestWithout = 0;
};

std::map<std::string, Tally, std::less<>>& TalliesByName() {
    static std::map<std::string, Tally, std::less<>> tallies;
    return tallies;
}

/// Whether the condition holds now. One that cannot be read yet, as a value of a dragon that is not there, does not.
bool HoldsNow(Expression& condition) {
    try {
        return condition.Holds();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void Tallies::Start(const std::string& name, std::string_view condition, const Json& variables) {
    Tally tally;
    tally.condition = std::make_unique<Expression>(condition, variables);
    tally.lastNoted = engine::Time::Real();
    // Replaces a tally of the same name. The condition is parsed before this, so one that fails to
    // parse leaves the old tally running.
    TalliesByName()[name] = std::move(tally);
}

void Tallies::Note() {
    const double now = engine::Time::Real();
    for (auto& [name, tally] : TalliesByName()) {
        const double frame = now - tally.lastNoted;
        tally.lastNoted = now;
        tally.seconds += frame;
        // The whole frame counts by how the condition stands at its end.
        if (HoldsNow(*tally.condition)) {
            tally.held += frame;
            tally.without = 0;
        } else {
            tally.without += frame;
            // With frames of 0.5 s that fail, fail, hold and fail, without runs 0.5, 1.0, 0, 0.5
            // and longestWithout stays 1.0.
            tally.longestWithout = std::max(tally.longestWithout, tally.without);
        }
    }
}

void Tallies::Clear() {
    TalliesByName().clear();
}

Json Tallies::Read(const std::string& name) {
    const auto found = TalliesByName().find(name);
    if (found == TalliesByName().end()) return {};
    const Tally& tally = found->second;
    return Json::Object({{"seconds", tally.seconds}, {"held", tally.held}, {"longestWithout", tally.longestWithout}});
}

}  // namespace drive
