// The pets' searches for prey, on the shipped pets and a real dragon.
#include "game/ai/behaviours/pets/PetFetch.h"
#include "game/ai/behaviours/pets/PetSearch.h"
#include "game/ai/body/Machine.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/eating/EatBehaviour.h"
#include "game/meta/roster/PetCollection.h"
#include "game/world/collectibles/Collectible.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/Pet.h"

namespace game {
namespace {

/// A range of a kind's own record, put back as it was when the test is done, whatever happens.
struct KeptRange {
    Range& range;
    Range was = range;
    ~KeptRange() { range = was; }
};

/// A shipped pet on the baby dragon (of the first tier), which eats nothing itself, and one animal at a time for it.
class PetSearchTest : public DragonFixture {
protected:
    Pet& Equip(std::string_view sku) {
        user().petCollection()->UnlockPet(std::string(sku));
        user().EquipPet("dragon_baby", sku, 0);
        Spawn("dragon_baby").dragonEatBehaviour()->setEatingEntitiesEnabled(false);
        for (Pet* pet : Scenes::FindComponents<Pet>()) {
            if (pet->sku() == sku) m_pet = pet;
        }
        if (!m_pet) throw std::runtime_error("the pet did not come with its dragon");
        return *m_pet;
    }
    StateMachine& brain() const { return *m_pet->pilot()->brain(); }

    /// A creature of that template, alone in the level, held four metres ahead of the dragon (the dragon turns as it
    /// pleases) for up to so many frames of the search, which starts afresh. Whether the pet set off after it.
    bool Hunts(std::string_view path, bool inLove = false, int frames = 5,
               const std::function<void(Machine&)>& mark = {}) {
        SceneObject& object = *Resources::LoadTemplate(path)->Instantiate();
        for (ISpawnable* part : object.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *object.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        auto& body = dynamic_cast<Machine&>(*entity.machine());
        if (brain().current() != "Wander") brain().Reset();
        for (int frame = 0; frame < frames && brain().current() != m_hunting; ++frame) {
            const Vec3 ahead = Motion().direction().x < 0.f ? Vec3::left : Vec3::right;
            body.setPosition(Position() + ahead * 4.f);
            if (inLove) body.SetSignal(SignalType::InLove, true);
            if (mark) mark(body);
            RunFrames(1);
            m_pet->CustomUpdate();
            m_pet->CustomFixedUpdate();
        }
        const bool hunted = brain().current() == m_hunting &&
                            (!m_aimsItsSensor || m_pet->machine()->enemy().get() == &object.transform());
        brain().Reset();
        EntityManager::instance()->UnregisterEntity(&entity);
        object.SetActive(false);
        return hunted;
    }

    Pet* m_pet = nullptr;
    std::string m_hunting = "Chase";  // the state the pet goes into after what it found
    bool m_aimsItsSensor = true;      // whether the search sets the pet's sensor on what it finds
};

/// Chomp, the hunter of tagged prey, with its search's record at hand. The record is the kind's own, so what a test
/// changes in it is put back.
class TaggedSearchTest : public PetSearchTest {
protected:
    TaggedSearchTest() {
        Equip("pet_8");
        m_search = static_cast<PetSearchTaggedTarget*>(
            brain().FindBehaviour("Wander", PetSearchTaggedTarget::StaticClass()).get());
        if (!m_search) throw std::runtime_error("chomp does not search by tags");
        PetSearchTaggedTargetData& record = m_search->data();
        m_kept = {record.checkType,    record.checkTypeWithPlayerTier, record.maxValidTier, record.ignoreTag,
                  record.ignoreSignal, record.m_shutdownRange};
        record.m_shutdownRange = {0.f, 0.f};  // it looks again at once after each try
        brain().Reset();
    }
    ~TaggedSearchTest() override {
        PetSearchTaggedTargetData& record = m_search->data();
        std::tie(record.checkType, record.checkTypeWithPlayerTier, record.maxValidTier, record.ignoreTag,
                 record.ignoreSignal, record.m_shutdownRange) = m_kept;
    }

