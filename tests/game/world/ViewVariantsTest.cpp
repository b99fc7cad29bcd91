// The creature views with looks and sounds of their own, on the shipped species.
#include "engine/audio/AudioController.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/views/ShieldmanViewControl.h"
#include "game/world/views/TrollViewControl.h"

namespace game {
namespace {

class ViewVariantsTest : public DragonFixture {
protected:
    /// A shipped creature's view, as its spawner brings it out.
    template <class View>
    View& Creature(std::string_view path) {
        SceneObject& creature = *Resources::LoadTemplate(path)->Instantiate(Vec3{20.f, 50.f, 0.f}, Quat::identity);
        PoolManager::Build();
        View& view = *creature.GetComponent<View>();
        Respawn(view);
        return view;
    }

    static void Respawn(ViewControl& view) {
        view.object().SetActive(true);
        view.Spawn(nullptr);
    }
};

TEST_F(ViewVariantsTest, ATrollPlaysTheSoundOfEachSwingItsClipsName) {
    TrollViewControl& troll = Creature<TrollViewControl>("Game/Entities/Ground/PF_Troll");
    PreyAnimationEvents& events = *troll.animationEvents();
    events.AttackEventId(0);
    EXPECT_TRUE(AudioController::IsPlaying("blade_swish"));
    // The next swing cuts the first one's sound short; an id without a sound changes nothing.
    events.AttackEventId(1);
    EXPECT_FALSE(AudioController::IsPlaying("blade_swish"));
    EXPECT_TRUE(AudioController::IsPlaying("club_thud"));
    for (const int id : {5, -1}) troll.OnAttackId(id);
    EXPECT_EQ(AudioController::Sounding("club_thud").size(), 1u);
    EXPECT_TRUE(AudioController::Sounding("blade_swish").empty());
}

TEST_F(ViewVariantsTest, AShieldmanRaisesItsShieldOnlyDuringItsSpecialAnimations) {
    ShieldmanViewControl& goblin = Creature<ShieldmanViewControl>("Game/Entities/Ground/PF_GoblinShield");
    const Ptr<SceneObject> guard = goblin.object().FindDescendant("guard");
    EXPECT_FALSE(guard->activeSelf());
    for (const SpecialAnims anim : {SpecialAnims::A, SpecialAnims::C}) {
        goblin.SpecialAnimation(anim, true);
        EXPECT_TRUE(guard->activeSelf());
        goblin.SpecialAnimation(anim, false);
        EXPECT_FALSE(guard->activeSelf());
    }
    // A spawn in the middle of one lowers it.
    goblin.SpecialAnimation(SpecialAnims::B, true);
    Respawn(goblin);
    EXPECT_FALSE(guard->activeSelf());
    // The shield collider of the body is not the view's.
    EXPECT_TRUE(goblin.object().FindDescendant("shield")->activeSelf());
}

}  // namespace
}  // namespace game
