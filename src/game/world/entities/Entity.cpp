/*
 * Turns a creature's definition into its tier thresholds, chances, reward and health, and follows
 * it from spawn to removal. OnCreate reads the definition; Spawn resets what belongs to one life,
 * and Disable hands the creature back to its spawner. The power-up percentages are shared by all
 * entities, and a broadcast makes those with a definition work out score, coins and xp again.
 * GetOnKillReward adjusts a copy of the reward to the moment of the kill. EntityBg only keeps its
 * spawner and reports its removal.
 */
#include "game/world/entities/Entity.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/math/MathUtils.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/powerups/BabyDragon.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/fx/camera/GameCamera.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spawners/ISpawner.h"
#include "game/world/views/IViewControl.h"

namespace game {
namespace {

constexpr float ON_SCREEN_CHECK_SECONDS = 0.5f;

// One set for all entities. It lasts until RemovePowerUps, not just for the life of one creature.
struct PowerUps {
    float scPercent = 0.f;
    float scorePercent = 0.f;
    float xpPercent = 0.f;
    bool alwaysGolden = false;
} s_powerUps;

float Raised(float amount, float percent) {
    return amount + amount * percent / 100;
}

bool IsPlayerInFury() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player && player->breathBehaviour() && player->breathBehaviour()->IsFuryOn();
}

}  // namespace

DESCRIBE(Entity, m_sku, m_hideNeedTierMessage, m_dieOutsideFrustum, m_usePreyCircleAreaCenter)
DESCRIBE(EntityBg)

void Entity::AddSCMultiplier(float percent) {
    // Percentages add up: 10 and then 20 raise an amount of 100 to 130, not to 132. Entities that
    // have already read their definition keep their amounts until APPLY_ENTITY_POWERUPS is
    // broadcast.
    s_powerUps.scPercent += percent;
}

void Entity::AddScoreMultiplier(float percent) {
    s_powerUps.scorePercent += percent;
}

void Entity::AddXpMultiplier(float percent) {
    s_powerUps.xpPercent += percent;
}

void Entity::SetGoldenModifier(bool alwaysGolden) {
    // Read together with the definition and not by ApplyPowerUps, so the broadcast doesn't change
    // the golden chance of an existing entity.
    s_powerUps.alwaysGolden = alwaysGolden;
}

float Entity::scPowerUp() {
    return s_powerUps.scPercent;
}

float Entity::scorePowerUp() {
    return s_powerUps.scorePercent;
}

float Entity::xpPowerUp() {
    return s_powerUps.xpPercent;
}

bool Entity::goldenModifier() {
    return s_powerUps.alwaysGolden;
}

void Entity::RemovePowerUps() {
    s_powerUps = {};
}

void Entity::OnCreate() {
    m_def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, m_sku);
    // Without a definition the entity keeps its default values, and the broadcast passes it over.
    if (m_def) ReadDefinition();
    m_bounds = GetComponentInChildren<CircleArea2D>();
    Broadcaster::AddListener(BroadcastEventType::APPLY_ENTITY_POWERUPS, this);
}

void Entity::ReadDefinition() {
    const DefinitionNode& def = *m_def;
    const auto threshold = [&def](std::string_view flag, std::string_view tierProperty) {
        const int tier = def.GetAsInt(tierProperty);
        // A tier of -1 becomes COUNT, the value that MinSmashTier also uses for a way that isn't
        // allowed.
        return Threshold{def.GetAsBool(flag), tier == -1 ? DragonTier::COUNT : static_cast<DragonTier>(tier)};
    };
    m_burnable = threshold("isBurnable", "burnableFromTier");
    m_edible = threshold("isEdible", "edibleFromTier");
    m_grab = threshold("canBeGrabed", "grabFromTier");
    m_latch = threshold("canBeLatchedOn", "latchOnFromTier");

    m_goldenChance = def.GetAsFloat("goldenChance", 1.f);
    // A creature with a chance of zero can't turn golden even with the power-up.
    if (s_powerUps.alwaysGolden && m_goldenChance > 0.f) m_goldenChance = 1.f;
    m_pcChance = def.GetAsFloat("pcChance", 1.f);
    // Must be set before ReadReward, because ApplyPowerUps takes its base amounts from it.
    m_rewardDef = m_def;
    ReadReward(def);
    m_feedbackData.InitFromDef(def);
}

void Entity::BuildRewardFromDef(const Definition& def) {
    // An empty definition leaves the reward as it was. Otherwise only the reward and the health
    // change; thresholds and chances stay those of the entity's own definition.
    if (!def) return;
    m_rewardDef = def;
    ReadReward(*def);
}