    PetSearchTaggedTargetData& record() const { return m_search->data(); }
    EatBehaviour& eater() const { return *m_pet->pilot()->GetComponent<EatBehaviour>(); }

private:
    PetSearchTaggedTarget* m_search = nullptr;
    std::tuple<CheckType, bool, DragonTier, EntityTags, SignalType, Range> m_kept;
};

constexpr std::string_view FINCH = "Game/Entities/Air/PF_Finch";          // eaten and burnt from TIER_0
constexpr std::string_view PIG = "ai/PF_TaggedFlyingPig";                 // eaten and burnt from TIER_1
constexpr std::string_view CORMORANT = "Game/Entities/Air/PF_Cormorant";  // burnt from TIER_0, eaten from TIER_1

TEST_F(TaggedSearchTest, APreyIsTakenByItsBurnOrEatTierAgainstTheRecordsOrTheDragonsTierAndTheTagsAndSignalItLacks) {
    using enum DragonTier;
    struct Row {
        CheckType check;
        bool byDragonsTier;
        DragonTier maxValidTier;
        std::string_view prey;
        bool taken;
        std::string_view why;
    };
    const Row rows[] = {
        {CheckType::Burnable, false, TIER_0, FINCH, true, "burnt from the record's tier itself"},
        {CheckType::Burnable, false, TIER_0, PIG, false, "burnt only from the tier above the record's"},
        {CheckType::Burnable, false, TIER_1, PIG, true, "burnt from the record's higher tier"},
        {CheckType::Burnable, true, TIER_4, PIG, false, "the dragon's tier holds over the record's"},
        {CheckType::Burnable, true, TIER_4, FINCH, true, "burnt from the dragon's tier"},
        {CheckType::Edible, true, TIER_4, PIG, false, "neither eaten nor grabbed at the dragon's tier"},
        {CheckType::Edible, true, TIER_4, FINCH, true, "eaten at the dragon's tier"},
        {CheckType::Edible, false, TIER_0, PIG, false, "eaten only from the tier above the record's"},
        {CheckType::Edible, false, TIER_1, PIG, true, "eaten from the record's tier"},
    };
    for (const Row& row : rows) {
        record().checkType = row.check;
        record().checkTypeWithPlayerTier = row.byDragonsTier;
        record().maxValidTier = row.maxValidTier;
        EXPECT_EQ(Hunts(row.prey), row.taken) << row.why;
    }

    // A prey that the pet's own eater refuses is passed over when eaten, not when burnt.
    record().maxValidTier = TIER_1;
    record().checkTypeWithPlayerTier = false;
    eater().AddToIgnoreList("FlyingPig");
    record().checkType = CheckType::Edible;
    EXPECT_FALSE(Hunts(PIG));
    record().checkType = CheckType::Burnable;
    EXPECT_TRUE(Hunts(PIG));

    // Nor is one taken that carries a tag to leave or the signal to leave.
    record().ignoreTag = EntityTag::Animal;
    EXPECT_FALSE(Hunts(FINCH));
    record().ignoreTag = {};
    record().ignoreSignal = SignalType::InLove;
    EXPECT_FALSE(Hunts(FINCH, true));
    EXPECT_TRUE(Hunts(FINCH));
    // Nor what may not be bitten now, nor what another pet is after.
    EXPECT_FALSE(Hunts(FINCH, false, 5, [](Machine& body) { body.setAllowEdible(false); }));
    EXPECT_FALSE(Hunts(FINCH, false, 5, [](Machine& body) { body.setIsPetTarget(true); }));
}

/// Amor, the shooter, with its search's record at hand (put back after each test, as Chomp's).
class ShootSearchTest : public PetSearchTest {
protected:
    ShootSearchTest() {
        Equip("pet_23");
        m_hunting = "Shoot";
        m_search = static_cast<PetSearchShootTarget*>(
            brain().FindBehaviour("Wander", PetSearchShootTarget::StaticClass()).get());
        if (!m_search) throw std::runtime_error("amor does not search for something to shoot");
        PetSearchShootTargetData& record = m_search->data();
        m_kept = {record.checkType, record.minValidTier, record.maxValidTier, record.ignoreSignal,
                  record.m_shutdownRange};
        record.m_shutdownRange = {0.f, 0.f};
        brain().Reset();
    }
    ~ShootSearchTest() override {
        PetSearchShootTargetData& record = m_search->data();
        std::tie(record.checkType, record.minValidTier, record.maxValidTier, record.ignoreSignal,
                 record.m_shutdownRange) = m_kept;
    }

