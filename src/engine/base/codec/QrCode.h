#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// How much of a QR code may be lost and still read: about 7, 15, 25 and 30 per cent.
enum class QrLevel { L, M, Q, H };

/// The modules of a QR code. Row 0 is the top and column 0 the left; the four light modules of its quiet zone are
/// included on every side, so that `side` is 17 + 4 × version + 8.
struct QrMatrix {
    int side = 0;
    std::vector<bool> dark;  // side × side, row by row

    bool IsDark(int row, int column) const { return dark[static_cast<size_t>(row) * side + column]; }
};

/// Encodes the text as bytes at the smallest version that holds it. None for an empty text or one too long for any
/// version.
std::optional<QrMatrix> EncodeQr(std::string_view text, QrLevel level);

}  // namespace engine
