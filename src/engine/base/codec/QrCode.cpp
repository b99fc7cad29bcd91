#include "engine/base/codec/QrCode.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace engine {
namespace {

constexpr int QUIET_ZONE = 4;

QRecLevel ToLibraryLevel(QrLevel level) {
    switch (level) {
        case QrLevel::L: return QR_ECLEVEL_L;
        case QrLevel::M: return QR_ECLEVEL_M;
        case QrLevel::Q: return QR_ECLEVEL_Q;
        case QrLevel::H: break;
    }
    return QR_ECLEVEL_H;
}

}  // namespace

std::optional<QrMatrix> EncodeQr(std::string_view text, QrLevel level) {
    if (text.empty()) return std::nullopt;
    const std::string data(text);
    // Version 0 lets the encoder pick the smallest that fits; 8-bit mode takes the text as it is, with no ECI header.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(data.c_str(), 0, ToLibraryLevel(level), QR_MODE_8, 1), &QRcode_free);
    if (!code) return std::nullopt;

    QrMatrix matrix;
    const int width = code->width;
    matrix.side = width + 2 * QUIET_ZONE;
    matrix.dark.assign(static_cast<size_t>(matrix.side) * matrix.side, false);
    for (int row = 0; row < width; ++row) {
        for (int column = 0; column < width; ++column) {
            // The lowest bit of each byte is the module's colour.
            const bool dark = (code->data[row * width + column] & 1) != 0;
            matrix.dark[static_cast<size_t>(row + QUIET_ZONE) * matrix.side + column + QUIET_ZONE] = dark;
        }
    }
    return matrix;
}

}  // namespace engine
