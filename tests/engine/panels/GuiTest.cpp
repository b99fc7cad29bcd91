#include "engine/panels/Gui.h"

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Strings.h"
#include "engine/base/Trackable.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/render/Texture.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Before any panel is built, asking about them finds nothing.
TEST(GuiBeforeAnyPanel, FindsNothingAndWantsNothing) {
    EXPECT_TRUE(Gui::Windows().empty());
    EXPECT_FALSE(Gui::FindItem("Press"));
    EXPECT_TRUE(Gui::Labels().empty());
    EXPECT_TRUE(Gui::Unshown().empty());
    EXPECT_FALSE(Gui::WantsPointer());
    EXPECT_FALSE(Gui::WantsKeys());
    Gui::StopTyping();
}

TEST(GuiFirstCall, EachMeasureOfThePanelsMayBeAskedBeforeAnyPanelIsBuilt) {
    // Each in a process of its own, where nothing has made the panels yet.
    const std::pair<const char*, bool (*)()> measures[] = {
        {"spacing", [] { return Gui::ItemSpacing() > 0.f; }},
        {"button", [] { return Gui::ButtonWidth("Wide label") > Gui::ButtonWidth("B"); }},
        {"font", [] { return Gui::FontSize() == 15.f; }},
    };
    for (const auto& [what, measure] : measures) {
        const pid_t child = fork();
        if (child == 0) _exit(measure() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what;
    }
}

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
    // A text cut from a longer one asks for its own characters and not for the one after it, which the last
    // frame below still lacks.
    const std::string longer = "a" + word;
    EXPECT_THAT(Show({std::string_view(longer).substr(0, 1)}), IsEmpty());
    // The first 128 are the panels' own; U+0080 is the first beyond them, and no font has it.
    EXPECT_THAT(Show({"\x7F", "\xC2\x80", "Gorvland 中文 \uFFFD",
                      // The first two bytes of a character, a character written too long, and a surrogate.
                      std::string_view(word).substr(0, 2), "\xC0\x81", "\xE0\x80\x81", "\xED\xA0\x80"}),
                ElementsAre("\xC2\x80", "Gorvland 中文 \uFFFD"));
    EXPECT_THAT(Show({"Gorvland 中文 \uFFFD", word}), ElementsAre(word));
    EXPECT_THAT(Show({word}), IsEmpty());
}

/// The pictures of glyphs that the panels keep: of one channel, read texel by texel.
std::vector<const Texture*> PanelAtlases() {
    std::vector<const Texture*> atlases;
    AssetRegistry::Visit([&](const AssetRegistry::Entry& entry) {
        const auto* texture = dynamic_cast<const Texture*>(entry.asset);
        if (texture && texture->format() == TextureFormat::Alpha && texture->filter() == TextureFilter::Nearest)
            atlases.push_back(texture);
    });
    return atlases;
}

