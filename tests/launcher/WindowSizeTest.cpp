/*
 * Checks that a size text is parsed into its two sides and written back unchanged, and that other
 * texts are refused with the allowed range.
 */
#include "launcher/WindowSize.h"

namespace launcher {
namespace {

TEST(WindowSize, TakesWidthByHeightWithEachSideWithinWhatScreensHave) {
    for (const auto& [text, width, height] :
         {std::tuple{"1280x720", 1280, 720}, {"160x8192", 160, 8192}, {"8192x160", 8192, 160}}) {
        const WindowSize size = WindowSize::Parse(text);
        EXPECT_EQ(size.width, width) << text;
        EXPECT_EQ(size.height, height) << text;
        EXPECT_EQ(size.ToString(), text);
    }
    // 159 and 8193 lie one past the limits, tried on each side; the rest are malformed and get the
    // same message.
    for (const char* text :
         {"159x720", "1280x159", "8193x720", "1280x8193", "1280", "1280x720x2", "x720", "widex720"}) {
        EXPECT_THAT([&] { WindowSize::Parse(text); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("each side from 160 to 8192")))
            << text;
    }
}

}  // namespace
}  // namespace launcher
