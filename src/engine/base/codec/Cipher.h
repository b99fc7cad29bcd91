#pragma once

#include <optional>
#include <string>
#include <string_view>

/// AES in CBC mode with PKCS7 padding. A key has 16, 24 or 32 bytes and a vector 16; any other size throws.
namespace engine::Cipher {

std::string EncryptAes(std::string_view bytes, std::string_view key, std::string_view iv);
/// None if the length or the padding is wrong, as it nearly always is with a wrong key.
std::optional<std::string> DecryptAes(std::string_view bytes, std::string_view key, std::string_view iv);

}  // namespace engine::Cipher
