#pragma once

#include <string>
#include <string_view>

#include "drive/core/Failure.h"

namespace drive {

/// A length of real time on the simulated clock, or a count of frames.
struct Duration {
    double seconds = 0;
    int frames = 0;
};

/// The words after a command's name, taken from the front. What is missing or malformed fails the script, and so does
/// what the command leaves over.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    bool empty() const { return m_text.empty(); }
    /// The next word, without taking it.
    std::string Peek() const { return empty() ? "" : Arguments(*this).Word(); }

    /// Takes these words if they come next.
    bool Take(std::string_view words);
    void Require(std::string_view words);
    /// A word, or a text in double quotes.
    std::string Word();
    double Number();
    /// "250ms", "2s", "5m", "3h", "1d" or "10 frames".
    Duration Length();
    /// Takes "within LENGTH" from the end of the line; a minute if it is not there.
    Duration Timeout();
    /// All that is left, as written.
    std::string Rest();

private:
    std::string m_text;
};

}  // namespace drive
