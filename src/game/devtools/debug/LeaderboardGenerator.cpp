/*
 * Joins a random first and last name from two pools that are static to the program and filled on
 * demand. GenerateRandomName loads them through ReloadPools when either is unset, and SetPools
 * replaces them directly.
 */
#include "game/devtools/debug/LeaderboardGenerator.h"

#include "engine/base/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {
namespace {

// Unset means not loaded yet; a list that is set but empty counts as loaded and isn't read again.
std::optional<std::vector<std::string>> s_firstNames;
std::optional<std::vector<std::string>> s_lastNames;

/// Every line as it stands, empty ones included.
std::vector<std::string> ReadLines(std::string_view path) {
    const auto asset = Resources::Load<TextAsset>(path);
    if (!asset) throw std::runtime_error(fmt::format("the name list {} cannot be read", path));
    std::vector<std::string> lines;
    std::string_view text = asset->text();
    // Drops one final newline, so "a\nb\n" gives two lines, not three. An empty text still gives
    // one empty line.
    if (text.ends_with('\n')) text.remove_suffix(1);
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

const std::string& Pick(const std::vector<std::string>& names) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string NONE;
    if (names.empty()) return NONE;
    return names[Random::Range(0, static_cast<int>(names.size()))];
}

}  // namespace

void LeaderboardGenerator::ReloadPools() {
    s_firstNames.reset();
    s_lastNames.reset();
    // Both lists are read before either is stored, so a throw leaves both pools unset.
    std::vector<std::string> first = ReadLines(FIRST_NAMES);
    std::vector<std::string> last = ReadLines(LAST_NAMES);
    s_firstNames = std::move(first);
    s_lastNames = std::move(last);
}

void LeaderboardGenerator::SetPools(std::optional<std::vector<std::string>> firstNames,
                                    std::optional<std::vector<std::string>> lastNames) {
    s_firstNames = std::move(firstNames);
    s_lastNames = std::move(lastNames);
}

std::string LeaderboardGenerator::GenerateRandomName() {
    // One missing pool reloads both, replacing a list given to SetPools on its own.
    if (!s_firstNames || !s_lastNames) ReloadPools();
    return Pick(*s_firstNames) + " " + Pick(*s_lastNames);
}

}  // namespace game
