/*
 * Turns the JSON text of a save into the bytes of a slot file and back. Encode compresses,
 * encrypts and puts a header with a checksum in front, and Pad adds the length and the zeros;
 * reading goes through GetUnpaddedSaveData and then Decode. The Take helpers consume the header
 * from the front, so they must be called in the order in which Encode appends its fields.
 */
#include "game/profile/storage/SaveUtilities.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Compression.h"
#include "engine/base/codec/Digest.h"

namespace game::SaveUtilities {
namespace {

constexpr size_t INT_SIZE = 4;
constexpr size_t MD5HashLength = 32;
constexpr size_t MaxHeaderVersionLength = 10;
constexpr size_t KEY_SIZE = 16;
constexpr int KEY_ITERATIONS = 100;
// Bounds what decompression may produce, at 32 MiB.
constexpr size_t LONGEST_DOCUMENT = 32 << 20;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

void AppendInt(std::string& bytes, size_t value) {
    // The value 36 becomes the bytes 24 00 00 00 in hexadecimal. Only the lowest 32 bits are kept.
    for (size_t i = 0; i < INT_SIZE; ++i) bytes.push_back(static_cast<char>(value >> 8 * i));
}

/// Both move past what they return. At the end of the bytes they return less, or 0, which the checksum then catches.
std::string_view Take(std::string_view& bytes, size_t count) {
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(taken.size());
    return taken;
}

uint32_t TakeInt(std::string_view& bytes) {
    const std::string_view digits = Take(bytes, INT_SIZE);
    uint32_t value = 0;
    // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and overwrite
    // the higher bits.
    for (size_t i = 0; i < digits.size(); ++i) value |= uint32_t{static_cast<unsigned char>(digits[i])} << 8 * i;
    return value;
}

/// Every version so far has had the same layout, so it only matters that the number and its text agree.
bool TakeVersion(std::string_view& bytes) {
    const int version = static_cast<int>(TakeInt(bytes));
    const size_t length = TakeInt(bytes);
    // For version 3 the bytes hold 3, then 1, then the text "3". The length is checked before the
    // text is taken, and text that is no number compares unequal.
    return version != -1 && length < MaxHeaderVersionLength && Numbers::ParseInt(Take(bytes, length)) == version;
}

// Decode compares the hash as text, so both sides need the same letter case.
std::string CalculateMD5Hash(std::string_view bytes) {
    return Strings::ToUpper(Digest::Md5Hex(bytes));
}

}  // namespace

CryptoKey CryptoKey::ForProfile(std::string_view profileName) {
    // Changing this text makes every existing save unreadable.
    const std::string salt = fmt::format("embers.{}.under.the.old.mountain", Strings::CountCharacters(profileName));
    // One derivation yields 32 bytes: the first 16 are the key, the last 16 the initialization
    // vector. The same name gives the same pair each time, which is what lets a later run read the
    // save.
    const std::string bytes = Digest::Pbkdf2Sha1(profileName, salt, KEY_ITERATIONS, 2 * KEY_SIZE);
    return {bytes.substr(0, KEY_SIZE), bytes.substr(KEY_SIZE)};
}

Files::Path GetSavePath(std::string_view name) {
    const std::string file = fmt::format("{}.sav", name);
    // The check is on the name with its extension, so a name that contains a folder is refused
    // before it is joined to the user folder.
    if (!Files::IsPlainName(file)) throw std::invalid_argument(fmt::format("'{}' cannot name a save file", name));
    return Files::UserFolder() / file;
}

std::string Encode(std::string_view json, const CryptoKey& key) {
    const std::string packed = Compression::CompressLzf(std::string(BYTE_ORDER_MARK).append(json));
    const std::string ciphertext = Cipher::EncryptAes(packed, key.key, key.iv);
    const std::string version = Numbers::ToString(HeaderVersion);

    std::string bytes;
    AppendInt(bytes, HeaderVersion);
    AppendInt(bytes, version.size());
    bytes += version;
    // The header that follows is the 32 characters of the hash and the 4 bytes of the ciphertext's
    // length.
    AppendInt(bytes, MD5HashLength + INT_SIZE);
    bytes += CalculateMD5Hash(ciphertext);
    AppendInt(bytes, ciphertext.size());
    return bytes += ciphertext;
}

std::optional<std::string> Decode(std::string_view encoded, const CryptoKey& key) {
    if (!TakeVersion(encoded)) return std::nullopt;
    TakeInt(encoded);  // the header's length, which never varies
    const std::string_view hash = Take(encoded, MD5HashLength);
    const size_t length = TakeInt(encoded);
    const std::string_view ciphertext = Take(encoded, length);
    // The size comparison catches a file cut short, and the hash covers the ciphertext, so damage
    // is found before anything is decrypted.
    if (ciphertext.size() != length || hash != CalculateMD5Hash(ciphertext)) return std::nullopt;

    const std::optional<std::string> packed = Cipher::DecryptAes(ciphertext, key.key, key.iv);
    const std::optional<std::string> text =
        packed ? Compression::DecompressLzf(*packed, LONGEST_DOCUMENT) : std::nullopt;
    if (!text) return std::nullopt;
    return std::string(Strings::WithoutByteOrderMark(*text));
}

std::string Pad(std::string_view encoded) {
    std::string file;
    AppendInt(file, encoded.size());
    file += encoded;
    // The maximum keeps resize from cutting a long save. An encoded document of 1000 bytes takes
    // 1004 with its length, then zeros up to 524288; one beyond the reserved size gets none.
    file.resize(std::max(file.size(), ReservedDiskSpace));
    return file;
}

std::string_view GetUnpaddedSaveData(std::string_view file) {
    const size_t length = TakeInt(file);
    // If the stored length exceeds the file, this returns what there is, and Decode then rejects
    // it.
    return Take(file, length);
}

}  // namespace game::SaveUtilities
