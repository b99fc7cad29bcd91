/*
 * Cuts both texts into alternating runs of digits and non-digits and compares them pair by pair
 * until one pair differs or a text runs out. Nothing is copied: the runs are views into the
 * caller's texts.
 */
#include "game/core/text/AlphanumComparatorFast.h"

#include "engine/base/Strings.h"

namespace game {
namespace {

constexpr std::string_view DIGITS = "0123456789";

bool IsNumber(std::string_view chunk) {
    return DIGITS.find(chunk.front()) != std::string_view::npos;
}

// Needs a non-empty text, as `IsNumber` reads the first character. The run then holds at least
// that character, so the loop in `Compare` advances.
std::string_view TakeChunk(std::string_view& text) {
    const std::string_view chunk =
        text.substr(0, IsNumber(text) ? text.find_first_not_of(DIGITS) : text.find_first_of(DIGITS));
    text.remove_prefix(chunk.size());
    return chunk;
}

int CompareSizes(size_t a, size_t b) {
    return (a > b) - (a < b);
}

int CompareNumbers(std::string_view a, std::string_view b) {
    while (a.starts_with('0')) a.remove_prefix(1);
    while (b.starts_with('0')) b.remove_prefix(1);
    // Without leading zeros the longer number is larger, so "10" follows "9" and no value can
    // overflow.
    return a.size() == b.size() ? a.compare(b) : CompareSizes(a.size(), b.size());
}

}  // namespace

int AlphanumComparatorFast::Compare(std::string_view a, std::string_view b) {
    // Taken now because `TakeChunk` eats the views. It puts "a1" before "a01".
    const int byLength = CompareSizes(a.size(), b.size());
    while (!a.empty() && !b.empty()) {
        const std::string_view chunkA = TakeChunk(a);
        const std::string_view chunkB = TakeChunk(b);
        const int order =
            IsNumber(chunkA) && IsNumber(chunkB) ? CompareNumbers(chunkA, chunkB) : Strings::Compare(chunkA, chunkB);
        if (order != 0) return order;
    }
    // What goes on comes later. Only between texts that end together do leading zeros count.
    return a.empty() && b.empty() ? byLength : CompareSizes(a.size(), b.size());
}

}  // namespace game
