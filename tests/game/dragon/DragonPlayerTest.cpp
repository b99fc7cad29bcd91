// The dragon's vital numbers, its hunger bands, revives and the mummy form, with the roster's rules.
#include "engine/scene/Scenes.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/world/entities/Reward.h"

namespace game {
namespace {

// Listens to the player's messages and keeps what it hears in its fields, so that a test can check
// which messages went out, how often and in what order. GoogleTest builds a new fixture for each
// test, so the counts start from zero each time.
class DragonPlayerTest : public DragonFixture, public Trackable {
protected:
    // The listeners are in place before a test's body spawns its dragon, so messages sent during
    // the spawn are recorded too.
    DragonPlayerTest() {
        Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, [this](DamageType, Transform*) { ++kos; }});
        Messenger::AddListener<MessengerEvents::PLAYER_FREE_REVIVE>({this, [this] { ++freeRevives; }});
        Messenger::AddListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, [this] { ++mummyRevives; }});
        Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>(
            {this, [this](ReviveReason reason) { revives.push_back(reason); }});
        // Only the band entered is kept, not the one left. A null `to` means that no band applies
        // any more, and is written down as "none".
        Messenger::AddListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(
            {this, [this](const DragonHealthModifier*, const DragonHealthModifier* to) {
                 bands.push_back(to ? to->def()->sku() : "none");
             }});
    }

    /// Takes all its health in one blow, once the last revive's invulnerability is over.
    void KnockOut(DragonPlayer& dragon) {
        // A blow dealt while the dragon is invulnerable would take nothing, so this waits up to
        // 300 frames, ten seconds of play, for the guard to lapse. If the wait fails, the ASSERT
        // leaves only this helper: the calling test runs on and fails at its own checks.
        ASSERT_TRUE(RunUntil([&] { return !dragon.IsInvulnerable() && dragon.playable(); }, 30 * 10));
        // Ten times the full health, so that one blow is enough whatever health the dragon has
        // left.
        dragon.AddLife(-dragon.healthMax() * 10.f, DamageType::NORMAL, nullptr);
    }

    int kos = 0;
    int freeRevives = 0;
    int mummyRevives = 0;
    // The reason of each revive, in the order they came.
    std::vector<ReviveReason> revives;
    std::vector<std::string> bands;
};

// Loads the dragon by hand instead of through `Spawn`, because its parts must be switched off
// before the object first becomes active.
TEST_F(DragonPlayerTest, ItRegistersAsThePlayerAndItsPartsFollowPlayable) {
    // The template's parts come disabled, so that the first `playable` must find them to enable them.
    DragonManager::LoadDragon("dragon_baby");
    // The dragon is not active yet, so the search has to take in inactive objects.
    DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
    dragon.GetComponent<DragonEatBehaviour>()->setEnabled(false);
    dragon.GetComponent<DragonHealthBehaviour>()->setEnabled(false);
    dragon.GetComponent<DragonBoostBehaviour>()->setEnabled(false);
    // Activation alone must register the player, make it playable and fill its numbers: no frame
    // runs between this and the checks below.
    dragon.object().SetActive(true);
    EXPECT_EQ(InstanceManager::player(), &dragon);
    EXPECT_TRUE(dragon.dragonEatBehaviour()->enabled());
    EXPECT_TRUE(dragon.dragonHealthBehaviour()->enabled());
    EXPECT_TRUE(dragon.dragonBoostBehaviour()->enabled());
    EXPECT_FLOAT_EQ(dragon.health(), dragon.data()->maxHealth());
    // Energy starts from its own base value in the data, while health starts full.
    EXPECT_FLOAT_EQ(dragon.energy(), dragon.data()->baseEnergy());

    dragon.setPlayable(false);
    EXPECT_FALSE(dragon.dragonEatBehaviour()->enabled());
    EXPECT_FALSE(dragon.dragonHealthBehaviour()->enabled());
    EXPECT_FALSE(dragon.dragonBoostBehaviour()->enabled());
}

