// The dragon's bite on the shipped creatures and rules.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "game/ai/body/IMachine.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/dragon/powerups/DragonPowerUp.h"
#include "game/dragon/supersize/DragonSuperSize.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

class DragonEatTest : public DragonFixture, public Trackable {
protected:
    DragonEatTest() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity*, const Reward& reward, KillType type) {
                 if (type == KillType::EATEN) eaten.push_back(reward.origin);
             }});
        Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {this, [this](DragonTier tier, const std::string& sku) { refused.emplace_back(tier, sku); }});
    }

    /// A creature of the level, as its spawner brings it out, right at the dragon's mouth unless put elsewhere.
    Entity& Creature(std::string_view path, std::optional<Vec3> at = {}) {
        const DragonPlayer& dragon = *InstanceManager::player();
        const Vec3 mouth = dragon.dragonEatBehaviour()->mouth()->position();
        SceneObject& creature = *Resources::LoadTemplate(path)->Instantiate(
            at.value_or(Vec3(mouth.x + 0.3f, mouth.y, 0.f)), Quat::identity);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *creature.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        return entity;
    }

    /// The cow of the rules made one that the hatchling may carry off, though not swallow whole.
    static void GrabbableCow(int health) {
        const Shared<DefinitionsManager::Category> table =
            DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::ENTITIES);
        DefinitionNode::Properties cow = (*table)["Cow"]->properties();
        cow["canBeGrabed"] = "true";
        cow["grabFromTier"] = "0";
        cow["maxHealth"] = std::to_string(health);
        (*table)["Cow"] = std::make_shared<DefinitionNode>(std::move(cow));
    }

    std::vector<std::string> eaten;
    std::vector<std::pair<DragonTier, std::string>> refused;
};

TEST_F(DragonEatTest, AHatchlingEatsASheepAndIsPaidItsHealthAndEnergy) {
    DragonPlayer& dragon = Spawn();
    dragon.AddLife(-20.f, DamageType::NORMAL, nullptr);
    dragon.AddEnergy(-50.f);
    const float health = dragon.health();
    const float energy = dragon.energy();
    Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep");
    const Reward reward = sheep.reward();
    ASSERT_TRUE(RunUntil([&] { return !eaten.empty(); }, 30));
    EXPECT_EQ(eaten, std::vector<std::string>{"Sheep"});
    EXPECT_TRUE(dragon.dragonEatBehaviour()->IsEating());
    // Hunger took a little meanwhile.
    EXPECT_NEAR(dragon.health(), health + reward.health, 0.5f);
    EXPECT_GE(dragon.energy(), energy + reward.energy);  // and the refill on top
    EXPECT_TRUE(RunUntil([&] { return !dragon.dragonEatBehaviour()->IsEating(); }, 60));
    EXPECT_TRUE(refused.empty());
}

TEST_F(DragonEatTest, ALongChewOrAThirdPreyInTheMouthSetsTheJawsInAFrenzy) {
    constexpr AnimatorName FRENZY = "eat crazy";
    DragonPlayer& dragon = Spawn();
    DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
    Animator& animator = *dragon.transform().Find("view")->GetComponent<Animator>();
    eater.PauseEating();  // it takes only what it is given
    const auto chew = [&](float seconds) {
        animator.ResetTrigger(FRENZY);
        eater.Eat(Creature("Game/Entities/Ground/PF_Sheep").object().GetComponent<IMachine>().get(), true, seconds);
        return animator.GetBool(FRENZY);
    };
    EXPECT_FALSE(chew(0.2f));
    EXPECT_FALSE(chew(0.49f));
    ASSERT_EQ(eater.PreyCount, 2);
    EXPECT_TRUE(chew(0.2f)) << "a third at once";
    eater.setEnabled(false);
    eater.setEnabled(true);
    ASSERT_EQ(eater.PreyCount, 0);
    EXPECT_TRUE(chew(0.5f));
}

