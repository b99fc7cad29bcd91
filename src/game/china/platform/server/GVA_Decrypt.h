#pragma once

/// The text transforms of the China servers. Those that undo one give none for a text that is not of its form.
namespace game::GVA_Decrypt {

/// A reply of the game server: pieces of Base64 ciphertext between commas.
std::optional<std::string> decrypt(std::string_view reply);

/// Gzip, as Base64.
std::string Compress(std::string_view text);
std::optional<std::string> DeCompress(std::string_view base64);

std::string SHA256(std::string_view text);
std::string SHA256Base64(std::string_view text);
/// The middle 16 digits of the MD5, which is how these servers sign.
std::string ShortMD5(std::string_view text);

}  // namespace game::GVA_Decrypt
