#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Digests and checksums of bytes. The plain forms return bytes, the Hex forms lower-case digits.
namespace engine::Digest {

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);
std::string Sha1Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

/// The checksum of ZIP and zlib. Pass an earlier result to go on from it.
uint32_t Crc32(std::string_view bytes, uint32_t soFar = 0);

/// Derives `size` bytes of key from a password, by PBKDF2 with HMAC-SHA1.
std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, int size);

}  // namespace engine::Digest