TEST_F(DragonEatTest, ACowIsForABiggerDragonAndTheHatchlingIsToldSo) {
    const DragonPlayer& dragon = Spawn();
    Entity& cow = Creature("Game/Entities/Ground/PF_Cow");
    ASSERT_TRUE(RunUntil([&] { return !refused.empty(); }, 30));
    EXPECT_EQ(refused.front(), std::make_pair(DragonTier::TIER_1, std::string("Cow")));
    RunFrames(10);
    EXPECT_TRUE(eaten.empty());
    EXPECT_FALSE(dragon.dragonEatBehaviour()->IsEating());
    EXPECT_TRUE(cow.object().activeInHierarchy());
}

TEST_F(DragonEatTest, ABiggerDragonEatsTheCow) {
    Spawn("dragon_crocodile");
    Creature("Game/Entities/Ground/PF_Cow");
    EXPECT_TRUE(RunUntil([&] { return !eaten.empty(); }, 30));
    EXPECT_TRUE(refused.empty());
}

TEST_F(DragonEatTest, APreyTooBigToSwallowButGrabbableIsHeldHurtAndThenEaten) {
    GrabbableCow(3);
    DragonPlayer& dragon = Spawn();
    dragon.AddLife(-30.f, DamageType::NORMAL, nullptr);
    const float hungry = dragon.health();
    DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
    const Transform& held = Creature("Game/Entities/Ground/PF_Cow").transform();
    ASSERT_TRUE(RunUntil([&] { return eater.IsGrabbing(); }, 30));
    EXPECT_FLOAT_EQ(dragon.dragonMotion()->holdSpeedMultiplier(), 0.6f);
    // In the mouth it closes twenty times the frame's share of its way to its hold each frame.
    const Vec3 from = held.localPosition();
    RunFrames();
    const float share = Time::Delta() * 20.f;
    const Vec3 first = held.localPosition();
    RunFrames(4);
    ASSERT_TRUE(eater.IsGrabbing());
    const Vec3 settled = held.localPosition();
    ASSERT_GT((settled - from).length(), 0.01f);
    EXPECT_NEAR((first - from).length() / (settled - from).length(), share, 0.1f);
    EXPECT_TRUE(refused.empty());
    // The hold bites until the cow gives in; the dragon gains health the while, then swallows it.
    ASSERT_TRUE(RunUntil([&] { return !eaten.empty(); }, 30 * 3));
    EXPECT_EQ(eaten, std::vector<std::string>{"Cow"});
    EXPECT_FALSE(eater.IsGrabbing());
    EXPECT_FLOAT_EQ(dragon.dragonMotion()->holdSpeedMultiplier(), 1.f);
    EXPECT_GT(dragon.health(), hungry);
}

TEST_F(DragonEatTest, AHeldPreyThatOutlastsTheHoldGetsAwayAtItsEndAndItsEscapeIsTold) {
    GrabbableCow(100000);
    struct Escapes : Trackable {
        std::vector<Transform*> prey;
    } escapes;
    Messenger::AddListener<MessengerEvents::ENTITY_ESCAPED>(
        {&escapes, [&](Transform* prey) { escapes.prey.push_back(prey); }});
    const DragonPlayer& dragon = Spawn();
    const DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
    Transform& held = Creature("Game/Entities/Ground/PF_Cow").transform();
    ASSERT_TRUE(RunUntil([&] { return eater.IsGrabbing(); }, 30));
    EXPECT_TRUE(escapes.prey.empty());
    int frames = 0;
    while (eater.IsGrabbing() && frames < 30 * 10) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, eater.holdDuration() * Time::targetRate(), 1) << "it is held for the hold's time";
    EXPECT_EQ(escapes.prey, std::vector{&held});
    EXPECT_TRUE(eaten.empty());
}