TEST_F(GuiTest, ThePanelsKeepTheirGlyphsUntilTheScreenGrowsOrATextWantsACharacterMore) {
    // Each picture is told by its life: one made again may take the freed one's address.
    const auto atlas = [] {
        const std::vector<const Texture*> atlases = PanelAtlases();
        return atlases.size() == 1 ? atlases[0]->lifeId() : LifeId{};
    };
    const auto area = [](LifeId id) {
        const auto* texture = dynamic_cast<const Texture*>(Trackable::Living(id));
        return texture ? texture->width() * texture->height() : 0;
    };
    Show({"plain"});
    const LifeId first = atlas();
    ASSERT_TRUE(first.alive());
    const int firstArea = area(first);
    for (int frame = 0; frame < 3; ++frame) {
        Show({"plain"});
        EXPECT_EQ(atlas(), first) << frame;
    }
    // A screen of another size whose text is as tall keeps them; a taller one makes them again, larger.
    Screen::SetSize(1000, 700);
    Show({"plain"});
    Show({"plain"});
    EXPECT_EQ(atlas(), first);
    Screen::SetSize(1920, 1080);
    Show({"plain"});
    const LifeId taller = atlas();
    ASSERT_TRUE(taller.alive());
    EXPECT_NE(taller, first);
    EXPECT_GT(area(taller), firstArea);
    Show({"plain"});
    EXPECT_EQ(atlas(), taller);
    // A character beyond the first 128 joins them in the next frame, and then they stay again.
    Show({"龍"});
    EXPECT_EQ(atlas(), taller);
    Show({"龍"});
    const LifeId wider = atlas();
    ASSERT_TRUE(wider.alive());
    EXPECT_NE(wider, taller);
    Show({"龍"});
    Show({"龍", "plain"});
    EXPECT_EQ(atlas(), wider);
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

/// Frames of one panel built by `body`, each after the panels have seen the reports given for it.
class GuiFrames : public EngineTest {
protected:
    void Frame(std::initializer_list<input::Report> reports = {}) {
        for (const input::Report& report : reports) Input::Inject(report);
        RunFrames(1);
        Gui::Begin("Panel", Rect(100, 50, 400, 300));
        body();
        Gui::End();
    }
    void Click(std::string_view label) {
        const std::optional<Rect> item = Gui::FindItem(label);
        ASSERT_TRUE(item) << label << " among " << testing::PrintToString(Gui::Labels());
        Frame({input::MouseMove{item->center()}});
        Frame({input::MouseChange{}, input::MouseChange{.down = false}});
        Frame();
    }
    void Tap(Key key) { Frame({input::KeyChange{key}, input::KeyChange{key, false}}); }

    std::function<void()> body = [] {};
};

TEST_F(GuiFrames, EveryItemIsFoundByWhatItShowsInsideItsWindowFromTheBottomLeftInTheOrderDrawn) {
    bool check = false;
    float slide = 0.5f;
    int count = 3;
    float amount = 1.f;
    std::string name = "wyvern";
    body = [&] {
        Gui::Text("line");
        Gui::Button("Go##first");
        Gui::Checkbox("Check", check);
        Gui::SliderFloat("Slide", slide, 0.f, 1.f);
        Gui::SliderInt("Count", count, 0, 10);
        Gui::InputInt("Whole", count);
        Gui::InputFloat("Amount", amount);
        Gui::InputText("Name", name);
        Gui::Selectable("Pick", false);
        Gui::TabButton("Tab", true);
        Gui::CollapsingHeader("Header");
        Gui::ProgressBar(0.5f, Color::green, "half");
        Gui::ProgressBar(0.5f, Color::green);
        Gui::TextColored(Color::red, "red");
        Gui::TextWrapped("wrapped");
    };
    Frame();
    Frame();
    EXPECT_THAT(Gui::Labels(), ElementsAre("line", "Go", "Check", "Slide", "Count", "Whole", "Amount", "Name", "Pick",
                                           "Tab", "Header", "half", "red", "wrapped"));
    const float height = static_cast<float>(Screen::Height());
    ASSERT_EQ(Gui::Windows().size(), 1u);
    EXPECT_EQ(Gui::Windows()[0].first, "Panel");
    const Rect window = Gui::Windows()[0].second;
    EXPECT_EQ(window, Rect(100, height - 350, 400, 300));
    // Each below the one before, within the window.
    float above = window.yMax();
    for (const std::string& label : Gui::Labels()) {
        const Rect item = *Gui::FindItem(label);
        EXPECT_GE(item.xMin(), window.xMin()) << label;
        EXPECT_LE(item.xMax(), window.xMax()) << label;
        EXPECT_LT(item.yMax(), window.yMax()) << label;
        EXPECT_LE(item.yMax(), above + 0.5f) << label;
        EXPECT_GE(item.height, Gui::FontSize() - 1) << label;
        EXPECT_LT(item.yMin(), above) << label;
        above = item.yMin();
    }
    EXPECT_FALSE(Gui::FindItem("Go##first")) << "the hidden part is not shown";
    EXPECT_FALSE(Gui::FindItem("")) << "a bar without words is no item";
    // A script reads them in the frame after they were built; not once a frame has passed without them.
    RunFrames(1);
    EXPECT_EQ(Gui::Windows().size(), 1u);
    EXPECT_TRUE(Gui::FindItem("line"));
    RunFrames(1);
    EXPECT_TRUE(Gui::Windows().empty());
    EXPECT_FALSE(Gui::FindItem("line"));
}

TEST_F(GuiFrames, AClickPressesAButtonForOneFrameTogglesABoxAndOpensAHeaderButNotWhileDisabled) {
    bool check = false;
    int pressed = 0, toggled = 0, picked = 0, tabbed = 0, locked = 0;
    bool open = false, openAtFirst = false;
    body = [&] {
        pressed += Gui::Button("Press");
        toggled += Gui::Checkbox("Check", check);
        picked += Gui::Selectable("Pick", false);
        tabbed += Gui::TabButton("Tab", false);
        open = Gui::CollapsingHeader("Header");
        openAtFirst = Gui::CollapsingHeader("Open", true);
        Gui::BeginDisabled();
        locked += Gui::Button("Locked");
        Gui::EndDisabled();
    };
    Frame();
    Frame();
    EXPECT_FALSE(open);
    EXPECT_TRUE(openAtFirst);
    Click("Press");
    Click("Check");
    Click("Pick");
    Click("Tab");
    Click("Locked");
    Click("Header");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(toggled, 1);
    EXPECT_TRUE(check);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(tabbed, 1);
    EXPECT_EQ(locked, 0);
    EXPECT_TRUE(open);
    Click("Open");
    EXPECT_FALSE(openAtFirst);
    // A button is as wide as its visible label and the frame's padding, and the next one on the line is spaced.
    body = [] {
        Gui::Button("Wide label##a");
        Gui::SameLine();
        Gui::Button("B");
    };
    Frame();
    Frame();
    const Rect wide = *Gui::FindItem("Wide label");
    EXPECT_NEAR(wide.width, Gui::ButtonWidth("Wide label##a"), 0.5f);
    EXPECT_LT(Gui::ButtonWidth("B"), Gui::ButtonWidth("Wide label"));
    EXPECT_NEAR(Gui::FindItem("B")->xMin(), wide.xMax() + Gui::ItemSpacing(), 0.5f);
    EXPECT_GT(Gui::ItemSpacing(), 0.f);
}

TEST_F(GuiFrames, AFieldTakesTheKeysUntilToldToStopAndThePointerOverAPanelIsTheirs) {
    std::string name = "dragon";
    body = [&] {
        Gui::InputText("Name", name);
        Gui::Button("Elsewhere");
    };
    Frame();
    Frame();
    EXPECT_FALSE(Gui::WantsKeys());
    EXPECT_FALSE(Input::typing());
    // The keys that another field has are not the panels' to take.
    Input::SetTyping(true);
    Gui::StopTyping();
    EXPECT_TRUE(Input::typing());
    Input::SetTyping(false);
    Click("Name");
    Frame();
    EXPECT_TRUE(Gui::WantsKeys());
    EXPECT_TRUE(Input::typing()) << "typed text comes to the field";
    EXPECT_TRUE(Gui::WantsPointer());
    // Everything selected and typed over, then the last letter taken back and the first one deleted.
    Frame({input::KeyChange{Key::LeftControl}});
    Tap(Key::A);
    Frame({input::KeyChange{Key::LeftControl, false}});
    Frame({input::Typing{"wyverns"}});
    Tap(Key::Backspace);
    Tap(Key::Home);
    Tap(Key::Delete);
    Frame();
    EXPECT_EQ(name, "yvern");

    Gui::StopTyping();
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_FALSE(Gui::WantsKeys());
    EXPECT_FALSE(Input::typing());
    Frame({input::Typing{"x"}});
    Frame();
    EXPECT_EQ(name, "yvern") << "no longer typed into";

    Frame({input::MouseMove{{2, 2}}});
    Frame();
    EXPECT_FALSE(Gui::WantsPointer()) << "the pointer away from the panel";
    const Rect field = *Gui::FindItem("Name");
    Frame({input::MouseMove{field.center()}});
    Frame();
    EXPECT_TRUE(Gui::WantsPointer());
    RunFrames(3);
    EXPECT_FALSE(Gui::WantsPointer()) << "no panel built any more";
    EXPECT_FALSE(Gui::WantsKeys());
}

TEST_F(GuiFrames, ASliderFollowsThePointerForAsLongAsItIsHeld) {
    float value = 0.f;
    body = [&] {
        Gui::SetNextItemWidth(300.f);
        Gui::SliderFloat("Slide", value, 0.f, 100.f);
    };
    Frame();
    Frame();
    const Rect slider = *Gui::FindItem("Slide");
    // The field lies left of its label; from a tenth of the way along to most of the way, over frames.
    const auto at = [&](float along) { return Vec2(slider.xMin() + along * 300.f, slider.center().y); };
    Frame({input::MouseMove{at(0.1f)}});
    Frame({input::MouseChange{}});
    for (const float along : {0.3f, 0.5f, 0.7f, 0.9f}) Frame({input::MouseMove{at(along)}});
    Frame();
    EXPECT_GT(value, 80.f) << "held, it keeps following";
    Frame({input::MouseChange{.down = false}});
    Frame({input::MouseMove{at(0.2f)}});
    Frame();
    EXPECT_GT(value, 80.f) << "let go, it stays";
}

TEST_F(GuiFrames, IndentsRulesSpacesPlacesOnALineAndColumnsMoveWhatFollowsThem) {
    Vec2 room;
    body = [&] {
        Gui::Text("a");
        Gui::Indent();
        Gui::Text("b");
        Gui::Unindent();
        Gui::Text("c");
        Gui::Separator();
        Gui::Text("d");
        Gui::Spacing();
        Gui::Text("e");
        Gui::Text("f");
        Gui::SameLine(150.f);
        Gui::Text("g");
        room = Gui::ContentRegionAvail();
        if (Gui::BeginTable("columns", 2)) {
            Gui::TableNextColumn();
            Gui::Text("left");
            Gui::TableNextColumn();
            Gui::Text("right");
            Gui::EndTable();
        }
    };
    Frame();
    Frame();
    const auto at = [](std::string_view label) { return *Gui::FindItem(label); };
    const Rect window = Gui::Windows()[0].second;
    const float padding = at("a").xMin() - window.xMin();
    const float line = at("e").yMin() - at("f").yMin();
    // An indent is wider than a letter and is taken back; a rule and a space each part two lines by more than a line.
    EXPECT_GE(at("b").xMin() - at("a").xMin(), Gui::FontSize());
    EXPECT_EQ(at("c").xMin(), at("a").xMin());
    EXPECT_EQ(at("a").yMin() - at("b").yMin(), line);
    EXPECT_GT(at("c").yMin() - at("d").yMin(), line);
    EXPECT_GT(at("d").yMin() - at("e").yMin(), line);
    // A place on the line is counted from the window's left.
    EXPECT_EQ(at("g").xMin(), window.xMin() + 150.f);
    EXPECT_EQ(at("g").yMin(), at("f").yMin());
    EXPECT_EQ(room.x, window.width - 2.f * padding);
    EXPECT_GT(room.y, 0.f);
    EXPECT_LT(room.y, at("g").yMin() - window.yMin());
    // Two columns share the width.
    EXPECT_EQ(at("right").yMin(), at("left").yMin());
    EXPECT_GE(at("left").xMin(), at("a").xMin());
    EXPECT_GE(at("right").xMin(), at("a").xMin() + room.x / 2.f);
    EXPECT_LT(at("right").xMin(), at("a").xMin() + room.x / 2.f + padding);
}

TEST_F(GuiTest, AWindowWithoutPaddingStartsItsItemsAtItsCornerAtAnySize) {
    for (const int screenHeight : {720, 1440}) {
        Screen::SetSize(screenHeight * 16 / 9, screenHeight);
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Bare", Rect(100, 50, 300, 200), false, false);
            Gui::Text("first");
            Gui::End();
            RunFrames(1);
        }
        const Rect window = Gui::Windows()[0].second;
        const Rect first = *Gui::FindItem("first");
        EXPECT_EQ(first.xMin(), window.xMin()) << screenHeight;
        EXPECT_EQ(first.yMax(), window.yMax()) << screenHeight;
    }
}

