/*
 * Encodes request bodies and decodes replies, each by the coding that the endpoint's encryption
 * kind maps to. The simple coding depends on the user's id, and AES goes through the vault, with
 * Base64 around the encrypted bytes.
 */
#include "game/net/transport/PacketEncryption.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/codec/Base64.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Digest.h"

namespace game {
namespace {

enum class Coding { Plain, Simple, Aes };

struct Codings {
    Coding request = Coding::Plain;
    Coding reply = Coding::Plain;
};

// In the two-part names the first part is the request and the second the reply. Gzip counts as
// plain here, and so does any kind not listed.
Codings CodingsOf(EPacketEncryption kind) {
    using enum Coding;
    using enum EPacketEncryption;
    switch (kind) {
        case E_ENCRYPTION_SIMPLE: return {Simple, Simple};
        case E_ENCRYPTION_AES: return {Aes, Aes};
        case E_ENCRYPTION_NONE_SIMPLE:
        case E_ENCRYPTION_GZIP_SIMPLE: return {Plain, Simple};
        case E_ENCRYPTION_NONE_AES:
        case E_ENCRYPTION_GZIP_AES: return {Plain, Aes};
        case E_ENCRYPTION_SIMPLE_NONE:
        case E_ENCRYPTION_SIMPLE_GZIP: return {Simple, Plain};
        case E_ENCRYPTION_SIMPLE_AES: return {Simple, Aes};
        case E_ENCRYPTION_AES_NONE:
        case E_ENCRYPTION_AES_GZIP: return {Aes, Plain};
        case E_ENCRYPTION_AES_SIMPLE: return {Aes, Simple};
        default: return {};
    }
}

const AESEncryptionVault& Require(const AESEncryptionVault* vault) {
    if (!vault) throw std::logic_error("An encrypted endpoint is used before the server manager is configured");
    return *vault;
}

}  // namespace

AESEncryptionVault::AESEncryptionVault(std::string_view pass) : m_key(Digest::Md5(pass)) {}

std::string AESEncryptionVault::Encrypt(std::string_view text) const {
    return Base64::Encode(Cipher::EncryptAes(text, m_key, m_key));
}

// Text that is not Base64, or does not decrypt, comes back unchanged instead of raising an error.
std::string AESEncryptionVault::Decrypt(std::string_view text) const {
    const std::optional<std::string> bytes = Base64::Decode(text);
    return (bytes ? Cipher::DecryptAes(*bytes, m_key, m_key) : std::nullopt).value_or(std::string(text));
}

std::string PacketCodec::Encrypt(std::string_view body, EPacketEncryption kind) const {
    const Coding coding = CodingsOf(kind).request;
    // An empty body returns before the vault is needed, so it does not throw.
    if (body.empty() || coding == Coding::Plain) return std::string(body);
    return coding == Coding::Simple ? SimpleStringEncrypt(body, userId) : Require(vault).Encrypt(body);
}

std::string PacketCodec::Decrypt(std::string_view body, EPacketEncryption kind) const {
    // A web page in place of a reply counts as no reply at all.
    if (body.empty() || IsHTMLEnclosed(body)) return {};
    const Coding coding = CodingsOf(kind).reply;
    if (coding == Coding::Plain) return std::string(body);
    return coding == Coding::Simple ? SimpleStringEncrypt(body, userId) : Require(vault).Decrypt(body);
}

bool PacketCodec::EncryptsRequestWithAes(EPacketEncryption kind) {
    return CodingsOf(kind).request == Coding::Aes;
}

bool PacketCodec::IsHTMLEnclosed(std::string_view text) {
    const size_t first = text.find_first_not_of(Strings::WHITE_SPACE);
    // Blank text has no first character, so the tests after it are skipped.
    return first != text.npos && text[first] == '<' && text[text.find_last_not_of(Strings::WHITE_SPACE)] == '>';
}

// Its own inverse, so it serves both directions. For user id 33 the key starts at 2: "AB" becomes
// "CA" (65^2=67, 66^3=65), and a second pass restores it. An id that is not a number leaves the
// text as it is.
std::string PacketCodec::SimpleStringEncrypt(std::string_view text, std::string_view userId) {
    const std::optional<int> id = Numbers::ParseInt(userId);
    if (!id) return std::string(text);
    // The server counts positions in UTF-16 units.
    std::u16string units = Strings::ToUtf16(text);
    int key = *id % 31;
    for (char16_t& unit : units) {
        // Only the low five bits change, so a unit from 32 to 127 stays in that range and the
        // second pass picks the same ones.
        if (unit >= 32 && unit <= 127) unit ^= key & 0x1F;
        // Advances for skipped units too, as the key follows the position.
        ++key;
    }
    return Strings::FromUtf16(units);
}

}  // namespace game