    PetSearchShootTargetData& record() const { return m_search->data(); }

private:
    PetSearchShootTarget* m_search = nullptr;
    std::tuple<CheckType, DragonTier, DragonTier, SignalType, Range> m_kept;
};

TEST_F(ShootSearchTest, ItShootsAtWhatIsEatenOrBurntWithinTheRecordsTiersAndNotYetInLove) {
    using enum DragonTier;
    struct Row {
        CheckType check;
        DragonTier minValidTier, maxValidTier;
        std::string_view prey;
        bool taken;
        std::string_view why;
    };
    const Row rows[] = {
        {CheckType::Edible, TIER_0, TIER_2, FINCH, true, "eaten within the tiers"},
        {CheckType::Edible, TIER_0, TIER_1, PIG, true, "eaten from the top tier itself"},
        {CheckType::Edible, TIER_0, TIER_0, PIG, false, "eaten only above the top tier"},
        {CheckType::Edible, TIER_1, TIER_2, FINCH, false, "eaten from below the lowest tier"},
        {CheckType::Edible, TIER_1, TIER_2, PIG, true, "eaten from the lowest tier itself"},
        {CheckType::Burnable, TIER_0, TIER_0, FINCH, true, "burnt from the only tier"},
        {CheckType::Burnable, TIER_0, TIER_0, PIG, false, "burnt only above the top tier"},
        {CheckType::Burnable, TIER_1, TIER_4, FINCH, false, "burnt from below the lowest tier"},
        {CheckType::Burnable, TIER_1, TIER_4, PIG, true, "burnt from the lowest tier itself"},
        {CheckType::Edible, TIER_0, TIER_0, CORMORANT, false, "burnt within the tiers, but eaten only above them"},
        {CheckType::Burnable, TIER_0, TIER_0, CORMORANT, true, "burnt within the tiers, though eaten only above"},
    };
    for (const Row& row : rows) {
        record().checkType = row.check;
        record().minValidTier = row.minValidTier;
        record().maxValidTier = row.maxValidTier;
        EXPECT_EQ(Hunts(row.prey), row.taken) << row.why;
    }

    // As shipped, what its arrow has made fall in love already is left alone.
    record().checkType = CheckType::Edible;
    record().minValidTier = TIER_0;
    record().maxValidTier = TIER_2;
    record().ignoreSignal = SignalType::InLove;
    EXPECT_FALSE(Hunts(FINCH, true));
    EXPECT_TRUE(Hunts(FINCH));
    record().ignoreSignal = SignalType::None;
    EXPECT_TRUE(Hunts(FINCH, true)) << "with no signal to leave, love spares nothing";

    // Nor what may not be bitten now, nor what another pet is after.
    EXPECT_FALSE(Hunts(FINCH, false, 5, [](Machine& body) { body.setAllowEdible(false); }));
    EXPECT_FALSE(Hunts(FINCH, false, 5, [](Machine& body) { body.setIsPetTarget(true); }));

    // Each time it starts to look, it rests for a time drawn from its record first: here a second.
    record().m_shutdownRange = {1.f, 1.f};
    brain().Reset();
    EXPECT_FALSE(Hunts(FINCH, false, 25));
    EXPECT_TRUE(Hunts(FINCH, false, 40));
}

// The sapper goes for mines alone, which it is not to eat, and never for anything else that it could.
TEST_F(PetSearchTest, TheSapperGoesForMinesAndNothingElse) {
    Equip("pet_9");
    m_aimsItsSensor = false;  // it hands what it found to the chase alone
    EXPECT_TRUE(Hunts("Game/Entities/Air/PF_Mine"));
    EXPECT_FALSE(Hunts(FINCH));
}

// Kaboom flies at what the dragon's fire could burn, once the rest it was given on coming back has run out.
TEST_F(PetSearchTest, TheBomberGoesForWhatTheDragonCouldBurnOnceItsRestIsOver) {
    Equip("pet_20");
    m_aimsItsSensor = false;  // it hands what it found to the chase alone
    EXPECT_TRUE(Hunts(FINCH));
    EXPECT_FALSE(Hunts(PIG)) << "the hatchling's fire does not burn a pig";

    // Back from a chase with a second's rest, it looks again only after the second.
    SceneObject& object = *Resources::LoadTemplate(FINCH)->Instantiate();
    for (ISpawnable* part : object.GetComponents<ISpawnable>()) part->Spawn(nullptr);
    EntityManager::instance()->RegisterEntity(object.GetComponent<Entity>().get());
    auto& finch = dynamic_cast<Machine&>(*object.GetComponent<Entity>()->machine());
    brain().Transition("onEnemyInBurnRange");
    m_pet->CustomUpdate();
    ASSERT_EQ(brain().current(), "Chase");
    brain().Transition("onChaseTimeout", {.seconds = 1.f});
    m_pet->CustomUpdate();
    ASSERT_EQ(brain().current(), "Wander");
    int frames = 0;
    for (; frames < 60 && brain().current() != "Chase"; ++frames) {
        const Vec3 ahead = Motion().direction().x < 0.f ? Vec3::left : Vec3::right;
        finch.setPosition(Position() + ahead * 4.f);
        RunFrames(1);
        m_pet->CustomUpdate();
        m_pet->CustomFixedUpdate();
    }
    EXPECT_GE(frames, 28) << "not before a second of frames of a thirtieth";
    EXPECT_LT(frames, 60);
}

// Lodestar's point lies within two dragon sizes, in the level's plane, of the point four sizes ahead of the dragon, and
// over many looks it is spread over that whole circle.
TEST_F(PetSearchTest, TheFieldPetAimsWithinTwoDragonSizesOfFourSizesAheadOfTheDragon) {
    Equip("pet_24");
    auto* search = static_cast<PetSearchShootAreaTarget*>(
        brain().FindBehaviour("Wander", PetSearchShootAreaTarget::StaticClass()).get());
    ASSERT_TRUE(search);
    const KeptRange kept{search->data().m_shutdownRange};
    search->data().m_shutdownRange = {0.f, 0.f};
    const DragonPlayer& dragon = *InstanceManager::player();
    const float size = dragon.data()->maxScale();
    float farthest = 0.f;
    for (int look = 0; look < 40; ++look) {
        brain().Reset();
        RunFrames(1);
        const Vec3 centre = Motion().position() + Motion().direction() * (4.f * size);
        m_pet->CustomUpdate();
        const Ptr<Transform> aim = m_pet->machine()->enemy();
        ASSERT_TRUE(aim);
        EXPECT_EQ(aim->position().z, 0.f);
        const float off = Vec2(aim->position().x - centre.x, aim->position().y - centre.y).length();
        EXPECT_LE(off, 2.f * size + 1e-3f);
        farthest = std::max(farthest, off);
        m_pet->CustomUpdate();
        EXPECT_EQ(brain().current(), "Shoot");
    }
    EXPECT_GT(farthest, 1.5f * size) << "out to the circle's edge";
    // With its own rest of six to nine seconds it does not shoot within five.
    search->data().m_shutdownRange = kept.was;
    brain().Reset();
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        m_pet->CustomUpdate();
    }
    EXPECT_EQ(brain().current(), "Wander");
}

// Scout shows its dragon the way to the level's egg while there is one to find, and only then.
TEST_F(PetSearchTest, TheScoutPointsTheWayToTheLevelsEggOnlyWhileThereIsOneNotYetFound) {
    user().setGamesPlayed(10);  // past the runs that have no egg
    CollectiblesManager::CreateInstance(true);
    CollectiblesManager::OnLevelLoaded();
    Equip("pet_27");
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            RunFrames(1);
            m_pet->CustomUpdate();
        }
        return std::string(brain().current());
    };
    ASSERT_FALSE(CollectiblesManager::egg());
    EXPECT_EQ(frames(90), "Wander") << "a level with no egg";

