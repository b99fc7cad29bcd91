#include "engine/panels/Gui.h"

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GuiTest : public EngineTest {
protected:
    /// Shows the texts on a panel in a frame of their own, and gives those that it cannot show yet.
    std::vector<std::string> Show(std::initializer_list<std::string_view> texts) {
        Gui::Begin("Panel", Rect(0, 0, 600, 400));
        for (const std::string_view text : texts) Gui::Text(text);
        Gui::End();
        std::vector<std::string> unshown = Gui::Unshown();
        RunFrames(1);
        return unshown;
    }
};

TEST_F(GuiTest, ACharacterBeyondTheFirst128ShowsFromTheNextFrameAndABrokenOneAsksForNothing) {
    const std::string word = "字";
    // The first 128 are the panels' own; U+0080 is the first beyond them, and no font has it.
    EXPECT_THAT(Show({"\x7F", "\xC2\x80", "Gorvland 中文 \uFFFD",
                      // The first two bytes of a character, a character written too long, and a surrogate.
                      std::string_view(word).substr(0, 2), "\xC0\x81", "\xE0\x80\x81", "\xED\xA0\x80"}),
                ElementsAre("\xC2\x80", "Gorvland 中文 \uFFFD"));
    EXPECT_THAT(Show({"Gorvland 中文 \uFFFD", word}), ElementsAre(word));
    EXPECT_THAT(Show({word}), IsEmpty());
}

using DrawnGui = DrawnTest;

TEST_F(DrawnGui, PanelsAreDrawnOnceOverEverythingHoweverManyCamerasThereAre) {
    const auto draws = [] {
        Gui::Begin("Panel", Rect(0, 0, 40, 40));
        Gui::Text("Hello");
        Gui::End();
        Screen::Capture();
        return Graphics::Statistics().draws;
    };
    const int alone = draws();
    ASSERT_GT(alone, 0);
    RunFrames(1);
    Make<Camera>();
    Make<Camera>()->setDepth(1.f);
    EXPECT_EQ(draws(), alone);
}

}  // namespace
}  // namespace engine
