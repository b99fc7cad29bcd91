/*
 * Spawns dragons with chosen pets, ticks those pets by hand and checks their movement, hunting,
 * powers, projectiles and effects against the game's own templates and definitions. Pets are
 * unlocked and equipped in the profile before the dragon is spawned, because the spawn is what
 * brings them out. Creatures are instantiated, have their parts spawned and are then registered
 * with the entity manager, and tests hold them in place or feed them straight to a weapon where
 * free movement would spoil the result. A derived fixture adds a gelato power with its own camera
 * and pool. Power levels live in shared dragon data, so the tests that change them put the old
 * level back at their end.
 */
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "game/ai/behaviours/pets/PetMovement.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/Machine.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/machines/MachinePetPloskfin.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/SceneController.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/constants/Layers.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/powerups/BabyDragon.h"
#include "game/dragon/special/DragonHedgehogPowers.h"
#include "game/dragon/special/DragonHelicopterPowers.h"
#include "game/fx/camera/GameCamera.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/PetCollection.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/Pet.h"
#include "game/world/pets/PetGelato.h"
#include "game/world/pets/PetMummyViewControl.h"
#include "game/world/pets/PetProjectiles.h"
#include "game/world/pets/PetWeapons.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {
namespace {

/// Pets on the first dragon, as the profile equips them before a run.
class PetsTest : public DragonFixture {
protected:
    // Fills the slots from 0 in the order given. Everything is equipped before the spawn at the
    // end, since a pet equipped later would not be part of that spawn. An empty list just gives
    // the dragon.
    DragonPlayer& WithPets(std::initializer_list<std::string_view> pets) {
        int slot = 0;
        for (const std::string_view sku : pets) {
            user().petCollection()->UnlockPet(std::string(sku));
            user().EquipPet("dragon_baby", sku, slot++);
        }
        return Spawn("dragon_baby");
    }
    /// Frames, each ending with the pet's tick, as the entity manager gives it in a run.
    void Tick(Pet& pet, int frames = 1) {
        // The frame comes first and the pet's two updates after it, so the caller sees the pet as
        // its latest update left it. The pet must outlive the frame; a test in which it may vanish
        // needs its own loop.
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            pet.CustomUpdate();
            pet.CustomFixedUpdate();
        }
    }
    /// A creature of that template, spawned in the jaws' mouth and taken by them.
    static void Feed(PetMeleeWeapon& jaws, std::string_view path) {
        SceneObject& prey = *Resources::LoadTemplate(path)->Instantiate(jaws.transform().position(), Quat::identity);
        // Each part is spawned without a spawner, and the entity is registered after that. The
        // trigger is then called directly, so the bite does not depend on the physics noticing an
        // overlap.
        for (ISpawnable* part : prey.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(prey.GetComponent<Entity>().get());
        jaws.OnTriggerEnter(*prey.GetComponent<Collider>());
    }
    static std::vector<Pet*> Pets() { return Scenes::FindComponents<Pet>(); }
    static Pet& PetNamed(std::string_view sku) {
        for (Pet* pet : Pets()) {
            if (pet->sku() == sku) return *pet;
        }
        // Throwing ends the test with a clear reason where a missing pet would otherwise leave no
        // object to refer to.
        throw std::runtime_error("no such pet");
    }
};

TEST_F(PetsTest, EachEquippedPetFliesOnceAtTheDragonsPetScaleWithTheFlagsOfItsPower) {
    DragonPlayer& dragon = WithPets({"pet_9"});
    ASSERT_EQ(Pets().size(), 1u);
    Pet& sapper = PetNamed("pet_9");
    const float scale = dragon.data()->petScale();
    // Were the dragon's pet scale 1, the next check would also pass for a pet that was never
    // scaled.
    EXPECT_NE(scale, 1.f);
    EXPECT_FLOAT_EQ(sapper.transform().localScale().x, scale);
    EXPECT_EQ(sapper.object().tag(), "Pet");
    EXPECT_TRUE(sapper.CanExplodeMines());
    EXPECT_FALSE(sapper.CanBreakCages());
    // Not a child of its dragon: it follows its point by flying.
    EXPECT_NE(sapper.transform().parent().get(), &dragon.transform());
}

TEST_F(PetsTest, InABossOrBonusRunNoPetFliesAndNoPetPowerIsApplied) {
    user().petCollection()->UnlockPet("pet_1");
    user().EquipPet("dragon_baby", "pet_1", 0);
    // Keeps the maximum health of the boss run and of the bonus run. The two must agree with each
    // other, and the plain run at the end must exceed them, which shows that the pet's power
    // really raises health when it is applied.
    std::vector<float> health;
    for (const SceneController::Mode mode : {SceneController::Mode::BOSS, SceneController::Mode::BONUS}) {
        // The mode is set before each spawn, because the spawn is what decides whether pets and
        // their powers come along.
        SceneController::SetMode(mode);
        health.push_back(Spawn("dragon_baby").healthMax());
        EXPECT_TRUE(Pets().empty());
    }
    EXPECT_FLOAT_EQ(health[0], health[1]);
    // The same pet in a plain run, with the health its power gives.
    SceneController::SetMode(SceneController::Mode::DEFAULT);
    EXPECT_GT(Spawn("dragon_baby").healthMax(), health[0]);
    EXPECT_EQ(Pets().size(), 1u);
}

TEST_F(PetsTest, AtTheEndOfTheRunAPetIsHidden) {
    WithPets({"pet_10"});
    Pet& ram = PetNamed("pet_10");
    EXPECT_TRUE(ram.CanBreakCages());
    RunFrames(2);
    // The pet is checked straight after the broadcast with no frame between, so it has to hide
    // while the event is being delivered.
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>(BroadcastEventInfo());
    EXPECT_FALSE(ram.object().activeSelf());
}

TEST_F(PetsTest, APetLeftFarBehindIsPutBackBesideItsDragonOnItsOwnSideOrTheOtherWhenGroundIsInTheWay) {
    const DragonPlayer& dragon = WithPets({"pet_1"});
    Pet& burr = PetNamed("pet_1");
    const Vec3 home = dragon.transform().position();
    const float size = dragon.transform().localScale().x;
    // The distance at which a lost pet should reappear: twenty times the dragon's size, at most
    // 35, less one. A dragon of size 1 gives 20 - 1 = 19, and one of size 2 gives 35 - 1 = 34.
    const float back = std::min(35.f, size * 20.f) - 1.f;
    // Forty units is beyond the 35 that caps the distance, so the pet counts as left behind
    // whatever the dragon's size.
    burr.machine()->setPosition(home + Vec3(40.f, 0.f, 0.f));
    Tick(burr);
    EXPECT_NEAR((burr.transform().position() - home).length(), back, 0.5f);
    EXPECT_GT(burr.transform().position().x, home.x);

    // Puts ground between the dragon and the place on the right where the pet came back the first
    // time. The same displacement must now end on the left.
    Ground(home + Vec3(back / 2.f + 1.f, 0.f, 0.f), {2.f, 20.f, 20.f});
    RunFrames(1);
    burr.machine()->setPosition(home + Vec3(40.f, 0.f, 0.f));
    Tick(burr);
    // With a dragon of size 1 this asks for a place more than 18 units to the left of it.
    EXPECT_LT(burr.transform().position().x, home.x - back + 1.f);
}

TEST_F(PetsTest, AHuntingPetGivesUpItsChaseWhenItRunsIntoTheGroundAndOnlyThen) {
    WithPets({"pet_0"});
    Pet& crumb = PetNamed("pet_0");
    StateMachine& brain = *crumb.pilot()->brain();
    SceneObject& prey = *SceneObject::Create("prey");
    prey.transform().setPosition(crumb.transform().position() + Vec3(6.f, 0.f, 0.f));
    EventParams found;
    found.object = &prey;
    // The sighting is handed to the brain as an event, with the prey in its parameters, so the
    // chase begins without waiting for the pet's own search.
    brain.Transition(BrainEvent("onEnemyInRange"), found);
    Tick(crumb);
    ASSERT_EQ(brain.current(), "Chase");
    // Reports a collision with a new object of the given layer, ticks once so the brain can answer
    // it, and returns a copy of the state's name, which stays good after the brain moves on.
    const auto bump = [&](std::string_view layer) {
        SceneObject& touched = *SceneObject::Create("touched");
        touched.setLayer(Layers::Find(layer));
        EventParams hit;
        hit.object = &touched;
        crumb.machine()->SetSignal(SignalType::Collision, true, hit);
        Tick(crumb);
        return std::string(brain.current());
    };
    // The obstacle has to come first. The ground ends the chase, and nothing starts another, so
    // the reverse order would not test the obstacle at all.
    EXPECT_EQ(bump("Obstacle"), "Chase");
    EXPECT_EQ(bump("Ground"), "Wander");
}

TEST_F(PetsTest, TheTaggedHunterPassesOverAFlyerThatIsCagedOrAlreadyAnotherPetsPrey) {
    DragonPlayer& dragon = WithPets({"pet_8"});
    // The finches are held right in front of the dragon. If it could eat, it would swallow them
    // before the pet had made its choice.
    dragon.dragonEatBehaviour()->setEatingEntitiesEnabled(false);
    Pet& chomp = PetNamed("pet_8");
    const StateMachine& brain = *chomp.pilot()->brain();
    std::vector<std::pair<Machine*, Vec2>> finches;
    // Makes a registered finch and remembers its body with an offset: x counts ahead of the
    // dragon, y upwards. The cast to a reference throws if the body is of another type, so a wrong
    // template fails here.
    const auto finch = [&](Vec2 offset) -> Machine& {
        SceneObject& bird = *Resources::LoadTemplate("Game/Entities/Air/PF_Finch")->Instantiate();
        for (ISpawnable* part : bird.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(bird.GetComponent<Entity>().get());
        auto& body = dynamic_cast<Machine&>(*bird.GetComponent<Entity>()->machine());
        finches.emplace_back(&body, offset);
        return body;
    };
    // Held ahead of the dragon each frame, where they would otherwise fly off.
    const auto hunt = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Ahead means the side the dragon faces, so the offset is mirrored when it looks left.
            const Vec3 ahead = Motion().direction().x < 0.f ? Vec3::left : Vec3::right;
            for (auto& [body, offset] : finches)
                body->setPosition(dragon.transform().position() + ahead * offset.x + Vec3::up * offset.y);
            Tick(chomp);
        }
    };
    Machine& caged = finch({4.f, 0.f});
    // This one stays marked as another pet's prey to the end. Once the first finch becomes edible
    // again, that one alone is left to choose.
    finch({5.f, 1.f}).setIsPetTarget(true);
    caged.setAllowEdible(false);  // what a cage does to what it holds
    hunt(150);                    // past its first rest, of two to four seconds
    EXPECT_EQ(brain.current(), "Wander");
    caged.setAllowEdible(true);
    // Two frames suffice because the pet's rest is over and it is already searching. The caged
    // flag was all that held it back.
    hunt(2);
    EXPECT_EQ(brain.current(), "Chase");
    EXPECT_EQ(chomp.machine()->enemy().get(), &caged.transform());
}