TEST_F(DragonPlayerTest, LifeStaysInItsBoundsAndInvulnerabilityKeepsLossesOff) {
    DragonPlayer& dragon = Spawn();
    // Far more than there is room for: the gain is cut off at `healthMax()`.
    dragon.AddLife(1000.f, DamageType::NONE, nullptr);
    EXPECT_FLOAT_EQ(dragon.health(), dragon.healthMax());
    dragon.setModInvulnerable(true);
    dragon.AddLife(-10.f, DamageType::NORMAL, nullptr);
    EXPECT_FLOAT_EQ(dragon.health(), dragon.healthMax());
    dragon.setModInvulnerable(false);
    // Changing area is a second guard, apart from the invulnerability just switched off, and has
    // to stop the loss by itself.
    dragon.setChangingArea(true);
    dragon.AddLife(-10.f, DamageType::NORMAL, nullptr);
    EXPECT_FLOAT_EQ(dragon.health(), dragon.healthMax());
    dragon.setChangingArea(false);
    dragon.AddLife(-10.f, DamageType::NORMAL, nullptr);
    // With both guards down the same blow counts in full, which shows that the guards, and not the
    // blow, kept the health up before.
    EXPECT_FLOAT_EQ(dragon.health(), dragon.healthMax() - 10.f);
    // Invulnerable, it still takes what it eats, however little.
    dragon.setModInvulnerable(true);
    dragon.AddLife(0.5f, DamageType::NONE, nullptr);
    // The gain is added to the 10 points lost: -10 + 0.5 leaves it 9.5 short of full.
    EXPECT_FLOAT_EQ(dragon.health(), dragon.healthMax() - 9.5f);
    dragon.setModInvulnerable(false);
    // Down to half a point it lives on, and gains and loses as ever; only nothing left knocks it out.
    dragon.AddLife(0.5f - dragon.health(), DamageType::NORMAL, nullptr);
    // The blow was worked out from the current health to leave exactly 0.5. Were health rounded to
    // whole points, this would read 0 or 1, and the quarter point gained next would be lost.
    EXPECT_FLOAT_EQ(dragon.health(), 0.5f);
    dragon.AddLife(0.25f, DamageType::NONE, nullptr);
    EXPECT_FLOAT_EQ(dragon.health(), 0.75f);
    EXPECT_EQ(kos, 0);
    EXPECT_NE(dragon.dragonMotion()->state(), DragonMotion::State::Dead);
    dragon.AddLife(10.f, DamageType::NONE, nullptr);
    // Energy has a floor as health has a ceiling: a loss larger than the store leaves zero, not a
    // debt.
    dragon.AddEnergy(-1000.f);
    EXPECT_FLOAT_EQ(dragon.energy(), 0.f);
}

TEST_F(DragonPlayerTest, HungerBandsFollowTheHealthDownAndClearOnAKnockOut) {
    DragonPlayer& dragon = Spawn();
    const float full = dragon.healthMax();
    // Blows of a twentieth of the full health, small enough to pass through the bands one after
    // another instead of jumping from the top to nothing. `left` mirrors the health only to count
    // the blows, and rounding can add one to the twenty. No frame runs in between, so the bands
    // must be announced from within `AddLife`.
    for (float left = full; left > 0.f; left -= full * 0.05f) dragon.AddLife(-full * 0.05f, DamageType::DRAIN, nullptr);
    // From the top band to the lowest and then none, each once and in order.
    ASSERT_GE(bands.size(), 2u);
    EXPECT_EQ(bands.back(), "none");
    // Several blows may land within one band, yet it is announced on entry only.
    EXPECT_EQ(std::ranges::count(bands, DragonHealthModifier::CRITICAL_SKU), 1);
    // A single knock-out, even if the loop's rounding deals one more blow to a dragon already
    // down.
    EXPECT_EQ(kos, 1);
    EXPECT_FALSE(dragon.playable());
}

