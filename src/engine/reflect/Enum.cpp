#include "engine/reflect/Enum.h"

namespace engine::detail {
namespace {

/// Splits "... [Values = <a, b<c, d>::e>]" into its items.
std::vector<std::string_view> PrintedItems(std::string_view printed) {
    constexpr std::string_view OPENING = "= <";
    std::vector<std::string_view> items;
    size_t start = printed.find(OPENING) + OPENING.size();
    int depth = 0;
    for (size_t i = start; i < printed.size() && depth >= 0; ++i) {
        const char c = printed[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth < 0 || (depth == 0 && c == ',')) {
            items.push_back(printed.substr(start, i - start));
            start = i + 2;
        }
    }
    return items;
}

}  // namespace

std::vector<EnumEntry> ParsePrintedValues(std::string_view printed, int limit) {
    std::vector<EnumEntry> entries;
    int index = 0;
    for (const std::string_view item : PrintedItems(printed)) {
        const int64_t value = EnumCandidate(index++, limit);
        const std::string_view name = item.substr(item.find_last_of(":)") + 1);
        if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) continue;

        // A narrow or unsigned enumeration meets a name again when a candidate wraps round; the true value is the one
        // of smallest size.
        const auto known = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.name == name; });
        if (known == entries.end()) {
            entries.push_back({name, value});
        } else if (std::abs(value) < std::abs(known->value)) {
            known->value = value;
        }
    }
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.value < b.value; });
    return entries;
}

}  // namespace engine::detail
