/*
 * Works on UTF-8 text at three levels. Splitting, joining and trimming search plain bytes; case,
 * ordering and diacritics go through ICU by way of ToIcu() and FromIcu(), with a shortcut for
 * ASCII where the result is the same. Whole characters are read by NextCharacter() and written by
 * AppendCharacter(), on which the counting and UTF-32 functions are built.
 */
#include "engine/base/Strings.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace engine::Strings {
namespace {

bool IsAscii(std::string_view text) {
    // The parameter is unsigned because a plain char may be signed, and bytes from 0x80 up would
    // then be negative and pass the test.
    return std::ranges::all_of(text, [](unsigned char c) { return c < 0x80; });
}

icu::UnicodeString ToIcu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(text);
}

std::string FromIcu(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        // Bytes outside the 26 letters stay as they are. From 'A' to 'a', 'C' is 2 past the start
        // and becomes 'c'.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return result;
}

void Check(UErrorCode status) {
    // ICU's warnings, such as falling back to a default locale, do not count as failures and pass.
    if (U_FAILURE(status)) throw std::runtime_error(fmt::format("The Unicode library failed: {}", u_errorName(status)));
}

const icu::Collator& CollatorOf(const Culture& culture) {
    // One collator per culture name and thread, so no lock is needed. The returned reference must
    // not outlive the thread.
    thread_local std::map<std::string, std::unique_ptr<icu::Collator>> collators;
    std::unique_ptr<icu::Collator>& collator = collators[culture.name];
    if (!collator) {
        UErrorCode status = U_ZERO_ERROR;
        // If this fails the entry stays empty, so the next call for the culture tries again.
        collator.reset(icu::Collator::createInstance(culture.name.c_str(), status));
        Check(status);
    }
    return *collator;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // The empty separator is ruled out first: it would be found at 0 each time and the loop would
    // never end. "a,,b" gives "a", "" and "b".
    for (size_t end = 0; !separator.empty() && (end = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> Words(std::string_view text, std::string_view separators) {
    std::vector<std::string> words;
    for (size_t start = 0, end = 0; (start = text.find_first_not_of(separators, end)) != text.npos;) {
        // At the last word `end` becomes npos; substr() cuts the oversized count to the text, and
        // the next search from npos ends the loop.
        end = text.find_first_of(separators, start);
        words.emplace_back(text.substr(start, end - start));
    }
    return words;
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines = Split(text, '\n');
    // Split() gives at least one piece, so back() is valid. "a\nb\n" splits into "a", "b" and "",
    // and the last is dropped; an empty text gives no lines.
    if (lines.back().empty()) lines.pop_back();
    for (std::string& line : lines) {
        if (line.ends_with('\r')) line.pop_back();
    }
    return lines;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // The first piece is told by its address, not by an empty result, so "" and "a" joined by
        // "," give ",a".
        if (&piece != pieces.data()) result += separator;
        result += piece;
    }
    return result;
}

std::string Trim(std::string_view text, std::string_view characters) {
    // When nothing but `characters` is found, npos + 1 wraps to 0 and the text becomes empty.
    return TrimStart(text.substr(0, text.find_last_not_of(characters) + 1), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // With nothing to keep, the search gives npos, which substr() would throw on; the text's size
    // gives an empty result instead.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // Text put in is not searched again, and matches are taken from the left: "aaa" with "aa" to
    // "b" gives "ba". An empty `from` changes nothing.
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text, const Culture& culture) {
    // A named culture skips the shortcut because its rules may differ even for ASCII: Turkish
    // lowers "I" to a dotless "ı".
    if (culture.name.empty() && IsAscii(text)) return ShiftLetters(text, 'A', 'a');
    return FromIcu(ToIcu(text).toLower(culture.name.c_str()));
}

std::string ToUpper(std::string_view text, const Culture& culture) {
    if (culture.name.empty() && IsAscii(text)) return ShiftLetters(text, 'a', 'A');
    return FromIcu(ToIcu(text).toUpper(culture.name.c_str()));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) return a.size() == b.size() && ToLower(a) == ToLower(b);
    // Sizes are not compared here, since folding can change them: "ß" equals "SS".
    return ToIcu(a).caseCompare(ToIcu(b), U_FOLD_CASE_DEFAULT) == 0;
}

int Compare(std::string_view a, std::string_view b, const Culture& culture) {
    UErrorCode status = U_ZERO_ERROR;
    const int order = CollatorOf(culture).compareUTF8(a, b, status);
    Check(status);
    return order;
}

std::string RemoveDiacritics(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    // Both normalizers belong to ICU and must not be deleted. The second call does nothing if the
    // first has failed, so one check covers both.
    const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* composer = icu::Normalizer2::getNFCInstance(status);
    Check(status);
    // Decomposing splits "é" into "e" and a combining accent, which can then be erased as a
    // character of its own. A letter without a decomposition, such as "ø", stays.
    std::u32string letters = ToUtf32(FromIcu(decomposer->normalize(ToIcu(text), status)));
    std::erase_if(letters, [](char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK; });
    // Puts together again what the decomposition split but the erasing left, such as Korean
    // syllables.
    return FromIcu(composer->normalize(ToIcu(FromUtf32(letters)), status));
}

char32_t NextCharacter(std::string_view text, size_t& position) {
    UChar32 character = 0;
    // `position` must be below the text's size, as the first byte is read unchecked. It moves on
    // by at least one byte, even over broken ones, so the loops that call this end.
    U8_NEXT_OR_FFFD(text.data(), position, text.size(), character);
    return character;
}

void AppendCharacter(std::string& text, char32_t character) {
    // The macro below checks nothing, so values that UTF-8 cannot hold are replaced first.
    if (character > 0x10FFFF || U_IS_SURROGATE(character)) character = 0xFFFD;
    char bytes[U8_MAX_LENGTH];
    size_t count = 0;
    U8_APPEND_UNSAFE(bytes, count, character);
    text.append(bytes, count);
}

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t position = 0; position < text.size(); ++count) NextCharacter(text, position);
    return count;
}

std::string FirstCharacters(std::string_view text, size_t count) {
    size_t end = 0;
    // `end` moves by whole characters, so none is cut in two; a `count` beyond the text gives all
    // of it.
    for (; count > 0 && end < text.size(); --count) NextCharacter(text, end);
    return std::string(text.substr(0, end));
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (size_t position = 0; position < text.size();) result += NextCharacter(text, position);
    return result;
}

std::string FromUtf32(std::u32string_view text) {
    std::string result;
    for (const char32_t character : text) AppendCharacter(result, character);
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    const icu::UnicodeString units = ToIcu(text);
    // The length is in UTF-16 units, of which a character above U+FFFF takes two.
    return {units.getBuffer(), static_cast<size_t>(units.length())};
}

std::string FromUtf16(std::u16string_view text) {
    return FromIcu(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    // The result still points into the caller's text and is valid only as long as that is.
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

}  // namespace engine::Strings
