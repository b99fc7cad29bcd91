#pragma once

// Numbers are little-endian. A text is its length in groups of seven bits, the lowest first, and then its bytes.

namespace game {

/// Reads bytes that somebody else keeps. Reading past their end throws `std::runtime_error`.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : m_rest(bytes) {}

    size_t remaining() const { return m_rest.size(); }
    std::string_view ReadBytes(uint64_t count);
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUnsigned(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(ReadUnsigned(8)); }
    std::string ReadString();

private:
    uint64_t ReadUnsigned(int size);

    std::string_view m_rest;
};

class BinaryWriter {
public:
    const std::string& bytes() const { return m_bytes; }
    void WriteInt32(int32_t value) { WriteUnsigned(value, 4); }
    void WriteInt64(int64_t value) { WriteUnsigned(value, 8); }
    void WriteString(std::string_view text);

private:
    void WriteUnsigned(uint64_t value, int size);

    std::string m_bytes;
};

}  // namespace game
