/*
 * Computes digests, checksums and password-derived keys, with OpenSSL behind all but the CRC,
 * which is zlib's. The Hex forms encode the bytes of the plain ones.
 */
#include "engine/base/codec/Digest.h"

#include <openssl/evp.h>
#include <zlib.h>

#include "engine/base/codec/Base64.h"
#include "engine/base/codec/RawBytes.h"

namespace engine::Digest {
namespace {

std::string Compute(const EVP_MD* kind, std::string_view bytes) {
    // The algorithm sets the size: 16 bytes for MD5, 20 for SHA-1, 32 for SHA-256.
    std::string digest(EVP_MD_get_size(kind), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), RawBytes(digest), nullptr, kind, nullptr)) {
        throw std::runtime_error(fmt::format("OpenSSL cannot compute {}", EVP_MD_get0_name(kind)));
    }
    return digest;
}

}  // namespace

std::string Md5(std::string_view bytes) {
    return Compute(EVP_md5(), bytes);
}
std::string Sha1(std::string_view bytes) {
    return Compute(EVP_sha1(), bytes);
}
std::string Sha256(std::string_view bytes) {
    return Compute(EVP_sha256(), bytes);
}
std::string Md5Hex(std::string_view bytes) {
    return Hex::Encode(Md5(bytes));
}
std::string Sha1Hex(std::string_view bytes) {
    return Hex::Encode(Sha1(bytes));
}
std::string Sha256Hex(std::string_view bytes) {
    return Hex::Encode(Sha256(bytes));
}

uint32_t Crc32(std::string_view bytes, uint32_t soFar) {
    // An empty view may hold a null pointer, for which zlib would return its start value and lose
    // `soFar`. Otherwise, feeding "a" and then "b" equals feeding "ab".
    return bytes.empty() ? soFar : static_cast<uint32_t>(crc32_z(soFar, RawBytes(bytes), bytes.size()));
}

// The same key results only if password, salt, iterations and size all match.
std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, int size) {
    std::string key(size, '\0');
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), IntSize(password), RawBytes(salt), IntSize(salt), iterations, size,
                                RawBytes(key))) {
        throw std::runtime_error("OpenSSL cannot derive a key");
    }
    return key;
}

}  // namespace engine::Digest
