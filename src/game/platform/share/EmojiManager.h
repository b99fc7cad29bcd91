#pragma once

#include "game/core/singletons/SingletonAsset.h"

namespace game {

/// Turns codes such as ":fire:" into their emoji, in texts that leave the game.
class EmojiManager : public SingletonAsset<EmojiManager> {
    CLASS(EmojiManager, SingletonAsset<EmojiManager>)

public:
    struct EmojiData {
        RECORD(EmojiData)

        std::string GetEmojiString() const { return UnicodeToString(unicodeHexCode); }

        std::string key;  ///< With both its colons.
        std::string unicodeHexCode = "0";
    };

    /// An unknown code stays as it is.
    static std::string ReplaceEmojis(std::string_view text);
    /// Empty for anything but a valid code point.
    static std::string UnicodeToString(std::string_view unicodeHexCode);

private:
    /// Of two entries with one key, the first.
    const EmojiData* Find(std::string_view code) const;

    std::vector<EmojiData> m_emojiDatabase;
};

}  // namespace game