TEST_F(DragonPlayerTest, AKnockedOutDragonGainsNothingFromWhatItWasStillSwallowing) {
    DragonPlayer& dragon = Spawn();
    KnockOut(dragon);
    // With no free revive and no mummy power given, the first fatal blow goes straight to the
    // knock-out.
    ASSERT_EQ(kos, 1);
    // Health can reach the dragon in two ways, and both are tried: as the reward in the message
    // that an entity was eaten, and by a direct call of `AddLife`.
    Reward sheep;
    sheep.health = 6.f;
    sheep.energy = 2.f;
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(nullptr, nullptr, sheep, KillType::EATEN);
    dragon.AddLife(6.f, DamageType::NONE, nullptr);
    // Exactly zero: the blow of ten times the full health did not push it below, and neither gain
    // lifted it.
    EXPECT_FLOAT_EQ(dragon.health(), 0.f);
    EXPECT_FALSE(dragon.IsAlive());
}

TEST_F(DragonPlayerTest, FreeRevivesComeFirstThenTheMummyThenTheKnockOut) {
    DragonPlayer& dragon = Spawn();
    dragon.AddFreeRevives(3);
    dragon.AddMummyPower(1);
    // The mummy power is held but not usable while free revives are left. The same question is
    // answered with yes once all three are spent.
    EXPECT_FALSE(dragon.CanUseMummyPower());
    for (int revive = 1; revive <= 3; ++revive) {
        // From the second round on, this first waits out the invulnerability that the previous
        // revive gave.
        KnockOut(dragon);
        EXPECT_EQ(freeRevives, revive);
        // The free revive is announced at once, but the dragon lies dead for a moment first. Its
        // motion and its health behaviour must both show that, and both must come back within the
        // 0.6 s that follow.
        EXPECT_EQ(dragon.dragonMotion()->state(), DragonMotion::State::Dead);
        EXPECT_FALSE(dragon.dragonHealthBehaviour()->IsAlive());
        RunFor(0.6);
        EXPECT_EQ(dragon.dragonMotion()->state(), DragonMotion::State::Reviving);
        EXPECT_TRUE(dragon.IsAlive());
        EXPECT_TRUE(dragon.dragonHealthBehaviour()->IsAlive());
        EXPECT_TRUE(dragon.IsInvulnerable());
    }
    EXPECT_TRUE(dragon.CanUseMummyPower());
    // One entry for each free revive and nothing else: the mummy has not been called yet.
    EXPECT_EQ(revives, std::vector<ReviveReason>(3, ReviveReason::FREE_REVIVE_POWER));

    // No pet answers the mummy's call here: the dragon rises as a mummy by itself rather than lying dead for ever.
    KnockOut(dragon);
    // The call for the mummy takes the place of the knock-out message, so `kos` is still zero
    // after four fatal blows.
    EXPECT_EQ(mummyRevives, 1);
    EXPECT_EQ(kos, 0);
    ASSERT_TRUE(RunUntil([&] { return dragon.form() == DragonForm::MUMMY; }, 30 * 5));
    EXPECT_EQ(revives.back(), ReviveReason::MUMMY);
    // The mummy has a health maximum of its own, and starts with it full.
    EXPECT_FLOAT_EQ(dragon.health(), dragon.mummyHealthMax());
    // This flag keeps ordinary losses off the mummy, as the bounds test above shows. Its own drain
    // has to get through all the same, or the form would never end.
    EXPECT_TRUE(dragon.modInvulnerable());
    // A mummy does not heal, however little it is given, and drains away within its time.
    dragon.AddLife(10.f, DamageType::NONE, nullptr);
    EXPECT_FLOAT_EQ(dragon.health(), dragon.mummyHealthMax());
    RunFor(0.5);
    const float drained = dragon.health();
    // More than one point must be gone, so that there is room to heal: a refused gain can then be
    // told from one cut off at the maximum.
    ASSERT_LT(drained, dragon.mummyHealthMax() - 1.f);
    for (const float gain : {10.f, 0.5f}) {
        dragon.AddLife(gain, DamageType::NONE, nullptr);
        EXPECT_FLOAT_EQ(dragon.health(), drained) << gain;
    }
    // The drain alone ends the mummy here; no blow is dealt.
    ASSERT_TRUE(RunUntil([&] { return !dragon.IsAlive(); }, 30 * 10));
    // The end of the form must also undo its invulnerability. With nothing left to revive it, this
    // death is the first to count as a knock-out.
    EXPECT_EQ(dragon.form(), DragonForm::NORMAL);
    EXPECT_FALSE(dragon.modInvulnerable());
    EXPECT_EQ(kos, 1);
}

