/*
 * Keeps one running total per name in a shared list: BeginFrame empties it, Add fills it and
 * Largest reads it. None of them locks or asks enabled(), so calls belong on the thread that
 * SetEnabled recorded.
 */
#include "engine/base/FrameCosts.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<std::pair<std::string, double>> s_costs;

}  // namespace

void FrameCosts::SetEnabled(bool enabled) {
    s_enabled = enabled;
    s_thread = std::this_thread::get_id();
}

void FrameCosts::BeginFrame() {
    s_costs.clear();
}

void FrameCosts::Add(std::string_view what, double seconds) {
    const auto found = std::ranges::find(s_costs, what, &std::pair<std::string, double>::first);
    if (found != s_costs.end()) {
        found->second += seconds;
    } else {
        s_costs.emplace_back(what, seconds);
    }
}

std::vector<std::pair<std::string, double>> FrameCosts::Largest(size_t count) {
    // Sorts a copy, so the list keeps its order and totals.
    std::vector<std::pair<std::string, double>> sorted = s_costs;
    std::ranges::sort(sorted, std::greater<>(), &std::pair<std::string, double>::second);
    if (sorted.size() > count) sorted.resize(count);
    return sorted;
}

}  // namespace engine