TEST_F(GuiTest, WhileAFrameOfPanelsIsBuiltItsOwnWindowsItemsAndLabelsAreTheOnesFound) {
    Gui::Begin("Before", Rect(0, 0, 300, 200));
    Gui::Text("old");
    Gui::End();
    RunFrames(1);
    Gui::Begin("Now", Rect(0, 0, 300, 200));
    Gui::Text("new");
    ASSERT_EQ(Gui::Windows().size(), 1u);
    EXPECT_EQ(Gui::Windows()[0].first, "Now");
    EXPECT_THAT(Gui::Labels(), ElementsAre("new"));
    EXPECT_TRUE(Gui::FindItem("new"));
    EXPECT_FALSE(Gui::FindItem("old"));
    Gui::End();
    RunFrames(1);
}

TEST_F(GuiFrames, AWrappedTextBreaksAtTheWindowsEdgeAndAShortOneStaysOnALine) {
    const std::string longText = "a dragon flies over the village and back again, and once more over the hills";
    body = [&] {
        Gui::Text("plain");
        Gui::TextWrapped("short words");
        Gui::TextWrapped(longText);
    };
    Frame();
    Frame();
    const Rect plain = *Gui::FindItem("plain");
    const Rect shortOne = *Gui::FindItem("short words");
    const Rect longOne = *Gui::FindItem(longText);
    const Rect window = Gui::Windows()[0].second;
    const float room = window.width - 2.f * (plain.xMin() - window.xMin());
    EXPECT_EQ(shortOne.height, plain.height);
    EXPECT_GT(shortOne.width, plain.width);
    EXPECT_GE(longOne.height, 2.f * plain.height);
    EXPECT_LE(longOne.width, room);
    EXPECT_GT(longOne.width, room * 3.f / 4.f);
}