TEST_F(DragonEatTest, AHoldBitesItsDamageEachSecondAndItsBoostMultipleOfThatWhileTheDragonBoosts) {
    GrabbableCow(100000);
    const Definition row = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
        DefinitionsCategory::HOLD_PREY_TIER, "tier", "tier_0");
    ASSERT_TRUE(row);
    const float multiplier = row->GetAsFloat("boostMultiplier", 1.f);
    ASSERT_GT(multiplier, 1.f);
    std::vector<float> bitten;
    for (const bool boosting : {false, true}) {
        SCOPED_TRACE(boosting);
        const DragonPlayer& dragon = Spawn();
        const DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
        Entity& cow = Creature("Game/Entities/Ground/PF_Cow");
        if (boosting) Hold(Key::X);
        ASSERT_TRUE(RunUntil([&] { return eater.IsGrabbing(); }, 30));
        const float health = cow.health();
        RunFrames(15);
        ASSERT_TRUE(eater.IsGrabbing());
        EXPECT_EQ(dragon.dragonBoostBehaviour()->IsBoostActive(), boosting);
        bitten.push_back((health - cow.health()) / (15.f / Time::targetRate()));
        ReleaseAll();
        cow.object().DestroyNow();
    }
    EXPECT_NEAR(bitten[0], row->GetAsFloat("damage", 1.f), 0.05f * row->GetAsFloat("damage", 1.f)) << "a second";
    EXPECT_NEAR(bitten[1], bitten[0] * multiplier, bitten[0] * 0.05f);
}

TEST_F(DragonEatTest, PausedJawsBiteNothingAndAPreyStillBeingSuckedInIsSwallowedWhenTheEaterStops) {
    DragonPlayer& dragon = Spawn();
    DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
    eater.PauseEating();
    Creature("Game/Entities/Ground/PF_Sheep");
    RunFrames(10);
    EXPECT_EQ(eater.PreyCount, 0);

    // Resumed with a wait, it bites again only once the wait is over: half a second of frames of a thirtieth.
    ASSERT_EQ(Time::targetRate(), 30);
    eater.ResumeEating(0.5f);
    RunFrames(13);
    EXPECT_EQ(eater.PreyCount, 0);
    ASSERT_TRUE(RunUntil([&] { return eater.PreyCount > 0; }, 30));
    // Still being drawn in: the kill has not been announced yet, and turning the eater off announces it.
    if (eaten.empty()) {
        eater.setEnabled(false);
        EXPECT_EQ(eaten, std::vector<std::string>{"Sheep"});
    }
    EXPECT_EQ(eater.PreyCount, 0);
}

TEST_F(DragonEatTest, AThingDrawnToThePlayerClosesAShareOfTheGapToItsMouthEachFrame) {
    DragonPlayer& dragon = Spawn();
    Motion().setEnabled(false);
    Motion().rbody()->setKinematic(true);
    const auto gap = [&](const SceneObject& thing) {
        return Vec3::Distance(thing.transform().position(), dragon.dragonEatBehaviour()->mouth()->position());
    };
    const Ptr<SceneObject> morsel = MakeTemplate("{'components': {'TranslateToPlayer': {'speed': 6}}}")
                                        .Instantiate(Position() + Vec3(10, 0, 0), Quat::identity);
    RunFrames(1);
    const float before = gap(*morsel);
    RunFrames(1);
    // The mouth moves a little with the dragon's flight on the spot.
    EXPECT_NEAR(gap(*morsel), before * (1.f - 6.f * Time::Delta()), 0.1f);
    RunFor(2);
    EXPECT_LT(gap(*morsel), 0.3f) << "it follows the mouth wherever it goes";
}

