/*
 * Checks that weapons hurt the player's dragon once per blow, throw it the right way, and leave
 * lasting damage behind. The fixture listens for the damage message and records each blow's type
 * together with the dragon's velocity at that moment. Weapons are created away from the dragon,
 * then armed and moved onto it, and frames are run so that physics reports the touch.
 */
#include "engine/particles/ParticleEmitter.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/world/weapons/MeleeWeapon.h"

namespace game {
namespace {

/// Weapons swung at the player's dragon, which flies at (0, 50). It counts the hits that the dragon takes.
class MeleeWeaponTest : public DragonFixture, public Trackable {
protected:
    MeleeWeaponTest() {
        Messenger::AddListener<MessengerEvents::PLAYER_DAMAGE_RECEIVED>(
            {this, [this](float amount, DamageType type, Transform*) {
                 if (amount <= 0.f || type == DamageType::DRAIN) return;  // hunger is no blow
                 hits.push_back(type);
                 // A blow's push is given to the dragon just before its hurt.
                 pushes.push_back(Motion().velocity());
             }});
    }

    /// A weapon of two colliders, away from the dragon until it is swung.
    SceneObject& Weapon(const std::string& component) {
        SceneObject& weapon = *MakeTemplate(
                                   "{'components': {'SphereCollider': {'radius': 0.5, 'trigger': true}, "
                                   "'BoxCollider': {'size': [1, 1, 1], 'trigger': true}, " +
                                   component + "}}")
                                   .Instantiate({20.f, 50.f, 0.f}, Quat::identity);
        // Lets the new object start while it is still out of reach, before a test arms or moves
        // it.
        RunFrames();
        return weapon;
    }

    // Both lists grow together, one entry for each blow, so equal indexes belong to the same hit
    // until a test clears one of them.
    std::vector<DamageType> hits;
    std::vector<Vec3> pushes;
};

TEST_F(MeleeWeaponTest, ABlowOfTwoCollidersHitsOnceAndOnlyWhileArmed) {
    Spawn();
    SceneObject& club = Weapon("'MeleeWeapon': {'damage': 4, 'timeBetweenHits': 0.5}");
    MeleeWeapon& weapon = *club.GetComponent<MeleeWeapon>();
    weapon.DisableWeapon();
    club.transform().setPosition(Position());
    RunFor(0.3);
    EXPECT_TRUE(hits.empty()) << "disarmed";

    // The club is taken away and a frame passes before it is armed, so the hit comes from a fresh
    // touch. A weapon armed while touching strikes too, as the next test shows.
    club.transform().setPosition({20.f, 50.f, 0.f});
    RunFrames();
    weapon.EnableWeapon();
    club.transform().setPosition(Position());
    // Shorter than the 0.5 seconds between hits, so a second entry could only come from the second
    // collider and not from a new blow.
    RunFor(0.3);
    EXPECT_EQ(hits, std::vector{DamageType::NORMAL}) << "both colliders met the dragon in one frame";
}

TEST_F(MeleeWeaponTest, ABlowThrowsTheDragonByItsKnockbackAlongTheSwingOrAwayFromAWeaponArmedOnIt) {
    struct Case {
        const char* what;
        Vec3 armedAt;  // from the dragon
        // Also measured from the dragon; the swing is the way from armedAt to here.
        Vec3 strikesAt;
        Vec3 thrown;
    };
    // The first club drops 20 units, so the throw is straight down even though it lands 0.6 to the
    // right. The second does not move, so the throw points from the club to the dragon, which is
    // left.
    const Case cases[] = {
        {"swung down onto the dragon", {0.6f, 20.f, 0.f}, {0.6f, 0.f, 0.f}, {0.f, -1.f, 0.f}},
        {"armed as it touches the dragon", {0.6f, 0.f, 0.f}, {0.6f, 0.f, 0.f}, {-1.f, 0.f, 0.f}},
    };
    Spawn();
    for (const Case& blow : cases) {
        // The previous blow threw the dragon, so it is put back and given a second to settle.
        Motion().MoveToSpawnPosition({0.f, 50.f, 0.f});
        RunFor(1.0);
        SceneObject& club = Weapon("'MeleeWeapon': {'damage': 4, 'knockback': 8}");
        MeleeWeapon& weapon = *club.GetComponent<MeleeWeapon>();
        // Disarmed before it is moved, or the second case would strike during the next frame,
        // before the weapon is armed on purpose.
        weapon.DisableWeapon();
        club.transform().setPosition(Position() + blow.armedAt);
        RunFrames();
        pushes.clear();
        weapon.EnableWeapon();
        club.transform().setPosition(Position() + blow.strikesAt);
        RunFrames(3);
        ASSERT_EQ(pushes.size(), 1u) << blow.what;
        EXPECT_NEAR(pushes[0].length(), 8.f, 0.1f) << blow.what;
        // A dot product above 0.95 allows about 18 degrees between the push and the expected
        // direction.
        EXPECT_GT(Vec3::Dot(pushes[0].normalized(), blow.thrown), 0.95f)
            << blow.what << ": " << pushes[0].x << ", " << pushes[0].y;
        // Removes the club so that it cannot strike again in the next case.
        club.DestroyNow();
    }
}

TEST_F(MeleeWeaponTest, APoisonedBladeAndACurseHurtForAWhileInPlaceOfWhatWasHurting) {
    DragonPlayer& dragon = Spawn();
    DragonHealthBehaviour& health = *dragon.dragonHealthBehaviour();
    SceneObject& blade = Weapon("'DOTMeleeWeapon': {'damage': 6, 'duration': 2, 'damageType': 'POISON'}");
    blade.GetComponent<DOTMeleeWeapon>()->EnableWeapon();
    // This damage would run for 10 seconds, far beyond the check below, so its absence there means
    // it was replaced and did not simply run out.
    health.ReceiveDamageOverTime(1.f, 10.f, DamageType::NORMAL);
    blade.transform().setPosition(Position());
    RunFrames(2);
    EXPECT_TRUE(health.HasDOT(DamageType::POISON));
    EXPECT_FALSE(health.HasDOT(DamageType::NORMAL)) << "the new one replaces the running ones";
    const float poisoned = dragon.health();
    blade.transform().setPosition({20.f, 50.f, 0.f});
    RunFor(1.0);
    EXPECT_LT(dragon.health(), poisoned - 1.f) << "it goes on hurting after the touch";
    // With the second already run, this makes 2.2 seconds since the blade left, past its duration
    // of 2.
    RunFor(1.2);
    EXPECT_FALSE(health.HasDOT());

    SceneObject& curse = *MakeTemplate(
                              "{'components': {'SphereCollider': {'radius': 0.5, 'trigger': true}, "
                              "'CurseWeaponEffect': {'damage': 3, 'duration': 4}}}")
                              .Instantiate({20.f, 50.f, 0.f}, Quat::identity);
    RunFrames();
    for (int touch = 0; touch < 2; ++touch) {
        curse.transform().setPosition(Position());
        RunFrames(2);
        EXPECT_TRUE(health.HasDOT(DamageType::POISON));
        curse.transform().setPosition({20.f, 50.f, 0.f});
        RunFor(1.0);
    }
    // By now about 3.5 seconds have passed since the second touch and about 4.5 since the first.
    // With a duration of 4, the poison can still be running only if the second touch restarted it.
    RunFor(2.5);
    EXPECT_TRUE(health.HasDOT(DamageType::POISON)) << "a touch while it runs starts it again";
}

}  // namespace
}  // namespace game