TEST_F(PetsTest, TheCupidAimsPastACreatureAlreadyInLoveAtTheNextOne) {
    DragonPlayer& dragon = WithPets({"pet_23"});
    // Keeps the dragon from eating the two finches that are held in its way.
    dragon.dragonEatBehaviour()->setEatingEntitiesEnabled(false);
    Pet& cupid = PetNamed("pet_23");
    std::vector<std::pair<Machine*, float>> finches;
    const auto finch = [&](float ahead) -> Machine& {
        SceneObject& bird = *Resources::LoadTemplate("Game/Entities/Air/PF_Finch")->Instantiate();
        for (ISpawnable* part : bird.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(bird.GetComponent<Entity>().get());
        auto& body = dynamic_cast<Machine&>(*bird.GetComponent<Entity>()->machine());
        finches.emplace_back(&body, ahead);
        return body;
    };
    Machine& smitten = finch(4.f);
    Machine& free = finch(6.f);
    const Transform* aimed = nullptr;
    // Stops at the first frame on which the pet has an enemy, since the first choice is the one
    // that matters. If it never picks one, the pointer stays null and the comparison below fails.
    for (int frame = 0; frame < 150 && !aimed; ++frame) {
        const Vec3 way = Motion().direction().x < 0.f ? Vec3::left : Vec3::right;
        for (auto& [body, ahead] : finches) {
            body->setPosition(dragon.transform().position() + way * ahead);
            // The signal is renewed on each frame before the pet's tick, so the nearer finch
            // cannot fall out of love before the pet looks.
            if (body == &smitten) body->SetSignal(SignalType::InLove, true);
        }
        Tick(cupid);
        aimed = cupid.machine()->enemy().get();
    }
    EXPECT_EQ(aimed, &free.transform()) << "the nearer finch is in love already";
}

TEST_F(PetsTest, APetKeepingToItsPlaceOnTheDragonHoldsStillOnceThatPlaceIsGone) {
    DragonPlayer& dragon = WithPets({"pet_18"});
    Pet& gale = PetNamed("pet_18");
    const StateMachine& brain = *gale.pilot()->brain();
    Tick(gale, 90);  // settled at its place
    ASSERT_EQ(brain.current(), "Follow");
    // Looks up the very point that the pet is assigned to, through the pet's own equip data, so
    // the test does not depend on a particular slot.
    const Ptr<AttachPoint> place =
        dragon.GetComponent<DragonEquip>()->GetAttachPoint(gale.GetComponent<Equipable>()->attachPoint());
    ASSERT_TRUE(place);
    place->object().DestroyNow();
    // Measured after the point is destroyed. A pet that went on steering towards a missing place,
    // for instance the world's origin, would drift away from here within the ten frames.
    const Vec3 at = gale.transform().position();
    Tick(gale, 10);
    EXPECT_EQ(brain.current(), "Follow");
    EXPECT_LT(Vec3::Distance(gale.transform().position(), at), 1.f);
}

TEST_F(PetsTest, TheWaterPetGrowsSwimsFasterAndEatsATierHigherInWaterAndNotCumulatively) {
    WithPets({"pet_17"});
    Pet& fin = PetNamed("pet_17");
    auto& body = *fin.GetComponent<MachinePetPloskfin>();
    const auto& eater = *fin.GetComponent<MachineEatBehaviour>();
    // Size and tier are both taken before the first dip, so every later value is compared with the
    // dry pet and not with the result of the dip before.
    const Vec3 start = fin.transform().localScale();
    const DragonTier tier = eater.eaterTier();
    // The second dip is what would show a cumulative effect: a size doubled from a wrong base
    // would reach four times the start, and a tier raised twice would be two higher.
    for (int dip = 0; dip < 2; ++dip) {
        body.SetSignal(SignalType::InWater, true);
        // Thirty frames are a full second, twice the half second that the change of size takes, so
        // the values are settled when they are read.
        Tick(fin, 30);
        EXPECT_NEAR(fin.transform().localScale().x, start.x * 2.f, 1e-4f);
        EXPECT_EQ(static_cast<int>(eater.eaterTier()), static_cast<int>(tier) + 1);
        EXPECT_FLOAT_EQ(fin.pilot()->speedFactor(), 2.f);
        body.SetSignal(SignalType::InWater, false);
        Tick(fin, 30);
        EXPECT_NEAR(fin.transform().localScale().x, start.x, 1e-4f);
        EXPECT_EQ(eater.eaterTier(), tier);
        EXPECT_FLOAT_EQ(fin.pilot()->speedFactor(), 1.f);
    }
}

TEST_F(PetsTest, TheWaterPetTakesHalfASecondToGrowAndAsLongToShrinkBackWithNoJump) {
    WithPets({"pet_17"});
    Pet& fin = PetNamed("pet_17");
    auto& body = *fin.GetComponent<MachinePetPloskfin>();
    const float start = fin.transform().localScale().x;
    // The dry pass starts from the full size that the wet pass ends with, so one loop covers both
    // growing and shrinking.
    for (const bool wet : {true, false}) {
        body.SetSignal(SignalType::InWater, wet);
        float before = fin.transform().localScale().x;
        // A fifteenth of its size a frame, at 30 frames a second, whichever way it goes.
        for (int frame = 0; frame < 8; ++frame) {
            Tick(fin);
            const float now = fin.transform().localScale().x;
            EXPECT_LE(std::abs(now - before), start / 15.f + 1e-4f) << wet << " " << frame;
            EXPECT_GE(now, start - 1e-4f);
            EXPECT_LE(now, start * 2.f + 1e-4f);
            before = now;
        }
        // Eight frames of a fifteenth each make 8/15, about 0.53. Growing is then at 1.53 times
        // the start and shrinking at 1.47, both within the tenth allowed. The ten frames that
        // follow bring the count to 18, past the 15 needed.
        EXPECT_NEAR(fin.transform().localScale().x, start * 1.5f, start * 0.1f) << "a quarter of a second in, " << wet;
        Tick(fin, 10);
        EXPECT_NEAR(fin.transform().localScale().x, wet ? start * 2.f : start, 1e-4f);
    }
}

TEST_F(PetsTest, TheBubblePetCirclesAStillDragonOnAWideOvalAndAFlyingOneOnACircleAheadOfIt) {
    DragonPlayer& dragon = WithPets({"pet_13"});
    Pet& bubba = PetNamed("pet_13");
    DragonMotion& motion = *dragon.dragonMotion();
    const Definition common =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PET_MOVEMENT, "common");
    // Both the dragon's largest scale and the multiplier shared by all pets go into the radius.
    // The check after it matters because goals are divided by this value further on.
    const float radius = dragon.data()->maxScale() * common->GetAsFloat("wanderDistanceMultiplier", 1.f);
    ASSERT_GT(radius, 0.f);
    const float travel = bubba.pilot()->GetComponentData<PetOrbitPlayerData>().baseSpeed *
                         common->GetAsFloat("wanderSpeedMultiplier", 1.f);
    // How far each goal that the pet was given lies from the oval or circle where the dragon's speed puts it, in radii.
    const auto furthest = [&](int frames, bool flying) {
        // Ticks the pet and returns the worst distance of any goal from the expected curve, so a
        // single stray goal is enough to fail. The flag says which curve applies, and each frame
        // confirms that the dragon's speed really falls on that side of 1.
        float off = 0.f;
        for (int i = 0; i < frames; ++i) {
            Tick(bubba);
            EXPECT_EQ(motion.speed() >= 1.f, flying) << motion.speed();
            // It keeps up with the dragon, whatever the dragon's speed.
            EXPECT_NEAR(bubba.pilot()->moveSpeed(), travel + motion.speed(), 1e-3f);
            // Dividing by the radius puts both curves on a unit scale, where a goal on the curve
            // gives 1. On the still oval a goal at x = -2 gives (-2 + 0.5) / 1.5 = -1, and one at
            // x = 1 gives 1.5 / 1.5 = 1.
            const Vec3 goal = (bubba.pilot()->target() - motion.position()) / radius;
            const Vec3 heading = motion.direction();
            // At rest: 1 radius out on +x, 2 on -x, 1 up and down; moving: a circle of 1 whose centre is half ahead.
            const float round = flying ? Vec2(goal.x - heading.x * 0.5f, goal.y - heading.y * 0.5f).length()
                                       : Vec2((goal.x + 0.5f) / 1.5f, goal.y).length();
            off = std::max(off, std::abs(round - 1.f));
        }
        return off;
    };
    ASSERT_LT(motion.speed(), 1.f);
    EXPECT_LT(furthest(90, false), 0.02f);
    Hold(Key::Right);
    RunFor(2.0);
    ASSERT_GE(motion.speed(), 1.f);
    // The goal of the still dragon stands until the pet chooses again, a quarter of a second on at most.
    Tick(bubba, 8);
    // The eight ticks before this last about 0.27 seconds, a little more than the quarter second
    // between choices, so no goal of the oval is left to be measured against the circle.
    EXPECT_LT(furthest(60, true), 0.02f);
}