TEST_F(GuiFrames, APressBegunOffThePanelsStaysTheWorldsOverThemUntilLetGo) {
    body = [] { Gui::Button("Press"); };
    // Over the panel, from the bottom left of the screen.
    const Vec2 over(300, 500);
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right}) {
        Frame({input::MouseMove{{900, 100}}});
        Frame({input::MouseChange{button}});
        Frame({input::MouseMove{over}});
        Frame();
        EXPECT_FALSE(Gui::WantsPointer()) << static_cast<int>(button);
        Frame({input::MouseChange{button, false}});
        Frame();
        EXPECT_TRUE(Gui::WantsPointer()) << static_cast<int>(button) << ", once let go over them";
    }
}

TEST_F(GuiFrames, AFieldCutsCopiesPastesAndTakesBackWithEitherControlKey) {
    std::string name = "dragon";
    body = [&] { Gui::InputText("Name", name); };
    const auto with = [&](Key modifier, Key key) {
        Frame({input::KeyChange{modifier}});
        Tap(key);
        Frame({input::KeyChange{modifier, false}});
    };
    Frame();
    Frame();
    Click("Name");
    with(Key::LeftControl, Key::A);
    with(Key::LeftControl, Key::X);
    Frame();
    EXPECT_EQ(name, "");
    with(Key::RightControl, Key::V);
    with(Key::RightControl, Key::V);
    Frame();
    EXPECT_EQ(name, "dragondragon");
    with(Key::LeftControl, Key::Z);
    Frame();
    EXPECT_EQ(name, "dragon") << "the last paste taken back";
    // The last two letters selected with the other shift key and copied, then pasted at the end.
    Frame({input::KeyChange{Key::LeftShift}});
    Tap(Key::Left);
    Tap(Key::Left);
    Frame({input::KeyChange{Key::LeftShift, false}});
    with(Key::RightControl, Key::C);
    Tap(Key::End);
    with(Key::LeftControl, Key::V);
    Frame();
    EXPECT_EQ(name, "dragonon");
}

