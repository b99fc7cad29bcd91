#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Unpacking gives none for damaged input, and for input that would grow beyond `limit` bytes.
namespace engine::Compression {

inline constexpr size_t DEFAULT_LIMIT = 64 << 20;

std::string Gzip(std::string_view bytes);
std::optional<std::string> Gunzip(std::string_view bytes, size_t limit = DEFAULT_LIMIT);

/// A raw LZF stream, with no header or length.
std::string CompressLzf(std::string_view bytes);
std::optional<std::string> DecompressLzf(std::string_view bytes, size_t limit = DEFAULT_LIMIT);

}  // namespace engine::Compression
