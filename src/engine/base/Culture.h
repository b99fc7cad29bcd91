#pragma once

#include <string>
#include <string_view>

namespace engine {

/// How a language and country write numbers and dates.
struct Culture {
    /// Such as "en-US"; empty for the invariant culture.
    std::string name;
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string minusSign = "-";
    /// Patterns for DateTime::ToString.
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string shortTimePattern = "HH:mm";

    /// The form of saves and protocols, the same everywhere.
    static const Culture& Invariant();
    /// An unknown name gives neutral forms. The result lives as long as the program.
    static const Culture& Get(std::string_view name);
    /// The one that the player's system is set to.
    static const Culture& System();
    /// Takes that one for the system's from now on, for a test.
    static void SetSystem(std::string_view name);
};

}  // namespace engine
