#include "drive/core/QrReader.h"
#include "engine/base/codec/QrCode.h"
#include "engine/render/Texture.h"
#include "game/platform/share/QRGenerator.h"

namespace game {
namespace {

using Tolerance = QRGenerator::ErrorTolerance;
using Filter = QRGenerator::LogoFilterMode;

// 29 modules at level H, so 37 with the quiet zone.
constexpr std::string_view VERSION_3_LINK = "https://gorv.land/d1";

std::shared_ptr<Texture> Code(std::string_view text, int size, const Texture* logo = nullptr, float logoSize = 0.3f,
                              Filter filter = Filter::BILINEAR) {
    return QRGenerator::GenerateQR(text, size, Tolerance::PERCENT_30, logo, filter, Color::black, Color::white,
                                   logoSize);
}

TEST(QRGenerator, AShareLinkReadsBackThroughItsLogo) {
    const auto logo = Texture::Solid({214, 85, 59, 255});
    const auto code = Code(VERSION_3_LINK, 128, logo.get());
    ASSERT_TRUE(code);
    EXPECT_EQ(code->width(), 128);
    EXPECT_EQ(code->height(), 128);
    EXPECT_EQ(drive::ReadQrCodes(*code), std::vector<std::string>{std::string(VERSION_3_LINK)});
    // The logo sits in the middle, the code around it.
    EXPECT_EQ(code->GetPixel(64, 64), (Color32{214, 85, 59, 255}));
}

TEST(QRGenerator, WholePixelModulesLeaveAMarginThatIsWiderAtTheTopAndRight) {
    const auto matrix = EncodeQr(VERSION_3_LINK, QrLevel::H);
    ASSERT_TRUE(matrix);
    ASSERT_EQ(matrix->side, 37);
    const auto code = Code(VERSION_3_LINK, 128);
    // m = 3, d = 111, o = 8: the drawn square spans pixels 8 to 118, so 8 to the left and bottom and 9 beyond.
    const Color32 white{255, 255, 255, 255};
    const Color32 black{0, 0, 0, 255};
    for (int i = 0; i < 128; ++i) {
        for (int edge : {0, 7, 119, 127}) {
            EXPECT_EQ(code->GetPixel(edge, i), white);
            EXPECT_EQ(code->GetPixel(i, edge), white);
        }
    }
    // Matrix row 4, column 4 is the top-left finder's dark corner: the top-left module inside the quiet zone.
    const int x = 8 + 4 * 3;
    const int y = 8 + (37 - 1 - 4) * 3;
    EXPECT_EQ(code->GetPixel(x, y), black);
    EXPECT_EQ(code->GetPixel(x + 2, y + 2), black);
    EXPECT_EQ(code->GetPixel(x - 1, y), white);  // the quiet zone's last module
}

TEST(QRGenerator, ATextWithMoreModulesThanPixelsGetsOnePixelEachAndNoMargin) {
    const std::string text(120, 'g');
    const auto matrix = EncodeQr(text, QrLevel::H);
    ASSERT_TRUE(matrix);
    const auto code = Code(text, 16);
    ASSERT_EQ(code->width(), matrix->side);
    for (int row = 0; row < matrix->side; ++row) {
        for (int column = 0; column < matrix->side; ++column) {
            const uint8_t expected = matrix->IsDark(row, column) ? 0 : 255;
            EXPECT_EQ(code->GetPixel(column, matrix->side - 1 - row).r, expected) << row << ", " << column;
        }
    }
}

TEST(QRGenerator, ToleranceOutOfRangeEncodesAtTheHighestLevel) {
    const auto high = EncodeQr(VERSION_3_LINK, QrLevel::H);
    for (int tolerance : {7, -1, 3}) {
        const auto code = QRGenerator::GenerateQR(VERSION_3_LINK, 1, static_cast<Tolerance>(tolerance), nullptr,
                                                  Filter::BILINEAR, Color::black, Color::white, 0.f);
        EXPECT_EQ(code->width(), high->side) << tolerance;
    }
    const auto low = QRGenerator::GenerateQR(VERSION_3_LINK, 1, Tolerance::PERCENT_7, nullptr, Filter::BILINEAR,
                                             Color::black, Color::white, 0.f);
    EXPECT_LT(low->width(), high->side);
}

TEST(QRGenerator, TheLogoIsClampedInSizeKeepsItsShapeAndBlendsByItsAlpha) {
    // A logo twice as wide as high, opaque on the left and clear on the right.
    Texture logo(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) logo.SetPixel(x, y, x < 2 ? Color32{0, 0, 255, 255} : Color32{0, 255, 0, 0});
    }
    const auto plain = Code(VERSION_3_LINK, 128);
    const auto whole = Code(VERSION_3_LINK, 128, &logo, 5.f, Filter::NEAREST_NEIGHBOUR);
    // Clamped to 1: 111 wide and 55.5 high about (64, 64).
    EXPECT_EQ(whole->GetPixel(9, 64), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(whole->GetPixel(9, 30), plain->GetPixel(9, 30));
    EXPECT_EQ(whole->GetPixel(9, 95), plain->GetPixel(9, 95));
    // The clear half leaves the code as it was.
    EXPECT_EQ(whole->GetPixel(110, 64), plain->GetPixel(110, 64));

    const auto none = Code(VERSION_3_LINK, 128, &logo, -1.f);
    EXPECT_EQ(none->GetPixels(), plain->GetPixels());
}

TEST(QRGenerator, ColoursAreClampedAndTruncatedToTheirBytes) {
    const auto code = QRGenerator::GenerateQR(VERSION_3_LINK, 111, Color(0.5f, 0.25f, 1.f, 1.f),
                                              Color(2.f, -1.f, 0.999f, 0.5f), Tolerance::PERCENT_30);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->GetPixel(0, 0), (Color32{255, 0, 254, 127}));
    // The top-left finder's dark corner, at matrix row 4, column 4.
    EXPECT_EQ(code->GetPixel(4 * 3, (37 - 1 - 4) * 3), (Color32{127, 63, 255, 255}));
}

TEST(QRGenerator, ALogoIsSampledByItsFilterAcrossItsWidth) {
    // Black on its left column, white on its right: the drawn square is 111 wide from 8.5, and the logo as wide.
    Texture logo(2, 2);
    for (const int y : {0, 1}) {
        logo.SetPixel(0, y, Color32{0, 0, 0, 255});
        logo.SetPixel(1, y, Color32{255, 255, 255, 255});
    }
    const auto smooth = Code(VERSION_3_LINK, 128, &logo, 1.f, Filter::BILINEAR);
    const auto nearest = Code(VERSION_3_LINK, 128, &logo, 1.f, Filter::NEAREST_NEIGHBOUR);
    for (int x = 9; x < 119; ++x) {
        const float u = (static_cast<float>(x) - 8.5f) / 111.f;
        EXPECT_EQ(smooth->GetPixel(x, 64).r, static_cast<uint8_t>(255.f * u)) << x;
        EXPECT_EQ(nearest->GetPixel(x, 64).r, u > 0.5f ? 255 : 0) << x;
    }
    // It is as high as it is wide, and the margin outside the drawn square keeps the background.
    const auto plain = Code(VERSION_3_LINK, 128);
    EXPECT_EQ(smooth->GetPixel(40, 9).r, smooth->GetPixel(40, 118).r);
    EXPECT_EQ(smooth->GetPixel(40, 3), plain->GetPixel(40, 3));
    EXPECT_EQ(smooth->GetPixel(40, 124), plain->GetPixel(40, 124));

    // An average over a logo of one colour is that colour; under two texels a side it leaves the code.
    const auto solid = Texture::Solid({10, 20, 30, 255});
    Texture quad(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) quad.SetPixel(x, y, Color32{10, 20, 30, 255});
    }
    EXPECT_EQ(Code(VERSION_3_LINK, 128, &quad, 0.5f, Filter::AVERAGE)->GetPixel(64, 64), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(Code(VERSION_3_LINK, 128, solid.get(), 0.5f, Filter::AVERAGE)->GetPixels(), plain->GetPixels());
}

TEST(QRGenerator, ALogoIsSampledByItsFilterAcrossBothItsWidthAndItsHeight) {
    // Red climbs 100 a column and green 100 a row, over 3 by 3 texels drawn 111 pixels a side from 8.5.
    Texture logo(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            logo.SetPixel(x, y, Color32{static_cast<uint8_t>(100 * x), static_cast<uint8_t>(100 * y), 50, 255});
    }
    const auto smooth = Code(VERSION_3_LINK, 128, &logo, 1.f, Filter::BILINEAR);
    const auto nearest = Code(VERSION_3_LINK, 128, &logo, 1.f, Filter::NEAREST_NEIGHBOUR);
    for (int i = 9; i < 119; i += 5) {
        for (int j = 9; j < 119; j += 5) {
            const float u = 2.f * (static_cast<float>(i) - 8.5f) / 111.f;
            const float v = 2.f * (static_cast<float>(j) - 8.5f) / 111.f;
            const Color32 blended = smooth->GetPixel(i, j);
            EXPECT_NEAR(blended.r, 100.f * u, 1.f) << i << ", " << j;
            EXPECT_NEAR(blended.g, 100.f * v, 1.f) << i << ", " << j;
            EXPECT_EQ(blended.b, 50);
            EXPECT_EQ(nearest->GetPixel(i, j), (Color32{static_cast<uint8_t>(100 * std::lround(u)),
                                                        static_cast<uint8_t>(100 * std::lround(v)), 50, 255}))
                << i << ", " << j;
        }
    }
}

TEST(QRGenerator, AnAverageTakesTheMeanOfTheTexelsAboutEachPixelShortOfTheLastColumnAndRow) {
    // Red climbs 30 a column and green 30 a row. At 0.05 of the drawn 111 the logo is 5.55 pixels a side from 61.225,
    // so five pixels a side, each about 1.44 texels wide: pixel 64 sits at u = 3.5 over the texels 2 to 4.
    Texture ramp(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            ramp.SetPixel(x, y, Color32{static_cast<uint8_t>(30 * x), static_cast<uint8_t>(30 * y), 7, 255});
    }
    const auto code = Code(VERSION_3_LINK, 128, &ramp, 0.05f, Filter::AVERAGE);
    const auto plain = Code(VERSION_3_LINK, 128);
    // By pixel from 61: the texels {0}, {0, 1}, {1, 2}, {2, 3, 4} and {4, 5}.
    constexpr uint8_t MEANS[] = {0, 15, 45, 90, 135};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(code->GetPixel(61 + i, 61 + j), (Color32{MEANS[i], MEANS[j], 7, 255})) << i << ", " << j;
    }
    for (const int edge : {60, 66}) {
        EXPECT_EQ(code->GetPixel(edge, 63), plain->GetPixel(edge, 63)) << edge;
        EXPECT_EQ(code->GetPixel(63, edge), plain->GetPixel(63, edge)) << edge;
    }

    // A strip one texel across has no box to average across it, whichever way it lies: it leaves the code.
    for (const auto& [w, h] : {std::pair{1, 4}, {4, 1}}) {
        Texture strip(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) strip.SetPixel(x, y, Color32{200, 10, 10, 255});
        }
        EXPECT_EQ(Code(VERSION_3_LINK, 128, &strip, 0.3f, Filter::AVERAGE)->GetPixels(), plain->GetPixels()) << w;
    }
}

TEST(QRGenerator, AnEmptyTextGivesNoPicture) {
    EXPECT_FALSE(Code("", 128));
}

}  // namespace
}  // namespace game
