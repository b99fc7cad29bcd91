#pragma once

#include "engine/base/Files.h"

/// The bytes of a save file. Integers have 32 bits, least significant byte first.
///
///     length of the encoded document
///     encoded document:  version, length of the version as text, that text,
///                        36, MD5 of the ciphertext in upper-case hexadecimal, length of the ciphertext,
///                        ciphertext: AES-128 of the LZF of a byte order mark and the JSON text
///     zeros, up to the reserved size
///
/// The cipher only keeps casual editors out: its key follows from the profile's name.
namespace game::SaveUtilities {

inline constexpr int HeaderVersion = 3;
inline constexpr size_t ReservedDiskSpace = 512 * 1024;

struct CryptoKey {
    static CryptoKey ForProfile(std::string_view profileName);

    std::string key;
    std::string iv;
};

/// Throws for a name that is not a plain file name.
Files::Path GetSavePath(std::string_view name);

std::string Encode(std::string_view json, const CryptoKey& key);
/// None for anything damaged, or written under another key.
std::optional<std::string> Decode(std::string_view encoded, const CryptoKey& key);

/// From an encoded document to a file's content, and back.
std::string Pad(std::string_view encoded);
std::string_view GetUnpaddedSaveData(std::string_view file);

}  // namespace game::SaveUtilities
