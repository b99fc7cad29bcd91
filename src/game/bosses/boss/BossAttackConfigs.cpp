/*
 * Lists the fields of the fireball rain, laser ball and dragon settings for the engine's
 * reflection, and holds no other logic. The lists name the members directly, so a field renamed or
 * removed in the header has to change here too.
 */
#include "game/bosses/boss/BossAttackConfigs.h"

#include "engine/reflect/Describe.h"

namespace game {

// The pattern has its own list because fireballRainPatterns, described below, is a vector of it.
// The rain's list leaves out m_usablePatterns, which is not a setting but the current phase's
// choice, handed in through SetUsablePatterns.
DESCRIBE(BossFireballRainConfig::FireballPattern, patternDirection, patternProjectileMotion, patternTotalLines,
         patternMaxProjectilesPerLine, patternDelayBetweenLines, patternHoles, patternDisplacement)
DESCRIBE(BossFireballRainConfig, fireballProjectileDownSpeed, fireballDamage, normalUpColor, normalDownColor,
         fireballRainUpColor, fireballRainDownColor, normalCloudsColor, fireballRainCloudsColor, normalMoonColor,
         fireballRainMoonColor, normalTwistedFogColor, fireballRainTwistedColor, normalTwistedFogBackgroundColor,
         fireballRainTwisterBackgroundColor, transitionSkyColorDuration, zoomOutDelay, zoomInDelay, zoomOutDistance,
         zoomInDistance, fireballShootStartDelay, fireballProjectilesDownDelay, fireballRainDelay,
         fireballRainDelayBetweenWaves, fireballRainDelayToExitState, fireballRainPatterns, fireballPoolName,
         fireballPoolPreloadAmount)
DESCRIBE(BossLaserBallConfig, projectileSpeed, projectileDamage, delayCloseEyes, delayEnterSpecialAttack,
         delayBetweenSpawningProjectile, delayAllProjectilesSpawned, delayAttackRotationCompleted,
         delayAttackForEachProjectile, delayExitSpecialAttack, projectilesRotationDuration, zoomOutDelay, zoomInDelay,
         zoomOutDistance, zoomInDistance, projectilePoolName, projectilePoolPreloadAmount, sealParticleName, sealDelay,
         spellStartSFX, spellConjuringSFX, spellFirstballSFX, spellRotationSFX, spellPlasmaSFX)
DESCRIBE(BossDragonConfig, increaseDragonSpeedPercentage, damage, reduceDamageOnBoostPercentage)

}  // namespace game
