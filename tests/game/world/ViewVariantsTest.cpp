// The creature views with looks and sounds of their own, on the shipped species.
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "game/ai/behaviours/attacks/JumpAttacks.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/fx/rendering/FastLineRenderer.h"
#include "game/world/views/GoblinWarBoatViewControl.h"
#include "game/world/views/KamikazeViewControl.h"
#include "game/world/views/PreyAnimationEvents.h"
#include "game/world/views/ShieldmanViewControl.h"
#include "game/world/views/SpartakusViewControl.h"
#include "game/world/views/SpiderViewControl.h"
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

TEST_F(ViewVariantsTest, ATrollsAttackClipNamesItsSwings) {
    TrollViewControl& troll = Creature<TrollViewControl>("Game/Entities/Ground/PF_Troll");
    troll.Attack(true, false);
    RunFrames(3);
    EXPECT_TRUE(AudioController::IsPlaying("blade_swish"));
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

TEST_F(ViewVariantsTest, AWarBoatTurnsItsCabinWithinItsStopsAndAimsItsCannonAtTheTarget) {
    GoblinWarBoatViewControl& boat = Creature<GoblinWarBoatViewControl>("Game/Entities/Air/PF_WarBoat");
    SceneObject& root = boat.object();
    Transform& dummy = root.FindDescendant("dummy")->transform();
    const Vec3 eye = root.FindDescendant("eye")->transform().position();
    const Vec3 cannonEye = root.FindDescendant("cannon")->transform().position();
    EXPECT_FLOAT_EQ(boat.cabinAngle(), GoblinWarBoatViewControl::START_CABIN_ANGLE);
    struct Case {
        Vec3 offset;
        float cabin;
    };
    // Depth is left out: only the plane of play counts.
    for (const Case& c : {Case{{10.f, 0.f, 3.f}, 140.f}, Case{{-10.f, 0.f, 0.f}, 40.f}, Case{{0.f, 10.f, 0.f}, 90.f}}) {
        dummy.setPosition(eye + c.offset);
        RunFrames(180);
        EXPECT_NEAR(boat.cabinAngle(), c.cabin, 0.5f) << c.offset.x << "," << c.offset.y;
        EXPECT_LT(
            Quat::Angle(root.FindDescendant("cabin")->transform().localRotation(), Quat::Euler(c.cabin, 0.f, 0.f)),
            0.5f);
    }
    struct Aim {
        Vec3 offset;
        float degrees;  // about forward
    };
    for (const Aim& a : {Aim{{-5.f, 0.f, 0.f}, 0.f}, Aim{{0.f, 5.f, 0.f}, -90.f}, Aim{{0.f, -5.f, 0.f}, 90.f}}) {
        dummy.setPosition(cannonEye + a.offset);
        RunFrames(1);
        const auto turned = [&](std::string_view name, float degrees, Vec3 axis) {
            EXPECT_LT(
                Quat::Angle(root.FindDescendant(name)->transform().localRotation(), Quat::AngleAxis(degrees, axis)),
                0.5f)
                << name << " " << a.degrees;
        };
        turned("cannon", a.degrees, Vec3::forward);
        turned("gearBig", 3.f * a.degrees, Vec3::forward);
        turned("gearSmall", 3.f * a.degrees, Vec3::back);
    }
}

TEST_F(ViewVariantsTest, ASpiderHangsFromAThreadThatThinsOnceItIsPulledFurtherThanAtItsBite) {
    SpiderViewControl& spider = Creature<SpiderViewControl>("Game/Entities/Wall/PF_SpiderHanger");
    SceneObject& root = spider.object();
    const Ptr<FastLineRenderer> web = root.FindDescendant("web")->GetComponent<FastLineRenderer>();
    const Transform& thread = root.FindDescendant("thread")->transform();
    const Transform& spinneret = root.FindDescendant("spinneret")->transform();
    const float width = web->size();
    EXPECT_FALSE(web->object().activeSelf());

    const Vec3 top = root.transform().position() + SpiderViewControl::HANGING_POINT_HEIGHT * Vec3::up;
    spider.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_TRUE(spider.hanging() && web->object().activeSelf());
    // It lets itself down; the thread follows its spinneret from the point it hangs from.
    root.transform().setPosition(root.transform().position() + 2.f * Vec3::down);
    RunFrames(1);
    EXPECT_EQ(thread.position(), top);
    EXPECT_NEAR(thread.localScale().z, Vec3::Distance(top, spinneret.position()), 1e-3f);
    EXPECT_FLOAT_EQ(web->size(), width);

    spider.Bite(nullptr);
    const float bitten = (root.transform().position() - top).lengthSquared();
    root.transform().setPosition(root.transform().position() + 1.f * Vec3::down);
    RunFrames(1);
    EXPECT_NEAR(web->size(), width * bitten / (root.transform().position() - top).lengthSquared(), 1e-5f);
    EXPECT_LT(web->size(), width);
    // Back above the bite, it is as thick as ever.
    root.transform().setPosition(root.transform().position() + 2.f * Vec3::up);
    RunFrames(1);
    EXPECT_FLOAT_EQ(web->size(), width);

    spider.SpecialAnimation(SpecialAnims::A, false);
    EXPECT_FALSE(spider.hanging() || web->object().activeSelf());
    // Another life starts with a whole thread.
    spider.SpecialAnimation(SpecialAnims::A, true);
    spider.Bite(nullptr);
    root.transform().setPosition(root.transform().position() + 3.f * Vec3::down);
    RunFrames(1);
    Respawn(spider);
    EXPECT_FLOAT_EQ(web->size(), width);
    EXPECT_FALSE(spider.hanging() || web->object().activeSelf());
}

TEST_F(ViewVariantsTest, AYetisStarsStayALittleAfterItsDizzinessEnds) {
    SpartakusViewControl& yeti = Creature<SpartakusViewControl>("Game/Entities/Ground/PF_Yeti");
    SceneObject& stars = *yeti.object().FindDescendant("stars");
    const auto tick = [&](double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames(1);
            yeti.CustomUpdate();
        }
    };
    EXPECT_FALSE(stars.activeSelf());
    yeti.object().GetComponentInChildren<SpartakusAnimationEvents>()->OnJumpImpulse();
    EXPECT_TRUE(AudioController::IsPlaying("blade_swish"));

    yeti.SpecialAnimation(SpecialAnims::B, true);
    EXPECT_TRUE(stars.activeSelf());
    EXPECT_TRUE(AudioController::IsPlaying("curse_wail"));
    tick(1.0);
    EXPECT_TRUE(stars.activeSelf());
    yeti.SpecialAnimation(SpecialAnims::B, false);
    tick(SpartakusViewControl::STARS_AFTER_DIZZY_SECONDS - 0.1);
    EXPECT_TRUE(stars.activeSelf());
    tick(0.2);
    EXPECT_FALSE(stars.activeSelf());
    // Another special animation has no stars.
    yeti.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_FALSE(stars.activeSelf());
}

