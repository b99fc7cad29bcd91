#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Preferences.h"
#include "game/core/values/Range.h"

/// Typed access to the stored preferences. A vector, colour or range is stored as one key for each member ("pos.x"),
/// so `Has` and `Delete` of its own key see nothing. A date loses its fraction of a second.
namespace game::Prefs {

/// EDITOR is the scope of the capture tools: it stores nothing and reads as the defaults.
enum class Mode { PLAYER, EDITOR };

inline constexpr std::string_view RATE_CHECK = "Rate.Check";
inline constexpr std::string_view RATE_LATERS = "Rate.Later";
inline constexpr std::string_view RATE_CHECK_DRAGON = "Rate.CheckDragon";
inline constexpr std::string_view RATE_FUTURE_DATE = "Rate.FutureDate";

// Declares Set and Get for one kind of value, and the shortcuts such as SetBoolPlayer and GetIntEditor.
#define PREFS_KIND(Kind, Result, Given, initial)                                           \
    void Set##Kind##Player(std::string_view key, Given value);                             \
    Result Get##Kind##Player(std::string_view key, Given fallback = initial);              \
    inline void Set##Kind##Editor(std::string_view, Given) {}                              \
    inline Result Get##Kind##Editor(std::string_view, Given fallback = initial) {          \
        return Result(fallback);                                                           \
    }                                                                                      \
    inline void Set(std::string_view key, Given value, Mode mode = Mode::PLAYER) {         \
        if (mode == Mode::PLAYER) Set##Kind##Player(key, value);                           \
    }                                                                                      \
    inline Result Get(std::string_view key, Given fallback, Mode mode = Mode::PLAYER) {    \
        return mode == Mode::PLAYER ? Get##Kind##Player(key, fallback) : Result(fallback); \
    }

PREFS_KIND(String, std::string, std::string_view, "")
PREFS_KIND(Int, int, int, 0)
PREFS_KIND(Float, float, float, 0.f)
PREFS_KIND(Bool, bool, bool, false)
PREFS_KIND(Vector2, Vec2, Vec2, Vec2::zero)
PREFS_KIND(Vector3, Vec3, Vec3, Vec3::zero)
PREFS_KIND(Color, Color, Color, Color::clear)
PREFS_KIND(DateTime, DateTime, DateTime, DateTime::min)
PREFS_KIND(Range, Range, Range, Range())
PREFS_KIND(RangeInt, RangeInt, RangeInt, RangeInt())

#undef PREFS_KIND

// A literal would otherwise be taken for a bool.
inline void Set(std::string_view key, const char* value, Mode mode = Mode::PLAYER) {
    Set(key, std::string_view(value), mode);
}
inline std::string Get(std::string_view key, const char* fallback, Mode mode = Mode::PLAYER) {
    return Get(key, std::string_view(fallback), mode);
}

/// An enumeration is stored as its number.
template <class E>
    requires std::is_enum_v<E>
void Set(std::string_view key, E value, Mode mode = Mode::PLAYER) {
    Set(key, static_cast<int>(value), mode);
}
template <class E>
    requires std::is_enum_v<E>
E Get(std::string_view key, E fallback, Mode mode = Mode::PLAYER) {
    return static_cast<E>(Get(key, static_cast<int>(fallback), mode));
}

bool Has(std::string_view key, Mode mode = Mode::PLAYER);
void Delete(std::string_view key, Mode mode = Mode::PLAYER);
using Preferences::DeleteAll;

}  // namespace game::Prefs