TEST_F(GuiFrames, EscapeGivesAFieldBackTheTextItHeldWhenEnteredCutToItsRoom) {
    // The field's room is 512, its end mark among them: texts just under, at and past what it can hold.
    for (const size_t length : {510u, 511u, 512u, 513u, 600u}) {
        const size_t held = std::min<size_t>(length, 511);
        std::string story(length, 'a');
        body = [&] { Gui::InputText("Story", story); };
        Frame();
        Frame();
        Click("Story");
        Tap(Key::End);
        Tap(Key::Backspace);
        Frame();
        EXPECT_EQ(story, std::string(held - 1, 'a')) << length;
        Tap(Key::Escape);
        Frame();
        EXPECT_EQ(story, std::string(held, 'a')) << length;
        // Left, the field shows the text again and changes nothing.
        const std::string left = story;
        Frame();
        EXPECT_EQ(story, left) << length;
    }
}

TEST_F(GuiFrames, AKeyHeldInAFieldRepeatsUntilLetGo) {
    std::string text(40, 'a');
    body = [&] { Gui::InputText("Text", text); };
    Frame();
    Frame();
    Click("Text");
    Tap(Key::End);
    Frame({input::KeyChange{Key::Backspace}});
    for (int frame = 0; frame < 30; ++frame) Frame();
    Frame({input::KeyChange{Key::Backspace, false}});
    const size_t left = text.size();
    EXPECT_LT(left, 30u) << "a second's hold takes away more than a press";
    EXPECT_GT(left, 0u);
    Frame();
    Frame();
    EXPECT_EQ(text.size(), left) << "let go, it stops";
}

TEST_F(GuiFrames, ButtonsOfOneLabelUnderOtherIdsArePressedEachAlone) {
    std::array<int, 3> pressed{};
    body = [&] {
        Gui::PushId("words");
        pressed[0] += Gui::Button("Go");
        Gui::PopId();
        Gui::PushId(7);
        pressed[1] += Gui::Button("Go");
        Gui::PopId();
        pressed[2] += Gui::Button("Go");
    };
    Frame();
    Frame();
    const std::vector<std::string> labels = Gui::Labels();
    ASSERT_EQ(std::ranges::count(labels, "Go"), 3);
    Click("Go");
    EXPECT_EQ(pressed, (std::array<int, 3>{0, 0, 1}));
}

TEST_F(GuiTest, ALabelledTextAndAListsChoicesWantTheirCharacters) {
    const std::vector<std::string> choices{"一", "二"};
    int index = 0;
    const auto frame = [&] {
        Gui::Begin("Panel", Rect(0, 0, 600, 400));
        Gui::LabelText("Name", "火龙");
        Gui::Combo("Pick", index, choices);
        Gui::End();
        std::vector<std::string> unshown = Gui::Unshown();
        RunFrames(1);
        return unshown;
    };
    EXPECT_THAT(frame(), ElementsAre("火龙", "一", "二"));
    EXPECT_THAT(frame(), IsEmpty());
}

/// An engine whose content has none of the fonts that the panels' wider characters come from.
struct GuiWithoutFonts : EngineTest {
    GuiWithoutFonts() : EngineTest({.dataFolders = {"/nonexistent"}}) {}
};

TEST_F(GuiWithoutFonts, ACharacterBeyondTheFirst128StaysUnshownAndThePanelsGoOn) {
    const auto frame = [&] {
        Gui::Begin("Panel", Rect(0, 0, 600, 400));
        Gui::Text("龍");
        Gui::Button("plain");
        Gui::End();
        std::vector<std::string> unshown = Gui::Unshown();
        RunFrames(1);
        return unshown;
    };
    // Each height makes the panels' glyphs again, the second for certain, with the character wanted.
    for (const int height : {720, 1080}) {
        Screen::SetSize(height * 16 / 9, height);
        EXPECT_THAT(frame(), ElementsAre("龍")) << height;
        EXPECT_THAT(frame(), ElementsAre("龍")) << height;
        EXPECT_TRUE(Gui::FindItem("plain")) << height;
    }
}

TEST_F(GuiFrames, AListScrollsWhereItIsToldAndToItsBottom) {
    float scroll = -1.f, most = -1.f;
    std::optional<float> to;
    bool bottom = false;
    body = [&] {
        Gui::BeginChild("list", {300, 100}, true);
        for (int i = 0; i < 30; ++i) Gui::Text("line " + std::to_string(i));
        if (to) Gui::SetScrollY(*to);
        if (bottom) Gui::ScrollToBottom();
        scroll = Gui::ScrollY();
        most = Gui::ScrollMaxY();
        Gui::EndChild();
    };
    Frame();
    Frame();
    EXPECT_EQ(scroll, 0.f);
    EXPECT_GT(most, 30 * Gui::FontSize() - 100);
    to = 40.f;
    Frame();
    to.reset();
    Frame();
    EXPECT_EQ(scroll, 40.f);
    bottom = true;
    Frame();
    bottom = false;
    Frame();
    Frame();
    EXPECT_EQ(scroll, most);
}

