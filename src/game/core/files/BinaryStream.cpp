/*
 * Turns integers and texts into bytes and back by shifting, so the result does not depend on the
 * machine's byte order. Every read goes through ReadBytes, which checks the length and moves the
 * position on.
 */
#include "game/core/files/BinaryStream.h"

namespace game {
namespace {

constexpr uint8_t MORE_FOLLOWS = 0x80;
// Five groups of seven bits hold 35 bits, enough for any 32-bit length.
constexpr int MAX_LENGTH_GROUPS = 5;

}  // namespace

std::string_view BinaryReader::ReadBytes(uint64_t count) {
    // Checked before the position moves, so a failed call consumes nothing.
    if (count > m_rest.size())
        throw std::runtime_error(fmt::format("The data ends {} bytes early", count - m_rest.size()));
    const std::string_view bytes = m_rest.substr(0, count);
    m_rest.remove_prefix(count);
    return bytes;
}

uint64_t BinaryReader::ReadUnsigned(int size) {
    const std::string_view bytes = ReadBytes(size);
    uint64_t value = 0;
    // Without the cast to uint8_t, a char of 0x80 or more could be negative and set all the higher
    // bits.
    for (int i = 0; i < size; ++i) value |= uint64_t{static_cast<uint8_t>(bytes[i])} << 8 * i;
    return value;
}

std::string BinaryReader::ReadString() {
    uint64_t length = 0;
    for (int group = 0; group < MAX_LENGTH_GROUPS; ++group) {
        const uint64_t byte = ReadUnsigned(1);
        // The bytes 0xAC 0x02 give 44 | 2 << 7 = 300; the clear top bit of 0x02 ends the length.
        length |= (byte & (MORE_FOLLOWS - 1)) << 7 * group;
        if (!(byte & MORE_FOLLOWS)) return std::string(ReadBytes(length));
    }
    throw std::runtime_error("The length of a text in the data has no end");
}

void BinaryWriter::WriteUnsigned(uint64_t value, int size) {
    // The cast keeps the lowest byte of each shift, so a negative 32-bit number, widened with its
    // sign, still writes its own four bytes.
    for (int i = 0; i < size; ++i) m_bytes += static_cast<char>(value >> 8 * i);
}

void BinaryWriter::WriteString(std::string_view text) {
    size_t length = text.size();
    for (; length >= MORE_FOLLOWS; length >>= 7) WriteUnsigned(length | MORE_FOLLOWS, 1);
    WriteUnsigned(length, 1);
    m_bytes += text;
}

}  // namespace game
