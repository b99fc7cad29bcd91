/*
 * Checks the values that the inspector attributes work out: numeric bounds and minimums, a
 * separator's defaults, and the choices of the list attributes. The first tests need nothing but
 * the attributes; the sku lists read the definitions, so their fixture loads the content first.
 */
#include "game/ContentFixture.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/debug/InspectorAttributes.h"
#include "game/meta/rewards/missions/MissionEnums.h"

namespace game {
namespace {

TEST(InspectorAttributes, NumbersKeepToTheirBounds) {
    const NumericRangeAttribute wide(-1e30f, 1e30f);
    // A float cannot hold 2147483647: the nearest is 2147483648, which overflows an int. The
    // bounds therefore stop at the next float towards zero, 2^31 - 128 = 2147483520.
    EXPECT_EQ(wide.intMin(), -2147483520);
    EXPECT_EQ(wide.intMax(), 2147483520);
    const NumericRangeAttribute narrow(-2.5f, 2.5f);
    // Whole bounds are cut towards zero, so -2 and 2 both lie inside -2.5 to 2.5.
    EXPECT_EQ(narrow.intMin(), -2);
    EXPECT_EQ(narrow.intMax(), 2);
    EXPECT_EQ(narrow.floatMax(), 2.5f);

    const MinAttribute half(0.5f);
    // For whole numbers the minimum is cut to a whole number first: 0.5 becomes 0 and lets 0
    // through, and 2.7 becomes 2 and lifts 1 to 2. Floats keep the exact bound.
    EXPECT_EQ(half.GetValue(0), 0);
    EXPECT_EQ(half.GetValue(3), 3);
    EXPECT_EQ(half.GetValue(0.2f), 0.5f);
    EXPECT_EQ(MinAttribute(2.7f).GetValue(1), 2);
}

TEST(InspectorAttributes, ASeparatorTakesTheDefaultsOfWhatItIsNotGiven) {
    // A lone number is taken as the size, a text with a colour as the title.
    const SeparatorAttribute sized(40.f);
    EXPECT_EQ(sized.text(), "");
    EXPECT_EQ(sized.size(), 40.f);
    EXPECT_EQ(sized.color(), SeparatorAttribute::DEFAULT_COLOR);
    const SeparatorAttribute titled("Spawning", Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(titled.size(), SeparatorAttribute::DEFAULT_SIZE);
    EXPECT_EQ(titled.text(), "Spawning");
}

TEST(InspectorAttributes, ListsOfEnumerationsAndRewardTypes) {
    // COUNT is listed too, as the names come from the enumeration as it stands.
    EXPECT_EQ(EnumListAttribute::Of<MissionDifficulty>().options(),
              (std::vector<std::string>{"EASY", "MEDIUM", "HARD", "COUNT"}));
    const std::vector<std::string> codes{"sc",    "pc",        "gf",  "dragon",    "egg", "fire",
                                         "multi", "multi_egg", "pet", "removeAds", "skin"};
    EXPECT_EQ(RewardTypeListAttribute(false).options(), codes);
    const RewardTypeListAttribute withEmpty(true);
    ASSERT_EQ(withEmpty.options().size(), codes.size() + 1);
    EXPECT_EQ(withEmpty.options().front(), "");
}

class SkuListAttributeTest : public ContentFixture {
protected:
    SkuListAttributeTest() { ContentManager::InitContent(false); }
};

TEST_F(SkuListAttributeTest, SkusOfACategoryComeAfterTheEmptyChoiceAndBeforeTheExtras) {
    // An unknown category is no error and leaves only the empty choice.
    EXPECT_EQ(SkuListAttribute("NO_SUCH_CATEGORY", true).options(), std::vector<std::string>{""});
    const std::vector<std::string> skus = DefinitionsManager::SharedInstance()->GetSkuList("PETS");
    ASSERT_FALSE(skus.empty());
    EXPECT_EQ(SkuListAttribute("PETS", false).options(), skus);

    // With extras the list stays empty until ValidateOptions fills it, with the extras after the
    // skus.
    SkuListAttribute extras("PETS", false, {"random"});
    EXPECT_TRUE(extras.options().empty());
    extras.ValidateOptions();
    ASSERT_EQ(extras.options().size(), skus.size() + 1);
    EXPECT_EQ(extras.options().back(), "random");
}

}  // namespace
}  // namespace game
