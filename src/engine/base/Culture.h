#pragma once

#include <array>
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
    /// The date with the names of its weekday and month.
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    /// The time with its seconds.
    std::string longTimePattern = "HH:mm:ss";
    std::array<std::string, 12> monthNames = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    /// From Sunday.
    std::array<std::string, 7> dayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    /// The short date and the time with its seconds.
    std::string GeneralLongPattern() const { return shortDatePattern + " " + longTimePattern; }
    /// The date with its names and the time with its seconds.
    std::string FullPattern() const { return longDatePattern + " " + longTimePattern; }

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
