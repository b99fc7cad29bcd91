/*
 * Drives input fields and dropdowns through injected keys, typing and clicks, then reads back
 * their text, caret, clipboard and list. EditField and ShowDropdown build the controls from
 * templates, and the other helpers turn a gesture into input reports. Each gesture runs frames
 * until its reports are used up, so a check can follow it directly.
 */
#include "engine/base/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/graphics/Image.h"

namespace engine {
namespace {

class TextControls : public UiTest, public Trackable {
protected:
    // The extra fields are pasted in front of 'label' and so must end with a comma. The click
    // gives the field the focus; it falls near the right end, within the 350 to 650 that the field
    // spans, so the caret goes behind the text.
    InputField& EditField(const std::string& fields = "") {
        SceneObject& object = Show("{'rect': [300, 80], 'components': {'Image': {}, 'InputField': {" + fields +
                                   R"('label': 'label'}},
            'children': {'label': {'rect': 'fill', 'components': {'Text': {'alignment': 'Left'}}}}})");
        Click(Vec2(640, 400));
        return *object.GetComponent<InputField>();
    }
    void Type(const std::string& text) { Send({input::Typing{text}}); }
    void Chord(Key modifier, Key key) {
        Send({input::KeyChange{modifier}});
        Stroke(key);
        Send({input::KeyChange{modifier, false}});
    }

    // The list in the template is inactive and holds one item of 50; an opened list has one such
    // item for each option, and a height to match.
    Dropdown& ShowDropdown(const std::string& anchor) {
        return *Show("{'rect': {'size': [300, 60], 'anchor': '" + anchor + R"('},
            'components': {'Image': {}, 'Dropdown': {'caption': 'caption', 'list': 'list', 'options': ['one', 'two', 'three']}},
            'children': {'caption': {'rect': 'fill', 'components': {'Text': {}}},
              'list': {'active': false, 'rect': {'anchor': 'bottom-edge', 'pivot': 'top', 'size': 300}, 'components': {'Image': {}},
                'children': {'items': {'rect': 'top-edge',
                  'components': {'VerticalLayout': {}, 'SizeFitter': {'vertical': 'Preferred'}},
                  'children': {'item': {'rect': [300, 50], 'components': {'Text': {'raycastTarget': true}, 'Toggle': {}}}}}}}}})")
                    .GetComponent<Dropdown>();
    }
};

TEST_F(TextControls, AFieldEditsWholeCharactersAndUsesTheClipboard) {
    InputField& field = EditField();
    Type("ab龙<b>");
    for (int i = 0; i < 3; ++i) Stroke(Key::Left);
    // The caret now stands before "<b>", and one stroke has to remove the whole character of three
    // bytes in front of it.
    Stroke(Key::Backspace);
    EXPECT_EQ(field.text(), "ab<b>");

    Chord(Key::LeftShift, Key::Home);
    Chord(Key::LeftControl, Key::X);
    Stroke(Key::End);
    Chord(Key::LeftControl, Key::V);
    EXPECT_EQ(field.text(), "<b>ab");

    std::string submitted;
    field.onSubmit().Add({this, [&](const std::string& text) { submitted = text; }});
    Stroke(Key::Return);
    Type("ignored");
    EXPECT_EQ(submitted, "<b>ab");
    EXPECT_EQ(field.text(), submitted);

    // A double click takes the whole text, a single one puts the caret where it falls.
    const Vec2 middle = RectTransform::Of(field.object())->screenCenter();
    Click(middle);
    Click(middle);
    Type("z");
    EXPECT_EQ(field.text(), "z");
    // Waits until the next click no longer counts as the second half of a double click.
    RunFor(2);
    Click(middle);
    Type("y");
    EXPECT_EQ(field.text(), "zy");
}

