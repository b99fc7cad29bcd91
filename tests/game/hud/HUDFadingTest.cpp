/*
 * Sends the events of leaving and entering an area to a full-screen image and follows its fade to
 * black, its wait in the dark and its fade back. HUDFading drives the Image on the same object, so
 * the tests read the picture's alpha and enabled flag next to the component's state. RunFor moves
 * the time between checks, and the alpha's tolerances allow for whole frames.
 */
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

    // The fade takes half of the seconds sent: 2 gives one second to black, so after 0.5 s the
    // alpha is about 0.5.
    Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(2.f);
    RunFor(0.5);
    EXPECT_NEAR(image->color().a, 0.5f, 0.05f);
    RunFor(0.6);
    EXPECT_EQ(image->color(), Color(0.f, 0.f, 0.f, 1.f)) << "black";
    EXPECT_EQ(fading->state(), HUDFading::State::WAITING_FADE_IN);

    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    RunFor(0.55);
    EXPECT_NEAR(image->color().a, 0.5f, 0.1f);
    RunFor(0.6);
    EXPECT_EQ(fading->state(), HUDFading::State::NONE);
    EXPECT_EQ(image->color(), Color(0.f, 0.f, 0.f, 0.f));
    RunFor(1.1);
    EXPECT_FALSE(image->enabled());
}

// A wait in the dark that lasts says that the next area is loading, and the fade back in takes the words away.
TEST_F(HUDFadingTest, TheWordsOfAWaitShowOnlyOnceTheScreenHasStayedBlackForASecond) {
    const Ptr<SceneObject> screen = MakeTemplate(
                                        "{'rect': 'fill', 'components': {'Image': {}, 'HUDFading': "
                                        "{'text': 'words'}}, 'children': {'words': {'rect': {}}}}")
                                        .Instantiate();
    const SceneObject& words = *screen->Find("words");
    EXPECT_FALSE(words.activeSelf());
    Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(1.f);
    RunFor(0.6);
    ASSERT_EQ(screen->GetComponent<HUDFading>()->state(), HUDFading::State::WAITING_FADE_IN);
    // Sent 1, the screen is black after about 0.5 s. At 1.3 s it has been black for 0.8 s, and at
    // 1.7 s for 1.2 s.
    RunFor(0.7);
    EXPECT_FALSE(words.activeSelf()) << "black for less than a second";
    RunFor(0.4);
    EXPECT_TRUE(words.activeSelf());
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    // No frame runs before this check, so the event itself has to hide the words.
    EXPECT_FALSE(words.activeSelf());
}

}  // namespace
}  // namespace game
