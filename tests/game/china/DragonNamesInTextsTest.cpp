/*
 * Looks up a list of guide, shop and offer texts in English and in Chinese, and expects each to
 * contain the name of the dragon it speaks of as that language writes it. Both sides come from the
 * localization tables, so renaming a dragon there without its texts makes the test fail.
 */
#include "game/content/LocalizationManager.h"
#include "game/ui/UiTest.h"

namespace game {
namespace {

class DragonNamesInTexts : public UiTest {};

// The guide's lent dragons and the packs that sell a dragon call it by the name the roster shows, so that a player
// knows which dragon is meant.
TEST_F(DragonNamesInTexts, ADragonIsCalledByItsOwnName) {
    struct Line {
        const char* text;
        const char* name;
    };
    // A new text that mentions one of these dragons is covered once its pair is added here.
    const Line lines[]{
        {"TID_CNTUTORIAL_TALK_MISSION_2", "TID_DRAGON_HELICOPTER_NAME"},
        {"TID_CNTUTORIAL_TALK_SIGN_2", "TID_DRAGON_HELICOPTER_NAME"},
        {"TID_CN_JXS_STEP1", "TID_DRAGON_HELICOPTER_NAME"},
        {"TID_CNTUTORIAL_TALK_EGG_4", "TID_DRAGON_CLASSIC_NAME"},
        {"TID_CNTUTORIAL_TIP_CHEST_1", "TID_DRAGON_CLASSIC_NAME"},
        {"TID_CNTUTORIAL_HINT_CLASSIC_DEATHTALK1", "TID_DRAGON_CLASSIC_NAME"},
        {"TID_SKIN_LNY_CLASSIC_FREE_DESC_POPUP", "TID_DRAGON_CLASSIC_NAME"},
        {"TID_SHOP_TITLE9", "TID_DRAGON_JAWFREY_NAME"},
        {"TID_CN_OFFER_JAWFREY_DESC", "TID_DRAGON_JAWFREY_NAME"},
        {"TID_CN_HUB_OFFER_J", "TID_DRAGON_JAWFREY_NAME"},
        {"TID_SHOP_TITLE10", "TID_DRAGON_BALROG_NAME"},
        {"TID_CN_OFFER_BALROG_DESC", "TID_DRAGON_BALROG_NAME"},
    };
    for (const char* language : {"lang_english", "lang_chinese"}) {
        SetLanguage(language);
        LocalizationManager& texts = *LocalizationManager::SharedInstance();
        for (const Line& line : lines) {
            const std::string text = texts.Localize(line.text);
            const std::string name = texts.Localize(line.name);
            // An empty name would be found in any text at position 0 and let each line pass, so
            // the name itself is checked first.
            ASSERT_FALSE(name.empty() || name.starts_with('#')) << language << " " << line.name;
            // The name may stand anywhere in the sentence, but has to appear in exactly this
            // spelling.
            EXPECT_NE(text.find(name), std::string::npos) << language << " " << line.text << ": " << text;
        }
    }
}

}  // namespace
}  // namespace game