TEST_F(TextControls, AFieldTakesOnlyWhatItsContentAllows) {
    const std::array<std::string, 3> cases[] = {
        {"'content': 'Integer',", "-1a-2.5", "-125"},
        {"'content': 'Decimal',", "1.2.3", "1.23"},
        {"'content': 'Alphanumeric', 'characterLimit': 4,", "a b-c龙123", "abc1"},
        {"", "a\n\tb\xFF", "ab\uFFFD"},
    };
    for (const auto& [fields, typed, expected] : cases) {
        InputField& field = EditField(fields);
        Type(typed);
        EXPECT_EQ(field.text(), expected);
        // The next field appears in the same place, so the old one must be gone before it is
        // clicked.
        field.object().DestroyNow();
    }
    // A full field takes nothing more, at its end or within it, and a pasted text only up to its room.
    InputField& full = EditField("'characterLimit': 4,");
    Type("abcd");
    Type("e");
    Stroke(Key::Home);
    Stroke(Key::Right);
    Type("X");
    EXPECT_EQ(full.text(), "abcd");
    Stroke(Key::Backspace);
    // Three characters arrive as one text, with room for one after the deletion, so only the X
    // goes in.
    Type("XYZ");
    EXPECT_EQ(full.text(), "Xbcd");
    full.object().DestroyNow();
    EXPECT_FALSE(Input::typing());
}

TEST_F(TextControls, APasswordIsNeitherShownNorCopied) {
    InputField& field = EditField("'content': 'Password',");
    Type("pw");
    Chord(Key::LeftControl, Key::A);
    Chord(Key::LeftControl, Key::C);
    EXPECT_EQ(field.label()->text(), "••");
    EXPECT_EQ(Input::clipboard(), "");
}

TEST_F(TextControls, TheCaretIsLitForTheFirstHalfOfEachSecondSinceItLastMoved) {
    // At eight frames a second each frame is an eighth, so half a second is four samples. Ten
    // samples show the caret lit, dark and lit again, and leave the second round to start at
    // another point within the second.
    Time::setTargetRate(8);
    EditField();
    // Twice, from moments that lie differently within the second.
    for (int round = 0; round < 2; ++round) {
        Type("a");
        std::string shown;
        for (int eighth = 0; eighth < 10; ++eighth) {
            shown += Get<Image>("Caret").tint().a > 0.5f ? '+' : '-';
            RunFrames();
        }
        EXPECT_EQ(shown, "++++----++") << round;
    }
}

TEST_F(TextControls, ALongTextSlidesToItsCaretAndEscapeOnlyLeavesTheField) {
    InputField& field = EditField();
    Type(std::string(40, 'w'));
    EXPECT_NEAR(CenterOf("Caret").x, 648, 1);

    Send({input::KeyChange{Key::Escape}});
    EXPECT_FALSE(field.isFocused());
    // The field uses up this press to lose its focus; only the next press counts as going back.
    EXPECT_FALSE(Input::BackPressed());
    Send({input::KeyChange{Key::Escape, false}, input::KeyChange{Key::Escape}});
    EXPECT_TRUE(Input::BackPressed());
}

TEST_F(TextControls, ADropdownOpensAboveEverythingAndClosesOnAChoiceOrAClickOutside) {
    Dropdown& dropdown = ShowDropdown("center");
    EXPECT_EQ(dropdown.caption()->text(), "one") << "shown, it names its choice";
    // Shown after the dropdown and up to a height of 360, this picture lies over the place where
    // the list opens, so the click on "three" works only if the list comes above it.
    Show("{'rect': {'anchor': 'bottom-edge', 'size': 360}, 'components': {'Image': {}}}");
    std::vector<int> heard;
    dropdown.onValueChanged().Add({this, [&](int value) { heard.push_back(value); }});
    Click("caption");
    // The dropdown's lower side is at 400 - 30 = 370, and three items of 50 hang from there down
    // to 220.
    EXPECT_EQ(OnScreen(Named("OpenList")), Rect(350, 220, 300, 150));
    Click("three");
    EXPECT_EQ(dropdown.caption()->text(), "three");

    Click("caption");
    Click(Vec2(10, 790));
    EXPECT_FALSE(dropdown.isOpen());

    dropdown.Open();
    Stroke(Key::Up);
    Stroke(Key::Return);
    // A value below the range becomes the first option and is announced as 0. The click outside
    // added nothing to the list, so 1 comes from the Up key alone.
    dropdown.setValue(-5);
    EXPECT_EQ(heard, std::vector({2, 1, 0}));
}

TEST_F(TextControls, ADropdownWithNoRoomBelowOpensUpwards) {
    ShowDropdown("bottom").Open();
    EXPECT_EQ(OnScreen(Named("OpenList")), Rect(350, 60, 300, 150));
}

}  // namespace
}  // namespace engine