    // Out of its reach, the dragon's size times the search's own factor, it is left; within it, pointed at.
    const auto* search = static_cast<PetSearchCollectibleTarget*>(
        brain().FindBehaviour("Wander", PetSearchCollectibleTarget::StaticClass()).get());
    ASSERT_TRUE(search);
    const float reach = InstanceManager::player()->data()->maxScale() * search->data().m_dragonSizeRangeMultiplier;
    SceneObject& place = *MakeTemplate("{'components': {'CollectibleEgg': {}}}").Instantiate();
    place.setName(std::string(CollectibleEgg::FIRST_EGG_NAME));
    place.transform().setPosition(Position() + Vec3(reach + 1.f, 0.f, 0.f));
    RunFrames(1);
    CollectiblesManager::OnLevelLoaded();
    ASSERT_TRUE(CollectiblesManager::egg());
    EXPECT_EQ(frames(90), "Wander") << "beyond its reach";
    place.transform().setPosition(Position() + Vec3(reach - 1.f, 0.f, 0.f));
    EXPECT_EQ(frames(90), "Point");

    // Back from pointing, it looks again only after two seconds, even at an egg that is there to find.
    CollectiblesManager::egg()->SetState(Collectible::State::COLLECTED);
    EXPECT_EQ(frames(2), "Wander");
    CollectiblesManager::egg()->SetState(Collectible::State::IDLE);
    EXPECT_EQ(frames(50), "Wander");
    EXPECT_EQ(frames(20), "Point");
    CollectiblesManager::egg()->SetState(Collectible::State::COLLECTED);
    EXPECT_EQ(frames(2), "Wander");
    EXPECT_EQ(frames(90), "Wander") << "a found egg is not pointed at again";
}

// Fetch, the dog, fetches at the moment its time between fetches has run out, and not a frame later.
TEST_F(PetSearchTest, TheDogFetchesTheMomentItsTimeHasRunOut) {
    Equip("pet_19");
    auto* decide =
        static_cast<PetDecideDogAction*>(brain().FindBehaviour("Wander", PetDecideDogAction::StaticClass()).get());
    ASSERT_TRUE(decide);
    const KeptRange kept{decide->data().m_timeSecondAction};
    // Its time is drawn as it starts afresh: none, so that the moment is the start's own; or a second of frames of a
    // thirtieth, which add up to the second or just short of it.
    for (const auto& [seconds, fewest, most] : {std::tuple(0.f, 0, 0), {1.f, 30, 31}}) {
        decide->data().m_timeSecondAction = {seconds, seconds};
        brain().Remove();
        brain().Reset();
        int frames = 0;
        for (m_pet->CustomUpdate(); brain().current() == "Wander" && frames < 60; m_pet->CustomUpdate()) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(brain().current(), "Fetch") << seconds;
        EXPECT_GE(frames, fewest) << seconds;
        EXPECT_LE(frames, most) << seconds;
    }
}

}  // namespace
}  // namespace game
