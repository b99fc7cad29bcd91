// The item tooltip of a shop pill: it opens beside its button on the side with room, outlasts the touch that opened
// it, and goes at the next touch.
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/shop/ShopController.h"
#include "game/ui/UiTest.h"
#include "game/ui/widgets/UITooltip.h"

namespace game {
namespace {

using State = ShopTooltip::State;

class ShopTooltipTest : public UiTest {
protected:
    ShopTooltipTest() : m_shop(Spawn("UI/Shop/PF_ShopTooltip").GetComponent<ShopTooltip>()) {
        m_shop->tooltip()->InitWithText("", "Words");
    }

    /// A button that far from the screen's middle, to the right.
    RectTransform& Anchor(float x) {
        RectTransform& anchor = *RectTransform::Of(Show("{'rect': {'size': [100, 100]}}"));
        anchor.setAnchoredPosition({x, 0.f});
        return anchor;
    }

    /// How far right of the anchor the tooltip was placed, in the units of its parent.
    float Offset(const RectTransform& anchor) const {
        const Transform& tooltip = m_shop->tooltip()->transform();
        return tooltip.localPosition().x - tooltip.parent()->InverseTransformPoint(anchor.position()).x;
    }

    static void Touch(bool down) { Input::Inject(input::Finger{.position = Vec2(100, 100), .down = down}); }

    Ptr<ShopTooltip> m_shop;
};

TEST_F(ShopTooltipTest, ItOpensTowardsTheMiddleOfTheScreenWithItsOffsetMirrored) {
    for (const auto& [x, offset] : {std::pair(700.f, -20.f), std::pair(-700.f, 20.f)}) {
        SCOPED_TRACE(x);
        RectTransform& anchor = Anchor(x);
        m_shop->Init(&anchor, {20.f, 0.f});
        m_shop->Show();
        RunFor(0.4);
        EXPECT_TRUE(m_shop->tooltip()->object().activeInHierarchy());
        EXPECT_NEAR(Offset(anchor), offset, 0.01f);
        m_shop->Hide();
        RunFor(0.5);
        EXPECT_EQ(m_shop->state(), State::IDLE);
        EXPECT_FALSE(m_shop->tooltip()->object().activeSelf());
    }
}

TEST_F(ShopTooltipTest, ATouchInItsFirstFiveFramesLeavesItOpenAndOneAfterClosesIt) {
    m_shop->Init(&Anchor(300.f), {20.f, 0.f});
    // The finger that opened it is still on the screen for its first frames.
    Touch(true);
    RunFrames(1);
    m_shop->Show();
    RunFrames(2);
    Touch(false);
    RunFrames(2);
    EXPECT_EQ(m_shop->state(), State::SAFE_FRAMES);
    RunFrames(1);
    EXPECT_EQ(m_shop->state(), State::WAITING_FOR_TOUCH);
    RunFrames(3);
    EXPECT_EQ(m_shop->state(), State::WAITING_FOR_TOUCH);
    EXPECT_TRUE(m_shop->tooltip()->object().activeInHierarchy());

    Touch(true);
    RunFrames(1);
    Touch(false);
    EXPECT_EQ(m_shop->state(), State::CLOSING);
    // It is closing for as long as its animation lasts.
    const float hiding = m_shop->tooltip()->animator()->tweenDuration();
    ASSERT_GT(hiding, 0.1f);
    RunFor(hiding - 0.05);
    EXPECT_EQ(m_shop->state(), State::CLOSING);
    RunFor(0.1);
    EXPECT_EQ(m_shop->state(), State::IDLE);
    EXPECT_FALSE(m_shop->tooltip()->object().activeSelf());
}

}  // namespace
}  // namespace game
