#include "engine/animation/Animator.h"
#include "game/GameFixture.h"
#include "game/core/events/Broadcaster.h"
#include "game/menus/selection/MenuDragonBirds.h"
#include "game/menus/selection/MenuDragonPreview.h"

namespace game {
namespace {

/// A menu model on a creature's body and controller, with the menu's clip events.
class MenuDragonPreviewTest : public GameFixture {
protected:
    Ptr<MenuDragonPreview> MakePreview(const std::string& configs) {
        const Ptr<SceneObject> model =
            MakeTemplate("{'components': {'MenuDragonPreview': {'altAnimConfigs': " + configs +
                         "}}, 'children': {'view': {'model': 'creatures/sheep', 'components': {'Animator': "
                         "{'controller': 'Creature'}, 'DragonAnimationEventsMenu': {}}}}}")
                .Instantiate();
        return model->GetComponent<MenuDragonPreview>();
    }
};

TEST_F(MenuDragonPreviewTest, OnlyTheFirstDueVariationStartsAndOnlyWhileIdle) {
    const Ptr<MenuDragonPreview> preview =
        MakePreview("[{'range': [2, 2], 'timeToNext': 2.5}, {'range': [2, 2], 'timeToNext': 2.5}]");
    RunFrames(1);
    // Nothing moves until the model idles.
    RunFor(1);
    EXPECT_EQ(preview->currentAltAnimIndex(), -1);
    preview->SetAnim(MenuDragonPreview::Anim::IDLE);
    RunFor(1);
    EXPECT_EQ(preview->currentAltAnimIndex(), 0);
    // The second kept its lowered countdown and waits for the first to end.
    EXPECT_GT(preview->altAnimConfigs()[1].m_timeToNext, -0.5f);
}

TEST_F(MenuDragonPreviewTest, AVariationAboveTheLevelLimitNeverStarts) {
    const Ptr<MenuDragonPreview> preview = MakePreview("[{'range': [0, 0], 'timeToNext': 0, 'animationLevel': 11}]");
    RunFrames(1);
    preview->SetAnim(MenuDragonPreview::Anim::IDLE);
    RunFor(2);
    EXPECT_EQ(preview->currentAltAnimIndex(), -1);
    EXPECT_FLOAT_EQ(preview->altAnimConfigs()[0].m_timeToNext, 0.f);
}

class BoostListener : public Trackable, public IBroadcastListener {
public:
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) override {
        values.push_back(static_cast<const ToggleParam&>(info).value);
    }
    std::vector<bool> values;
};

TEST_F(MenuDragonPreviewTest, ClipEventsToggleTheBoostAndSkipMissingPropulsors) {
    const Ptr<MenuDragonPreview> preview = MakePreview("[]");
    RunFrames(1);
    const Ptr<DragonAnimationEventsMenu> events = preview->GetComponentInChildren<DragonAnimationEventsMenu>();
    ASSERT_TRUE(events);
    BoostListener listener;
    Broadcaster::AddListener(BroadcastEventType::BOOST_TOGGLED, &listener);
    events->ToggleEvent(0);
    events->ToggleEvent(-3);
    events->ToggleEvent(1);
    events->ToggleEvent(4);
    Broadcaster::RemoveListener(BroadcastEventType::BOOST_TOGGLED, &listener);
    EXPECT_EQ(listener.values, (std::vector<bool>{false, false, true, true}));
    // The sheep has none of the four propulsors, and no fire: both pass quietly.
    events->TurnOnPropulsors();
    events->StartFire();
    EXPECT_FALSE(preview->fireActive());
}

}  // namespace
}  // namespace game
