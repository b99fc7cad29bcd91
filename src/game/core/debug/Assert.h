#pragma once

#include <source_location>

#include "engine/base/Geometry.h"
#include "engine/base/Trackable.h"

namespace game {

/// Checks that log an error with the caller's place when they fail. None of them stops the game.
namespace ZEKT::Assert {

using Place = std::source_location;

void Warn(bool condition, std::string_view message, const Trackable* context = nullptr, Place place = Place::current());
bool Expect(bool condition, std::string_view message, const Trackable* context = nullptr,
            Place place = Place::current());
void Fatal(bool condition, std::string_view message, const Trackable* context = nullptr,
           Place place = Place::current());

}  // namespace ZEKT::Assert

namespace DebugUtils {

using Place = std::source_location;

/// Logs an error with the caller's place when the condition is false, and returns the condition.
bool Assert(bool condition, std::string_view message, const Trackable* context = nullptr,
            Place place = Place::current());
bool SoftAssert(bool condition, std::string_view message, const Trackable* context = nullptr,
                Place place = Place::current());
void LogException(const std::exception& error, const Trackable* context = nullptr);

/// "[1,2]".
template <class List>
std::string ListToString(const List& list) {
    std::string items;
    for (const auto& item : list) items += fmt::format(",{}", item);
    return fmt::format("[{}]", items.erase(0, 1));
}

/// "[1, 2]", or with each item on an indented line.
template <class List, class Formatter = std::identity>
std::string ListToString(const List& list, bool multiLine, Formatter formatter = {}) {
    std::string items;
    for (const auto& item : list) items += fmt::format(",{}{}", multiLine ? "\n\t" : " ", formatter(item));
    return multiLine ? fmt::format("[{}\n]", items.erase(0, 1)) : fmt::format("[{}]", items.erase(0, 2));
}

/// Cut to a whole number of at least four digits.
std::string FloatToString(float value);
/// The left and the right edge.
std::string RectToString(const Rect& rect);

}  // namespace DebugUtils

}  // namespace game