TEST_F(DragonPlayerTest, APoisonShieldTakesOneHitAndGuardsForASecond) {
    DragonPlayer& dragon = Spawn();
    dragon.AddShields(DamageType::POISON, 1);
    const float full = dragon.health();
    // The shield is used up by this hit and opens a short guard. `HasShield` tells whether any are
    // in stock, `HasShieldActive` whether the guard is running, so the two answers now differ.
    dragon.dragonHealthBehaviour()->ReceiveDamage(20.f, DamageType::POISON);
    EXPECT_FLOAT_EQ(dragon.health(), full);
    EXPECT_FALSE(dragon.HasShield(DamageType::POISON));
    EXPECT_TRUE(dragon.HasShieldActive(DamageType::POISON));
    // The stock is empty, so only the running guard can refuse this damage over time.
    dragon.dragonHealthBehaviour()->ReceiveDamageOverTime(5.f, 2.f, DamageType::POISON);
    EXPECT_FALSE(dragon.dragonHealthBehaviour()->HasDOT());
    // Just past the one second of the guard. The same damage over time, sent again, now takes
    // hold.
    RunFor(1.1);
    EXPECT_FALSE(dragon.HasShieldActive(DamageType::POISON));
    dragon.dragonHealthBehaviour()->ReceiveDamageOverTime(5.f, 2.f, DamageType::POISON);
    EXPECT_TRUE(dragon.dragonHealthBehaviour()->HasDOT(DamageType::POISON));
}

TEST_F(DragonPlayerTest, SuperSizeBlendsOverHalfASecondFromWhereverItIs) {
    DragonPlayer& dragon = Spawn();
    const float base = dragon.transform().localScale().x;
    dragon.SetSuperSize(2.f);
    // Half of the half second. An even blend from 1 to 2 would stand at 1.5 times the base, and
    // the bounds of 1.2 and 1.8 leave room for easing and for a frame more or less.
    RunFor(0.25);
    const float halfway = dragon.transform().localScale().x;
    EXPECT_GT(halfway, base * 1.2f);
    EXPECT_LT(halfway, base * 1.8f);
    // Turned round in mid-blend. One frame is about a fifteenth of the way, so from 1.5 back to 1
    // the scale moves by some 0.03 of the base, within the 0.1 allowed. A blend that started over
    // from the full size would jump to nearly 2.
    dragon.SetSuperSize(1.f);
    RunFrames(1);
    EXPECT_NEAR(dragon.transform().localScale().x, halfway, base * 0.1f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(dragon.transform().localScale().x, base);
}

TEST_F(DragonPlayerTest, TheTierWhenBreakingStopsAtSix) {
    DragonPlayer& dragon = Spawn("dragon_balrog");
    // The increase of 1 below gives tier 5, so the dragon's own tier is 4. An increase of 3 would
    // make 7, which is held at 6.
    dragon.SetOnBreakIncrease(3);
    EXPECT_EQ(dragon.GetTierWhenBreaking(), DragonTier::TIER_6);
    // The new increase replaces the old one. Added to it, the sum would still be held at tier 6.
    dragon.SetOnBreakIncrease(1);
    EXPECT_EQ(dragon.GetTierWhenBreaking(), DragonTier::TIER_5);
}

}  // namespace
}  // namespace game

#include "game/dragon/motion/DragonOrientation.h"
#include "game/dragon/supersize/DragonSuperSize.h"