TEST_F(PetsTest, TheMummyPetWaitsIntactWhileAStackIsLeftAndCrumblesAwayAfterTheLast) {
    DragonPlayer& dragon = WithPets({"pet_11"});
    // Together with the stack that the pet itself brings, this makes two: one for the first fall
    // and one to be left over.
    dragon.AddMummyPower(1);
    Pet& wrappa = PetNamed("pet_11");
    PetMummyViewControl& view = *wrappa.GetComponent<PetMummyViewControl>();
    // Before any mummy phase it stays whole, however the living dragon is hurt.
    dragon.AddLife(-dragon.health() / 2.f, DamageType::NORMAL, nullptr);
    // The view is updated directly, without the rest of the pet, so its state changes exactly when
    // the test asks.
    view.CustomUpdate();
    EXPECT_EQ(view.state(), PetMummyViewControl::State::IDLE);
    EXPECT_FLOAT_EQ(view.powerStatus(), 1.f);
    // Tells the view by hand that the revive animation has ended, which puts it in its active
    // state without the animation having to play.
    view.onStateExit(PetMummyViewControl::REVIVE_HASH);
    ASSERT_EQ(view.state(), PetMummyViewControl::State::POWER_ACTIVE);
    dragon.AddLife(-dragon.health(), DamageType::NORMAL, nullptr);
    ASSERT_TRUE(dragon.HasMummyPowerAvailable()) << "one stack is spent on this fall, one is left";
    // The mummy phase is over but a stack is left, so the view has to return to waiting and not
    // begin to crumble.
    view.CustomUpdate();
    EXPECT_EQ(view.state(), PetMummyViewControl::State::IDLE);

    // No stack left for the next phase.
    dragon.RemovePowerUps();
    // With the stacks removed, the same end of the revive animation leads into a phase that has
    // nothing behind it. Draining half the health must leave the pet active; draining the rest
    // must start its end.
    view.onStateExit(PetMummyViewControl::REVIVE_HASH);
    dragon.AddLife(-dragon.health() / 2.f, DamageType::NORMAL, nullptr);
    view.CustomUpdate();
    EXPECT_EQ(view.state(), PetMummyViewControl::State::POWER_ACTIVE) << "half drained";
    dragon.AddLife(-dragon.health(), DamageType::NORMAL, nullptr);
    view.CustomUpdate();
    EXPECT_EQ(view.state(), PetMummyViewControl::State::DYING);
    EXPECT_TRUE(wrappa.machine()->GetSignal(SignalType::FallDown));
    // It crumbles for a second, and is gone.
    const double fell = Time::Now();
    // The three seconds bound the wait, so a pet that never goes fails the checks below instead of
    // hanging the test. The view is updated before the frame, and the list of pets is looked at
    // again after it, so a view that has gone is not called.
    while (!Pets().empty() && Time::Now() - fell < 3.0) {
        view.CustomUpdate();
        RunFrames(1);
    }
    EXPECT_NEAR(Time::Now() - fell, 1.0, 0.1);
    EXPECT_TRUE(Pets().empty());
}

TEST_F(PetsTest, AGelatoPaysItsCreaturesScoreCoinsAndExperienceTwiceOver) {
    Spawn("dragon_baby");
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate("PF_GelatoMint");
    ASSERT_TRUE(source);
    const Ptr<SceneObject> sweet = source->Instantiate();
    Gelato& gelato = *sweet->GetComponent<Gelato>();
    const Definition finch =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, "Finch");
    // The gelato takes its reward from the definition of the creature it replaces. Score and
    // experience are doubled, while the origin keeps the creature's own name.
    gelato.OverrideRewardFromDef(finch);
    EXPECT_FLOAT_EQ(gelato.reward().score, 2.f * finch->GetAsFloat("rewardScore"));
    EXPECT_FLOAT_EQ(gelato.reward().xp, 2.f * finch->GetAsFloat("rewardXp"));
    EXPECT_EQ(gelato.reward().origin, "Finch");
    // A change of power-ups is applied to the creature's rules, not the gelato's own.
    Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>(BroadcastEventInfo());
    // The same doubled score as before the broadcast: had the gelato answered it by reading its
    // own rules, the finch's reward would be lost.
    EXPECT_FLOAT_EQ(gelato.reward().score, 2.f * finch->GetAsFloat("rewardScore"));
}

/// A gelato power of its own, with room for ten mint gelatos, and the game camera on the dragon's height.
class GelatoTest : public PetsTest {
protected:
    // The order matters: the dragon and the camera exist before the power, and the pool is
    // requested before it is announced as ready. The area is entered last, and the first search is
    // timed from there, so each test begins with a whole cooldown ahead of it.
    GelatoTest() {
        Spawn("dragon_baby");
        MakeGameEye({0.f, 40.f, -40.f});
        PoolManager::RequestPool("PF_GelatoMint", 10);
        m_power =
            MakeTemplate(
                "{'components': {'PetGelatoSpawner': {'searchCooldown': 8, 'selectedTemplates': ['PF_GelatoMint'],"
                " 'onSpawnEffect': 'FX_Sparkle', 'maxEntitiesToConvert': 3}}}")
                .Instantiate(Vec3{}, Quat::identity);
        RunFrames(1);
        Broadcaster::Broadcast<BroadcastEventType::POOL_MANAGER_READY>(BroadcastEventInfo());
        Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>(BroadcastEventInfo());
    }

    // Valid while the power's object exists. The test that destroys it does so in its last pass
    // and does not call this afterwards.
    PetGelatoSpawner& power() { return *m_power->GetComponent<PetGelatoSpawner>(); }

    /// A sheep brought out where the camera sees it.
    static Entity& Sheep(float x) {
        SceneObject& creature =
            *Resources::LoadTemplate("Game/Entities/Ground/PF_Sheep")->Instantiate(Vec3(x, 40.f, 0.f), Quat::identity);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *creature.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        // The update works out whether the camera sees the sheep, which a search requires. The
        // check after it makes a badly placed sheep fail here and not as a puzzling count of
        // gelatos.
        entity.CustomUpdate();
        EXPECT_TRUE(entity.isOnScreen());
        return entity;
    }

    /// Time goes by; the creatures converted meanwhile are taken back, as their own spawners would.
    void RunFor(double seconds) {
        // Hides the fixture's method of the same name, so tests of this class get the clean-up as
        // well. Without it, creatures that were converted and switched off would remain registered
        // with the entity manager.
        PetsTest::RunFor(seconds);
        // Loops over a copy of the list, because unregistering an entity changes the original
        // while the loop runs.
        for (const Ref<Entity>& entity : std::vector(EntityManager::instance()->entities())) {
            if (!entity->object().activeSelf()) EntityManager::instance()->UnregisterEntity(entity.get());
        }
    }

