#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Asset.h"
#include "game/world/weapons/Projectile.h"

namespace game {

/// How the fireball rain falls and what it does to the sky. Each phase replaces its speed, damage and patterns.
class BossFireballRainConfig : public Asset {
    CLASS(BossFireballRainConfig, Asset)

public:
    /// One wave: the columns in order, groups that fall together, a gap to fly through.
    struct FireballPattern {
        RECORD(FireballPattern)

        enum class PatternDirection { Forward, Backward };

        PatternDirection patternDirection = PatternDirection::Forward;
        Projectile::MotionType patternProjectileMotion = Projectile::MotionType::Linear;
        int patternTotalLines = 3;
        int patternMaxProjectilesPerLine = 15;
        float patternDelayBetweenLines = 0.5f;
        int patternHoles = 2;
        float patternDisplacement = 0.f;
    };

    /// Pattern numbers, from 1, of the current phase.
    void SetUsablePatterns(std::vector<int> patterns) { m_usablePatterns = std::move(patterns); }
    const std::vector<int>& GetUsablePatterns() const { return m_usablePatterns; }

    float fireballProjectileDownSpeed = 30.f;
    float fireballDamage = 10.f;
    Color normalUpColor, normalDownColor, fireballRainUpColor, fireballRainDownColor;
    Color normalCloudsColor, fireballRainCloudsColor, normalMoonColor, fireballRainMoonColor;
    Color normalTwistedFogColor, fireballRainTwistedColor;
    Color normalTwistedFogBackgroundColor, fireballRainTwisterBackgroundColor;
    float transitionSkyColorDuration = 2.f;
    float zoomOutDelay = 1.5f;
    float zoomInDelay = 0.5f;
    float zoomOutDistance = 50.f;
    float zoomInDistance = 10.f;
    // In seconds.
    float fireballShootStartDelay = 4.f;
    float fireballProjectilesDownDelay = 1.f;
    float fireballRainDelay = 5.f;
    float fireballRainDelayBetweenWaves = 4.f;
    float fireballRainDelayToExitState = 2.f;
    std::vector<FireballPattern> fireballRainPatterns;
    std::string fireballPoolName = "PF_PetFireBall";
    int fireballPoolPreloadAmount = 1;

private:
    std::vector<int> m_usablePatterns;
};

/// The ring of laser balls. Delays are in seconds; each phase replaces the speed and the damage.
class BossLaserBallConfig : public Asset {
    CLASS(BossLaserBallConfig, Asset)

public:
    float projectileSpeed = 30.f;
    float projectileDamage = 10.f;
    float delayCloseEyes = 1.f;
    float delayEnterSpecialAttack = 2.f;
    float delayBetweenSpawningProjectile = 0.3f;
    float delayAllProjectilesSpawned = 1.f;
    float delayAttackRotationCompleted = 1.f;
    float delayAttackForEachProjectile = 1.f;
    float delayExitSpecialAttack = 7.f;
    float projectilesRotationDuration = 3.5f;
    float zoomOutDelay = 1.5f;
    float zoomInDelay = 0.5f;
    float zoomOutDistance = 50.f;
    float zoomInDistance = 10.f;
    std::string projectilePoolName = "PF_BossLaserBall";
    int projectilePoolPreloadAmount = 1;
    std::string sealParticleName = "PS_BossSpiritsSeal";
    float sealDelay = 1.45f;
    std::string spellStartSFX = "boss_plasma_balls_start";
    std::string spellConjuringSFX = "boss_plasma_balls_conjuring";
    std::string spellFirstballSFX = "boss_plasma_balls_first";
    std::string spellRotationSFX = "boss_plasma_balls_rotation";
    std::string spellPlasmaSFX = "boss_plasma_balls";
};

/// What the boss level changes on the dragon.
class BossDragonConfig : public Asset {
    CLASS(BossDragonConfig, Asset)

public:
    float increaseDragonSpeedPercentage = 10.f;
    /// Of one burn of a tentacle.
    float damage = 1.f;
    /// Taken off a tentacle's blow while the dragon boosts.
    float reduceDamageOnBoostPercentage = 0.f;
};

}  // namespace game