namespace game {
namespace {

// The unnamed namespace, opened again in the same source file, is the same one, so the fixture
// above is still in reach here.
TEST_F(DragonPlayerTest, SuperSizeGrowsSpeedsAndGuardsTheDragonForItsTimeAndAddTimeNeverLengthensIt) {
    DragonPlayer& dragon = Spawn();
    DragonSuperSize& super = *dragon.GetComponent<DragonSuperSize>();
    std::vector<std::pair<bool, SuperSizeSource>> toggles;
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>(
        {this, [&](bool on, SuperSizeSource source) { toggles.emplace_back(on, source); }});
    // Extra time does not start the mode: it counts only while the mode is already running.
    super.AddTime(5.f);
    EXPECT_FALSE(super.IsActive());

    const float base = dragon.transform().localScale().x;
    // Collecting the letters is what starts the mode, and the toggles must name it as the source.
    Messenger::Broadcast<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>();
    EXPECT_TRUE(super.IsActive());
    super.AddTime(100.f);
    // The 100 seconds offered are cut off at the mode's full duration.
    EXPECT_FLOAT_EQ(super.time(), super.modeDuration());
    // Longer than the half second that the growth takes, so the scale can be compared exactly.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(dragon.transform().localScale().x, base * super.sizeUpMultiplier());
    EXPECT_TRUE(dragon.IsInvulnerable());
    EXPECT_FLOAT_EQ(dragon.dragonMotion()->superSizeSpeedMultiplier(), dragon.data()->superSpeedUpMultiplier());

    // The duration in frames, at 30 a second, with ten to spare.
    ASSERT_TRUE(RunUntil([&] { return !super.IsActive(); }, static_cast<int>(super.modeDuration() * 30) + 10));
    RunFor(0.6);
    EXPECT_FLOAT_EQ(dragon.transform().localScale().x, base);
    EXPECT_FALSE(dragon.IsInvulnerable());
    // The source is cleared once the mode is over, yet the message that ends it must still carry
    // LETTERS, as the expected list demands. The clearing therefore has to come after that
    // message.
    EXPECT_EQ(super.source(), SuperSizeSource::NONE);
    const std::vector<std::pair<bool, SuperSizeSource>> expected{{true, SuperSizeSource::LETTERS},
                                                                 {false, SuperSizeSource::LETTERS}};
    EXPECT_EQ(toggles, expected);
}

TEST_F(DragonPlayerTest, TheModelsOrientationHoldsItsPitchAndTheScaleSliderComesBackToWhereItWas) {
    DragonPlayer& dragon = Spawn();
    DragonOrientation& orientation = *SceneObject::Create("model")->AddComponent<DragonOrientation>();
    // A heading of 60 degrees up, steeper than the model may pitch: the target stays at 40 at
    // most, with a little slack for rounding.
    orientation.SetDirection({std::cos(60.f * Math::DegToRad), std::sin(60.f * Math::DegToRad), 0.f});
    EXPECT_LE(orientation.targetRotation().euler().z, 40.f + 1e-3f);

    DragonScaleChange& slider = *SceneObject::Create("slider")->AddComponent<DragonScaleChange>();
    RunFrames(1);
    // Read before the slider moves, since the slider changes this very value in the dragon's data.
    const float scale = dragon.data()->scale();
    slider.SetScale(scale + 0.2f);
    EXPECT_NEAR(dragon.data()->scale(), scale + 0.2f, 1e-4f);
    // `SetScale` takes the scale itself and not a step, so passing the first value again undoes
    // the change without drift.
    slider.SetScale(scale);
    EXPECT_NEAR(dragon.data()->scale(), scale, 1e-4f);
}

}  // namespace
}  // namespace game

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/corpse/DragonCorpse.h"
#include "game/dragon/equip/Equipable.h"