    static std::vector<Gelato*> Gelatos() {
        std::vector<Gelato*> out;
        for (Gelato* gelato : Scenes::FindComponents<Gelato>()) {
            // The scene also holds the pool's spare gelatos, which are switched off and must not
            // be counted.
            if (gelato->object().activeInHierarchy()) out.push_back(gelato);
        }
        return out;
    }

    // Made by the constructor, and destroyed early by the test that checks what the power leaves
    // behind.
    Ptr<SceneObject> m_power;
};

// Searches fall at 8 seconds (three converted), 16 (the one left) and 24 (nothing). The empty one
// is followed after a quarter of 8, at 26. The runs stop 0.2 seconds before and after each of
// these moments, apart from the empty search.
TEST_F(GelatoTest, ASearchTakesTheFirstThreeOnScreenThenComesAfterItsCooldownOrAQuarterOfItAfterNothing) {
    for (int i = 0; i < 4; ++i) Sheep(static_cast<float>(i) - 2.f);
    RunFor(7.8);
    EXPECT_EQ(power().gelatos(), 0);
    RunFor(0.4);
    EXPECT_EQ(power().gelatos(), 3) << "three of four examined";
    RunFor(7.6);
    EXPECT_EQ(power().gelatos(), 3);
    RunFor(0.4);
    EXPECT_EQ(power().gelatos(), 4);
    RunFor(8.0);  // a search that found nothing
    // This sheep comes out at about 24.2 seconds, after the empty search. It is still untouched at
    // 25.8 and converted by 26.2, where a full cooldown would have left it until 32.
    Sheep(0.f);
    RunFor(1.6);
    EXPECT_EQ(power().gelatos(), 4);
    RunFor(0.4);
    EXPECT_EQ(power().gelatos(), 5);
    EXPECT_EQ(Gelatos().size(), 5u);
}

TEST_F(GelatoTest, AGoldenCreatureBecomesAGoldenGelatoAndACagedOneAGelatoThatStaysInTheCage) {
    Entity& golden = Sheep(-2.f);
    golden.SetGolden(EntityGoldMode::Gold);
    ASSERT_TRUE(golden.isGolden());
    Entity& caged = Sheep(2.f);
    SceneObject& cage = *MakeTemplate("{'components': {}}").Instantiate(Vec3(2.f, 40.f, 0.f), Quat::identity);
    caged.machine()->SetSignal(SignalType::LockedInCage, true);
    // Keeps the sheep's place in the world while it becomes the cage's child. The gelato that
    // replaces it is expected to take over this parent.
    caged.machine()->transform().SetParent(&cage.transform(), Keep::World);
    RunFor(8.2);
    ASSERT_EQ(power().gelatos(), 2);
    const std::vector<Gelato*> gelatos = Gelatos();
    ASSERT_EQ(gelatos.size(), 2u);
    // Exactly one is golden and exactly one has the cage as parent, so neither trait may spread to
    // the other gelato.
    EXPECT_EQ(std::ranges::count_if(gelatos, [](const Gelato* g) { return g->isGolden(); }), 1);
    EXPECT_EQ(std::ranges::count_if(
                  gelatos, [&](const Gelato* g) { return g->transform().parent().get() == &cage.transform(); }),
              1);
}

TEST_F(GelatoTest, ItsGelatosGoBackToTheirPoolWhenTheAreaIsLeftAndWhenThePowerIsGone) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "area left");
        Sheep(-1.f).SetGolden(EntityGoldMode::Gold);
        Sheep(1.f);
        RunFor(8.2);
        // Remembers the gelatos while they are out, since the lookup leaves out those that are
        // switched off. Their pointers are needed below to show that none is still registered.
        const std::vector<Gelato*> gelatos = Gelatos();
        ASSERT_GE(gelatos.size(), 2u);
        if (destroyed) {
            m_power->DestroyNow();
        } else {
            Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>(BroadcastEventInfo());
        }
        RunFrames(1);
        EXPECT_TRUE(Gelatos().empty());
        for (Gelato* gelato : gelatos) {
            EXPECT_EQ(std::ranges::count(EntityManager::instance()->entities(), Ref<Entity>(gelato)), 0);
        }
        if (!destroyed) {
            // Nine seconds is more than a whole cooldown, so a search that was still running would
            // have found this sheep. It stays in sight for the second pass, which therefore has at
            // least two creatures to convert.
            Sheep(0.f);
            RunFor(9.0);
            EXPECT_EQ(power().gelatos(), 0) << "no search until the next area";
            // Starts the searches again with a fresh cooldown, without which the second pass would
            // produce no gelatos to take back.
            Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>(BroadcastEventInfo());
        }
    }
}

TEST_F(PetsTest, TheHelicoptersMissilesAndBombsAreThePetsProjectilesAtItsTier) {
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_helicopter"));
    // The data is shared through the dragon manager and outlives this dragon, so the level is
    // remembered here and restored in the last line. The level is also set before the spawn, so
    // the dragon comes out with those powers.
    const int level = data.powerLevel();
    data.setPowerLevel(2);
    DragonPlayer& dragon = Spawn("dragon_helicopter");
    auto& powers = *dragon.GetComponentInChildren<DragonHelicopterPowers>(true);
    RunFrames(1);
    // Missile and bomb are launched by direct calls, which avoids the timing of a real attack.
    powers.OnLaunchMissile1();
    powers.OnLaunchBomb();
    int missiles = 0;
    int bombs = 0;
    for (PetProjectile* shot : Scenes::FindComponents<PetProjectile>()) {
        // Projectiles that were created but not fired are in the scene too and must not enter the
        // counts.
        if (!shot->hasBeenShot()) continue;
        EXPECT_EQ(shot->tier(), data.tier());
        if (shot->motionType() == Projectile::MotionType::Homing) {
            ++missiles;
            // With no creature about it flies straight ahead, and nothing it aims at can be lost.
            EXPECT_FALSE(shot->explodeIfHomingtargetNull());
        } else {
            ++bombs;
            // A projectile that does not home is taken for the bomb, which has to be moving
            // downwards.
            EXPECT_LT(shot->velocity().y, 0.f);
        }
    }
    EXPECT_EQ(missiles, 1);
    EXPECT_EQ(bombs, 1);
    data.setPowerLevel(level);
}

TEST_F(PetsTest, TheHelicopterBringsItsExtraPetFromItsThirdPowerOnly) {
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_helicopter"));
    const int level = data.powerLevel();
    // Takes the highest level without the extra pet and the first one with it, so the boundary
    // itself is tested.
    for (const int power : {2, 3}) {
        data.setPowerLevel(power);
        DragonPlayer& dragon = Spawn("dragon_helicopter");
        RunFrames(2);
        const std::vector<Pet*> pets = Pets();
        const bool brought = std::ranges::any_of(pets, [](const Pet* pet) { return pet->sku() == "pet_30"; });
        EXPECT_EQ(brought, power == 3) << "power " << power;
        EXPECT_EQ(pets.size(), power == 3 ? 1u : 0u) << "power " << power;
        // Removes the dragon before the next level is tried, so that the count of pets belongs to
        // one dragon alone.
        dragon.object().DestroyNow();
        RunFrames(1);
    }
    data.setPowerLevel(level);
}

TEST_F(PetsTest, TheFatesBuffIsAppliedOnceAndTakenBackWhole) {
    WithPets({"pet_16"});
    auto& jaws = *PetNamed("pet_16").GetComponentInChildren<PetParcaeWeapon>(true);
    const Definition finch =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, "Finch");
    // Asks for the entity power-ups to be applied and then reads the reward of a newly made finch.
    // A probe made before the broadcast could still carry the earlier value.
    const auto xpNow = [&] {
        Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>(BroadcastEventInfo());
        Entity& probe =
            *GVAddressablesManager::Instance()->LoadTemplate("PF_Finch")->Instantiate()->GetComponent<Entity>();
        return probe.reward().xp;
    };
    const float before = xpNow();
    // A hundred per cent more experience, so the probe's reward should be twice what it was.
    const PetParcaeWeapon::ModData buff{.xpPercentage = 100.f};
    jaws.ApplyMod("Finch", buff);
    EXPECT_EQ(jaws.currentMod(), "Finch");
    EXPECT_NEAR(xpNow(), before * 2.f, 1e-3f);
    jaws.RemoveMods();
    EXPECT_NEAR(xpNow(), before, 1e-3f);
    // Taking back what is not there changes nothing.
    jaws.RemoveMods();
    EXPECT_NEAR(xpNow(), before, 1e-3f);
    // If finches gave no experience, twice nothing would equal nothing and every comparison above
    // would pass without a buff.
    EXPECT_GT(finch->GetAsFloat("rewardXp"), 0.f);
}