TEST_F(GuiFrames, TheTextGrowsWithTheScreenFromItsHeightIn720UpToThreeTimes) {
    body = [] { Gui::Text("line"); };
    for (const auto& [screenHeight, pixels] :
         {std::pair(360, 15.f), {720, 15.f}, {1080, 23.f}, {1440, 30.f}, {2160, 45.f}, {2880, 45.f}}) {
        Screen::SetSize(screenHeight * 16 / 9, screenHeight);
        Frame();
        Frame();
        EXPECT_EQ(Gui::FontSize(), pixels) << screenHeight;
        EXPECT_EQ(Gui::Windows()[0].second, Rect(100, screenHeight - 350.f, 400, 300)) << screenHeight;
        // The room about the items grows with the text, from 8 pixels.
        const float scale = std::clamp(static_cast<float>(screenHeight) / 720.f, 1.f, 3.f);
        EXPECT_FLOAT_EQ(Gui::FindItem("line")->xMin(), 100.f + 8.f * scale) << screenHeight;
    }
}

TEST_F(GuiFrames, AListTallerThanItsRoomGivesAScrollBar18PixelsWideOnA720ScreenThatGrowsWithTheText) {
    int lines = 0;
    float room = 0.f;
    body = [&] {
        Gui::BeginChild("list", {300, 100});
        room = Gui::ContentRegionAvail().x;
        for (int i = 0; i < lines; ++i) Gui::Text("line " + std::to_string(i));
        Gui::EndChild();
    };
    // The bar shows from the frame after the one whose lines overflowed.
    const auto roomWith = [&](int count) {
        lines = count;
        Frame();
        Frame();
        Frame();
        return room;
    };
    for (const int screenHeight : {720, 1080, 2160, 2880}) {
        Screen::SetSize(screenHeight * 16 / 9, screenHeight);
        const float scale = std::clamp(static_cast<float>(screenHeight) / 720.f, 1.f, 3.f);
        const float bare = roomWith(1);
        EXPECT_FLOAT_EQ(bare, 300.f) << screenHeight;
        EXPECT_FLOAT_EQ(bare - roomWith(40), 18.f * scale) << screenHeight;
    }
}

TEST_F(GuiFrames, AListWithAChoiceOutOfRangeShowsNoneAndTheChoiceAlreadyMadeChangesNothing) {
    const std::vector<std::string> choices{"Low", "Medium", "High"};
    int index = 7;
    int changes = 0;
    body = [&] { changes += Gui::Combo("Quality", index, choices); };
    Frame();
    Frame();
    EXPECT_THAT(Gui::Labels(), ElementsAre("Quality")) << "closed, only its own label";
    Click("Quality");
    Frame();
    EXPECT_THAT(Gui::Labels(), ElementsAre("Quality", "Low", "Medium", "High"));
    Click("High");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(changes, 1);
    Frame();
    Click("Quality");
    Frame();
    Click("High");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(changes, 1) << "the same choice again";
    index = -1;
    Frame();
    EXPECT_EQ(index, -1);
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
    // The panel as its second frame shows it, the first having laid it out.
    template <typename Body>
    static std::shared_ptr<Texture> Draw(const Body& body) {
        std::shared_ptr<Texture> picture;
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Panel", Rect(0, 0, 200, 200), false);
            body();
            Gui::End();
            picture = Screen::Capture();
        }
        return picture;
    }
};

TEST_F(PanelPicture, AScrolledListShowsNothingAboveItsTop) {
    // The list scrolled so that a line lies across its top edge, or no list at all; the first frame sets the scroll.
    const auto draw = [](int lines) {
        return Draw([lines] {
            Gui::Button("top");
            Gui::BeginChild("list", {180, 100});
            for (int i = 0; i < lines; ++i) Gui::Text("MMMMMMMMMMMMMMMMMMMMMMMM");
            Gui::SetScrollY(Gui::LineHeight() * 2.5f);
            Gui::EndChild();
        });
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

TEST_F(PanelPicture, AListShowsNothingPastItsRightEdge) {
    // Lines too long for the list, each begun a little further on, so that some letter lies across its edge.
    const auto draw = [](int lines) {
        return Draw([lines] {
            Gui::Text("above");
            Gui::BeginChild("list", {150, 120});
            for (int i = 0; i < lines; ++i) Gui::Text(std::string(i, ' ') + std::string(30, 'M'));
            Gui::EndChild();
        });
    };
    const std::shared_ptr<Texture> listed = draw(5);
    const std::shared_ptr<Texture> bare = draw(0);
    const int edge = static_cast<int>(Gui::FindItem("above")->xMin()) + 150;
    int inside = 0;
    int past = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = edge - 50; x < 198; ++x)
            (x < edge ? inside : past) += listed->GetPixel(x, y) != bare->GetPixel(x, y);
    }
    EXPECT_GT(inside, 100) << "the lines reach its edge";
    EXPECT_EQ(past, 0);
}

