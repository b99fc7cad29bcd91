#include "engine/ui/graphics/Image.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/hud/widgets/HUDFading.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class HUDFadingTest : public EngineTest {};

TEST_F(HUDFadingTest, LeavingAnAreaFadesToBlackAndTheNextOneFadesBackIn) {
    const Ptr<SceneObject> screen =
        MakeTemplate("{'rect': 'fill', 'components': {'Image': {}, 'HUDFading': {}}}").Instantiate();
    const Ptr<Image> image = screen->GetComponent<Image>();
    const Ptr<HUDFading> fading = screen->GetComponent<HUDFading>();
    EXPECT_FALSE(image->enabled());

    Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(2.f);
    RunFor(0.5);
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
    RunFor(0.6);
    EXPECT_EQ(image->color().a, 1.f);
    EXPECT_EQ(fading->state(), HUDFading::State::WAITING_FADE_IN);

    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    RunFor(0.55);
    EXPECT_NEAR(image->color().a, 0.5f, 0.1f);
    RunFor(0.6);
    EXPECT_EQ(fading->state(), HUDFading::State::NONE);
    EXPECT_EQ(image->color().a, 0.f);
    RunFor(1.1);
    EXPECT_FALSE(image->enabled());
}

}  // namespace
}  // namespace game