TEST_F(PetsTest, JawsWithTagsEatOnlyWhatCarriesOneOfThem) {
    WithPets({});
    // The mask covers preys of the air and of the ground, and the jaws may kill everything, so the
    // tag is the one thing here that can spare the sheep.
    PetMeleeWeapon& jaws = *MakeTemplate(R"({'components': {'SphereCollider': {'radius': 0.3, 'trigger': true},
        'PetMeleeWeapon': {'tier': 'TIER_1', 'hitMask': ['AirPreys', 'GroundPreys'], 'killEverything': true,
                           'entityTags': ['Flying']}}})")
                                .Instantiate()
                                ->GetComponent<PetMeleeWeapon>();
    // Puts a prey right at the jaws, reports the touch by hand and tells whether the prey is
    // dying. The answer is there at once, with no frame between.
    const auto touch = [&](std::string_view path) {
        SceneObject& prey = *Resources::LoadTemplate(path)->Instantiate(jaws.transform().position(), Quat::identity);
        for (ISpawnable* part : prey.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(prey.GetComponent<Entity>().get());
        jaws.OnTriggerEnter(*prey.GetComponent<Collider>());
        return prey.GetComponent<Entity>()->machine()->IsDying();
    };
    EXPECT_FALSE(touch("Game/Entities/Ground/PF_Sheep")) << "no flyer";
    EXPECT_TRUE(touch("Game/Entities/Air/PF_Finch"));
}

TEST_F(PetsTest, JawsThatMayNotKillEverythingBiteOnlyTheirOwnersEnemy) {
    WithPets({});
    // Without the setting that lets jaws kill everything, a bite has to be justified by the
    // owner's enemy. The steps below supply one part at a time: no owner, an owner with no enemy,
    // the wrong prey, and the right one.
    PetMeleeWeapon& jaws = *MakeTemplate(R"({'components': {'SphereCollider': {'radius': 0.3, 'trigger': true},
        'PetMeleeWeapon': {'tier': 'TIER_1', 'hitMask': ['AirPreys']}}})")
                                .Instantiate()
                                ->GetComponent<PetMeleeWeapon>();
    const auto finch = [&] {
        SceneObject& bird = *Resources::LoadTemplate("Game/Entities/Air/PF_Finch")
                                 ->Instantiate(jaws.transform().position(), Quat::identity);
        for (ISpawnable* part : bird.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(bird.GetComponent<Entity>().get());
        return bird.GetComponent<Entity>();
    };
    const auto bitten = [&](const Ptr<Entity>& prey) {
        jaws.OnTriggerEnter(*prey->GetComponent<Collider>());
        return prey->machine()->IsDying();
    };
    EXPECT_FALSE(bitten(finch())) << "jaws of no one";
    const Ptr<Entity> owner = finch();
    // The owner is a finch like the preys, which is enough, because the jaws need an entity whose
    // machine can have an enemy.
    jaws.setEntity(owner.get());
    EXPECT_FALSE(bitten(finch())) << "an owner with no enemy";
    const Ptr<Entity> enemy = finch();
    auto& hunter = dynamic_cast<Machine&>(*owner->machine());
    // Naming the enemy to the sensor is followed by the warning signal, and the jaws are expected
    // to bite once both are in place.
    hunter.sensor().SetupEnemy(&enemy->transform(), 0.f, nullptr);
    hunter.SetSignal(SignalType::Warning, true);  // the enemy in its sights
    EXPECT_FALSE(bitten(finch())) << "another than the enemy";
    // The same jaws and owner as a moment ago, so the prey alone makes the difference.
    EXPECT_TRUE(bitten(enemy));
}

// A creature two across grows its bubble from nothing to full size in an eighth of a second, and once its time is over
// shrinks it away in a twelfth.
TEST_F(PetsTest, ABubbleGrowsRoundACreatureFromNothingAndShrinksAwayAtTheRatesOfItsSize) {
    WithPets({});
    BubbledEntitySystem& bubbles = *BubbledEntitySystem::instance();
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    SceneObject& bird = *Resources::LoadTemplate("Game/Entities/Air/PF_Finch")->Instantiate();
    for (ISpawnable* part : bird.GetComponents<ISpawnable>()) part->Spawn(nullptr);
    Entity& finch = *bird.GetComponent<Entity>();
    EntityManager::instance()->RegisterEntity(&finch);
    // A radius of 1 makes the creature two across, and two is then the scale of the full bubble.
    finch.circleArea()->radius = 1.f;
    BubbledEntitySystem::AddEntity(&finch, 0.5f);
    // The bubble system is updated by hand after each frame, so the bubble changes once per tick
    // and frames can be counted as time.
    const auto tick = [&] {
        RunFrames();
        bubbles.Update();
    };
    tick();
    // The bubble is looked for after the first tick, when the system has had an update in which to
    // hang it on the creature.
    const Ptr<SceneObject> bubble = finch.machine()->transform().object().Find("FX_BubbleNPC");
    ASSERT_TRUE(bubble && bubble->activeSelf());
    const auto size = [&] { return bubble->transform().localScale().x; };
    // One frame's share of the full size. At 30 frames a second this is 2 x 0.0333 / 0.125, about
    // 0.53.
    EXPECT_NEAR(size(), 2.f * Time::Delta() / 0.125f, 1e-3f) << "from nothing";
    double seconds = Time::Delta();
    // Grows until the full size is reached; the one second bounds the wait. Growth ends on a whole
    // frame, which is why a frame's tolerance is allowed: 0.125 seconds is 3.75 frames at 30 a
    // second, so the fourth completes it.
    while (size() < 2.f && seconds < 1.0) {
        tick();
        seconds += Time::Delta();
    }
    EXPECT_NEAR(seconds, 0.125, Time::Delta() + 1e-6);
    EXPECT_TRUE(finch.machine()->IsBubbled());

    // The exact comparison works because the bubble rests at precisely its full size. The loop
    // ends on the first frame that shows it smaller.
    while (size() == 2.f && seconds < 2.0) {
        tick();
        seconds += Time::Delta();
    }
    // Shrinking has already begun by one frame here and ends on a whole frame as well, hence the
    // two frames of tolerance below.
    const double shrinking = seconds;
    while (bubble->activeSelf() && seconds < 3.0) {
        tick();
        seconds += Time::Delta();
    }
    EXPECT_NEAR(seconds - shrinking, 1. / 12, 2 * Time::Delta());
    EXPECT_FALSE(finch.machine()->IsBubbled());
}

TEST_F(PetsTest, AStrongRollOfTheHedgehogEndsInAFanOfFiveSpikesShot) {
    auto& data = dynamic_cast<DragonDataSpecial&>(*DragonManager::GetDragonData("dragon_hedgehog"));
    const int level = data.powerLevel();
    data.setPowerLevel(2);
    DragonPlayer& dragon = Spawn("dragon_hedgehog");
    auto& powers = *dragon.GetComponentInChildren<DragonHedgehogPowers>(true);
    RunFrames(1);
    // A strong roll ends with the fan of spikes.
    Hold(Key::X);
    RunFrames(24);
    Release(Key::X);
    // Set after the key is released and before the fan comes out, so the spikes shot at the end of
    // this roll are those of the second level.
    powers.setShootLevel2Spikes(true);
    int shots = 0;
    // Ends on the first frame with any spike shot. Since the count is not added up over frames,
    // all five must have been shot by that same frame.
    for (int frame = 0; frame < 120 && shots == 0; ++frame) {
        RunFrames(1);
        shots =
            static_cast<int>(std::ranges::count_if(Scenes::FindComponents<PetProjectile>(), [](PetProjectile* shot) {
                // Spikes that wait unfired are left out, and so are projectiles of other kinds, by
                // the start of their name.
                return shot->hasBeenShot() && shot->object().name().starts_with("PF_Hedgehog_Horn");
            }));
    }
    EXPECT_EQ(shots, 5);
    data.setPowerLevel(level);
}

TEST_F(PetsTest, TheFreeRevivePetStagesTheFirstOfTwoFreeRevivesOnlyAndTheSecondComesWithoutIt) {
    DragonPlayer& dragon = WithPets({"pet_36"});
    // Tops the lives up to exactly two, whatever the dragon had at the start, so that the last
    // check can ask for none left.
    dragon.AddFreeRevives(2 - dragon.GetReminingLives());
    Pet& ember = PetNamed("pet_36");
    StateMachine& brain = *ember.pilot()->brain();
    // Takes all the dragon's health, notes what the pet does on the very next tick, then waits for
    // the revive and for the grace to pass. Without that last wait the next fall would not hurt
    // the dragon.
    const auto fall = [&] {
        dragon.AddLife(-dragon.health(), DamageType::NORMAL, nullptr);
        Tick(ember);
        // Copied into a string of its own, because the brain has moved to another state by the
        // time the helper returns.
        const std::string shown(brain.current());
        for (int i = 0; i < 60 && !dragon.IsAlive(); ++i) Tick(ember);
        EXPECT_TRUE(dragon.IsAlive());
        Tick(ember, 30 * 6);  // past the five seconds of grace after a revive
        return shown;
    };
    EXPECT_EQ(fall(), "Revive");
    EXPECT_EQ(brain.current(), "Follow");
    // The second revive still happens, as the helper checks, but the pet goes on following instead
    // of staging it.
    EXPECT_EQ(fall(), "Follow");
    EXPECT_EQ(dragon.GetReminingLives(), 0);
}

