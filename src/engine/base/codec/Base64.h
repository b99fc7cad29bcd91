// Bytes as text. Decoding gives none for a text that is not of its form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The standard alphabet, with padding. Decoding skips white space.
namespace Base64 {
std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text);
}  // namespace Base64

/// Two digits a byte, written in lower case and read in either.
namespace Hex {
std::string Encode(std::string_view bytes);
std::optional<std::string> Decode(std::string_view text);
}  // namespace Hex

}  // namespace engine
