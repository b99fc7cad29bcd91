/*
 * Encrypts and decrypts with AES-CBC through one shared routine over OpenSSL's cipher interface.
 * Wrong key or vector sizes throw, while failures of the cipher itself come back as none.
 */
#include "engine/base/codec/Cipher.h"

#include <openssl/evp.h>

#include "engine/base/codec/RawBytes.h"

namespace engine::Cipher {
namespace {

constexpr size_t BLOCK_SIZE = 16;

// The key's length alone selects the AES variant.
const EVP_CIPHER* AesFor(std::string_view key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: throw std::invalid_argument(fmt::format("An AES key cannot have {} bytes", key.size()));
    }
}

std::optional<std::string> Run(std::string_view bytes, std::string_view key, std::string_view iv, bool encrypt) {
    if (iv.size() != BLOCK_SIZE)
        throw std::invalid_argument(fmt::format("An AES vector cannot have {} bytes", iv.size()));
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 5 bytes become 16 and 16 become 32; one spare block is
    // enough.
    std::string result(bytes.size() + BLOCK_SIZE, '\0');
    int body = 0, tail = 0;
    if (!EVP_CipherInit(context.get(), AesFor(key), RawBytes(key), RawBytes(iv), encrypt) ||
        !EVP_CipherUpdate(context.get(), RawBytes(result), &body, RawBytes(bytes), IntSize(bytes)) ||
        !EVP_CipherFinal(context.get(), RawBytes(result) + body, &tail)) {
        return std::nullopt;
    }
    result.resize(body + tail);
    return result;
}

}  // namespace

std::string EncryptAes(std::string_view bytes, std::string_view key, std::string_view iv) {
    // A failure here throws std::bad_optional_access.
    return Run(bytes, key, iv, true).value();
}

std::optional<std::string> DecryptAes(std::string_view bytes, std::string_view key, std::string_view iv) {
    return Run(bytes, key, iv, false);
}

}  // namespace engine::Cipher