TEST_F(PetsTest, AFreeReviveGoesBeforeAMummyStackAndTheMummyPetAnswersEveryMummyReviveAfterIt) {
    DragonPlayer& dragon = WithPets({"pet_11"});
    dragon.AddFreeRevives(1);
    dragon.AddMummyPower(2);  // three stacks with the pet's own
    Pet& wrappa = PetNamed("pet_11");
    StateMachine& brain = *wrappa.pilot()->brain();
    dragon.AddLife(-dragon.health(), DamageType::NORMAL, nullptr);
    Tick(wrappa);
    EXPECT_EQ(brain.current(), "Follow") << "the free revive is used first, and the mummy pet waits";
    for (int i = 0; i < 60 && !dragon.IsAlive(); ++i) Tick(wrappa);
    ASSERT_TRUE(dragon.IsAlive());
    EXPECT_EQ(dragon.form(), DragonForm::NORMAL);
    Tick(wrappa, 30 * 6);  // past the five seconds of grace after a revive

    // It falls; each time the mummy drains away the next stack brings it back, until none is left and the pet goes.
    dragon.AddLife(-dragon.health(), DamageType::NORMAL, nullptr);
    int answered = 0;
    std::string was = "Follow";
    // A hundred and twenty seconds at most, ended earlier when the pet has gone. Nothing here
    // hurts the mummy: its health drains by itself, and the loop waits for that.
    for (int i = 0; i < 30 * 120 && !Pets().empty(); ++i) {
        // The pet is updated before the frame, unlike in the fixture's helper. It may be destroyed
        // during a frame, and the loop's condition then stops before it is used again.
        wrappa.CustomUpdate();
        wrappa.CustomFixedUpdate();
        const std::string now(brain.current());
        // Counts entries into the state and not the frames spent in it, so each revive adds one.
        if (now == "Revive" && was != "Revive") ++answered;
        was = now;
        RunFrames(1);
    }
    EXPECT_TRUE(Pets().empty());
    EXPECT_EQ(answered, 3);
}

TEST_F(PetsTest, TheGoldenPetTurnsTheScreenGoldenEveryFiveSecondsWithASecondOfItsShow) {
    WithPets({"pet_12"});
    Pet& midas = PetNamed("pet_12");
    StateMachine& brain = *midas.pilot()->brain();
    const Definition power =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, "transform_gold");
    // The interval comes from the definitions. If it were changed there, this stops the test at
    // once instead of letting the spacing checks below fail without a reason.
    ASSERT_FLOAT_EQ(power->GetAsFloat("param1", 5.f), 5.f);
    std::vector<double> shows;
    std::string was(brain.current());
    // Seventeen seconds hold three shows five seconds apart, with seven seconds to spare for the
    // first to begin.
    for (int i = 0; i < 30 * 17; ++i) {
        Tick(midas);
        const std::string now(brain.current());
        // Notes the time on the first frame of each show, so its length does not enter the
        // spacing.
        if (now == "Gold" && was != "Gold") shows.push_back(Time::Now());
        was = now;
    }
    ASSERT_GE(shows.size(), 3u);
    EXPECT_NEAR(shows[2] - shows[1], 5.0, 0.1);
    EXPECT_NEAR(shows[1] - shows[0], 5.0, 0.1);
}

TEST_F(PetsTest, TheFatesBuffLastsFiveSecondsAfterItsLastKillGivesWayToAnotherKindsAndEndsWithTheRun) {
    WithPets({"pet_16"});
    Pet& fates = PetNamed("pet_16");
    auto& jaws = *fates.GetComponentInChildren<PetParcaeWeapon>(true);
    auto& view = *fates.GetComponent<PetParcaeViewControl>();
    const auto take = [&](std::string_view path) { Feed(jaws, path); };
    const Definition finch =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, "Finch");
    // Unlike the probe of the earlier buff test, this broadcasts nothing itself, so the weapon has
    // to make its change reach new creatures on its own.
    const auto xpNow = [&] {
        Entity& probe =
            *GVAddressablesManager::Instance()->LoadTemplate("PF_Finch")->Instantiate()->GetComponent<Entity>();
        return probe.reward().xp;
    };
    const float before = xpNow();

    take("Game/Entities/Air/PF_Finch");
    ASSERT_EQ(jaws.currentMod(), "Finch");
    EXPECT_EQ(view.rampTarget(), 1);
    RunFor(3.0);
    // The second kill comes 3 seconds after the first. The check 4.5 seconds later is 7.5 after
    // the first kill and would find no buff unless the second had renewed the time. One more
    // second makes 5.5 and ends it.
    take("Game/Entities/Air/PF_Finch");
    RunFor(4.5);
    EXPECT_EQ(jaws.currentMod(), "Finch") << "five seconds from the second kill";
    // One buff gives half as much again. Applied anew by the second kill, it would have reached at
    // least twice the plain reward.
    EXPECT_NEAR(xpNow(), before * 1.5f, 1e-3f) << "applied once";
    RunFor(1.0);
    EXPECT_EQ(jaws.currentMod(), "");
    EXPECT_NEAR(xpNow(), before, 1e-3f);

    // A rabbit's buff takes the place of a finch's at once.
    take("Game/Entities/Air/PF_Finch");
    take("Game/Entities/Ground/PF_Rabbit");
    EXPECT_EQ(jaws.currentMod(), "Rabbit");
    EXPECT_EQ(view.rampTarget(), 2);
    // The finch's reward is back to its plain value although a buff is on, since that buff now
    // belongs to rabbits.
    EXPECT_NEAR(xpNow(), before, 1e-3f);
    // The run ends with the buff on, and it is taken back.
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>(BroadcastEventInfo());
    EXPECT_EQ(jaws.currentMod(), "");
    EXPECT_NEAR(xpNow(), before, 1e-3f);
    EXPECT_GT(finch->GetAsFloat("rewardXp"), 0.f);
}

TEST_F(PetsTest, TheFatesColoursBlendFromTheRampTheyLeaveToTheBuffsOverTwoSecondsOfTheirViewsUpdates) {
    WithPets({"pet_16"});
    Pet& fates = PetNamed("pet_16");
    auto& jaws = *fates.GetComponentInChildren<PetParcaeWeapon>(true);
    const auto take = [&](std::string_view path) { Feed(jaws, path); };
    // What one material shows: the ramp it leaves, the ramp it goes to, how far it has come
    // between them, and the colour of its rim.
    struct Look {
        float from, to, amount;
        Color rim;
    };
    // Every material of the view, the smoke's too, shows the same blend.
    const auto looks = [&] {
        std::vector<Look> all;
        for (Renderer* renderer : fates.GetComponentsInChildren<Renderer>(true)) {
            for (const std::shared_ptr<Material>& material : renderer->materials()) {
                // A renderer may have an empty material slot, which has nothing to read.
                if (!material) continue;
                all.push_back({material->GetFloat("_ColorRampID0"), material->GetFloat("_ColorRampID1"),
                               material->GetFloat("_ColorRampAmount"), material->GetColor("_FresnelColor")});
            }
        }
        return all;
    };
    const auto expect = [&](float from, float to, float amount, Color rim, std::string_view when) {
        const std::vector<Look> all = looks();
        // At least two materials are required, or a loop over an empty list would pass without
        // checking anything.
        ASSERT_GE(all.size(), 2u) << "the body and the smoke";
        for (const Look& look : all) {
            EXPECT_EQ(look.from, from) << when;
            EXPECT_EQ(look.to, to) << when;
            EXPECT_NEAR(look.amount, amount, 0.02f) << when;
            EXPECT_EQ(look.rim, rim) << when;
        }
    };
    // One tick runs before the frame time is read, so the length is that of a frame in this test.
    // That tick is then taken off the count: one second at 30 frames a second is 1 + 29.
    const auto seconds = [&](double span) {
        Tick(fates);
        const int frames = static_cast<int>(std::lround(span / Time::Delta())) - 1;
        Tick(fates, frames);
    };
    take("Game/Entities/Air/PF_Finch");
    seconds(1.0);
    // One second of the two is half the blend. The further 1.5 seconds bring it to 2.5, where the
    // amount has to stay at 1.
    expect(0.f, 1.f, 0.5f, *Color::Parse("#FFD040"), "half way from idle to the finch's");
    seconds(1.5);
    expect(0.f, 1.f, 1.f, *Color::Parse("#FFD040"), "there, and no farther");

    // The finch's buff is taken back first, and the view with it to idle, so the rabbit's blend starts from idle's.
    take("Game/Entities/Ground/PF_Rabbit");
    seconds(0.5);
    // Half a second of the two is a quarter. It starts at ramp 0 and not at the finch's 1.
    expect(0.f, 2.f, 0.25f, *Color::Parse("#60E080"), "to the rabbit's");
}