void Entity::ReadReward(const DefinitionNode& def) {
    m_reward = {.pc = def.GetAsInt("rewardPC"),
                .health = def.GetAsFloat("rewardHealth", 1.f),
                .energy = def.GetAsFloat("rewardEnergy", 1.f),
                .fury = def.GetAsFloat("rewardFury"),
                .origin = def.Get("sku"),
                .category = def.Get("category")};
    // Called here and again at the end of ApplyPowerUps, so the first call comes before score,
    // coins and xp are filled in.
    OnRewardCreated();

    const auto tier = static_cast<float>(CurrentRun::PlayerTier().value_or(DragonTier::TIER_0));
    // Health grows linearly with the player's tier: a maximum of 100 with a scale of 0.5 gives 200
    // at tier value 2. Without a tier, TIER_0 is used.
    m_maxHealth = def.GetAsFloat("maxHealth", 1.f) * (def.GetAsFloat("healthScalePerDragonTier") * tier + 1);
    ApplyPowerUps();
}

void Entity::ApplyPowerUps() {
    const float coinsMultiplier = RewardManager::rewardAdModifierSettings().spawnersCoinsMultiplier();
    // Always starts from the definition and not from the current reward, so repeated broadcasts
    // don't pile up. A base of 10 coins with a multiplier of 2 and 50 percent gives 30 each time.
    // One of the two definitions must be set.
    const DefinitionNode& def = m_rewardDef ? *m_rewardDef : *m_def;
    m_reward.score = Raised(static_cast<float>(def.GetAsInt("rewardScore")), s_powerUps.scorePercent);
    m_reward.coins = Raised(static_cast<float>(def.GetAsInt("rewardCoins")) * coinsMultiplier, s_powerUps.scPercent);
    m_reward.xp = Raised(def.GetAsFloat("rewardXp", 1.f), s_powerUps.xpPercent);
    OnRewardCreated();
}

void Entity::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    if (m_def) ApplyPowerUps();
}

// Fails without a player tier and for a player who is still too small to eat the creature,
// whatever the chance.
bool Entity::RollForPlayer(float chance) const {
    const std::optional<DragonTier> tier = CurrentRun::PlayerTier();
    return tier && *tier >= edibleFromTier() && Random::Value() <= chance;
}

void Entity::Spawn(ISpawner* spawner) {
    IEntity::Spawn(spawner);
    m_spawner = spawner;
    m_isPC = RollForPlayer(m_pcChance);
    m_isOnScreen = false;
    // With no time left on the timer, the first update checks the screen at once.
    m_screenCheckTimer = 0.f;
    m_spawnedOnce = true;
    if (const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance())
        freezing->RegisterEntity(this);
    // Set before the Disable below, which clears it again; the other way round, a creature turned
    // away here would still count as spawned.
    m_spawned = true;

    // The China edition limits flying pigs by the day, and has no tube men.
    if ((m_sku == FLYING_PIG_SKU && UsersManager::currentUser()->cnEatPigCount == 0) || name() == "PF_TubeMan")
        Disable(true);
}

void Entity::SetGolden(EntityGoldMode mode) {
    switch (mode) {
        case EntityGoldMode::Normal: m_isGolden = false; break;
        case EntityGoldMode::Gold: m_isGolden = true; break;
        // Rolls with the chance from the definition, so it can also take the gold away again.
        case EntityGoldMode::ReRoll: m_isGolden = RollForPlayer(m_goldenChance); break;
    }
}

void Entity::ForceGolden() {
    if (m_spawner) m_spawner->ForceGolden(this);
    if (m_viewControl) m_viewControl->ForceGolden();
}

void Entity::SetFreezingLevel(float freezingMultiplier) {
    // The two scales run opposite ways: a level of 0.3 gives the pilot a factor of 0.7 and the
    // view 0.3.
    if (m_pilot) m_pilot->SetFreezeFactor(1.f - freezingMultiplier);
    if (m_viewControl) m_viewControl->Freezing(freezingMultiplier);
}

void Entity::CustomUpdate() {
    IEntity::CustomUpdate();
    if (!m_spawned) return;
    m_screenCheckTimer -= Time::Delta();
    // The camera is asked only every half second, so the on-screen flag may be that old. Without a
    // camera it keeps its last value.
    if (m_screenCheckTimer > 0.f) return;
    if (const Ptr<GameCamera> camera = InstanceManager::gameCamera())
        m_isOnScreen = camera->IsInsideActivationMinArea(m_machine ? m_machine->position() : transform().position());
    m_screenCheckTimer = ON_SCREEN_CHECK_SECONDS;
}