namespace game {
namespace {

TEST_F(DragonPlayerTest, ACorpseBurstsItsPartsAwayFromItsMiddleHarderWithBoost) {
    SceneObject& corpse = *SceneObject::Create("corpse");
    SceneObject& view = *SceneObject::Create("view", &corpse);
    // One part on each side of the middle, so that the sign of its speed along x tells whether it
    // flies outwards.
    for (const float x : {-1.f, 1.f}) {
        SceneObject& part = *SceneObject::Create("part", &view);
        part.transform().setLocalPosition({x, 0.f, 0.f});
        // Without gravity, the burst is what sets the parts moving.
        part.AddComponent<RigidBody>()->setUsesGravity(false);
        part.AddComponent<SphereCollider>();
    }
    DragonCorpse& body = *corpse.AddComponent<DragonCorpse>();
    RunFrames(1);
    // The speeds come in the order in which the parts are found, and the checks rely on the part
    // at -1 coming first.
    const auto speeds = [&] {
        std::vector<float> xs;
        for (RigidBody* part : view.GetComponentsInChildren<RigidBody>()) xs.push_back(part->velocity().x);
        return xs;
    };
    body.Spawn(false);
    RunFrames(1);
    const std::vector<float> calm = speeds();
    ASSERT_EQ(calm.size(), 2u);
    EXPECT_LT(calm[0], 0.f);
    EXPECT_GT(calm[1], 0.f);
    EXPECT_TRUE(body.spawned());
    body.Spawn(true);
    RunFrames(1);
    // The same part in both bursts: with boost it must leave at least a fifth faster.
    EXPECT_GT(speeds()[1], calm[1] * 1.2f);
}

TEST_F(DragonPlayerTest, ACorpsesAccessoryFadesOnlyItsDragonMaterialsAndGoesWhereItsCorpseHasAPlace) {
    // A crown with a gem of the dragon's own shading and a band of another, and a cape for a place the corpse lacks.
    PackageTemplate("PF_TestCrown", R"({'name': 'PF_TestCrown', 'components': {'Equipable': {'attachPoint': 'Head_1'}},
        'children': {'view': {'children': {
            'gem': {'components': {'MeshRenderer': {'materials': ['Game/Materials/DragonSilhouette']}}},
            'band': {'components': {'MeshRenderer': {'materials': ['Unlit']}}}}}}})");
    PackageTemplate("PF_TestCape", R"({'name': 'PF_TestCape', 'components': {'Equipable': {'attachPoint': 'Tail_1'}},
        'children': {'view': {'children': {
            'cloth': {'components': {'MeshRenderer': {'materials': ['Game/Materials/DragonSilhouette']}}}}}}})");
    // The body parts are one string split by semicolons. The doubled one leaves an empty entry
    // between crown and cape, which must not keep the cape from being looked at.
    const Definition row = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "dragon_baby_crowned"}, {"dragonSku", "dragon_baby"}, {"body_parts", "PF_TestCrown;;PF_TestCape"}});
    // The row must be among the disguises before `EquipDisguise` is called with its sku.
    // `insert_or_assign` also replaces a row already there under that sku.
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::DISGUISES)
        ->insert_or_assign(row->sku(), row);

    SceneObject& corpse = *SceneObject::Create("corpse");
    SceneObject::Create("view", &corpse);
    SceneObject& head = *SceneObject::Create("head", &corpse);
    // Left at its default place, which is the one the crown asks for. No attach point is made for
    // the cape's 'Tail_1'.
    head.AddComponent<AttachPoint>();
    DragonCorpse& body = *corpse.AddComponent<DragonCorpse>();
    RunFrames(1);
    body.EquipDisguise("dragon_baby", "dragon_baby_crowned");
    const Ptr<Equipable> crown = head.GetComponent<AttachPoint>()->item();
    ASSERT_TRUE(crown);
    EXPECT_TRUE(crown->object().name().starts_with("PF_TestCrown"));
    const auto material = [&](std::string_view part) {
        return crown->object().FindDescendant(part)->GetComponent<Renderer>()->materials().front();
    };
    EXPECT_TRUE(material("gem")->IsKeywordEnabled("CUTOFF")) << "the dragon's material is ready to fade";
    EXPECT_EQ(material("gem")->GetFloat("_BlendMode"), 1.f);
    EXPECT_FALSE(material("band")->IsKeywordEnabled("CUTOFF")) << "another is left as it is";
    EXPECT_NE(material("band")->GetFloat("_BlendMode"), 1.f);
    int capes = 0;
    // The whole scene is searched, not just the corpse, so a cape left lying loose would be
    // counted too.
    Scenes::Walk(true, [&](SceneObject& object) {
        capes += object.name().starts_with("PF_TestCape");
        return false;
    });
    EXPECT_EQ(capes, 0) << "with no place for it, the cape is gone";
}

}  // namespace
}  // namespace game
