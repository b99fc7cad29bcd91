/*
 * Hands made-up collisions straight to breakable objects and checks what a blow does to the
 * object, to the dragon's speed and to the player. The fixture's listeners turn broadcast messages
 * into strings in `heard`, so that a whole sequence can be compared at once. A test spawns the
 * dragon before the first ram, because the ram takes its collider from the player's dragon. The
 * cases differ in the dragon's tier, its boost and the values written into the breakable's
 * template.
 */
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Scenes.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/world/decorations/BreakableBehaviour.h"

namespace game {
namespace {

/// Breakables that the player's dragon rams, and what each blow tells the player.
class BreakableTest : public DragonFixture {
protected:
    BreakableTest() {
        // Members are initialised before the constructor's body runs, so `m_listener` exists by
        // now. Each message adds one entry, so the list also shows order and repeats: two blows
        // against a blocker that never gives way read as two entries.
        Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {m_listener, [this](DragonTier tier, const std::string&) {
                 heard.push_back("bigger " + std::to_string(static_cast<int>(tier)));
             }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_NEED_TURBO>(
            {m_listener, [this] { heard.emplace_back("turbo"); }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_SHALL_NOT_PASS>(
            {m_listener, [this] { heard.emplace_back("shall not pass"); }});
        Messenger::AddListener<MessengerEvents::BREAK_OBJECT_WITH_FIRE>(
            {m_listener, [this] { heard.emplace_back("fire"); }});
        Messenger::AddListener<MessengerEvents::BLOCKER_DESTROYED>(
            {m_listener, [this] { heard.emplace_back("blocker"); }});
        Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>(
            {m_listener, [this](float duration, float intensity) {
                 heard.push_back("shake " + std::to_string(static_cast<int>(duration)) + " " +
                                 std::to_string(static_cast<int>(intensity)));
             }});
    }

    // `values` is pasted in right after 'disableOnBreak', so it must start with a comma and hold
    // only further fields of BreakableBehaviour. With destroying and disabling both off, the
    // object remains after the break, and its collider, view and wobbler can still be read.
    BreakableBehaviour& Breakable(const std::string& values) {
        SceneObject& made = *MakeTemplate(R"({'components': {'BoxCollider': {'size': [1, 4, 4]}, 'Wobbler': {},
            'BreakableBehaviour': {'destroyOnBreak': false, 'disableOnBreak': false)" +
                                          values + "}}, 'children': {'view': {}}}")
                                 .Instantiate({30.f, 80.f, 0.f}, Quat::identity);  // away from the dragon
        RunFrames();
        return *made.GetComponent<BreakableBehaviour>();
    }

    /// The dragon's collider touches it, the contact's normal being `normal`.
    static void Ram(BreakableBehaviour& breakable, Vec3 normal) {
        const Ptr<DragonPlayer> dragon = InstanceManager::player();
        const ContactPoint contact{.point = breakable.transform().position(), .normal = normal};
        // The handler is called directly through the base class, with no physics step between, so
        // blows land exactly as often as Ram is called. The span points at the local `contact`, so
        // this collision is good only for the length of the call.
        static_cast<Component&>(breakable).OnCollisionEnter(
            Collision{.collider = dragon->GetComponentInChildren<Collider>(), .contacts = std::span(&contact, 1)});
    }

    // Breaking leaves two marks, a collider that has become a trigger and a hidden view, and both
    // are required. The object must still exist and have a child named view.
    static bool Broken(const BreakableBehaviour& breakable) {
        return breakable.GetComponent<Collider>()->isTrigger() && !breakable.object().Find("view")->activeSelf();
    }

    Ref<SceneObject> m_listener = SceneObject::Create("Listener").get();
    std::vector<std::string> heard;
};

TEST_F(BreakableTest, TheDragonsTierAndBoostDecideWhetherABlowBreaksAndWhatThePlayerIsTold) {
    struct Row {
        const char* name;
        int tierIncrease;  // over the baby dragon's TIER_0
        bool boost;
        const char* values;
        int blows;
        bool broken;
        std::vector<std::string> heard;
        // Whether the velocity afterwards equals the expected push; false means that it is
        // something else, not that the dragon stopped.
        bool pushed;
        bool wobbling;
    };
    // Tier 1 is enough with boost, tier 3 without. An increase of 0 is too small even when
    // boosting, 1 without boost is told to use turbo, 2 with boost breaks through and 3 needs no
    // boost. The rows keep pointers into this string, so it must outlive them.
    const std::string between = ", 'tierWithTurboBreak': 'TIER_1', 'tierNoTurboBreak': 'TIER_3'";
    const std::vector<Row> rows = {
        {"too small", 0, true, between.c_str(), 1, false, {"bigger 1"}, false, true},
        {"big enough only with boost, not boosting", 1, false, between.c_str(), 1, false, {"turbo"}, false, true},
        {"its own message instead",
         1,
         false,
         ", 'tierWithTurboBreak': 'TIER_1', 'tierNoTurboBreak': 'TIER_3', 'useCustomMessage': true, "
         "'customMessage': 'BREAK_OBJECT_WITH_FIRE'",
         1,
         false,
         {"fire"},
         false,
         true},
        {"boosting through", 2, true, between.c_str(), 1, true, {}, true, false},
        {"big enough without boost, and not pushed", 3, false, between.c_str(), 1, true, {}, false, false},
        {"three blows", 3, false, ", 'tierNoTurboBreak': 'TIER_1', 'hitCount': 3", 2, false, {}, false, true},
        {"the third blow",
         3,
         false,
         ", 'tierNoTurboBreak': 'TIER_1', 'hitCount': 3",
         3,
         true,
         {},
         false,
         true},  // the first blow still wobbles
        {"a blocker", 3, false, ", 'isBlocker': true", 1, true, {"blocker", "shake 1 1"}, false, false},
        {"never to pass",
         6,
         true,
         ", 'unbreakableBlocker': true",
         2,
         false,
         {"shall not pass", "shall not pass"},
         false,
         false},
    };
    DragonPlayer& dragon = Spawn();
    RunFor(1.2);  // a wobble needs a little time since the start
    for (const Row& row : rows) {
        heard.clear();
        dragon.SetOnBreakIncrease(row.tierIncrease);
        if (row.boost) Hold(Key::X);
        RunFrames(3);
        // Stops the whole test if the held key has not taken effect, or is still in effect from an
        // earlier row, as the outcomes below would then belong to another case.
        ASSERT_EQ(dragon.IsBreakingMovement(), row.boost) << row.name;
        BreakableBehaviour& breakable = Breakable(row.values);
        const Vec3 heading = Motion().direction();
        const float before = Motion().velocity().length();
        for (int blow = 0; blow < row.blows; ++blow) Ram(breakable, heading);
        EXPECT_EQ(Broken(breakable), row.broken) << row.name;
        EXPECT_EQ(heard, row.heard) << row.name;
        // Pushed on along the inverted contact normal, by the log of its speed.
        const Vec3 push = -heading * std::log(std::max(before, 2.f));
        // A speed of 10 gives a push of ln 10, about 2.3, against the heading. The floor of 2
        // keeps the logarithm positive: a speed of 0.5 counts as 2 and gives 0.69, where its own
        // logarithm would be negative and turn the push round.
        EXPECT_EQ(Vec3::Distance(Motion().velocity(), push) < 1e-3f, row.pushed) << row.name;
        EXPECT_EQ(breakable.GetComponent<Wobbler>()->isWobbling(), row.wobbling) << row.name;
        ReleaseAll();
        RunFor(1.6);  // past the wobble and its cool-down
    }
}

// The wall allows tier 0 with boost, which the boosting baby dragon just meets. The gate asks for
// tier 6 either way, and still gives in while the dragon is changing area.
TEST_F(BreakableTest, AGlancingBlowStillPushesAndAnyBlowBreaksWhileTheDragonChangesArea) {
    DragonPlayer& dragon = Spawn();
    Hold(Key::X);
    RunFrames(3);
    BreakableBehaviour& wall = Breakable(", 'tierWithTurboBreak': 'TIER_0', 'tierNoTurboBreak': 'TIER_3'");
    const Vec3 heading = Motion().direction();
    // The cross product is at right angles to the heading, so this contact has no part along the
    // dragon's flight. The push then shrinks to a tenth: at a speed of 10, about 0.23 instead of
    // 2.3, against the contact normal.
    const Vec3 across = Vec3::Cross(heading, Vec3::forward).normalized();
    const float before = Motion().velocity().length();
    Ram(wall, across);
    ASSERT_TRUE(Broken(wall));
    EXPECT_NEAR(Vec3::Distance(Motion().velocity(), -across * 0.1f * std::log(std::max(before, 2.f))), 0.f, 1e-3f);
    ReleaseAll();

    RunFor(1);
    dragon.setChangingArea(true);
    BreakableBehaviour& gate = Breakable(", 'tierWithTurboBreak': 'TIER_6', 'tierNoTurboBreak': 'TIER_6'");
    heard.clear();
    Ram(gate, heading);
    EXPECT_TRUE(Broken(gate));
    EXPECT_TRUE(heard.empty());
    dragon.setChangingArea(false);
}

TEST_F(BreakableTest, ABreakLeavesItsEffectAndDebrisAsTheObjectStoodStopsTimeAMomentSoundsAndUnlocksTheArea) {
    // The chapter's mission of the moment is to break this very gate.
    KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    revival.InitConfig();
    ASSERT_TRUE(revival.currentChapterData() && revival.currentChapterData()->currentMainMissionData());
    // A reference into the manager's own data, so these edits are what it goes by when the gate
    // breaks. The condition "Gate" matches the name given to the object further down, which must
    // therefore be set before the ram.
    KPX::MainMissionData& mission = *revival.currentChapterData()->currentMainMissionData();
    mission.type = MainMissionType::UNLOCK_AREA;
    mission.dragonCondition.clear();
    mission.extraCondition = {"Gate"};
    mission.targetCount = 1;
    mission.currentCount = 0;

    const Ptr<TimeScaleController> time = Make<TimeScaleController>("time");
    Spawn();
    const Vec3 at{30.f, 80.f, 0.f};
    const Quat turn = Quat::Euler(0.f, 30.f, 20.f);
    SceneObject& gate = *MakeTemplate(R"({'components': {'BoxCollider': {'size': [1, 4, 4]},
        'BreakableBehaviour': {'tierNoTurboBreak': 'TIER_0', 'onBreakParticle': 'FX_WoodSplinters',
                               'corpseAsset': 'PF_BarricadeCorpse', 'onBreakAudio': 'crate_smash'}},
        'children': {'view': {}}})")
                             .Instantiate(at, turn);
    gate.setName("Gate");
    gate.transform().setLocalScale(Vec3::one * 2.f);
    RunFrames();
    // Gathers every match instead of stopping at the first, so the size checks after the break
    // would notice a second effect or corpse. Called before the ram as well, it shows that what is
    // found later came from the break.
    const auto active = [](std::string_view name) {
        std::vector<SceneObject*> found;
        Scenes::Walk(false, [&](SceneObject& object) {
            if (object.name() == name) found.push_back(&object);
            return false;
        });
        return found;
    };
    ASSERT_TRUE(active("FX_WoodSplinters").empty());
    ASSERT_TRUE(active("PF_BarricadeCorpse").empty());
    ASSERT_FALSE(AudioController::IsPlaying("crate_smash"));

    Ram(*gate.GetComponent<BreakableBehaviour>(), Motion().direction());
    ASSERT_TRUE(Broken(*gate.GetComponent<BreakableBehaviour>()));
    EXPECT_TRUE(AudioController::IsPlaying("crate_smash"));
    EXPECT_EQ(mission.currentCount, 1) << "the chapter counts the gate as an area unlocked";

    const std::vector<SceneObject*> effects = active("FX_WoodSplinters");
    ASSERT_EQ(effects.size(), 1u);
    const SceneObject& effect = *effects.front();
    EXPECT_LT(Vec3::Distance(effect.transform().position(), at), 1e-3f);
    EXPECT_LT(Quat::Angle(effect.transform().rotation(), turn), 0.1f) << "the splinters fly as the gate stood";
    const Ptr<ParticleScaler> scaler = effect.GetComponentInChildren<ParticleScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_FLOAT_EQ(scaler->m_scale, 2.f);
    EXPECT_FLOAT_EQ(effect.GetComponentInChildren<ParticleEmitter>()->shape.radius, 0.4f) << "and as big as the gate";

    const std::vector<SceneObject*> debris = active("PF_BarricadeCorpse");
    ASSERT_EQ(debris.size(), 1u);
    const Transform& pieces = debris.front()->transform();
    EXPECT_LT(Vec3::Distance(pieces.position(), at), 1e-3f);
    EXPECT_LT(Quat::Angle(pieces.rotation(), turn), 0.1f);
    EXPECT_EQ(pieces.localScale(), Vec3::one * 2.f);
    const Transform& left = debris.front()->FindDescendant("postLeft")->transform();
    const Transform& right = debris.front()->FindDescendant("postRight")->transform();
    const float apart = Vec3::Distance(left.position(), right.position());

    // Time stands still a moment after the blow, then climbs back.
    float slowest = Time::scale();
    // The lowest scale over eight frames is kept, so the stop may start on any of them. Half a
    // second later the scale must be back at exactly 1.
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames(1);
        slowest = std::min(slowest, Time::scale());
    }
    EXPECT_LT(slowest, 0.01f) << "a hit stop";
    RunFor(0.5);
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_GT(Vec3::Distance(left.position(), right.position()), apart + 1.f) << "the debris flies apart";
    time->object().Destroy();
}

}  // namespace
}  // namespace game