TEST_F(DragonEatTest, InSuperSizeTheHatchlingEatsWhatItOtherwiseLeavesAndLeavesItAgainOnceItEnds) {
    DragonPlayer& dragon = Spawn();
    DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
    DragonSuperSize& super = *dragon.GetComponent<DragonSuperSize>();
    // One too big for it, and one that it may never eat.
    eater.AddToIgnoreList("Sheep");
    Creature("Game/Entities/Ground/PF_Cow");
    Creature("Game/Entities/Ground/PF_Sheep");
    RunFrames(30);
    ASSERT_TRUE(eaten.empty());

    Messenger::Broadcast<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>();
    ASSERT_TRUE(super.IsActive());
    ASSERT_TRUE(RunUntil([&] { return eaten.size() == 2; }, 60));
    std::ranges::sort(eaten);
    EXPECT_EQ(eaten, (std::vector<std::string>{"Cow", "Sheep"}));

    ASSERT_TRUE(RunUntil([&] { return !super.IsActive(); }, static_cast<int>(super.modeDuration() * 30) + 10));
    ASSERT_TRUE(RunUntil([&] { return !eater.IsEating(); }, 60));
    RunFor(0.6);
    eaten.clear();
    Creature("Game/Entities/Ground/PF_Cow");
    Creature("Game/Entities/Ground/PF_Sheep");
    RunFrames(30);
    EXPECT_TRUE(eaten.empty());
}

TEST_F(DragonEatTest, ACreatureThatBitesGoesForTheDragonInItsArcAndOtherwiseForThePreyBeforeIt) {
    DragonPlayer& dragon = Spawn();
    dragon.dragonEatBehaviour()->PauseEating();
    Motion().setEnabled(false);
    Motion().rbody()->setKinematic(true);
    // The biter faces along x with its mouth where it stands: a reach of 1 puts the origin of its arc 1 behind the
    // mouth and the arc's edge 1.75 before it. A sheep waits just before the mouth.
    const struct {
        float mouth;  // along x from the dragon
        bool dragon;  // whether it goes for the dragon rather than the sheep
    } cases[] = {
        {-1.5f, true},   // the dragon in the arc comes first
        {2.f, false},    // behind the arc's origin
        {-10.f, false},  // ahead, but far out of the arc
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mouth);
        const Vec3 mouth = Position() + Vec3(c.mouth, 0.f, 0.f);
        Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep", mouth + Vec3(0.5f, 0.f, 0.f));
        SceneObject& biter =
            *MakeTemplate("{'components': {'MachineEatBehaviour': {}}, 'children': {'SuctionPoint': {}}}")
                 .Instantiate(mouth, Quat::LookRotation(Vec3::right));
        ASSERT_NEAR(biter.transform().forward().x, 1.f, 1e-5f);
        MachineEatBehaviour& eater = *biter.GetComponent<MachineEatBehaviour>();
        eater.setCanLatchOnPlayer(false);
        eater.setCanBitePlayer(true);
        RunFrames(1);
        EXPECT_EQ(eater.GetAttackTarget(), c.dragon ? &dragon.transform() : &sheep.transform());
        biter.DestroyNow();
        sheep.object().DestroyNow();
    }
}

TEST_F(DragonEatTest, TheVacuumPowerLengthensTheDragonsReachByItsPercentage) {
    DragonPlayer& dragon = Spawn();
    const DragonEatBehaviour& eater = *dragon.dragonEatBehaviour();
    const float reach = eater.GetEatDistance();
    ASSERT_GT(reach, 0.f);
    dragon.GetComponent<DragonPowerUp>()->SetPowerUp("vacuum");  // 40 %
    EXPECT_FLOAT_EQ(eater.GetEatDistance(), reach * 1.4f);
}

TEST_F(DragonEatTest, TheDragonBurpsSixTimesInTenWhenItsScoreMultiplierIsLost) {
    Spawn();
    int burps = 0;
    constexpr int LOSSES = 300;
    for (int i = 0; i < LOSSES; ++i) {
        Messenger::Broadcast<MessengerEvents::SCORE_MULTIPLIER_LOST>();
        if (AudioController::IsPlaying("sfx_burp")) ++burps;
        AudioController::Stop("sfx_burp");
        Time::SkipReal(0.1);  // past the least gap between two plays of one sound
    }
    // 180 on average; four in ten or eight in ten would lie far outside.
    EXPECT_GT(burps, 150);
    EXPECT_LT(burps, 210);
}

}  // namespace
}  // namespace game
