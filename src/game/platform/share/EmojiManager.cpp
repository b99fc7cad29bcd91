/*
 * Looks up codes written between colons in a table of emojis and swaps them for the characters
 * that their hexadecimal code points stand for. Texts are scanned from left to right, and codes
 * without an entry are left alone.
 */
#include "game/platform/share/EmojiManager.h"

#include <charconv>

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(EmojiManager::EmojiData, key, unicodeHexCode)
DESCRIBE(EmojiManager, m_emojiDatabase)

const EmojiManager::EmojiData* EmojiManager::Find(std::string_view code) const {
    const auto found = std::ranges::find(m_emojiDatabase, code, &EmojiData::key);
    return found == m_emojiDatabase.end() ? nullptr : &*found;
}

std::string EmojiManager::ReplaceEmojis(std::string_view text) {
    std::string result(text);
    // Positions refer to the original text, because the result changes length with each
    // replacement. In "a:b:fire:" the unknown ":b:" hands its last colon on, and ":fire:" is still
    // found.
    for (size_t open = text.find(':'); open != text.npos;) {
        const size_t close = text.find(':', open + 1);
        // A lone colon, as in "Score: 5", opens no code.
        if (close == text.npos) break;
        const EmojiData* emoji = instance()->Find(text.substr(open, close - open + 1));
        if (emoji) result = Strings::Replace(result, emoji->key, emoji->GetEmojiString());
        // The closing colon of an unknown code may open the next.
        open = emoji ? text.find(':', close + 1) : close;
    }
    return result;
}

std::string EmojiManager::UnicodeToString(std::string_view unicodeHexCode) {
    uint32_t codePoint = 0;
    const auto [end, error] = std::from_chars(unicodeHexCode.begin(), unicodeHexCode.end(), codePoint, 16);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The whole string must be hexadecimal digits: "1F525" passes, while "0x1F525" stops at the x
    // and gives nothing. Surrogates are halves of UTF-16 pairs, not characters.
    if (error != std::errc() || end != unicodeHexCode.end() || surrogate || codePoint > 0x10FFFF) return {};
    std::string character;
    Strings::AppendCharacter(character, codePoint);
    return character;
}

}  // namespace game