TEST_F(PetsTest, APetBlastMeetsAFireNodeWhoseCircleTouchesItsOwnAndNoFartherOne) {
    WithPets({});
    // The bomb is placed away from the origin and off the plane z = 0. A test that measured from
    // the origin, or let depth count, would give wrong answers for the nodes below.
    const PetProjectile& bomb = *MakeTemplate("{'components': {'PetProjectile': {'radius': 2}}}")
                                     .Instantiate(Vec3(10.f, 5.f, 3.f), Quat::identity)
                                     ->GetComponent<PetProjectile>();
    const struct {
        Vec2 centre;
        float radius;
        bool meets;
    } nodes[] = {
        {{10.f, 5.f}, 0.f, true},     // at its heart
        {{13.f, 5.f}, 1.f, true},     // the two circles touch
        {{13.1f, 5.f}, 1.f, false},   // just apart
        {{7.f, 1.f}, 3.f, true},      // 5 away, 2 + 3 reach
        {{7.f, 0.9f}, 3.f, false},    // just past that
        {{-10.f, -5.f}, 1.f, false},  // its mirror through the origin
        {{0.f, 0.f}, 1.f, false},
    };
    // The circles meet when the distance of their centres is at most the sum of their radii. For
    // (7, 1) that is the root of 9 + 16, exactly 5 = 2 + 3; for (7, 0.9) it is about 5.08, so they
    // stay apart.
    for (const auto& node : nodes) {
        EXPECT_EQ(bomb.Overlaps(node.centre, node.radius), node.meets) << node.centre.x << ", " << node.centre.y;
    }
}