TEST_F(PanelPicture, ACharacterBeyondTheFirst128IsDrawnATexelOfItsGlyphToAPixel) {
    // The texels that a character adds to the panels' glyphs, and the pixels that its drawing changes.
    const auto inkedTexels = [] {
        const std::vector<const Texture*> atlases = PanelAtlases();
        return atlases.size() == 1 ? std::ranges::count_if(atlases[0]->bytes(), [](uint8_t t) { return t > 0; }) : 0;
    };
    const auto picture = [](std::string_view text) {
        std::shared_ptr<Texture> shown;
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Panel", Rect(0, 0, 200, 200), false);
            Gui::Text(text);
            Gui::End();
            shown = Screen::Capture();
        }
        return shown;
    };
    const std::shared_ptr<Texture> bare = picture(" ");
    const auto before = inkedTexels();
    const std::shared_ptr<Texture> written = picture("龍");
    const auto added = inkedTexels() - before;
    ASSERT_GT(added, 20);
    int changed = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) changed += written->GetPixel(x, y) != bare->GetPixel(x, y);
    }
    // A texel too faint to change a pixel may be lost.
    EXPECT_LE(changed, added);
    EXPECT_GE(changed, added * 4 / 5);
}

TEST_F(PanelPicture, AWindowIsASquareDarkPaneThatLetsALittleThroughWithColouredTextAndTabsThatShowWhichIsOn) {
    Make<Camera>()->setBackgroundColor(Color::green);
    std::shared_ptr<Texture> picture;
    for (int frame = 0; frame < 2; ++frame) {
        Gui::Begin("Panel", Rect(0, 0, 200, 100), false);
        Gui::TextColored(Color::red, "MMMMMMMM");
        Gui::TabButton("on", true);
        Gui::SameLine();
        Gui::TabButton("off", false);
        Gui::End();
        picture = Screen::Capture();
    }
    // Within its frame, a twelfth of the green behind comes through the pane, into the very corners.
    for (const Vec2 at : {Vec2(1, 198), Vec2(198, 198), Vec2(198, 101), Vec2(1, 101), Vec2(100, 110)}) {
        const Color32 pixel = picture->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(pixel.g - pixel.r, 0.08f * 255.f, 3.f) << at.x << ", " << at.y;
        EXPECT_LT(pixel.r, 40) << at.x << ", " << at.y;
        EXPECT_EQ(pixel.r, pixel.b) << at.x << ", " << at.y;
    }
    // Its frame is square: a corner is as the middle of a side.
    EXPECT_EQ(picture->GetPixel(0, 199), picture->GetPixel(0, 150));
    EXPECT_EQ(picture->GetPixel(199, 100), picture->GetPixel(199, 150));
    EXPECT_EQ(picture->GetPixel(199, 199), picture->GetPixel(100, 199));
    EXPECT_TRUE(PixelIs(*picture, 0.5f, 0.25f, Color::green)) << "below the pane";
    const auto count = [&](const Rect& area, const std::function<bool(Color32)>& which) {
        int found = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
                found += which(picture->GetPixel(x, y));
        }
        return found;
    };
    EXPECT_GT(count(*Gui::FindItem("MMMMMMMM"), [](Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; }), 20);
    // The tab that is on is a brighter blue than the one that is off, beside their words.
    const auto face = [&](std::string_view label) {
        const Rect tab = *Gui::FindItem(label);
        return picture->GetPixel(static_cast<int>(tab.xMin()) + 1, static_cast<int>(tab.yMin()) + 1);
    };
    EXPECT_GT(face("on").b, face("off").b + 10);
    EXPECT_GT(face("off").b, face("off").r + 60) << "and both are blue";
}

TEST_F(PanelPicture, ThePanelsOwnLettersAreKeptAtTheSizeTheyAreDrawn) {
    // Every printable letter of the first 128 on one line, on a screen wide enough for it.
    std::string letters;
    for (char c = '!'; c <= '~'; ++c) letters += c;
    Screen::SetSize(2000, 200);
    const auto picture = [](std::string_view text) {
        std::shared_ptr<Texture> shown;
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Panel", Rect(0, 0, 2000, 200), false);
            Gui::Text(text);
            Gui::End();
            shown = Screen::Capture();
        }
        return shown;
    };
    const std::shared_ptr<Texture> bare = picture(" ");
    const std::shared_ptr<Texture> written = picture(letters);
    int changed = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 2000; ++x) changed += written->GetPixel(x, y) != bare->GetPixel(x, y);
    }
    const std::vector<const Texture*> atlases = PanelAtlases();
    ASSERT_EQ(atlases.size(), 1u);
    const auto inked = std::ranges::count_if(atlases[0]->bytes(), [](uint8_t texel) { return texel > 0; });
    // They are some half of the face's glyphs: with the rest and the few pictures of the panels' own, the glyphs hold
    // less than four times the ink that these show. Kept finer than drawn, they would hold it several times over.
    EXPECT_GT(changed, 1000);
    EXPECT_LT(inked, 4 * changed);
}

