/*
 * Stores typed values through the few kinds that `Preferences` offers. Strings, ints and floats go
 * straight through, a bool becomes an int and a date becomes text. Vectors, colours and ranges are
 * split into member keys by the helpers, whose unqualified `Set` and `Get` calls pick the overload
 * for each member's type.
 */
#include "game/core/values/Prefs.h"

namespace game::Prefs {
namespace {

std::string Member(std::string_view key, std::string_view name) {
    return fmt::format("{}.{}", key, name);
}

/// `names` has one letter for each component.
void SetComponents(std::string_view key, std::string_view names, const auto& value) {
    // The order of the letters must match the indexing of the value: "pos" with "xyz" writes
    // value[0] to "pos.x", value[1] to "pos.y" and value[2] to "pos.z".
    for (int i = 0; i < std::ssize(names); ++i) Set(Member(key, names.substr(i, 1)), value[i]);
}

auto GetComponents(std::string_view key, std::string_view names, auto value) {
    // `value` comes in as the fallback, so a component without a stored key keeps its own default
    // while the others are read.
    for (int i = 0; i < std::ssize(names); ++i) value[i] = Get(Member(key, names.substr(i, 1)), value[i]);
    return value;
}

void SetEnds(std::string_view key, const auto& range) {
    Set(Member(key, "min"), range.min);
    Set(Member(key, "max"), range.max);
}

template <class AnyRange>
AnyRange GetEnds(std::string_view key, AnyRange fallback) {
    // Each end falls back separately. The type of the fallback's member selects float keys for a
    // Range and int keys for a RangeInt.
    return {Get(Member(key, "min"), fallback.min), Get(Member(key, "max"), fallback.max)};
}

}  // namespace

void SetStringPlayer(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}

std::string GetStringPlayer(std::string_view key, std::string_view fallback) {
    return Preferences::GetString(key, fallback);
}

void SetIntPlayer(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}

int GetIntPlayer(std::string_view key, int fallback) {
    return Preferences::GetInt(key, fallback);
}

void SetFloatPlayer(std::string_view key, float value) {
    Preferences::SetFloat(key, value);
}

float GetFloatPlayer(std::string_view key, float fallback) {
    return Preferences::GetFloat(key, fallback);
}

void SetBoolPlayer(std::string_view key, bool value) {
    Preferences::SetInt(key, value);
}

bool GetBoolPlayer(std::string_view key, bool fallback) {
    // The fallback passes through as 0 or 1, and a stored number other than 0 reads as true.
    return Preferences::GetInt(key, fallback) != 0;
}

void SetVector2Player(std::string_view key, Vec2 value) {
    SetComponents(key, "xy", value);
}

Vec2 GetVector2Player(std::string_view key, Vec2 fallback) {
    return GetComponents(key, "xy", fallback);
}

void SetVector3Player(std::string_view key, Vec3 value) {
    SetComponents(key, "xyz", value);
}

Vec3 GetVector3Player(std::string_view key, Vec3 fallback) {
    return GetComponents(key, "xyz", fallback);
}

void SetColorPlayer(std::string_view key, Color value) {
    SetComponents(key, "rgba", value);
}

Color GetColorPlayer(std::string_view key, Color fallback) {
    return GetComponents(key, "rgba", fallback);
}

void SetDateTimePlayer(std::string_view key, DateTime value) {
    Preferences::SetString(key, value.ToString());
}

DateTime GetDateTimePlayer(std::string_view key, DateTime fallback) {
    // Text that does not parse as a date gives the fallback.
    return DateTime::Parse(Preferences::GetString(key)).value_or(fallback);
}

void SetRangePlayer(std::string_view key, Range value) {
    SetEnds(key, value);
}

Range GetRangePlayer(std::string_view key, Range fallback) {
    return GetEnds(key, fallback);
}

void SetRangeIntPlayer(std::string_view key, RangeInt value) {
    SetEnds(key, value);
}

RangeInt GetRangeIntPlayer(std::string_view key, RangeInt fallback) {
    return GetEnds(key, fallback);
}

bool Has(std::string_view key, Mode mode) {
    // The editor scope stores nothing, so it reports false even for a key that the player scope
    // holds.
    return mode == Mode::PLAYER && Preferences::Has(key);
}

void Delete(std::string_view key, Mode mode) {
    if (mode == Mode::PLAYER) Preferences::Delete(key);
}

}  // namespace game::Prefs