TEST_F(ViewVariantsTest, AGoblinRocketDashesOnJetsThatGoBackWhenTheDashEndsOrItIsPutAway) {
    KamikazeViewControl& rocket = Creature<KamikazeViewControl>("Game/Entities/Air/PF_GoblinRocket");
    const Transform& exhaust = rocket.object().FindDescendant("exhaust")->transform();
    EXPECT_FALSE(rocket.jetsShown());
    rocket.SpecialAnimation(SpecialAnims::A, true);
    EXPECT_FALSE(rocket.jetsShown());

    rocket.SpecialAnimation(SpecialAnims::B, true);
    ASSERT_TRUE(rocket.jetsShown() && exhaust.childCount() == 1);
    const Ptr<SceneObject> jets = &exhaust.child(0)->object();
    EXPECT_TRUE(jets->activeSelf());
    EXPECT_TRUE(AudioController::IsPlaying("fire_jet_roar"));
    rocket.SpecialAnimation(SpecialAnims::B, false);
    EXPECT_FALSE(rocket.jetsShown() || jets->activeSelf());

    // Put away in the middle of a dash, it gives its jets back, and its next life starts without them.
    rocket.SpecialAnimation(SpecialAnims::B, true);
    rocket.PreDisable();
    EXPECT_FALSE(rocket.jetsShown() || jets->activeSelf());
    Respawn(rocket);
    EXPECT_FALSE(rocket.jetsShown());
}

}  // namespace
}  // namespace game