TEST_F(PanelPicture, AnOpenListShowsTheChoiceMadeAloneAsChosen) {
    const std::vector<std::string> choices{"Low", "Medium", "High"};
    int index = 1;
    std::shared_ptr<Texture> picture;
    const auto frame = [&](std::initializer_list<input::Report> reports = {}) {
        for (const input::Report& report : reports) Input::Inject(report);
        RunFrames(1);
        Gui::Begin("Panel", Rect(0, 0, 200, 200), false);
        Gui::Combo("Quality", index, choices);
        Gui::End();
        picture = Screen::Capture();
    };
    frame();
    frame();
    const Rect list = *Gui::FindItem("Quality");
    frame({input::MouseMove{list.center()}});
    frame({input::MouseChange{}, input::MouseChange{.down = false}});
    frame();
    // Away from the list, so that no choice is lit by the pointer.
    frame({input::MouseMove{{5, 5}}});
    frame();
    const auto ground = [&](std::string_view label) {
        const Rect item = *Gui::FindItem(label);
        return picture->GetPixel(static_cast<int>(item.xMin() + item.width * 0.8f), static_cast<int>(item.center().y));
    };
    ASSERT_TRUE(Gui::FindItem("High"));
    EXPECT_EQ(ground("Low"), ground("High"));
    EXPECT_GT(ground("Medium").b, ground("Low").b + 20) << "lit in the blue of what is chosen";
}

TEST_F(PanelPicture, ABarIsFilledInItsColourToItsFractionHeldWithinNothingAndAll) {
    for (const auto& [fraction, filledTo] : {std::pair(0.5f, 0.5f), {1.5f, 1.f}, {-0.5f, 0.f}, {0.25f, 0.25f}}) {
        std::shared_ptr<Texture> picture;
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Panel", Rect(0, 0, 200, 200), false);
            Gui::ProgressBar(fraction, Color::green, "bar", 180.f);
            Gui::End();
            picture = Screen::Capture();
        }
        const Rect bar = *Gui::FindItem("bar");
        // Its words are written in black, over the fill as over the rest.
        int dark = 0, coloured = 0;
        for (int y = static_cast<int>(bar.yMin()) + 1; y < static_cast<int>(bar.yMax()) - 1; ++y) {
            for (int x = static_cast<int>(bar.xMin()) + 1; x < static_cast<int>(bar.xMax()) - 1; ++x) {
                const Color32 pixel = picture->GetPixel(x, y);
                dark += pixel.r < 40 && pixel.g < 40 && pixel.b < 40;
                coloured += pixel.r > 120 && pixel.g < 80;
            }
        }
        EXPECT_GT(dark, 10) << fraction;
        EXPECT_EQ(coloured, 0) << fraction;
        for (const float along : {0.1f, 0.4f, 0.6f, 0.9f}) {
            const float u = (bar.xMin() + along * bar.width) / 200.f;
            const float v = (bar.yMin() + 0.2f * bar.height) / 200.f;
            EXPECT_EQ(PixelIs(*picture, u, v, Color::green, 0.1f), along < filledTo)
                << "filled to " << fraction << ", at " << along;
        }
    }
}

TEST_F(PanelPicture, ABarWithoutWordsShowsItsShareAndOneWithWordsShowsThem) {
    // The black of the words within a bar half filled, between two places along it.
    const auto blackOn = [](std::string_view overlay, int from, int to) {
        std::shared_ptr<Texture> picture;
        for (int frame = 0; frame < 2; ++frame) {
            Gui::Begin("Panel", Rect(0, 0, 200, 200), false);
            Gui::ProgressBar(0.5f, Color::green, overlay, 180.f);
            Gui::End();
            picture = Screen::Capture();
        }
        int black = 0;
        for (int y = 0; y < 200; ++y) {
            int green = 0;
            for (int x = 12; x < 80; ++x) green += picture->GetPixel(x, y).g > 200;
            if (green < 40) continue;  // not a row of the bar
            for (int x = from; x < to; ++x) {
                const Color32 pixel = picture->GetPixel(x, y);
                black += pixel.r < 30 && pixel.g < 30 && pixel.b < 30;
            }
        }
        return black;
    };
    // The share's figures stand just past the fill; long words reach back over it.
    EXPECT_GT(blackOn("", 100, 184), 10);
    EXPECT_EQ(blackOn("", 12, 94), 0);
    EXPECT_GT(blackOn("MMMMMMMMMMMMMMMM", 12, 94), 10);
}

}  // namespace
}  // namespace engine
