// How this folder hands bytes to C libraries.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

inline const unsigned char* RawBytes(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}
inline unsigned char* RawBytes(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

/// Leaves room for a result that is somewhat larger than its input.
inline int IntSize(std::string_view bytes) {
    if (bytes.size() > 1u << 30) throw std::length_error("More than 1 GiB cannot be coded in one piece");
    return static_cast<int>(bytes.size());
}

}  // namespace engine
