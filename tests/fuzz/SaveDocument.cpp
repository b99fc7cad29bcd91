// What lies under a save file's checksum and cipher. A file that passes both was written by a game, but maybe by a
// damaged one or an older one, or sealed by someone who found the key: its packed bytes may be anything.

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Digest.h"
#include "fuzz/Fuzz.h"
#include "game/profile/ProfileShape.h"
#include "game/profile/storage/SaveUtilities.h"

namespace {

using namespace game;

void AppendInt(std::string& bytes, size_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> 8 * i));
}

/// A save file's document around packed bytes, sealed as the game seals them.
std::string Seal(std::string_view packed, const SaveUtilities::CryptoKey& key) {
    const std::string ciphertext = Cipher::EncryptAes(packed, key.key, key.iv);
    std::string encoded;
    AppendInt(encoded, SaveUtilities::HeaderVersion);
    AppendInt(encoded, 1);
    encoded += std::to_string(SaveUtilities::HeaderVersion);
    AppendInt(encoded, 36);
    encoded += Strings::ToUpper(Digest::Md5Hex(ciphertext));
    AppendInt(encoded, ciphertext.size());
    return encoded += ciphertext;
}

void ReadPacked(std::string_view packed) {
    static const SaveUtilities::CryptoKey key = SaveUtilities::CryptoKey::ForProfile("Default");
    const std::string file = SaveUtilities::Pad(Seal(packed, key));
    const std::optional<std::string> text = SaveUtilities::Decode(SaveUtilities::GetUnpaddedSaveData(file), key);
    if (!text) return;
    if (const Json document = Json::Parse(*text); !document.isNone()) ProfileShape::Problem(document);
    Require(SaveUtilities::Decode(SaveUtilities::Encode(*text, key), key) == text, "a document seals and opens again");
}

}  // namespace

FUZZER(ReadPacked)
