#pragma once

namespace engine {
class Texture;
}

namespace game {

/// Draws a text's QR code into a square picture, with a logo blended into its middle.
class QRGenerator {
public:
    enum class ErrorTolerance { PERCENT_7 = 0, PERCENT_15 = 1, PERCENT_25 = 2, PERCENT_30 = 3 };
    enum class LogoFilterMode { NEAREST_NEIGHBOUR = 0, BILINEAR = 1, AVERAGE = 2 };

    /// A picture of max(size, modules) pixels a side, owned by the caller; modules are whole pixels, and what they
    /// leave over is a margin of the background colour. `logo` may be none; `logoSize` is its share of the code's side,
    /// in [0, 1]. None when the text cannot be encoded.
    static std::shared_ptr<Texture> GenerateQR(std::string_view text, int size, ErrorTolerance errorTolerance,
                                               const Texture* logo, LogoFilterMode logoFilterMode,
                                               Color foregroundColor, Color backgroundColor, float logoSize);
    static std::shared_ptr<Texture> GenerateQR(std::string_view text, int size, Color foregroundColor,
                                               Color backgroundColor, ErrorTolerance errorTolerance);
};

}  // namespace game