TEST_F(PetsTest, ABlastOfTheCupidsArrowInAFlockOfFifteenMakesTenFallInLoveAtMost) {
    Spawn("dragon_baby");
    const Vec3 at(0.f, 40.f, 0.f);
    std::vector<Machine*> flock;
    // The finches stand a tenth of a unit apart, so the last is 1.4 from the burst, well inside
    // its radius of 5. The limit on the number is then what spares five of them, not the distance.
    for (int i = 0; i < 15; ++i) {
        SceneObject& finch = *Resources::LoadTemplate("Game/Entities/Air/PF_Finch")
                                  ->Instantiate(at + Vec3(0.1f * static_cast<float>(i), 0.f, 0.f), Quat::identity);
        for (ISpawnable* part : finch.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(finch.GetComponent<Entity>().get());
        flock.push_back(finch.GetComponent<Machine>().get());
    }
    SceneObject& arrow = *MakeTemplate(
                              "{'components': {'SphereCollider': {'radius': 0.15, 'trigger': true}, "
                              "'PetCupidoProjectile': {'damageType': 'EXPLOSION', 'radius': 5, 'inLoveDuration': 6}}}")
                              .Instantiate(at, Quat::identity);
    RunFrames(1);
    arrow.GetComponent<PetCupidoProjectile>()->Explode(true);
    const auto inLove = std::ranges::count_if(flock, [](const Machine* bird) { return bird->IsInLove(); });
    EXPECT_EQ(inLove, PetCupidoProjectile::MAX_IN_LOVE);
}

TEST_F(PetsTest, AStunBoltStunsACreatureOfTheTiersItKnowsAndOnlyBurstsOnOneTooBig) {
    Spawn("dragon_baby");
    const Definition sheep =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, "Sheep");
    float x = 0.f;
    for (const auto& [tier, stuns] : {std::pair{"0", true}, std::pair{"5", false}}) {
        // The tier is written to the shared definition before the sheep is made, so that the new
        // sheep is spawned with it.
        sheep->SetValue("edibleFromTier", tier);
        // Moves each pass 20 units on, so that its bolt meets its own sheep and not the one left
        // from the pass before.
        x += 20.f;
        SceneObject& prey =
            *Resources::LoadTemplate("Game/Entities/Ground/PF_Sheep")->Instantiate(Vec3(x, 40.f, 0.f), Quat::identity);
        for (ISpawnable* part : prey.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(prey.GetComponent<Entity>().get());
        SceneObject& bolt = *Resources::LoadTemplate("Game/Entities/Projectiles/Pets/PF_PetStunBolt")
                                 ->Instantiate(Vec3(x - 2.f, 40.3f, 0.f), Quat::identity);
        RunFrames(1);
        bolt.GetComponent<PetStunProjectile>()->Shoot(&prey.transform(), Vec3(1.f, 0.f, 0.f), 0.f, nullptr);
        RunFor(0.5);
        // The bolt has to burst in both passes; the stun alone depends on the tier. A bolt that
        // missed would therefore fail here and not pass as a creature too big to stun.
        EXPECT_FALSE(bolt.activeSelf()) << "the bolt bursts on the creature of tier " << tier;
        EXPECT_EQ(prey.GetComponent<Machine>()->IsStunned(), stuns) << "tier " << tier;
    }
}

TEST_F(PetsTest, AFireBallBurnsTheCreaturesBesideItsBurstThatItsFireTierMayBurnAndLeavesTheOthers) {
    Spawn("dragon_baby");
    const Definition sheep =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, "Sheep");
    float x = 0.f;
    // The ball burns at its own tier; a creature that only a bigger fire may burn is left as it was.
    for (const auto& [tier, burns] : {std::pair{"1", true}, std::pair{"4", false}}) {
        SCOPED_TRACE(tier);
        // Set before the sheep is made, as its spawn is what takes up the rule.
        sheep->SetValue("burnableFromTier", tier);
        x += 20.f;
        SceneObject& prey =
            *Resources::LoadTemplate("Game/Entities/Ground/PF_Sheep")->Instantiate(Vec3(x, 40.f, 0.f), Quat::identity);
        for (ISpawnable* part : prey.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(prey.GetComponent<Entity>().get());
        SceneObject& ball = *Resources::LoadTemplate("Game/Entities/Projectiles/Pets/PF_PetFireBall")
                                 ->Instantiate(Vec3(x - 0.5f, 40.f, 0.f), Quat::identity);
        RunFrames(1);
        PetFireBall& fire = *ball.GetComponent<PetFireBall>();
        fire.Shoot(&prey.transform(), Vec3(1.f, 0.f, 0.f), 1.f, nullptr);
        // Bursts the ball by hand half a unit from the sheep, so the result depends on the fire's
        // tier and not on the flight.
        fire.Explode(false);
        RunFrames(2);
        // Death and burning are checked together: the spared sheep must be neither dying nor on
        // fire.
        EXPECT_EQ(prey.GetComponent<Machine>()->IsDying(), burns);
        EXPECT_EQ(prey.GetComponent<Machine>()->GetSignal(SignalType::Burning), burns);
    }
}

TEST_F(PetsTest, TheMagnetPetsFieldDrawsTheCreaturesAboutItTowardsItsCentre) {
    Spawn("dragon_baby");
    const auto sheepAt = [](Vec3 at) -> SceneObject& {
        SceneObject& prey = *Resources::LoadTemplate("Game/Entities/Ground/PF_Sheep")->Instantiate(at, Quat::identity);
        for (ISpawnable* part : prey.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(prey.GetComponent<Entity>().get());
        return prey;
    };
    const Vec3 pole(0.f, 40.f, 0.f);
    // One sheep starts 3 units from the centre and the other 7 units away on the opposite side,
    // beyond the field's reach.
    SceneObject& pulled = sheepAt(pole + Vec3(3.f, 0.f, 0.f));
    SceneObject& beyond = sheepAt(pole + Vec3(-7.f, 0.f, 0.f));
    Resources::LoadTemplate("Game/Entities/Projectiles/Pets/PF_PetMagneticField")->Instantiate(pole, Quat::identity);
    // Depth is left out, so moving nearer to or farther from the camera does not count as being
    // drawn in.
    const auto gap = [&](const SceneObject& prey) { return (prey.transform().position() - pole).xy().length(); };
    const float pulledFrom = gap(pulled);
    const float beyondFrom = gap(beyond);
    // Half a second, the creatures ticked as the entity manager ticks them in a run.
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        for (SceneObject* prey : {&pulled, &beyond}) {
            Machine& body = *prey->GetComponent<Machine>();
            body.CustomUpdate();
            body.CustomFixedUpdate();
        }
    }
    EXPECT_LT(gap(pulled), pulledFrom - 0.5f) << "a sheep within the field's reach";
    // Allows the far sheep to wander up to 0.2 units closer by itself. Wandering away is not
    // limited, as the field could not be the cause.
    EXPECT_GT(gap(beyond), beyondFrom - 0.2f) << "a sheep beyond it";
}

TEST_F(PetsTest, AFireBallThatTheCameraLeavesBehindBurstsThereAndOneInSightFliesOn) {
    Spawn("dragon_baby");
    SceneObject& eye = *MakeTemplate("{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}}}")
                            .Instantiate(Vec3{0.f, 40.f, -20.f}, Quat::identity);
    // A view of 1280 by 720 pixels fixes the camera's shape. With 30 degrees of height at a
    // distance of 20, it sees about 5.4 units up and down and 9.5 to each side.
    eye.GetComponent<Camera>()->setPixelRect({0.f, 0.f, 1280.f, 720.f});
    GameCamera& camera = *eye.GetComponent<GameCamera>();
    // The camera's view data is brought up to date by hand, pixels first and bounds after, so the
    // balls are judged against the view just set.
    camera.UpdatePixelData();
    camera.UpdateBounds();
    ASSERT_EQ(InstanceManager::gameCamera(), &camera);
    // The first ball starts at x = 500, far outside the view; the second at -5, inside it.
    for (const auto& [x, bursts] : {std::pair{500.f, true}, std::pair{-5.f, false}}) {
        // An object without components, there just to be aimed at 30 units further on.
        SceneObject& mark = *MakeTemplate("{'components': {}}").Instantiate(Vec3(x + 30.f, 40.f, 0.f), Quat::identity);
        SceneObject& ball = *Resources::LoadTemplate("Game/Entities/Projectiles/Pets/PF_PetFireBall")
                                 ->Instantiate(Vec3(x, 40.f, 0.f), Quat::identity);
        RunFrames(1);
        ball.GetComponent<PetFireBall>()->Shoot(&mark.transform(), Vec3(1.f, 0.f, 0.f), 1.f, nullptr);
        // A burst ball is put away a second after its flame.
        RunFor(1.2);
        EXPECT_EQ(ball.activeSelf(), !bursts) << "a ball shot at " << x;
    }
}

TEST_F(PetsTest, ACupidsArrowWhoseMarkIsEatenBurstsAtOnceHarmlesslyAndOneThatNeedNotFliesOn) {
    Spawn("dragon_baby");
    for (const bool bursts : {true, false}) {
        // The two passes are 30 units apart, so the second arrow is not near the first finch.
        const Vec3 at(bursts ? 0.f : 30.f, 40.f, 0.f);
        SceneObject& finch = *Resources::LoadTemplate("Game/Entities/Air/PF_Finch")
                                  ->Instantiate(at + Vec3(8.f, 0.f, 0.f), Quat::identity);
        for (ISpawnable* part : finch.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(finch.GetComponent<Entity>().get());
        SceneObject& arrow = *Resources::LoadTemplate("Game/Entities/Projectiles/Pets/PF_PetCupidArrow")
                                  ->Instantiate(at, Quat::identity);
        auto& shot = *arrow.GetComponent<PetCupidoProjectile>();
        shot.setExplodeIfHomingtargetNull(bursts);
        RunFrames(1);
        shot.Shoot(&finch.transform(), Vec3(1.f, 0.f, 0.f), 1.f, nullptr);
        RunFrames(2);
        // Makes sure the arrow is still flying before its mark is taken, or a burst for another
        // reason would be mistaken for the answer to the loss.
        ASSERT_TRUE(arrow.activeInHierarchy());
        // The finch goes down another throat before the arrow arrives.
        finch.SetActive(false);
        RunFrames(2);
        // Flying on means both that the arrow is still active and that it still counts as shot. A
        // burst arrow can remain active for its effect, so the first alone would not tell.
        EXPECT_EQ(arrow.activeInHierarchy() && shot.hasBeenShot(), !bursts) << (bursts ? "bursts" : "flies on");
        // Neither the burst nor the flight may charm the finch, which is switched off by now.
        EXPECT_FALSE(finch.GetComponent<Machine>()->IsInLove());
    }
}

TEST_F(PetsTest, TheDogFetchesAPreyForItsDragonNoMoreOftenThanItsTimeBetweenFetches) {
    WithPets({"pet_19"});
    Pet& dog = PetNamed("pet_19");
    const StateMachine& brain = *dog.pilot()->brain();
    std::vector<double> fetches;
    bool fetching = false;
    for (int frame = 0; frame < 30 * 40; ++frame) {
        Tick(dog);
        const bool now = brain.current() == "Fetch";
        // Notes the first frame of each fetch, so the spacing below runs from one start to the
        // next.
        if (now && !fetching) fetches.push_back(Time::Now());
        fetching = now;
    }
    ASSERT_GE(fetches.size(), 3u) << "every few seconds";
    for (size_t i = 1; i < fetches.size(); ++i) EXPECT_GE(fetches[i] - fetches[i - 1], 5.0) << "its five seconds";
}

TEST_F(PetsTest, AHuntingPetHasOnePreyInItsMouthAtATimeAndABiteOnTwoTakesOne) {
    DragonPlayer& dragon = WithPets({"pet_8"});
    // Leaves both sheep to the pet by keeping the dragon from eating them.
    dragon.dragonEatBehaviour()->setEatingEntitiesEnabled(false);
    Pet& chomp = PetNamed("pet_8");
    MachineEatBehaviour& eater = *chomp.GetComponent<MachineEatBehaviour>();
    Tick(chomp);
    // Spawns a sheep at the mouth's x and y but at depth 0, where creatures live, even if the
    // mouth itself lies a little nearer or farther.
    const auto preyAtTheMouth = [&] {
        const Vec3 mouth = eater.mouth()->position();
        SceneObject& prey = *Resources::LoadTemplate("Game/Entities/Ground/PF_Sheep")
                                 ->Instantiate(Vec3(mouth.x, mouth.y, 0.f), Quat::identity);
        for (ISpawnable* part : prey.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        EntityManager::instance()->RegisterEntity(prey.GetComponent<Entity>().get());
    };
    preyAtTheMouth();
    preyAtTheMouth();
    eater.BiteKill(false);
    // Two sheep are within reach, yet one bite takes one. The second bite finds the other still
    // there and has to leave it.
    EXPECT_EQ(eater.PreyCount, 1);
    eater.BiteKill(false);
    EXPECT_EQ(eater.PreyCount, 1) << "the mouth is full";
}

TEST_F(PetsTest, ABabyDragonAddsItsGemsToAPremiumPigAfterItsRunOfBadLuckAndOnlyOnce) {
    DragonPlayer& player = Spawn("dragon_crocodile");
    BabyDragon& baby = *player.GetBabyDragon();
    baby.probability = -1;  // no draw wins: only the run of bad luck does
    baby.extraGems = 5;
    baby.firstSucceed = 2;
    // The counter and the granted flag are kept by the user's profile, so both are reset for the
    // count below to start from nothing.
    user().babyDragonExtraGemGranted = false;
    user().babyDragonExtraGemFailedCounter = 0;
    SceneObject& source = *Resources::LoadTemplate("Game/Entities/Air/PF_FlyingPig")->Instantiate();
    Entity& pig = *source.GetComponent<Entity>();
    // A premium pig, as a spawn draws one now and then.
    const auto eatPig = [&](bool premium) {
        // Spawns the same pig again and again until the draw gives the kind asked for. Two hundred
        // tries bound the search, and running out of them is reported as a failure.
        for (int spawn = 0; spawn < 200; ++spawn) {
            pig.Spawn(nullptr);
            if (pig.isPC() == premium) return pig.GetOnKillReward(DyingReason::EATEN);
        }
        ADD_FAILURE() << "no such pig";
        return Reward{};
    };
    const auto premiumPig = [&] { return eatPig(true); };
    // Without a baby dragon on the player, no draw at all.
    EXPECT_EQ(premiumPig().pc, 1);
    EXPECT_EQ(user().babyDragonExtraGemFailedCounter, 0);

    // Giving the baby dragon a sku is what makes it count as present; from here on each premium
    // pig is a draw.
    baby.sku = {"pet_baby"};
    // A draw is won by bad luck once the failures so far exceed 2. The third pig finds 2 and still
    // fails, raising the counter to 3; the fourth finds 3 and wins.
    for (const int failed : {1, 2, 3}) {
        const Reward reward = premiumPig();
        EXPECT_EQ(reward.pc, 1) << failed;
        EXPECT_EQ(user().babyDragonExtraGemFailedCounter, failed);
    }
    const Reward won = premiumPig();
    // The pig's own gem and the 5 extra make 6, and the reward's origin is changed to mark the
    // extra ones.
    EXPECT_EQ(std::pair(won.pc, won.origin), std::pair(6, std::string("doubleGems"))) << "past its first succeed";
    EXPECT_TRUE(user().babyDragonExtraGemGranted);
    const Reward after = premiumPig();
    EXPECT_EQ(after.pc, 1) << "once won, only a lucky draw adds them";
    // The failure counter stays where it was, and although it is still past the limit, the granted
    // flag keeps it from winning a second time.
    EXPECT_EQ(user().babyDragonExtraGemFailedCounter, 3);
    baby.probability = 100;
    EXPECT_EQ(premiumPig().pc, 6) << "and a lucky draw does";
    EXPECT_EQ(eatPig(false).pc, 0) << "but not to a plain pig";
}

}  // namespace
}  // namespace game
