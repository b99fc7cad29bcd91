/*
 * Brings out groups of creatures from pools when the run's time, experience, kills and boss state
 * allow it. At start the template list is filtered, the player's tier and an activation roll are
 * checked, and the chances are normalised before the spawner registers and switches its object
 * off. CanRespawnExtended then gates each respawn, a template and its pool are chosen per slot,
 * and the OnEntitySpawned, OnMachineSpawned and OnPilotSpawned hooks set up the members. When the
 * group is gone, OnAllEntitiesRemoved sets the next wait or ends the spawner for the run.
 */
#include "game/world/spawners/Spawner.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/live/GVLiveDataManager.h"
#include "game/world/CurrentRun.h"
#include "game/world/entities/EntityGroupController.h"
#include "game/world/entities/IEntity.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spatial/IGuideFunction.h"
#include "game/world/spatial/RectArea2D.h"
#include "game/world/spawners/SpawnerBg.h"
#include "game/world/spawners/SpawnerConditions.h"

namespace game {

DESCRIBE(Spawner::SpawnCondition, type, value)
DESCRIBE(Spawner::SkuKillCondition, sku, value)
DESCRIBE(Spawner, m_mixEntities, m_forceHeterogeneityMix, m_entityTemplateList, m_quantity, m_speedFactorRange, m_scale,
         m_rails, m_hasGroupBonus, m_eventOnly, m_minTier, m_maxTier, m_checkMaxTier, m_activationChance,
         m_activationTriggers, m_activationKillTriggers, m_deactivationTriggers, m_deactivationKillTriggers,
         m_spawnTime, m_isPremiumCurrencyNPC, m_homePosMethod, m_homePosDistance, m_homePosLineRotation, m_maxSpawns)

namespace {

constexpr Range SCALE_LIMITS{0.95f, 1.05f};

}  // namespace

// Holds one entry per name: a second call replaces the percentage. ApplySpawnFrequency reads the
// list when a spawner starts, so a change does not reach those already started.
void Spawner::AddSpawnFrequency(const std::string& templateName, float percentage) {
    for (auto& [name, value] : sm_overrideSpawnFrequency) {
        if (name == templateName) {
            value = percentage;
            return;
        }
    }
    sm_overrideSpawnFrequency.emplace_back(templateName, percentage);
}

void Spawner::RemoveSpawnFrequency(const std::string& templateName) {
    std::erase_if(sm_overrideSpawnFrequency, [&](const auto& entry) { return entry.first == templateName; });
}

// Decides once, at start, whether this spawner exists in the run. Without a player tier the answer
// is no, and the upper tier counts only when m_checkMaxTier is set. The roll comes last, so it is
// drawn only when the other conditions hold.
bool Spawner::IsWanted() const {
    if (m_eventOnly) {
        const BaseQuestManager& quest = GVLiveDataManager::quest();
        if (!quest.IsRunning() || !quest.isActive()) return false;
    }
    const std::optional<DragonTier> tier = CurrentRun::PlayerTier();
    if (!tier) return false;
    const bool tierOk = *tier >= m_minTier && (!m_checkMaxTier || *tier <= m_maxTier);
    return tierOk && !m_entityTemplateList.empty() && SpawnerActivationRoll(m_activationChance) <= m_activationChance;
}

void Spawner::OnSpawnerStart() {
    const Ptr<Flavour> flavour = FlavourManager::GetCurrentFlavour();
    if (flavour && flavour->HasBlacklistedEntities()) {
        // Filtering comes before StartWithTemplates, so that chances are normalised over the
        // templates that remain and a list left empty makes IsWanted refuse.
        std::erase_if(m_entityTemplateList,
                      [&](const EntityTemplate& entry) { return !flavour->CanSpawnEntity(entry.name); });
    }
    StartWithTemplates();
}

void Spawner::StartWithTemplates() {
    if (!IsWanted()) {
        object().Destroy();
        return;
    }
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    if (settings) {
        // Without the settings definition both coefficients keep the values they already have.
        m_pcProbCoefA = settings->GetAsFloat("flyingPigsProbaCoefA", 1.f);
        m_pcProbCoefB = settings->GetAsFloat("flyingPigsProbaCoefB", 1.f);
    }
    // When the range is reversed the maximum wins: 6 to 4 becomes 4 to 4. Slots and pools are
    // sized later and rely on a valid range.
    if (m_quantity.max < m_quantity.min) m_quantity.min = m_quantity.max;
    if (!NormalizeChances(m_entityTemplateList)) {
        object().Destroy();
        return;
    }
    m_scale = {SCALE_LIMITS.Clamp(m_scale.min), SCALE_LIMITS.Clamp(m_scale.max)};
    ApplySpawnFrequency();
    RegisterInSpawnerManager();
    object().SetActive(false);
}

// Shortens waits and lowers activation thresholds by a percentage: 25 turns a wait of 8 s into 6
// s. A key matches any template name that contains it, and only the first matching entry is
// applied, so percentages do not add up.
void Spawner::ApplySpawnFrequency() {
    for (const auto& [key, percentage] : sm_overrideSpawnFrequency) {
        const bool matches = std::ranges::any_of(m_entityTemplateList, [&](const EntityTemplate& entry) {
            return entry.name.find(key) != std::string::npos;
        });
        if (!matches) continue;
        const auto lowered = [p = percentage](float value) { return value - value * p / 100.f; };
        m_spawnTime = {lowered(m_spawnTime.min), lowered(m_spawnTime.max)};
        for (SpawnCondition& trigger : m_activationTriggers) trigger.value = lowered(trigger.value);
        // Kill thresholds stay at 1 or more, so a high percentage cannot make the trigger hold
        // with no kill at all.
        for (SkuKillCondition& trigger : m_activationKillTriggers)
            trigger.value = std::max(lowered(trigger.value), 1.f);
        return;
    }
}

void Spawner::OnInitialize() {
    m_respawnTime = -1.f;
    m_respawnCount = 0;
    m_readyToBeDisabled = false;
    if (m_rails == 0) m_rails = 1;
    const auto slots = static_cast<size_t>(std::max(GetMaxEntities(), 0));
    // The slot lists are rebuilt only when their size changes, so initialising again with the same
    // size keeps the gold mode of each slot.
    if (m_entitySku.size() != slots) {
        m_entitySku.assign(slots, "");
        m_entityGoldMode.assign(slots, EntityGoldMode::ReRoll);
        m_poolHandlerIndex.assign(slots, 0);
    }
    m_hasbeenSpawned.assign(m_entityTemplateList.size(), false);
    m_poolHandlers.clear();
    for (const EntityTemplate& entry : m_entityTemplateList) {
        // Each template's pool is requested for the full group size, since a single template may
        // fill all the slots. Pools follow the order of the template list, which GetPoolHandler
        // relies on.
        m_poolHandlers.push_back(PoolManager::RequestPool(entry.name, GetMaxEntities()));
    }
    setArea(GetArea());
    m_groupController = GetComponent<EntityGroupController>();
    if (m_groupController) m_groupController->Init(m_quantity.max);
    m_guideFunction = OwnGuideFunction(*this);
    m_templateIndex = GetTemplateIndex();
}

Shared<AreaBounds> Spawner::GetArea() {
    if (Shared<AreaBounds> own = OwnAreaBounds(*this)) return own;
    return std::make_shared<CircleAreaBounds>(transform().position(), 1.f);
}

// The bounds of a guide function take precedence over the spawner's own area.
Shared<AreaBounds> Spawner::area() {
    if (m_guideFunction) return m_guideFunction->GetBounds();
    return m_area;
}

int Spawner::GetTemplateIndex() const {
    // A pick that finds nothing comes back negative and is turned into 0, so the result can index
    // the list as long as that is not empty.
    return std::max(PickTemplate(m_entityTemplateList), 0);
}

// Draws by weight among the templates not yet used for this group. With chances 50, 30 and 20 and
// the first already used, the draw runs from 0 to 50 over weights 30 and 20. Once all are used it
// falls back to the ordinary pick, which allows repeats.
int Spawner::GetTemplateIndexHeterogeneity() {
    std::vector<float> chances;
    std::vector<int> unused;
    float sum = 0.f;
    for (size_t i = 0; i < m_entityTemplateList.size(); ++i) {
        if (i < m_hasbeenSpawned.size() && m_hasbeenSpawned[i]) continue;
        unused.push_back(static_cast<int>(i));
        chances.push_back(m_entityTemplateList[i].chance);
        sum += m_entityTemplateList[i].chance;
    }
    if (unused.empty()) return GetTemplateIndex();
    const int index = unused[PickByWeight(chances, Random::Range(0.f, sum))];
    m_hasbeenSpawned[index] = true;
    return index;
}

void Spawner::OnPrepareRespawning() {
    m_templateIndex = GetTemplateIndex();
}

// With mixing on, each slot gets its own pick; otherwise the group shares the one from
// OnPrepareRespawning. The choice is recorded for the slot, so GetPoolHandler must be asked after
// this call to get the matching pool.
std::string Spawner::GetTemplateNameToSpawn(int index) {
    if (m_mixEntities) m_templateIndex = m_forceHeterogeneityMix ? GetTemplateIndexHeterogeneity() : GetTemplateIndex();
    if (index >= 0 && index < std::ssize(m_poolHandlerIndex)) m_poolHandlerIndex[index] = m_templateIndex;
    return m_entityTemplateList.at(m_templateIndex).name;
}

Shared<PoolHandler> Spawner::GetPoolHandler(int index) {
    const int templateIndex = index >= 0 && index < std::ssize(m_poolHandlerIndex) ? m_poolHandlerIndex[index] : 0;
    return templateIndex < std::ssize(m_poolHandlers) ? m_poolHandlers[templateIndex] : nullptr;
}

// After a full kill a new group size is drawn. Otherwise only the survivors return: of 5 brought
// out with 2 killed, 3 come back.
int Spawner::GetEntitiesAmountToRespawn() {
    if (entitiesKilled() == entitiesToSpawn()) return m_quantity.GetRandom();
    return entitiesToSpawn() - entitiesKilled();
}

bool Spawner::CanRespawnExtended() {
    // A limit below 1 means no limit.
    if (m_maxSpawns >= 1 && m_respawnCount >= m_maxSpawns) {
        m_readyToBeDisabled = true;
        return false;
    }
    if (!CanSpawn(CurrentRun::GetProgress().time, CurrentRun::GetProgress().xp)) {
        // CanSpawn may have set the flag just now, and the spawner ends only once none of its
        // entities is alive.
        if (m_readyToBeDisabled && entitiesAlive() == 0) EndForTheRun();
        return false;
    }
    if (entitiesAlive() > 0) return false;
    if (CurrentRun::ElapsedSeconds() <= m_respawnTime && !DebugSettings::ignoreSpawnTime) return false;
    if (!m_isPremiumCurrencyNPC) return true;

    // Premium creatures come ever more rarely, the more of them the player has had in this run.
    if (m_mixEntities) m_templateIndex = GetTemplateIndex();
    // The count starts at 1, so with both coefficients at 1 the chance is 1 before any kill, one
    // half after one kill and one quarter after three.
    const auto killed = static_cast<float>(1 + CurrentRun::PremiumKills(m_entityTemplateList[m_templateIndex].name));
    if (Random::Value() <= m_pcProbCoefA / (killed * m_pcProbCoefB)) return true;
    // A lost roll costs a full wait; otherwise the roll would be repeated at the next call and
    // soon succeed.
    m_respawnTime = CurrentRun::ElapsedSeconds() + m_spawnTime.GetRandom();
    return false;
}

// One activation trigger is enough to start, and having none at all counts as active. One
// deactivation trigger that no longer holds is enough to stop, and this sets m_readyToBeDisabled,
// after which each later call returns false. Deactivation is looked at only once the spawner is
// active.
bool Spawner::CanSpawn(float time, float xp) {
    if (m_readyToBeDisabled || state() != EState::Respawning) return false;

    bool active = m_activationTriggers.empty() && m_activationKillTriggers.empty();
    for (const SpawnCondition& trigger : m_activationTriggers) {
        switch (trigger.type) {
            case SpawnCondition::Type::XP: active |= trigger.value <= xp; break;
            case SpawnCondition::Type::TIME: active |= trigger.value <= time; break;
            case SpawnCondition::Type::BOSS_PHASE_ENTER: active |= m_bossPhaseEnter >= trigger.value; break;
            case SpawnCondition::Type::BONUS_LEVEL_READY: active |= m_bonusLevelReady; break;
            case SpawnCondition::Type::BOSS_PHASE_EXIT: break;
        }
    }
    for (const SkuKillCondition& trigger : m_activationKillTriggers) {
        // A sku without a count neither activates the spawner here nor ends it in the loop below.
        if (const std::optional<int> count = CurrentRun::KillsOfSku(trigger.sku))
            active |= trigger.value <= static_cast<float>(*count);
    }
    if (!active) return false;

    bool stay = true;
    for (const SpawnCondition& trigger : m_deactivationTriggers) {
        switch (trigger.type) {
            case SpawnCondition::Type::XP: stay &= trigger.value > xp; break;
            // Time has to stay below the value: with 120, the spawner goes on at 119.9 s and stops
            // at 120 s.
            case SpawnCondition::Type::TIME: stay &= trigger.value > time; break;
            case SpawnCondition::Type::BOSS_PHASE_ENTER: stay &= m_bossPhaseEnter <= trigger.value; break;
            default: break;
        }
    }
    for (const SkuKillCondition& trigger : m_deactivationKillTriggers) {
        if (const std::optional<int> count = CurrentRun::KillsOfSku(trigger.sku))
            stay &= trigger.value > static_cast<float>(*count);
    }
    if (stay) return true;
    m_readyToBeDisabled = true;
    return false;
}

Vec3 Spawner::RandomStartDisplacement(int index) const {
    const float d = m_homePosDistance.distance();
    // Slots are spread evenly by angle, 90 degrees apart for a maximum of 4. Even slots take a
    // radius from half of d up to d and odd ones from three quarters, which keeps the ring from
    // looking regular.
    if (m_homePosMethod == SpawnPointSeparation::Sphere) {
        const float angle =
            Math::DegToRad * m_homePosLineRotation +
            static_cast<float>(index) * 2.f * Math::Pi / static_cast<float>(std::max(m_quantity.max, 1));
        const float radius = Random::Range((0.5f + 0.25f * static_cast<float>(index % 2)) * d, d);
        return {radius * std::cos(angle), radius * std::sin(angle), 0.f};
    }
    // On a line each member gets its own stretch. With d at 8 and 4 members the step is 2, the
    // middles lie 1, 3, 5 and 7 past the minimum and the jitter is at most 0.875, so neighbours
    // stay at least 0.25 apart and keep their order.
    const float step = d / static_cast<float>(std::max(entitiesToSpawn(), 1));
    const float jitter = Random::Range(-0.4375f * step, 0.4375f * step);
    const float along = m_homePosDistance.min + step * static_cast<float>(index) + step / 2 + jitter;
    const float rotation = Math::DegToRad * m_homePosLineRotation;
    return {std::cos(rotation) * along, std::sin(rotation) * along, 0.f};
}

void Spawner::OnEntitySpawned(IEntity& entity, int index, Vec3 originPos) {
    if (index < 0 || index >= std::ssize(m_entitySku)) return;
    m_entitySku[index] = entity.sku();
    entity.SetGolden(m_entityGoldMode[index]);
    // The outcome replaces ReRoll in the slot, so a survivor that is brought out again is golden
    // or plain as before. Only a full kill puts ReRoll back.
    m_entityGoldMode[index] = entity.isGolden() ? EntityGoldMode::Gold : EntityGoldMode::Normal;
    entity.transform().setPosition(originPos + RandomStartDisplacement(index));
    entity.transform().setLocalScale(Vec3::one * m_scale.GetRandom());
}

void Spawner::OnMachineSpawned(IMachine& machine, int) {
    if (m_groupController) machine.EnterGroup(m_groupController->flock());
}

void Spawner::OnPilotSpawned(AIPilot& pilot) {
    pilot.setSpeedFactor(m_speedFactorRange.GetRandom());
    pilot.SetRail(m_rail, m_rails);
    // Rails are handed out in turn: with 3 rails, the pilot after the one on rail 2 gets rail 0.
    m_rail = (m_rail + 1) % std::max(m_rails, 1);
    pilot.setGuideFunction(m_guideFunction);
}

void Spawner::OnAllEntitiesRespawned() {
    // Cleared first, so that a bonus from an earlier group cannot carry over when this one earns
    // none.
    m_groupBonus = 0.f;
    if (const Ptr<IEntity> first = entityAt(0); m_hasGroupBonus && first)
        m_groupBonus = first->score() * static_cast<float>(entitiesToSpawn()) * FLOCK_BONUS_MULTIPLIER;
}

void Spawner::OnRemoveEntity(IEntity*, int, bool killedByPlayer) {
    if (m_isPremiumCurrencyNPC && killedByPlayer)
        CurrentRun::CountPremiumKill(m_entityTemplateList[m_templateIndex].name);
}

void Spawner::OnAllEntitiesRemoved(IEntity* lastEntity, bool allKilledByPlayer) {
    if (allKilledByPlayer) {
        if (m_groupBonus > 0.f && lastEntity) {
            // The fraction is dropped: a stored bonus of 12.5 with 5 kills pays 62.
            const Reward bonus{.score = std::trunc(m_groupBonus * static_cast<float>(entitiesKilled()))};
            Messenger::Broadcast<MessengerEvents::FLOCK_EATEN>(&lastEntity->transform(), lastEntity, bonus);
        }
        std::ranges::fill(m_entityGoldMode, EntityGoldMode::ReRoll);
        ++m_respawnCount;
        // Only groups killed in full count towards the limit. With a limit of 3, the first two set
        // a new wait and the third marks the spawner as finished.
        if (m_maxSpawns < 1 || m_respawnCount < m_maxSpawns) {
            m_respawnTime = CurrentRun::ElapsedSeconds() + m_spawnTime.GetRandom();
        } else {
            m_readyToBeDisabled = true;
        }
    } else {
        // If some got away, the time goes back to -1, so the survivors can return without a wait.
        m_respawnTime = -1.f;
    }
    std::fill(m_hasbeenSpawned.begin(), m_hasbeenSpawned.end(), false);
    if (m_readyToBeDisabled) EndForTheRun();
}

void Spawner::EndForTheRun() {
    UnregisterFromSpawnerManager();
    object().Destroy();
}

void Spawner::ForceGolden(IEntity* entity) {
    AbstractSpawner::ForceGolden(entity);
    for (int i = 0; i < std::ssize(m_entityGoldMode); ++i) {
        // The slot is updated after the base call, so the changed state also holds when this
        // entity is brought out again.
        if (entityAt(i) == entity)
            m_entityGoldMode[i] = entity->isGolden() ? EntityGoldMode::Gold : EntityGoldMode::Normal;
    }
}

std::unique_ptr<AbstractSpawnerData> Spawner::Save() const {
    auto data = std::make_unique<SpawnerData>();
    Save(*data);
    return data;
}

void Spawner::Save(AbstractSpawnerData& data) const {
    AbstractSpawner::Save(data);
    // Data of another type still gets the base part. The count and the time are kept so that the
    // spawn limit and a running wait carry on after Load.
    if (auto* own = dynamic_cast<SpawnerData*>(&data)) {
        own->m_respawnCount = m_respawnCount;
        own->m_respawnTime = m_respawnTime;
    }
}

void Spawner::Load(const AbstractSpawnerData& data) {
    AbstractSpawner::Load(data);
    if (const auto* own = dynamic_cast<const SpawnerData*>(&data)) {
        m_respawnCount = own->m_respawnCount;
        m_respawnTime = own->m_respawnTime;
    }
}

}  // namespace game
