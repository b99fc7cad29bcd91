// Corpses of the shipped content: their pieces fly apart, fade on time, and go back to their pool.
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/constants/Materials.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/views/Corpse.h"
#include "game/world/views/Effects.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using GameConstants::Materials::Property::TINT;

// The shipped bundles are loaded before the pool is made, since the pool is built from a prefab
// asked for by name. A frame here lasts a thirtieth of a second, so 14 frames come to 14 / 30 =
// 0.47 s.
class CorpseTest : public EngineTest {
protected:
    CorpseTest() {
        LoadShippedBundles();
        m_corpses.CreatePool();
    }

    /// Taken from its pool high above the ground, turned so, and started.
    SceneObject& Spawn(bool isGold = false, bool hasBoost = false, Quat rotation = Quat::identity) {
        SceneObject& corpse = *m_corpses.Spawn(Vec3{0.f, 50.f, 0.f});
        // The rotation is set before the corpse is started, because the pieces are thrown along
        // its own frame at that moment. Turned afterwards, they would already be flying the
        // unturned way.
        corpse.transform().setRotation(rotation);
        corpse.GetComponent<Corpse>()->Spawn(isGold, hasBoost);
        return corpse;
    }

    static RigidBody& Head(SceneObject& corpse) { return *corpse.FindDescendant("head")->GetComponent<RigidBody>(); }
    // The head stands for all the pieces, and the alpha is read from the material its renderer
    // draws with.
    static float Opacity(SceneObject& corpse) {
        return corpse.FindDescendant("head")->GetComponent<Renderer>()->material()->GetColor(TINT).a;
    }

    ParticleData m_corpses{"PF_SheepCorpse"};
};

TEST_F(CorpseTest, ItStaysWholeForHalfASecondFadesForOneAndGoesBackToItsPool) {
    SceneObject& corpse = Spawn();
    // Read before a frame has moved the head, to compare with where the next life puts it back.
    const Vec3 rest = corpse.FindDescendant("head")->transform().localPosition();
    RunFrames(14);  // 0.47 s
    EXPECT_FLOAT_EQ(Opacity(corpse), 1.f);
    // After 30 frames, half of the one-second fade is gone and 0.5 is left. After 42 frames 0.9 s
    // of it is gone, leaving 0.1, and the end at 1.5 s falls on frame 45.
    RunFrames(16);  // 1 s
    EXPECT_NEAR(Opacity(corpse), 0.5f, 0.05f);
    RunFrames(12);  // 1.4 s
    EXPECT_TRUE(corpse.activeSelf());
    EXPECT_LT(Opacity(corpse), 0.15f);
    RunFrames(4);  // 1.53 s
    EXPECT_FALSE(corpse.activeSelf());

    // The next one to die takes it again, whole and opaque where it began.
    RunFrames();
    SceneObject& again = Spawn();
    // The pool hands out the same object, so the new spawn has to undo what the first life did to
    // positions and opacity.
    EXPECT_EQ(&again, &corpse);
    EXPECT_EQ(again.FindDescendant("head")->transform().localPosition(), rest);
    EXPECT_FLOAT_EQ(Opacity(again), 1.f);
}

TEST_F(CorpseTest, AnEffectSpawnedAtAPlaceStandsItsOwnOffsetAwayFromIt) {
    ParticleData raised{"PF_SheepCorpse", {}, Vec3(0.f, 2.f, 1.f)};
    raised.CreatePool();
    const Ptr<SceneObject> corpse = Effects::SpawnAt(raised, {3.f, 50.f, 0.f});
    ASSERT_TRUE(corpse);
    EXPECT_EQ(corpse->transform().position(), Vec3(3.f, 52.f, 1.f));
}

TEST_F(CorpseTest, ABoostingDragonThrowsThePiecesAQuarterHarderAlongTheCorpsesOwnFrame) {
    // No frame runs between the throw and the reading, so gravity has not yet changed the
    // velocity.
    const Vec3 plain = Head(Spawn()).velocity();
    const Vec3 boosted = Head(Spawn(false, true)).velocity();
    EXPECT_NEAR(boosted.length() / plain.length(), 1.25f, 0.001f);
    EXPECT_GT(plain.z, 0.f) << "the head sits in front, and flies forward";

    // Turned to face the other way, the head flies the other way.
    const Vec3 turned = Head(Spawn(false, false, Quat::Euler(0.f, 180.f, 0.f))).velocity();
    // Half a turn about the vertical axis reverses z and leaves y as it was.
    EXPECT_NEAR(turned.z, -plain.z, 0.001f);
    EXPECT_NEAR(turned.y, plain.y, 0.001f);
}

TEST_F(CorpseTest, EachGoldenCorpseFadesItsOwnGold) {
    SceneObject& first = Spawn(true);
    const auto gold = first.FindDescendant("head")->GetComponent<Renderer>()->material();
    EXPECT_TRUE(gold->IsKeywordEnabled(GameConstants::Materials::Keyword::FREEZE));
    RunFor(1.0);
    SceneObject& second = Spawn(true);
    RunFrames();
    // The first corpse is a second and one frame old, so about 0.47 is left of it, while the
    // second is still in its opaque half second.
    EXPECT_LT(Opacity(first), 0.6f);
    EXPECT_FLOAT_EQ(Opacity(second), 1.f) << "a later golden corpse is not faded with the first";

    // Normal pieces of the same kind are not gilded.
    EXPECT_NE(Spawn().FindDescendant("head")->GetComponent<Renderer>()->material(), gold);
}

TEST_F(CorpseTest, ADecorationsDebrisFadesCopiesMadeSeeThroughAndLeavesTheSharedMaterialAlone) {
    ParticleData kegs{"PF_PowderKegCorpse"};
    kegs.CreatePool();
    SceneObject& keg = *kegs.Spawn(Vec3{0.f, 50.f, 0.f});
    keg.GetComponent<Corpse>()->Spawn(false, true);
    const auto own = keg.FindDescendant("lid")->GetComponent<Renderer>()->material();
    const auto shared = Resources::Load<Material>("World/Debris");
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own->IsKeywordEnabled(GameConstants::Materials::Keyword::TINT));
    EXPECT_EQ(own->renderQueue(), 3000);
    EXPECT_FALSE(shared->IsKeywordEnabled(GameConstants::Materials::Keyword::TINT));
    RunFor(1.0);
    // One second in, the copy is down to about 0.5, while the shared material below keeps its full
    // alpha.
    EXPECT_LT(own->GetColor(TINT).a, 0.6f);
    EXPECT_FLOAT_EQ(shared->GetColor(TINT).a, 1.f);
}

}  // namespace
}  // namespace game
