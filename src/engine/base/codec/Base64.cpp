/*
 * Turns bytes into Base64 or hexadecimal text and back, with OpenSSL doing the Base64 blocks.
 */
#include "engine/base/codec/Base64.h"

#include <openssl/evp.h>

#include "engine/base/codec/RawBytes.h"

namespace engine {

std::string Base64::Encode(std::string_view bytes) {
    // Three bytes, or a started group, take four characters, plus one for the terminator OpenSSL
    // writes: 4 bytes need 9, then shrink to 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(RawBytes(text), RawBytes(bytes), IntSize(bytes)));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });
    // If nothing but padding is found, npos + 1 wraps to 0.
    const size_t unpadded = digits.find_last_not_of('=') + 1;
    const size_t padding = digits.size() - unpadded;
    if (digits.size() % 4 != 0 || padding > 2 || digits.find('=') < unpadded) return std::nullopt;

    std::string bytes(digits.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(RawBytes(bytes), RawBytes(digits), IntSize(digits)) != std::ssize(bytes)) return std::nullopt;
    // OpenSSL counts padding as zero bytes: "TWE=" decodes to three, of which one is cut.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string Hex::Encode(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) text += {DIGITS[byte >> 4], DIGITS[byte & 15]};
    return text;
}

std::optional<std::string> Hex::Decode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (const char* pair = text.data(); pair != text.data() + text.size(); pair += 2) {
        unsigned char byte = 0;
        // Parsing stops at the first character that is no digit, so both must have been read.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace engine
