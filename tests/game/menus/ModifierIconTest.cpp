/*
 * Gives modifier icons their modifiers and compares their texts, tooltips and rarity titles with
 * what the modifiers themselves say. An icon is spawned from its shipped template or built from a
 * short one, filled by InitFromDefinition and read back through TextOf. A tooltip is written at
 * another time, when a trigger opens it, and by the icon that the trigger belongs to. Switching
 * the language shows which texts follow it and which stay as written, and each test that switches
 * goes back to English at its end.
 */
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/info/ModifierIcon.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/ui/UiTest.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {
namespace {

class ModifierIconTest : public UiTest {
protected:
    // The tests keep the returned Shared in a local, since the icon is handed only the raw pointer
    // from it.
    static Shared<Modifier> Mod(std::string_view sku) {
        return Modifier::CreateFromDefinition(
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LIVE_EVENTS_MODIFIERS, sku));
    }
    // The path must lead to an object with a Text, as neither lookup is checked.
    static std::string TextOf(const SceneObject& root, std::string_view path) {
        return root.Find(path)->GetComponent<Text>()->text();
    }
};

TEST_F(ModifierIconTest, TheLongDescriptionFollowsTheLanguageWithItsParameters) {
    SceneObject& made = Spawn("UI/Menu/Common/PF_ModifierIcon");
    made.GetComponent<ModifierIcon>();
    const Shared<Modifier> speed = Mod("mod_dragon_speed");
    ASSERT_TRUE(speed);
    // The long form, as a tournament's screen asks for it.
    SceneObject& longForm = *MakeTemplate(
                                 "{'rect': {}, 'components': {'ModifierIcon': {'text': 'text', 'shortText': "
                                 "false}}, 'children': {'text': {'rect': {}, 'components': {'Text': {}}}}}")
                                 .Instantiate(&made);
    // With shortText false the icon writes GetDescription; the shipped icon in the next test
    // writes GetDescriptionShort.
    longForm.GetComponent<ModifierIcon>()->InitFromDefinition(speed.get());
    const std::string english = TextOf(longForm, "text");
    EXPECT_EQ(english, speed->GetDescription());
    // 25 is the modifier's own figure, so finding it shows that the parameter was put into the
    // sentence.
    EXPECT_NE(english.find("25"), std::string::npos) << english;
    SetLanguage("lang_chinese");
    // The icon is not filled again after the switch, so a changed text means that it rewrote
    // itself.
    const std::string chinese = TextOf(longForm, "text");
    EXPECT_NE(chinese, english);
    // The figure has to survive the translation too, which a text localized again without its
    // parameters would lose.
    EXPECT_NE(chinese.find("25"), std::string::npos) << chinese;
    SetLanguage("lang_english");
}

TEST_F(ModifierIconTest, ItsTooltipIsFilledOnlyWhenItsOwnTriggerOpensIt) {
    SceneObject& first = Spawn("UI/Menu/Common/PF_ModifierIcon");
    SceneObject& second = Spawn("UI/Menu/Common/PF_ModifierIcon");
    const Shared<Modifier> speed = Mod("mod_dragon_speed");
    const Shared<Modifier> fury = Mod("mod_dragon_fury_duration");
    first.GetComponent<ModifierIcon>()->InitFromDefinition(speed.get());
    second.GetComponent<ModifierIcon>()->InitFromDefinition(fury.get());
    EXPECT_EQ(TextOf(first, "text"), speed->GetDescriptionShort());
    EXPECT_TRUE(first.Find("medal/picture")->GetComponent<Image>()->sprite());

    const Ptr<UITooltipTrigger> trigger = first.GetComponent<ModifierIcon>()->trigger();
    trigger->OpenTooltip();
    // Time for the trigger to bring its tooltip up before the tooltip is read.
    RunFor(0.5);
    const Ptr<ModifierTooltip> tooltip = trigger->tooltip()->GetComponent<ModifierTooltip>();
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->nameText()->text()->text(), speed->GetName());
    EXPECT_EQ(tooltip->descriptionText()->text(), speed->GetDescription());

    // The other icon hears the same event, and leaves a tooltip that is not its own alone.
    second.GetComponent<ModifierIcon>()->OnTooltipOpen(trigger->tooltip().get(), trigger.get());
    EXPECT_EQ(tooltip->descriptionText()->text(), speed->GetDescription());

    // Its texts stay as they were written while it is open, though the modifier's own follow the language.
    const std::string english = speed->GetName();
    SetLanguage("lang_chinese");
    // Proves that the switch reached the modifier, so that the unchanged tooltip below means
    // something.
    EXPECT_NE(speed->GetName(), english);
    EXPECT_EQ(tooltip->nameText()->text()->text(), english);
    SetLanguage("lang_english");
}

TEST_F(ModifierIconTest, ARarityGroupShowsTheOneTitleOfItsRarity) {
    SceneObject& group = Show(R"({'rect': {}, 'components': {'RarityTitleGroup': {'titles': ['rare', 'epic']}},
        'children': {'rare': {'rect': {}, 'components': {'RarityTitle': {'rarity': 'rare', 'text': '.'}, 'Text': {}}},
                     'epic': {'rect': {}, 'components': {'RarityTitle': {'rarity': 'epic', 'text': '.'}, 'Text': {}}}}})");
    RarityTitleGroup& titles = *group.GetComponent<RarityTitleGroup>();
    // The title whose rarity matches is shown with the given text, and the other one is hidden.
    titles.InitFromRarity("epic", "Epic!");
    EXPECT_FALSE(group.Find("rare")->activeSelf());
    EXPECT_TRUE(group.Find("epic")->activeSelf());
    EXPECT_EQ(TextOf(group, "epic"), "Epic!");
    EXPECT_EQ(titles.activeTitle()->rarity(), "epic");
    // The group has titles for rare and epic alone, so "common" hides the one that was showing and
    // leaves activeTitle empty.
    titles.InitFromRarity("common", "Common");
    EXPECT_FALSE(group.Find("epic")->activeSelf());
    EXPECT_FALSE(titles.activeTitle());
}

}  // namespace
}  // namespace game
