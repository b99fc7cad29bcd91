/*
 * Decodes, compresses and digests text by chaining the engine's codecs, keeping no state of its
 * own; only decrypt reads anything besides its argument, namely the key and vector in
 * ServiceSettings.
 */
#include "game/china/platform/server/GVA_Decrypt.h"

#include "engine/base/Strings.h"
#include "engine/base/codec/Base64.h"
#include "engine/base/codec/Cipher.h"
#include "engine/base/codec/Compression.h"
#include "engine/base/codec/Digest.h"
#include "game/net/ServiceSettings.h"

namespace game::GVA_Decrypt {

std::optional<std::string> decrypt(std::string_view reply) {
    constexpr size_t KEY_SIZE = 16;
    const ServiceSettings& settings = *ServiceSettings::instance();
    const std::string key = settings.m_chinaSecret.substr(0, KEY_SIZE);
    std::string text;
    // Each piece is a ciphertext of its own, decrypted from the same key and vector, and the plain
    // texts are joined in order. One bad piece voids the whole reply, so a caller never sees half
    // a text.
    for (const std::string& piece : Strings::Words(reply, ",")) {
        const std::optional<std::string> bytes = Base64::Decode(piece);
        const auto plain = bytes ? Cipher::DecryptAes(*bytes, key, settings.m_chinaReplyVector) : std::nullopt;
        if (!plain) return std::nullopt;
        text += *plain;
    }
    return text;
}

std::string Compress(std::string_view text) {
    return Base64::Encode(Compression::Gzip(text));
}

std::optional<std::string> DeCompress(std::string_view base64) {
    const std::optional<std::string> bytes = Base64::Decode(base64);
    return bytes ? Compression::Gunzip(*bytes) : std::nullopt;
}

std::string SHA256(std::string_view text) {
    return Digest::Sha256Hex(text);
}

std::string SHA256Base64(std::string_view text) {
    return Base64::Encode(Digest::Sha256(text));
}

// Of the 32 hex digits, those at positions 8 to 23 are kept.
std::string ShortMD5(std::string_view text) {
    return Digest::Md5Hex(text).substr(8, 16);
}

}  // namespace game::GVA_Decrypt
