/*
 * Reads a command's arguments by cutting them off the front of one string, which is trimmed after
 * each cut so that the next word starts at its first character. Word does the basic cutting, and
 * Number and Length parse what it gives. Timeout works from the end of the line instead, so it
 * must be called before Rest, which empties the string. A Take that finds no match leaves the
 * string as it was.
 */
#include "drive/core/Arguments.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace drive {
namespace {

constexpr Duration DEFAULT_TIMEOUT{.seconds = 60};
constexpr std::pair<std::string_view, double> UNITS[] = {{"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};

}  // namespace

Arguments::Arguments(std::string_view text) : m_text(Strings::Trim(text)) {}

bool Arguments::Take(std::string_view words) {
    // Only whole words match: "at" is not taken from "attic", because a space or the end must
    // follow.
    if (!m_text.starts_with(words) || (m_text.size() > words.size() && m_text[words.size()] != ' ')) return false;
    m_text = Strings::Trim(m_text.substr(words.size()));
    return true;
}

void Arguments::Require(std::string_view words) {
    if (!Take(words)) Fail("\"{}\" is missing", words);
}

std::string Arguments::Word() {
    if (empty()) Fail("the line ends too soon");
    const bool quoted = m_text.front() == '"';
    // The search starts behind the first character, to pass over an opening quotation mark. An
    // empty pair of quotation marks thus gives an empty word.
    const size_t end = m_text.find(quoted ? '"' : ' ', 1);
    if (quoted && end == m_text.npos) Fail("a quotation mark is not closed");
    std::string word = quoted ? m_text.substr(1, end - 1) : m_text.substr(0, end);
    m_text = end == m_text.npos ? "" : Strings::Trim(m_text.substr(end + 1));
    return word;
}

double Arguments::Number() {
    const std::string word = Word();
    const std::optional<double> number = Numbers::ParseDouble(word);
    if (!number) Fail("\"{}\" is not a number", word);
    return *number;
}

Duration Arguments::Length() {
    const std::string word = Word();
    if (const std::optional<int> count = Numbers::ParseInt(word); count && (Take("frames") || Take("frame"))) {
        return {.frames = *count};
    }
    // "250ms" ends with "ms", which leaves 250 and gives 0.25 seconds. A unit that leaves no
    // number behind is passed over for the next one.
    for (const auto& [unit, seconds] : UNITS) {
        if (!word.ends_with(unit)) continue;
        if (const auto count = Numbers::ParseDouble(word.substr(0, word.size() - unit.size())))
            return {*count * seconds};
    }
    Fail("\"{}\" is not a length of time, such as 2s or 10 frames", word);
}

Duration Arguments::Timeout() {
    constexpr std::string_view KEYWORD = " within ";
    // The added space lets the keyword match at the very start of the line too.
    const std::string text = " " + m_text;
    const size_t start = text.rfind(KEYWORD);
    // A quotation mark after the keyword means that it may belong to a quoted text, so it is not
    // read as a timeout.
    if (start == text.npos || text.find('"', start) != text.npos) return DEFAULT_TIMEOUT;
    Arguments tail(text.substr(start + KEYWORD.size()));
    const Duration timeout = tail.Length();
    // Words behind the length are put back, so that they are not lost unnoticed.
    m_text = Strings::Trim(text.substr(0, start) + " " + tail.Rest());
    return timeout;
}

std::string Arguments::Rest() {
    return std::exchange(m_text, {});
}

}  // namespace drive
