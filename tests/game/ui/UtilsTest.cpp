// The interface's small operations: numbers, colours, alpha, layers, the pointer and the controls.
#include "UiTest.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

using enum UIUtils::eNumberFormatType;

// Each test gets a fresh fixture, so the content, the English texts and an instantiated screen are
// ready before its body runs. The tests call the static functions of UIUtils and read the outcome
// back from the components, not just from the returned value. Frames advance only when a test runs
// them, which the pointer test relies on.
class UtilsTest : public UiTest {};

TEST_F(UtilsTest, NumbersAreShortenedByTheirKindWithDecimalsOnlyWhereTheyAreAskedFor) {
    struct Case {
        double number;
        UIUtils::eNumberFormatType type;
        std::string withDecimals, without;
    };
    // With decimals asked for, a number below 1 gets two, one from 1 to below 10 gets one, and one
    // from 10 gets none. The count is chosen before rounding, so 0.999 gives "1.00" and 9.99 gives
    // "10.0". A negative number is below 1 as well, hence "-3.20". Once a letter is used there is
    // one decimal whatever the flag says. The normal kinds change to K at 1000 and to M at a
    // million, with no letter above that; the 1K kind waits until a million for K and a billion
    // for M.
    const Case cases[] = {
        {0.456, E_NORMAL_LETTER_MULTIPLIER, "0.46", "0"},
        {0.999, E_NORMAL_LETTER_MULTIPLIER, "1.00", "1"},
        {1, E_NORMAL_LETTER_MULTIPLIER, "1.0", "1"},
        {5.26, E_NORMAL_LETTER_MULTIPLIER, "5.3", "5"},
        {9.99, E_NORMAL_LETTER_MULTIPLIER, "10.0", "10"},
        {10.4, E_NORMAL_LETTER_MULTIPLIER, "10", "10"},
        {999.4, E_NORMAL_LETTER_MULTIPLIER, "999", "999"},
        {1000, E_NORMAL_LETTER_MULTIPLIER, "1.0K", "1.0K"},
        {1560, E_NORMAL_LETTER_MULTIPLIER, "1.6K", "1.6K"},
        {999'900, E_NORMAL_LETTER_MULTIPLIER, "999.9K", "999.9K"},
        {1'000'000, E_NORMAL_LETTER_MULTIPLIER, "1.0M", "1.0M"},
        {2'500'000'000, E_NORMAL_LETTER_MULTIPLIER, "2500.0M", "2500.0M"},
        {-3.2, E_NORMAL_LETTER_MULTIPLIER, "-3.20", "-3"},
        {0.456, E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K, "0", "0"},
        {5.26, E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K, "5", "5"},
        {1560, E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K, "1.6K", "1.6K"},
        {2'000'000, E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K, "2.0M", "2.0M"},
        {0.456, E_1K_LETTER_MULTIPLIER, "0.46", "0"},
        {5.26, E_1K_LETTER_MULTIPLIER, "5.3", "5"},
        {1560, E_1K_LETTER_MULTIPLIER, "1560", "1560"},
        {999'999, E_1K_LETTER_MULTIPLIER, "999999", "999999"},
        {1'000'000, E_1K_LETTER_MULTIPLIER, "1000.0K", "1000.0K"},
        {1'000'000'000, E_1K_LETTER_MULTIPLIER, "1000.0M", "1000.0M"},
        {5.26, E_NONE, "5.26", "5"},
        {1560.5, E_NONE, "1560.5", "1560"},
    };
    // Both values of the flag are tried on each row, and the kind is streamed as its number so
    // that a failure names the row.
    for (const Case& c : cases) {
        EXPECT_EQ(UIUtils::formatNumber(c.number, c.type, true), c.withDecimals)
            << c.number << " of kind " << static_cast<int>(c.type);
        EXPECT_EQ(UIUtils::formatNumber(c.number, c.type, false), c.without)
            << c.number << " of kind " << static_cast<int>(c.type);
    }

    // Trailing zeros go only when they stand behind a decimal point, so "300" stays whole. A point
    // left with nothing after it goes too, and the zero inside "1.05" is kept because a digit
    // follows it.
    const std::pair<std::string_view, std::string_view> trimmed[] = {
        {"2.500", "2.5"}, {"3.000", "3"}, {"3.", "3"}, {"300", "300"}, {"1.05", "1.05"}, {"0.0", "0"}, {"", ""}};
    for (const auto& [number, expected] : trimmed) EXPECT_EQ(UIUtils::removeUnnecessaryCommas(number), expected);
}

TEST_F(UtilsTest, AnOrdinalTakesTheSuffixOfItsLastTwoDigitsAndRaisesOrLowersIt) {
    using enum UIUtils::OrdinalSuffixFormat;
    // The key is built from the last two digits without the sign: 101 gives 1, 112 gives 12, 199
    // gives 99 and -3 gives 3. One digit would not be enough, since 11 and 21 end alike but are
    // written 11th and 21st.
    const std::pair<int64_t, std::string_view> tids[] = {{1, "TID_GEN_ORDINAL_1"},    {21, "TID_GEN_ORDINAL_21"},
                                                         {101, "TID_GEN_ORDINAL_1"},  {11, "TID_GEN_ORDINAL_11"},
                                                         {112, "TID_GEN_ORDINAL_12"}, {-3, "TID_GEN_ORDINAL_3"},
                                                         {0, "TID_GEN_ORDINAL_0"},    {199, "TID_GEN_ORDINAL_99"}};
    for (const auto& [number, tid] : tids) EXPECT_EQ(UIUtils::GetOrdinalSuffixTid(number), tid) << number;

    // The suffixes expected here are English, the language set by the fixture. After the number
    // come the format, the least count of digits and whether thousands are separated: 7 with three
    // digits becomes 007, and 1234 loses its comma when the last argument is false.
    const std::pair<std::string, std::string_view> written[] = {
        {UIUtils::FormatOrdinalNumber(3), "3rd"},
        {UIUtils::FormatOrdinalNumber(11), "11th"},
        {UIUtils::FormatOrdinalNumber(22, SUBSCRIPT), "22<sub>nd</sub>"},
        {UIUtils::FormatOrdinalNumber(1234), "1,234th"},
        {UIUtils::FormatOrdinalNumber(1234, DEFAULT, 0, false), "1234th"},
        {UIUtils::FormatOrdinalNumber(7, SUPERSCRIPT, 3), "007<sup>th</sup>"},
    };
    for (const auto& [text, expected] : written) EXPECT_EQ(text, expected);
}

TEST_F(UtilsTest, ColoursAreReadFromHexadecimalOrWholeNumbersAndAnythingElseGivesWhiteOrZero) {
    // Red, green and blue are fractions of 255 and may differ in the last bits, so they are
    // compared within a tolerance. Alpha has to match exactly.
    const auto expectColour = [](Color color, Color expected, std::string_view what) {
        EXPECT_NEAR(color.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(color.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(color.b, expected.b, 1e-4f) << what;
        EXPECT_EQ(color.a, expected.a) << what;
    };
    const Color orange(1.f, 128.f / 255.f, 0.f);
    expectColour(UIUtils::hexStrtoColor("FF8000"), orange, "upper case");
    // Digits after the sixth are ignored: "ab" does not become the alpha.
    expectColour(UIUtils::hexStrtoColor("ff8000ab"), orange, "beyond six digits");
    // A pair that is not hexadecimal counts as zero for its own channel and the rest is still
    // read: "zz" gives red 0, "10" gives green 16 and "aB", in mixed case, gives blue 171.
    expectColour(UIUtils::hexStrtoColor("zz10aB"), Color(0.f, 16.f / 255.f, 171.f / 255.f), "no digit");
    expectColour(UIUtils::hexStrtoColor("9a0f3c"), Color(154.f / 255.f, 15.f / 255.f, 60.f / 255.f), "mixed");
    EXPECT_EQ(UIUtils::colortoHexStr(UIUtils::hexStrtoColor("9a0f3c")), "9a0f3c");
    // Writing gives six lower-case digits and drops the alpha, so a colour that is partly
    // transparent does not survive the way there and back. Blue 64 is written as 40.
    EXPECT_EQ(UIUtils::colortoHexStr(Color(1.f, 0.f, 64.f / 255.f, 0.2f)), "ff0040");

    const std::vector<std::string> hex{"ff", "80", "00"};
    expectColour(UIUtils::hexStrstoColor(hex), orange, "three hexadecimal");
    // Exactly three strings are needed; with two, the ones that are present are not used and the
    // whole colour is white.
    expectColour(UIUtils::hexStrstoColor(std::vector<std::string>{"ff", "80"}), Color::white, "two hexadecimal");
    const std::vector<std::string> whole{"255", "128", "0"};
    expectColour(UIUtils::intStrstoColor(whole), orange, "three whole");
    expectColour(UIUtils::intStrstoColor(std::vector<std::string>{"1", "2", "3", "4"}), Color::white, "four whole");

    const std::vector<std::string> floats{"1.5", "-2", "3e1"};
    // Exponents are understood, so "3e1" is 30.
    EXPECT_EQ(UIUtils::floatStrstoVector3(floats), Vec3(1.5f, -2.f, 30.f));
    // A string that is no number makes only its own component zero, while a wrong count of
    // strings, as in the next check, makes the whole vector zero.
    EXPECT_EQ(UIUtils::floatStrstoVector3(std::vector<std::string>{"1", "x", "3"}), Vec3(1.f, 0.f, 3.f));
    EXPECT_EQ(UIUtils::floatStrstoVector3(std::vector<std::string>{"1", "2"}), Vec3::zero);
}

TEST_F(UtilsTest, AlphaGoesToTheCanvasGroupElseTheSpriteElseEveryMaterial) {
    SceneObject& grouped = Show("{'rect': {}, 'components': {'CanvasGroup': {}}}");
    // This object carries both a group and a sprite, so that the order of preference between them
    // can be seen.
    SpriteRenderer& groupedSprite = *grouped.AddComponent<SpriteRenderer>();
    SceneObject& sprite = *SceneObject::Create("sprite");
    SpriteRenderer& spriteRenderer = *sprite.AddComponent<SpriteRenderer>();
    SceneObject& mesh = *SceneObject::Create("mesh");
    MeshRenderer& meshRenderer = *mesh.AddComponent<MeshRenderer>();
    // The empty third slot checks that setAlpha passes over a missing material instead of
    // dereferencing it.
    meshRenderer.setMaterials({std::make_shared<Material>(), std::make_shared<Material>(), nullptr});
    SceneObject& bare = *SceneObject::Create("bare");

    UIUtils::setAlpha(&grouped, 0.25f);
    EXPECT_EQ(grouped.GetComponent<CanvasGroup>()->alpha(), 0.25f);
    EXPECT_EQ(groupedSprite.color().a, 1.f) << "the group takes it, not the sprite";
    UIUtils::setAlpha(&sprite, 0.5f);
    EXPECT_EQ(spriteRenderer.color().a, 0.5f);
    // Only the alpha may change; the tint must stay as it was.
    EXPECT_EQ(spriteRenderer.color().r, 1.f);
    UIUtils::setAlpha(&mesh, 0.75f);
    EXPECT_EQ(meshRenderer.materials()[0]->color().a, 0.75f);
    EXPECT_EQ(meshRenderer.materials()[1]->color().a, 0.75f);
    // With nothing to take the alpha, or with no object, the call has to return quietly.
    UIUtils::setAlpha(&bare, 0.5f);
    UIUtils::setAlpha(nullptr, 0.5f);

    // Reading looks in the same order as writing, so each object gives back what was set above.
    // Zero is also the answer for an object with nothing to read and for null, so it does not by
    // itself mean that something is transparent.
    const std::pair<SceneObject*, float> read[] = {
        {&grouped, 0.25f}, {&sprite, 0.5f}, {&mesh, 0.75f}, {&bare, 0.f}, {nullptr, 0.f}};
    for (const auto& [object, alpha] : read) EXPECT_EQ(UIUtils::getAlpha(object), alpha);

    // All four combinations are tried because the two flags are independent. Visibility drives the
    // alpha alone, while interactable drives both the group's interaction and its blocking of
    // raycasts. A group can therefore be seen and still let the pointer through, or be unseen and
    // catch it.
    for (const auto& [visible, interactable] : {std::pair(true, true), {true, false}, {false, true}, {false, false}}) {
        UIUtils::setGOVisible(&grouped, visible, interactable);
        const CanvasGroup& group = *grouped.GetComponent<CanvasGroup>();
        EXPECT_EQ(group.alpha(), visible ? 1.f : 0.f);
        EXPECT_EQ(group.interactable(), interactable);
        EXPECT_EQ(group.blocksRaycasts(), interactable);
    }
    UIUtils::setGOVisible(nullptr, true, true);
}

TEST_F(UtilsTest, ALayerGoesToEveryDescendantOrOnlyToTheChildrenNamedAndAnIdOverridesTheName) {
    SceneObject& root = Show(
        "{'rect': {}, 'children': {'a': {'rect': {}, 'children': {'deep': {'rect': {}}}}, "
        "'b': {'rect': {}}}}");
    SceneObject& a = *root.Find("a");
    SceneObject& deep = *root.Find("a/deep");
    SceneObject& b = *root.Find("b");
    // The layers are read afresh at each call, in the order root, a, deep, b, which is the order
    // of the expected lists below.
    const auto layers = [&] { return std::vector{root.layer(), a.layer(), deep.layer(), b.layer()}; };

    UIUtils::setLayer(&root, "UI");
    EXPECT_EQ(layers(), std::vector<int>(4, Layers::UI));
    Transform* const only[] = {&b.transform()};
    // With a list of children, the root and those named change and the others are left alone. Here
    // root and b go to the default layer, while a and deep keep UI from the call before.
    UIUtils::setLayer(&root, "Default", only);
    EXPECT_EQ(layers(), (std::vector{Layers::DEFAULT, Layers::UI, Layers::UI, Layers::DEFAULT}));
    // An empty list means the whole tree again, and the id given last wins over the name
    // "Default".
    UIUtils::setLayer(&root, "Default", {}, Layers::IGNORE_RAYCAST);
    EXPECT_EQ(layers(), std::vector<int>(4, Layers::IGNORE_RAYCAST));
    UIUtils::setLayer(nullptr, "UI");

    // Being a child here covers any depth and includes the object itself. A parent is not a child
    // of its descendant, separate branches are unrelated, and null on either side gives false.
    EXPECT_TRUE(UIUtils::is1stChildOf2nd(&deep, &root));
    EXPECT_TRUE(UIUtils::is1stChildOf2nd(&a, &a));
    EXPECT_FALSE(UIUtils::is1stChildOf2nd(&root, &deep));
    EXPECT_FALSE(UIUtils::is1stChildOf2nd(&deep, &b));
    EXPECT_FALSE(UIUtils::is1stChildOf2nd(nullptr, &root));
    EXPECT_FALSE(UIUtils::is1stChildOf2nd(&root, nullptr));

    // The switch is static and belongs to no object, so the test ends with it turned on.
    UIUtils::setTouchesEnabledForCanvas3D(false);
    EXPECT_FALSE(UIUtils::getTouchesEnabledForCanvas3D());
    UIUtils::setTouchesEnabledForCanvas3D(true);
    EXPECT_TRUE(UIUtils::getTouchesEnabledForCanvas3D());
}

TEST_F(UtilsTest, EachControlIsSetWhenItIsThereAndTheCallSaysWhetherItWas) {
    // The toggle has two nodes called Label at different depths and a text with another name, so
    // that colouring can be shown to go by name and to reach below the first level.
    SceneObject& panel = Show(R"({'rect': {}, 'children': {
        'toggle': {'rect': {}, 'components': {'Toggle': {}}, 'children': {
            'Label': {'rect': {}, 'components': {'Text': {}}},
            'inner': {'rect': {}, 'children': {'Label': {'rect': {}, 'components': {'Text': {}}}}},
            'Other': {'rect': {}, 'components': {'Text': {}}}}},
        'field': {'rect': {}, 'components': {'InputField': {}}, 'children': {
            'Placeholder': {'rect': {}, 'components': {'Text': {}}}}},
        'button': {'rect': {}, 'components': {'Image': {}, 'Button': {}}},
        'slider': {'rect': {}, 'components': {'Slider': {}}},
        'text': {'rect': {}, 'components': {'Text': {}}},
        'bare': {'rect': {}}}})");
    SceneObject* toggle = panel.Find("toggle").get();
    SceneObject* field = panel.Find("field").get();
    SceneObject* button = panel.Find("button").get();
    SceneObject* slider = panel.Find("slider").get();
    SceneObject* bare = panel.Find("bare").get();

    // Every label of the toggle, at any depth, takes the colour of its state; other texts keep theirs.
    const auto labels = [&] {
        return std::vector{panel.Find("toggle/Label")->GetComponent<Text>()->color(),
                           panel.Find("toggle/inner/Label")->GetComponent<Text>()->color()};
    };
    // Taken before the toggle is touched and compared after it has been through green, red and
    // gray.
    const Color other = panel.Find("toggle/Other")->GetComponent<Text>()->color();
    EXPECT_TRUE(UIUtils::setToggleValue(toggle, true));
    EXPECT_TRUE(toggle->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(labels(), std::vector(2, Color::green));
    EXPECT_TRUE(UIUtils::setToggleValue(toggle, false));
    EXPECT_FALSE(toggle->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(labels(), std::vector(2, Color::red));
    EXPECT_TRUE(UIUtils::setToggleEnabled(toggle, false));
    EXPECT_FALSE(toggle->GetComponent<Toggle>()->interactable());
    // The toggle is both off and disabled at this point. Gray rather than red shows that being
    // disabled outweighs the value.
    UIUtils::configToggle(toggle);
    EXPECT_EQ(labels(), std::vector(2, Color::gray));
    EXPECT_EQ(panel.Find("toggle/Other")->GetComponent<Text>()->color(), other);
    EXPECT_TRUE(UIUtils::setToggleEnabled(toggle, true));
    EXPECT_TRUE(toggle->GetComponent<Toggle>()->interactable());
    std::vector<bool> toggled;
    // An empty function is refused, and the call returns false although the toggle exists.
    EXPECT_FALSE(UIUtils::setToggleCallback(toggle, {})) << "no callback";
    EXPECT_TRUE(UIUtils::setToggleCallback(toggle, [&](bool on) { toggled.push_back(on); }));
    // The toggle was last set to off, so this is a real change and the callback hears it once. The
    // changes made before the callback was set are not in the list.
    UIUtils::setToggleValue(toggle, true);
    EXPECT_EQ(toggled, std::vector{true});

    // The value given goes to the text of the Placeholder child, as the hint shown by the field;
    // what the user types is a separate text, set below through the field itself.
    EXPECT_TRUE(UIUtils::setInputFieldValue(field, "Your name"));
    EXPECT_EQ(panel.Find("field/Placeholder")->GetComponent<Text>()->text(), "Your name");
    std::vector<std::string> typed;
    EXPECT_TRUE(UIUtils::setInputFieldCallback(field, [&](const std::string& text) { typed.push_back(text); }));
    // Setting the text from code is enough to reach the callback; no key input is needed.
    field->GetComponent<InputField>()->setText("Gorv");
    EXPECT_EQ(typed, std::vector<std::string>{"Gorv"});

    int clicks = 0;
    EXPECT_TRUE(UIUtils::setButtonCallback(button, [&] { ++clicks; }));
    // The press comes before the button is disabled below, so that it counts.
    button->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UIUtils::setButtonEnabled(button, false));
    EXPECT_FALSE(button->GetComponent<Button>()->interactable());
    EXPECT_TRUE(UIUtils::setButtonEnabled(button, true));
    EXPECT_TRUE(button->GetComponent<Button>()->interactable());

    // A slider takes only a value from nought to one.
    std::vector<float> slid;
    // The callback is set before the values are tried, so the list records exactly which of them
    // reached the slider.
    EXPECT_TRUE(UIUtils::setSliderCallback(slider, [&](float value) { slid.push_back(value); }));
    // Both ends of the range are accepted. Values outside it are refused, not clamped: clamping
    // -0.01 after 1 would move the slider to 0, whereas it has to stay at 1 and the callback must
    // hear only the three accepted values.
    for (const auto& [value, taken] :
         {std::pair(0.5f, true), {0.f, true}, {1.f, true}, {-0.01f, false}, {1.01f, false}}) {
        EXPECT_EQ(UIUtils::setSliderValue(slider, value), taken) << value;
    }
    EXPECT_EQ(slider->GetComponent<Slider>()->value(), 1.f);
    EXPECT_EQ(slid, (std::vector{0.5f, 0.f, 1.f}));
    EXPECT_TRUE(UIUtils::setSliderEnabled(slider, false));
    EXPECT_FALSE(slider->GetComponent<Slider>()->interactable());

    EXPECT_TRUE(UIUtils::setTextValue(panel.Find("text").get(), "said"));
    EXPECT_EQ(panel.Find("text")->GetComponent<Text>()->text(), "said");

    // Without the control, or without an object, nothing is done and the call says so.
    for (SceneObject* none : {bare, static_cast<SceneObject*>(nullptr)}) {
        EXPECT_FALSE(UIUtils::setToggleValue(none, true));
        EXPECT_FALSE(UIUtils::setToggleEnabled(none, true));
        EXPECT_FALSE(UIUtils::setToggleCallback(none, [](bool) {}));
        EXPECT_FALSE(UIUtils::setInputFieldValue(none, "x"));
        EXPECT_FALSE(UIUtils::setInputFieldCallback(none, [](const std::string&) {}));
        EXPECT_FALSE(UIUtils::setButtonCallback(none, [] {}));
        EXPECT_FALSE(UIUtils::setButtonEnabled(none, true));
        EXPECT_FALSE(UIUtils::setSliderCallback(none, [](float) {}));
        EXPECT_FALSE(UIUtils::setSliderValue(none, 0.5f));
        EXPECT_FALSE(UIUtils::setSliderEnabled(none, true));
        EXPECT_FALSE(UIUtils::setTextValue(none, "x"));
        // The two config functions return nothing, so all that is asked of them here is to come
        // back without touching a missing control.
        UIUtils::configToggle(none);
        UIUtils::configInputField(none, "x");
    }
    // The placeholder of an object that is no field stays as it was.
    EXPECT_FALSE(UIUtils::setInputFieldValue(toggle, "x"));
}

TEST_F(UtilsTest, APictureLoadedIntoABoxKeepsItsHeightOrFitsItsWidthAndItsOwnShape) {
    const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>("UI/Kit/bar_back");
    // The shape below divides by the picture's size, so the test stops here if the picture cannot
    // be loaded.
    ASSERT_TRUE(sprite);
    const float aspect = sprite->size().x / sprite->size().y;
    SceneObject& box = Show("{'rect': {'size': [100, 50]}, 'components': {'Image': {}}}");
    RectTransform& rect = *RectTransform::Of(box);
    UIUtils::loadRawImageKeepingHeightAR(&box, "UI/Kit/bar_back");
    // The pointers are compared, so the image must hold the same shared sprite that the test
    // loaded, not an equal copy.
    EXPECT_EQ(box.GetComponent<Image>()->sprite(), sprite);
    EXPECT_NEAR(rect.size().y, 50.f, 1e-3f);
    EXPECT_NEAR(rect.size().x, 50.f * aspect, 1e-3f);

    // Keeping the width, the picture fits within the old box.
    for (const Vec2 size : {Vec2(100, 50), Vec2(20, 400), Vec2(400, 20)}) {
        // The call before has resized the box, so each round has to set its starting size again.
        rect.SetSize(size);
        UIUtils::loadRawImageKeepingWidthAR(&box, "UI/Kit/bar_back");
        // The smaller of the two ratios decides, so the picture never sticks out on either side. A
        // picture of 200 by 50 in the box of 20 by 400 would take min(0.1, 8) and become 20 by 5;
        // in the box of 400 by 20 it would take min(2, 0.4) and become 80 by 20. The width is
        // therefore kept only when it is the tighter side.
        const float scale = std::min(size.x / sprite->size().x, size.y / sprite->size().y);
        EXPECT_NEAR(rect.size().x, sprite->size().x * scale, 1e-3f) << size.x << "x" << size.y;
        EXPECT_NEAR(rect.size().y, sprite->size().y * scale, 1e-3f) << size.x << "x" << size.y;
    }

    // What is not there changes nothing.
    rect.SetSize({100, 50});
    UIUtils::loadRawImageKeepingHeightAR(&box, "UI/Kit/no_such_picture");
    UIUtils::loadRawImageKeepingWidthAR(&box, "UI/Kit/no_such_picture");
    EXPECT_EQ(rect.size(), Vec2(100, 50));
    EXPECT_EQ(box.GetComponent<Image>()->sprite(), sprite);
    // Dividing one side of such a box by the other would be zero by zero, and the resulting NaN
    // could spread into the size.
    rect.SetSize({0, 0});
    UIUtils::loadRawImageKeepingHeightAR(&box, "UI/Kit/no_such_picture");
    UIUtils::loadRawImageKeepingWidthAR(&box, "UI/Kit/no_such_picture");
    EXPECT_EQ(rect.size(), Vec2(0, 0)) << "nor in a box of no size, which has no shape to keep";
    // The size is put back because the last check of this test expects the box to be 100 by 50
    // still.
    rect.SetSize({100, 50});
    UIUtils::loadRawImageKeepingHeightAR(nullptr, "UI/Kit/bar_back");

    // A raw picture is loaded as a texture, and takes the texture's shape at the box's height.
    SceneObject& raw = Show("{'rect': {'size': [100, 50]}, 'components': {'RawImage': {}}}");
    const std::shared_ptr<Texture> icon = Resources::Load<Texture>("App/icon");
    ASSERT_TRUE(icon);
    UIUtils::loadRawImageKeepingWidthAR(&raw, "App/icon");
    EXPECT_EQ(raw.GetComponent<RawImage>()->texture(), icon);
    // The same fitting rule as for sprites, now with the texture's size: a square texture would
    // come out 50 by 50, limited by the height.
    const float fit = std::min(100.f / icon->size().x, 50.f / icon->size().y);
    EXPECT_NEAR(RectTransform::Of(raw)->size().x, icon->size().x * fit, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(raw)->size().y, icon->size().y * fit, 1e-3f);
    RectTransform::Of(raw)->SetSize({100, 50});
    UIUtils::loadRawImageKeepingHeightAR(&raw, "UI/Kit/no_such_picture");
    EXPECT_EQ(raw.GetComponent<RawImage>()->texture(), icon);
    EXPECT_EQ(RectTransform::Of(raw)->size(), Vec2(100, 50));
    RectTransform::Of(raw)->SetSize({0, 0});
    UIUtils::loadRawImageKeepingHeightAR(&raw, "UI/Kit/no_such_picture");
    UIUtils::loadRawImageKeepingWidthAR(&raw, "UI/Kit/no_such_picture");
    EXPECT_EQ(RectTransform::Of(raw)->size(), Vec2(0, 0));
    RectTransform::Of(raw)->SetSize({100, 50});
    // A texture made in memory has known sides, so the result can be stated exactly: 300 by 100 is
    // three to one, and at a height of 50 the width becomes 150.
    const auto texture = std::make_shared<Texture>(300, 100);
    UIUtils::loadRawImageKeepingHeightAR(&raw, texture);
    EXPECT_EQ(raw.GetComponent<RawImage>()->texture(), texture);
    EXPECT_EQ(RectTransform::Of(raw)->size(), Vec2(150, 50));
    // A null texture is ignored; it neither clears the picture nor changes the size.
    UIUtils::loadRawImageKeepingHeightAR(&raw, std::shared_ptr<Texture>());
    EXPECT_EQ(raw.GetComponent<RawImage>()->texture(), texture);
    UIUtils::loadRawImageKeepingHeightAR(&box, texture);
    EXPECT_EQ(rect.size(), Vec2(100, 50)) << "an image is no raw picture";
}

TEST_F(UtilsTest, ThePointerIsReadOnlyInTheFrameThatItGoesDownOrUpAndATouchMustLastLongEnough) {
    // With no press in the current frame the position is negative, which no point on the screen
    // is. The value is kept to recognise this answer again later.
    const Vec3 nowhere = UIUtils::getTouchPosition();
    EXPECT_LT(nowhere.x, 0.f);
    EXPECT_LT(nowhere.y, 0.f);
    EXPECT_FALSE(UIUtils::hasPressed());
    EXPECT_FALSE(UIUtils::hasReleased());

    // Injected events take effect in the next frame, so a frame has to run before anything is
    // read. A mouse change with its defaults is a press.
    Input::Inject(input::MouseMove{{40, 30}});
    Input::Inject(input::MouseChange{});
    RunFrames(1);
    EXPECT_TRUE(UIUtils::hasPressed());
    EXPECT_EQ(UIUtils::getTouchPosition().xy(), Vec2(40, 30));
    // The position of a release is separate from that of a press and still gives the answer for
    // none.
    EXPECT_EQ(UIUtils::getUntouchPosition(), nowhere);
    EXPECT_FALSE(UIUtils::hasReleased());
    RunFrames(1);
    EXPECT_EQ(UIUtils::getTouchPosition(), nowhere) << "only in the frame it went down";
    EXPECT_FALSE(UIUtils::hasPressed());
    // The button stays down for about half a second, leaving room on both sides of the limits 0.4
    // and 0.7 tried below, so the length of single frames does not matter.
    RunFor(0.5);
    Input::Inject(input::MouseChange{.down = false});
    RunFrames(1);
    EXPECT_TRUE(UIUtils::hasReleased());
    // The pointer has not moved since the press, so the release is reported at the same point.
    EXPECT_EQ(UIUtils::getUntouchPosition().xy(), Vec2(40, 30));
    EXPECT_TRUE(UIUtils::hasTouched(0.4f));
    EXPECT_FALSE(UIUtils::hasTouched(0.7f));
    RunFrames(1);
    // A limit of zero is met by a touch of any length, so only the passing of the release frame
    // can make this false.
    EXPECT_FALSE(UIUtils::hasTouched(0.f)) << "only in the frame it went up";
}

TEST_F(UtilsTest, TheScreensShapeIsTwoToOneFromOnePointNineAndSixteenToNineFromOnePointFive) {
    using enum UIUtils::eScreenAspectRationType;
    // The height is fixed at 1000, so the width reads directly as the ratio. Each bound belongs to
    // the wider shape: 1900 is 1.9 and counts as two to one, 1890 falls just below it, 1500 is
    // still sixteen to nine and 1490 is four to three.
    for (const auto& [width, shape] :
         {std::pair(2000, E_2_1), {1900, E_2_1}, {1890, E_16_9}, {1500, E_16_9}, {1490, E_4_3}, {1000, E_4_3}}) {
        // The shape is read straight after the size is set, with no frame between, so it must be
        // worked out from the current size.
        Screen::SetSize(width, 1000);
        EXPECT_EQ(UIUtils::screenAspectRationType(), shape) << width;
    }
}

}  // namespace
}  // namespace game