void Entity::Disable(bool destroyed) {
    if (const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance())
        freezing->UnregisterEntity(this);
    if (m_viewControl) m_viewControl->PreDisable();
    IEntity::Disable(destroyed);
    if (m_spawner) m_spawner->RemoveEntity(this, destroyed);
    m_spawned = false;
}

void Entity::OnDisable() {
    // Repeats the step from Disable for an object that is switched off without it.
    if (const Ptr<FreezingObjectsRegistry> freezing = FreezingObjectsRegistry::instance())
        freezing->UnregisterEntity(this);
}

void Entity::OnDestroy() {
    // Asks first, so that a teardown without a manager doesn't reach for one.
    if (EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntity(this);
}

Reward Entity::GetOnKillReward(DyingReason) {
    // Each flying pig killed uses up one of the count, which stops at zero; from then on Spawn
    // turns new ones away.
    if (m_sku == FLYING_PIG_SKU && UsersManager::currentUser()->cnEatPigCount > 0)
        --UsersManager::currentUser()->cnEatPigCount;
    // A copy, so the changes for this kill don't carry over into the next life.
    Reward reward = m_reward;
    // Coins are paid only for a golden creature or during the player's fury.
    if (!m_isGolden && !IsPlayerInFury()) reward.coins = 0.f;
    if (!m_isPC) reward.pc = 0;
    // Comes after the line that clears pc, so the extra gems are added to an amount that stands.
    if (m_isPC && m_sku == FLYING_PIG_SKU) AddBabyDragonGems(reward);
    if (m_machine && m_machine->IsBubbled()) reward.energy *= 2;
    return reward;
}

void Entity::AddBabyDragonGems(Reward& reward) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<BabyDragon> baby = player ? player->GetBabyDragon() : nullptr;
    if (!baby || !baby->IsEquipped()) return;
    UserProfile& user = *UsersManager::currentUser();
    int roll = Random::Range(0, 100);
    // A run of bad luck ends in a win.
    if (!user.babyDragonExtraGemGranted && user.babyDragonExtraGemFailedCounter > baby->firstSucceed)
        roll = baby->probability;
    // The roll forced above equals the probability and so passes this test. With firstSucceed at
    // 3, the fourth miss brings the counter to 4 and the next try wins. After the first win no
    // more misses are counted and no win is forced.
    if (roll <= baby->probability) {
        reward.pc += baby->extraGems;
        user.babyDragonExtraGemGranted = true;
        reward.origin = "doubleGems";
    } else if (!user.babyDragonExtraGemGranted) {
        ++user.babyDragonExtraGemFailedCounter;
    }
}

DragonTier Entity::MinSmashTier() const {
    // Being edible decides alone, even if grabbing is possible at a lower tier. Otherwise the
    // lower tier of grabbing and latching counts, and COUNT means neither is possible.
    if (IsEdible()) return m_edible.fromTier;
    const auto from = [](const Threshold& threshold) {
        return threshold.allowed ? threshold.fromTier : DragonTier::COUNT;
    };
    return std::min(from(m_grab), from(m_latch));
}

bool Entity::hasToShowTierNeeded(DragonTier tier) const {
    // The message is only for a creature that can be eaten at some tier but is out of reach in
    // every way now; a dragon that may already grab it or latch on gets none.
    return m_edible.allowed && !m_edible.Admits(tier) && !m_grab.Admits(tier) && !m_latch.Admits(tier);
}

bool Entity::IntersectsWith(Vec2 center, float radius) const {
    if (const CircleArea2D* area = m_bounds) return area->Overlaps(center, radius);
    // Without a circle area the entity is tested as a point, a circle of radius 0.
    return MathTest::TestCircleVsCircle(transform().position().xy(), 0.f, center, radius);
}

void EntityBg::Spawn(ISpawner* spawner) {
    // A background entity makes no rolls and doesn't join the freezing registry.
    m_spawner = spawner;
}

void EntityBg::Disable(bool destroyed) {
    IEntity::Disable(destroyed);
    if (m_spawner) m_spawner->RemoveEntity(this, destroyed);
}

void EntityBg::OnDestroy() {
    // Background entities are taken off the manager through a call of their own, not the one that
    // Entity uses.
    if (EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterEntityBg(this);
}

}  // namespace game
