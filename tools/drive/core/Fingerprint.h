// A fingerprint of bytes, by which the driver's digests tell two states of the game apart to the last bit.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace drive {

/// FNV-1a, over the bytes of whatever is added.
class Fingerprint {
public:
    void Add(std::string_view bytes) {
        for (const char byte : bytes) m_hash = (m_hash ^ static_cast<unsigned char>(byte)) * PRIME;
    }
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        Add(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
    }
    std::string Hex() const { return fmt::format("{:016x}", m_hash); }

private:
    static constexpr uint64_t PRIME = 0x100000001b3;
    uint64_t m_hash = 0xcbf29ce484222325;
};

}  // namespace drive
