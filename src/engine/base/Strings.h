#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Culture.h"

/// Text, which is UTF-8 everywhere. Positions and sizes are in bytes unless a function says otherwise.
namespace engine::Strings {

/// Keeps empty pieces, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
/// Splits at any of the given ASCII characters and drops empty pieces.
std::vector<std::string> Words(std::string_view text, std::string_view separators = " \t\r\n");
/// Splits at "\n" or "\r\n". The end of the last line starts no further one.
std::vector<std::string> Lines(std::string_view text);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

inline constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
std::string Trim(std::string_view text, std::string_view characters = WHITE_SPACE);
std::string TrimStart(std::string_view text, std::string_view characters = WHITE_SPACE);
std::string TrimEnd(std::string_view text, std::string_view characters = WHITE_SPACE);

bool Contains(std::string_view text, std::string_view piece);
/// Every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

std::string ToLower(std::string_view text, const Culture& culture = Culture::Invariant());
std::string ToUpper(std::string_view text, const Culture& culture = Culture::Invariant());
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
/// Dictionary order: negative, zero or positive.
int Compare(std::string_view a, std::string_view b, const Culture& culture = Culture::Invariant());
/// "é" becomes "e".
std::string RemoveDiacritics(std::string_view text);

/// Reads the character at `position` and moves past it. Broken bytes read as U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& position);
void AppendCharacter(std::string& text, char32_t character);
size_t CountCharacters(std::string_view text);
/// The first `count` characters.
std::string FirstCharacters(std::string_view text, size_t count);
std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view text);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);
/// Drops the three bytes that some programs put before UTF-8.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace engine::Strings
