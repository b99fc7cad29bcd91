#include "engine/panels/Gui.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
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

TEST_F(GuiTest, ScriptsFindTheItemsOfTheLastFrameOfPanelsAndNoneOfAPanelNoLongerBuilt) {
    Gui::Begin("Panel", Rect(0, 0, 600, 400));
    Gui::Button("Press");
    Gui::Button("Again##second");  // what follows "##" only tells two like labels apart
    Gui::End();
    RunFrames(1);
    EXPECT_TRUE(Gui::FindItem("Press"));
    EXPECT_THAT(Gui::Labels(), ElementsAre("Press", "Again"));
    RunFrames(1);
    EXPECT_FALSE(Gui::FindItem("Press"));
    EXPECT_THAT(Gui::Labels(), IsEmpty());
}

TEST_F(GuiTest, ATabAskedToBeSelectedIsTheOneShown) {
    std::vector<bool> shown;
    for (int frame = 0; frame < 2; ++frame) {
        shown.clear();
        Gui::Begin("Panel", Rect(0, 0, 600, 400));
        if (Gui::BeginTabBar("Pages")) {
            for (const auto& [label, select] : {std::pair("First", false), {"Second", frame == 0}}) {
                shown.push_back(Gui::BeginTabItem(label, select));
                if (shown.back()) Gui::EndTabItem();
            }
            Gui::EndTabBar();
        }
        Gui::End();
        RunFrames(1);
    }
    EXPECT_THAT(shown, ElementsAre(false, true)) << "and it stays so";
}

TEST_F(GuiTest, AFieldSelectsWithShiftReplacesWhatIsSelectedAndHoldsNoMoreThanItsRoom) {
    std::string name = "dragon";
    std::string story(600, 'a');
    // A frame of the panel, once the panels have seen these reports.
    const auto frame = [&](std::initializer_list<input::Report> reports = {}) {
        for (const input::Report& report : reports) Input::Inject(report);
        RunFrames(1);
        Gui::Begin("Panel", Rect(0, 0, 600, 400));
        Gui::InputText("Name", name);
        Gui::InputText("Story", story);
        Gui::End();
    };
    const auto click = [&](std::string_view label) {
        const std::optional<Rect> field = Gui::FindItem(label);
        ASSERT_TRUE(field) << label;
        frame({input::MouseMove{field->center()}});
        frame({input::MouseChange{}, input::MouseChange{.down = false}});
    };
    const auto tap = [&](Key key) { frame({input::KeyChange{key}, input::KeyChange{key, false}}); };
    frame();
    frame();

    click("Name");
    tap(Key::End);
    tap(Key::Left);
    frame({input::KeyChange{Key::RightShift}});
    tap(Key::Home);
    frame({input::KeyChange{Key::RightShift, false}});
    frame({input::Typing{"wyver"}});
    frame();
    EXPECT_EQ(name, "wyvern");

    // Of a text longer than the field's room, the field shows what fits and keeps it as the text when edited.
    click("Story");
    tap(Key::End);
    tap(Key::Backspace);
    frame();
    EXPECT_EQ(story, std::string(510, 'a'));
}

TEST_F(GuiTest, AListOpensOnAClickAndTakesTheChoiceClicked) {
    const std::vector<std::string> choices{"Low", "Medium", "High"};
    int index = 0;
    bool changed = false;
    const auto frame = [&](std::initializer_list<input::Report> reports = {}) {
        for (const input::Report& report : reports) Input::Inject(report);
        RunFrames(1);
        Gui::Begin("Panel", Rect(0, 0, 600, 400));
        changed |= Gui::Combo("Quality", index, choices);
        Gui::Text("below");
        Gui::End();
    };
    const auto click = [&](std::string_view label) {
        const std::optional<Rect> item = Gui::FindItem(label);
        ASSERT_TRUE(item) << label;
        frame({input::MouseMove{item->center()}});
        frame({input::MouseChange{}, input::MouseChange{.down = false}});
        frame();
    };
    frame();
    frame();
    click("Quality");
    // The list is measured in the frame that it opens and shows from the next.
    frame();
    EXPECT_FALSE(changed) << "opened, it has chosen nothing";
    click("Medium");
    EXPECT_TRUE(changed);
    EXPECT_EQ(index, 1);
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
    RunFrames(1);
    Screen::Capture();
    EXPECT_EQ(Graphics::Statistics().draws, 0) << "a panel no longer built";
}

/// A panel drawn with room enough for a scrolled list below a button.
struct PanelPicture : DrawnTest {
    PanelPicture() : DrawnTest(200, 200) {}
};

TEST_F(PanelPicture, AScrolledListShowsNothingAboveItsTop) {
    // The list scrolled so that a line lies across its top edge, or no list at all; the first frame sets the scroll.
    const auto draw = [](int lines) {
        std::shared_ptr<Texture> picture;
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Panel", Rect(0, 0, 200, 200), false);
            Gui::Button("top");
            Gui::BeginChild("list", {180, 100});
            for (int i = 0; i < lines; ++i) Gui::Text("MMMMMMMMMMMMMMMMMMMMMMMM");
            Gui::SetScrollY(Gui::LineHeight() * 2.5f);
            Gui::EndChild();
            Gui::End();
            picture = Screen::Capture();
        }
        return picture;
    };
    const std::shared_ptr<Texture> listed = draw(30);
    const Rect button = *Gui::FindItem("top");
    const std::shared_ptr<Texture> bare = draw(0);
    int differing = 0;
    for (int y = static_cast<int>(button.yMin()) - 2; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) differing += listed->GetPixel(x, y) != bare->GetPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace engine
