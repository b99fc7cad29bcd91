/*
 * Runs the player's dragon during a game: it keeps health and energy, decides what happens at zero
 * health, and controls scale and eating. Set-up picks the dragon's data, finds the sibling
 * components and only then fills the stats. Hits and food go through AddLife, while the mummy's
 * drain changes health by itself; both end in OnHealthZero, which picks a free revive, a mummy
 * revive or a knock-out. Revives meet again in ReviveScale, which grows the model back and then
 * makes the dragon playable. Fury, latching and area changes pause eating, and one shared check
 * decides when it resumes.
 */
#include "game/dragon/DragonPlayer.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/editions/FlavourManager.h"
#include "game/app/run/ActiveTournament.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/debug/Assert.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonCommonSettings.h"
#include "game/dragon/DragonSpawnPoint.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/dragon/powerups/BabyDragon.h"
#include "game/dragon/shield/DragonShieldBehaviour.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/fire/breath/FireBreathNew.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/modifiers/ModifierDragon.h"
#include "game/meta/roster/modifiers/ModifierEntity.h"
#include "game/world/entities/IEntity.h"
#include "game/world/entities/Reward.h"

namespace game {

DESCRIBE(DragonCommonSettings, m_reviveScaleCurve)
DESCRIBE(DragonPlayer, m_sku, m_invulnerableTime, m_alwaysSpawnCorpse, m_modInvulnerable)
DESCRIBE(DragonSpawnPoint, m_enableCandleEffect, m_candleData, Spawn)

void DragonSpawnPoint::Spawn() {
    if (m_enableCandleEffect) HUDDarkZoneEffect::hotInitialize(m_candleData);
}

DragonPlayer::~DragonPlayer() = default;

// Set-up

void DragonPlayer::OnCreate() {
    m_babyDragon = std::make_shared<BabyDragon>();
    ChooseData();
    // Without data the set-up stops here: the dragon is not registered as the player and no
    // listeners are added.
    if (!m_data) return;
    m_defaultSize = m_data->scale();
    InstanceManager::setPlayer(this);
    m_healthMax = m_healthBase = m_data->maxHealth();
    m_energyMax = m_energyBase = m_data->baseEnergy();
    BuildHealthModifiers();
    m_healthBonus = m_energyBonus = 0.f;
    m_freeRevives = 0;
    m_tierIncreaseBreak = 0;
    // The siblings first: resetting the stats sets `playable`, which reaches them.
    FindParts();
    ResetStats(false, ReviveReason::UNKNOWN);

    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonPlayer::OnLevelUp});
    Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonPlayer::OnPrewarmFury});
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &DragonPlayer::OnLeavingArea});
    Messenger::AddListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &DragonPlayer::OnEnteringArea});
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &DragonPlayer::OnEntityKilled});
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);

    m_mummyModifiers.clear();
    m_mummyHealthFactor = m_data->def()->GetAsFloat("mummyHealthFactor", 1.f);
    m_mummyTime = m_data->def()->GetAsFloat("mummyDuration", 1.f);
    m_form = Form::NORMAL;
}

// The tournament's dragon is used only when the debug setting for a special dragon is off, the
// scene is in tournament mode and a tournament is active. Otherwise m_sku selects the dragon from
// the roster.
void DragonPlayer::ChooseData() {
    if (DebugSettings::useSpecialDragon() || SceneController::mode() != SceneMode::TOURNAMENT || !ActiveTournament()) {
        m_data = DragonManager::GetDragonData(m_sku);
    } else {
        m_data = ActiveTournament()->dragonData();
    }
    ZEKT::Assert::Expect(m_data != nullptr,
                         "Attempting to instantiate a dragon player with an ID not defined in the manager.", this);
}

void DragonPlayer::BuildHealthModifiers() {
    m_healthModifiers.clear();
    for (const Definition& def :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DRAGON_HEALTH_MODIFIERS))
        m_healthModifiers.emplace_back().InitFromDef(def);
    // A row without a threshold goes last.
    const auto key = [](const DragonHealthModifier& modifier) {
        // InitFromDef gives such a row a threshold of 1, so the stored value alone could not tell
        // it from a row that really says 1.
        return modifier.def()->Has("threshold") ? modifier.threshold() : std::numeric_limits<float>::max();
    };
    // ComputeHealthModifier takes the first match, so ascending order is what makes it return the
    // most severe stage that applies.
    std::ranges::stable_sort(m_healthModifiers, {}, key);
    // The pointer refers to an element of the list just rebuilt, so an older value must not
    // survive.
    m_currentHealthModifier = nullptr;
}

// A part that is not found stays null, so code using these pointers has to check them first.
void DragonPlayer::FindParts() {
    m_dragonMotion = GetComponent<DragonMotion>();
    m_dragonEatBehaviour = GetComponent<DragonEatBehaviour>();
    m_dragonHeatlhBehaviour = GetComponent<DragonHealthBehaviour>();
    m_dragonShieldBehaviour = GetComponent<DragonShieldBehaviour>();
    m_dragonBoostBehaviour = GetComponent<DragonBoostBehaviour>();
    m_particleController = GetComponentInChildren<DragonParticleController>(true);
    m_breathBehaviour = GetComponent<DragonBreathBehaviour>();
    m_fireBreathNew = GetComponent<FireBreathNew>();
    m_holdPreyPoints.clear();
    for (HoldPreyPoint* point : GetComponentsInChildren<HoldPreyPoint>(true)) m_holdPreyPoints.emplace_back(point);
}

// Both bonus setters also refill, so enabling the dragon restores full energy and, outside mummy
// form, full health.
void DragonPlayer::OnEnable() {
    ApplyScale(m_superSizeSize);
    SetHealthBonus(m_healthBonus);
    SetBoostBonus(m_energyBonus);
}

void DragonPlayer::OnDestroy() {
    // If another dragon has registered itself in the meantime, its entry must stay.
    if (InstanceManager::player() == this) InstanceManager::setPlayer(nullptr);
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

// Queries

DragonTier DragonPlayer::tier() const {
    return m_data ? m_data->tier() : DragonTier::TIER_0;
}

Ptr<BabyDragon> DragonPlayer::GetBabyDragon() const {
    return m_babyDragon.get();
}

float DragonPlayer::furyProgression() const {
    return m_breathBehaviour ? m_breathBehaviour->GetFuryProgression() : 0.f;
}

float DragonPlayer::superFuryProgression() const {
    return m_breathBehaviour ? m_breathBehaviour->GetSuperFuryProgression() : 0.f;
}

float DragonPlayer::shield() const {
    return m_dragonShieldBehaviour ? m_dragonShieldBehaviour->shield() : 0.f;
}

float DragonPlayer::shieldMax() const {
    return m_dragonShieldBehaviour ? m_dragonShieldBehaviour->shieldMax() : 0.f;
}

bool DragonPlayer::IsStandardFuryOn() const {
    return m_furyOn && m_furyType == BreathType::Standard;
}

bool DragonPlayer::IsMegaFuryOn() const {
    return m_furyOn && m_furyType == BreathType::Mega;
}

// One of these reasons is enough. AddLife refuses losses while this holds, but MummyHealthDrain
// does not ask, so an invulnerable mummy still runs down.
bool DragonPlayer::IsInvulnerable() const {
    return m_modInvulnerable || m_invulnerableAfterReviveTimer > 0.f || IsFuryOn() || m_changingArea ||
           m_superSizeInvulnerable;
}

bool DragonPlayer::IsIntroMovement() const {
    return m_dragonMotion && m_dragonMotion->state() == DragonMotion::State::Intro;
}

bool DragonPlayer::IsBreakingMovement() const {
    return (m_dragonBoostBehaviour && m_dragonBoostBehaviour->IsBoostActive()) ||
           (m_dragonMotion && m_dragonMotion->IsBreakingMovement());
}

// The raised tier is capped at 6: tier 5 with an increase of 3 would give 8 and becomes 6.
DragonTier DragonPlayer::GetTierWhenBreaking() const {
    return static_cast<DragonTier>(std::min(static_cast<int>(tier()) + m_tierIncreaseBreak, 6));
}

bool DragonPlayer::HasFreeHoldPoint() const {
    return std::ranges::any_of(m_holdPreyPoints,
                               [](const Ref<HoldPreyPoint>& point) { return point && !point->holded(); });
}

// A type without an entry counts as unshielded, and so does one whose count has been used up.
bool DragonPlayer::HasShield(DamageType type) const {
    const auto found = m_shield.find(type);
    return found != m_shield.end() && found->second > 0;
}

// Answers for the grace period after a shield is lost, not for shields in stock. LoseShield
// records a time only for POISON.
bool DragonPlayer::HasShieldActive(DamageType type) const {
    const auto found = m_shieldTimers.find(type);
    return found != m_shieldTimers.end() && Time::Now() <= found->second + SHIELDS_DURATION;
}

// The flavour's setting can veto a corpse whatever the cause. If it allows them, only MINE and
// BIG_DAMAGE leave one, unless m_alwaysSpawnCorpse lifts that limit.
bool DragonPlayer::CanSpawnCorpse(DamageType type) const {
    const Ptr<Flavour> flavour = FlavourManager::GetCurrentFlavour();
    return flavour && flavour->GetSetting(Flavour::SettingKey::CORPSES_ALLOWED) &&
           (type == DamageType::MINE || type == DamageType::BIG_DAMAGE || m_alwaysSpawnCorpse);
}

const std::string& DragonPlayer::GetFireCollisionTemplate() {
    // Only a non-empty name counts as cached. While the flame is absent or has no template, each
    // call looks again, so asking too early does no lasting harm.
    if (m_fireCollisionTemplate && !m_fireCollisionTemplate->empty()) return *m_fireCollisionTemplate;
    m_fireCollisionTemplate = std::string();
    const Ptr<FireBreathDynamic> flame = m_fireBreathNew ? m_fireBreathNew->dragonFlameStandardInstance() : nullptr;
    if (flame)
        m_fireCollisionTemplate = flame->FirstCollisionTemplate(FireBreathDynamic::CollisionTemplate::Type::NORMAL);
    return *m_fireCollisionTemplate;
}

// Health and energy

void DragonPlayer::setPlayable(bool playable) {
    m_playable = playable;
    if (m_dragonEatBehaviour) m_dragonEatBehaviour->setEnabled(playable);
    if (m_dragonHeatlhBehaviour) m_dragonHeatlhBehaviour->setEnabled(playable);
    if (m_dragonBoostBehaviour) m_dragonBoostBehaviour->setEnabled(playable);
}

void DragonPlayer::AddLife(float offset, DamageType type, Transform* source) {
    // Only losses are blocked here; healing still works while the dragon is invulnerable.
    if (offset < 0.f && IsInvulnerable()) return;
    // A mummy cannot eat itself back to health, so its time stays limited by the drain.
    if (offset > 0.f && m_form == Form::MUMMY) return;
    // A knocked-out dragon stays at 0 until it is revived, whatever it was still swallowing.
    if (m_health <= 0.f) return;
    // The result is kept between 0 and the maximum: with 30 of 100, a loss of 50 gives 0 and a
    // gain of 90 gives 100.
    m_health = std::min(m_healthMax, std::max(0.f, m_health + offset));
    // The hunger stage is not updated on this path: a knock-out clears it, and both kinds of
    // revive set it themselves.
    if (m_health <= 0.f) return OnHealthZero(type, source);
    SetCurrentHealthModifier(ComputeHealthModifier());
}

void DragonPlayer::AddEnergy(float offset) {
    m_energy = std::min(m_energyMax, std::max(0.f, m_energy + offset));
}

// With thresholds 0.1, 0.25 and 0.5 and a maximum of 100, a health of 20 fails the first test (10
// > 20) and passes the second (25 > 20), so the 0.25 stage is returned. Null means that the dragon
// is not hungry.
const DragonHealthModifier* DragonPlayer::ComputeHealthModifier() const {
    for (const DragonHealthModifier& modifier : m_healthModifiers)
        if (modifier.threshold() * m_healthMax > m_health) return &modifier;
    return nullptr;
}

void DragonPlayer::SetCurrentHealthModifier(const DragonHealthModifier* modifier) {
    if (modifier == m_currentHealthModifier) return;
    // The new stage is stored before the broadcast, so a listener that asks the dragon already
    // sees it.
    const DragonHealthModifier* old = std::exchange(m_currentHealthModifier, modifier);
    Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(old, modifier);
}

void DragonPlayer::OnHealthZero(DamageType type, Transform* source) {
    if (m_dragonMotion) m_dragonMotion->ChangeState(DragonMotion::State::Dead);
    // The mummy form must end before the choice below. The dragon is then back in NORMAL form,
    // which MummyReviveIfUnanswered requires, and a mummy that has run down can still use another
    // revive.
    if (m_form == Form::MUMMY) EndMummyPower();

    // Free revives are spent before mummy stacks. With one free revive and two stacks, the first
    // three times health reaches zero lead to a revive and the fourth to a knock-out.
    if (m_freeRevives > 0) {
        Messenger::Broadcast<MessengerEvents::PLAYER_FREE_REVIVE>();
        --m_freeRevives;
        if (m_dragonMotion) m_dragonMotion->OnPetPreFreeRevive();
        StartRoutine(FreeReviveAfterDelay());
    } else if (m_mummyPowerStacks < 1) {
        Messenger::Broadcast<MessengerEvents::PLAYER_KO>(type, source);
        SetCurrentHealthModifier(nullptr);
        setPlayable(false);
    } else {
        // The pet that performs mummy revives answers this and calls StartMummyPower. Stacks that came without such a
        // pet would leave the dragon lying dead with neither knock-out nor revive, so it rises by itself after a while.
        Messenger::Broadcast<MessengerEvents::PLAYER_MUMMY_REVIVE>();
        --m_mummyPowerStacks;
        StartRoutine(MummyReviveIfUnanswered());
    }
}

Routine DragonPlayer::FreeReviveAfterDelay() {
    // Health stays at 0 during the wait, so AddLife ignores both food and hits until ResetStats
    // refills it.
    co_await Seconds(FREE_REVIVE_DELAY);
    ResetStats(true, ReviveReason::FREE_REVIVE_POWER);
}

Routine DragonPlayer::MummyReviveIfUnanswered() {
    co_await Seconds(MUMMY_REVIVE_WAIT);
    // If the pet has already answered, health is above 0 or the form is MUMMY, and a second start
    // would apply the modifiers twice.
    if (m_health <= 0.f && m_form == Form::NORMAL) StartMummyPower();
}

// The percentage replaces the previous bonus and is taken from the data's base value: 10 on a base
// of 200 gives a maximum of 220. Reading the base again each time also picks up a level gained
// since.
void DragonPlayer::SetHealthBonus(float percent) {
    m_healthBonus = percent;
    if (!m_data) return;
    m_healthBase = m_data->maxHealth();
    m_healthMax = m_healthBase + m_healthBase * percent / 100.f;
    // Health is refilled along with the new maximum, except in mummy form, where refilling would
    // undo the drain.
    if (m_form == Form::NORMAL) m_health = m_healthMax;
}

// Works like SetHealthBonus, but refills energy in either form.
void DragonPlayer::SetBoostBonus(float percent) {
    m_energyBonus = percent;
    if (!m_data) return;
    m_energyBase = m_data->baseEnergy();
    m_energyMax = m_energyBase + m_energyBase * percent / 100.f;
    m_energy = m_energyMax;
}

void DragonPlayer::LoseShield(DamageType type, Transform* origin) {
    if (const auto found = m_shield.find(type); found != m_shield.end()) --found->second;
    // This starts the period that HasShieldActive measures, so poison stays blocked for a while
    // after the shield itself is spent.
    if (type == DamageType::POISON) m_shieldTimers[type] = static_cast<float>(Time::Now());
    Messenger::Broadcast<MessengerEvents::PLAYER_LOST_SHIELD>(type, origin);
}

// Setting the bonuses to 0 also refills energy and, outside mummy form, health, so this is not a
// neutral clean-up in the middle of a run.
void DragonPlayer::RemovePowerUps() {
    SetHealthBonus(0.f);
    SetBoostBonus(0.f);
    m_freeRevives = 0;
    m_tierIncreaseBreak = 0;
    m_mummyPowerStacks = 0;
    m_shield.clear();
    m_shieldTimers.clear();
    if (m_dragonHeatlhBehaviour) m_dragonHeatlhBehaviour->RemovePowerUps();
}

void DragonPlayer::ResetStats(bool revive, ReviveReason reason) {
    // The old stage must be worked out before the refill. At zero health it is the stage with the
    // lowest threshold above 0.
    const DragonHealthModifier* old = ComputeHealthModifier();
    m_health = m_healthMax;
    m_energy = m_energyMax;
    // Set directly, without SetCurrentHealthModifier, so that a fresh start announces nothing; a
    // revive broadcasts the change itself below.
    m_currentHealthModifier = ComputeHealthModifier();
    if (!revive) {
        m_invulnerableAfterReviveTimer = 0.f;
        // A fresh start is playable at once, whereas a revive has to wait for ReviveScale to
        // finish growing the model.
        setPlayable(true);
        return;
    }
    m_invulnerableAfterReviveTimer = m_invulnerableTime;
    if (m_dragonMotion) m_dragonMotion->ChangeState(DragonMotion::State::Reviving);
    if (m_dragonHeatlhBehaviour) m_dragonHeatlhBehaviour->SetReviveBonusTime();
    if (old != m_currentHealthModifier)
        Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(old, m_currentHealthModifier);
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(reason);
    StartRoutine(ReviveScale());
}

// Shared by ordinary and mummy revives, which both fill the stats before starting it.
Routine DragonPlayer::ReviveScale() {
    transform().setLocalScale(Vec3::zero);
    const Curve& curve = DragonCommonSettings::instance()->reviveScaleCurve();
    for (float timer = 0.f; timer < REVIVE_GROWTH;) {
        co_await NextFrame();
        timer += Time::Delta();
        // The curve runs over the plain default size, without the super-size factor.
        transform().setLocalScale(Vec3::one * (m_defaultSize * curve.Evaluate(timer)));
    }
    // Sets the exact final scale, since the last frame may land anywhere past the end of the
    // curve, and brings the super-size factor back.
    ApplyScale(m_superSizeSize);
    if (m_form == Form::MUMMY && m_particleController) m_particleController->StartMummySmoke();
    setPlayable(true);
}

// Mummy form

void DragonPlayer::StartMummyPower() {
    m_form = Form::MUMMY;
    // Taken before health is filled, so that listeners hear which stage the dragon is leaving.
    const DragonHealthModifier* old = ComputeHealthModifier();
    m_currentHealthModifier = nullptr;
    m_energy = m_energyMax;
    m_health = mummyHealthMax();
    m_invulnerableAfterReviveTimer = m_invulnerableTime;
    if (m_dragonMotion) m_dragonMotion->ChangeState(DragonMotion::State::Reviving);
    if (m_dragonHeatlhBehaviour) m_dragonHeatlhBehaviour->SetReviveBonusTime();

    // Keeping the objects lets EndMummyPower remove exactly what was applied here.
    m_mummyModifiers = {std::make_shared<ModDragonInvulnerable>(), std::make_shared<ModDragonBoostUnlimited>(),
                        std::make_shared<ModEntityScore>(300.f), std::make_shared<ModEntitySC>(200.f)};
    for (const std::shared_ptr<Modifier>& modifier : m_mummyModifiers) modifier->Apply();
    // Sent after the modifiers are applied, so that whoever responds finds them in force.
    // EndMummyPower repeats it after removing them.
    Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>();

    if (old) Messenger::Broadcast<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(old, nullptr);
    // Spreads the mummy's whole health evenly over its duration: 60 health over 15 seconds drains
    // 4 per second. The value is negative because MummyHealthDrain adds it.
    m_mummyDrain = -(mummyHealthMax() / m_mummyTime);
    Messenger::Broadcast<MessengerEvents::PLAYER_REVIVE>(ReviveReason::MUMMY);
    StartRoutine(ReviveScale());
}

// Reached when the mummy's health runs out and when the game ends. Both callers check the form
// first, so the modifiers are removed once.
void DragonPlayer::EndMummyPower() {
    if (m_particleController) m_particleController->EndMummySmoke();
    if (m_dragonBoostBehaviour) m_dragonBoostBehaviour->setModInfiniteBoost(false);
    for (const std::shared_ptr<Modifier>& modifier : m_mummyModifiers) modifier->Remove();
    m_mummyModifiers.clear();
    Broadcaster::Broadcast<BroadcastEventType::APPLY_ENTITY_POWERUPS>();
    m_form = Form::NORMAL;
}

// Goes around AddLife, whose check for invulnerability would stop the drain while the mummy is
// protected from hits.
void DragonPlayer::MummyHealthDrain() {
    const float old = m_health;
    m_health = std::min(m_healthMax, std::max(0.f, m_health + m_mummyDrain * Time::Delta()));
    // Requiring health above 0 before the step makes OnHealthZero run once, on the frame that
    // crosses zero, and not on every later call.
    if (old > 0.f && m_health <= 0.f) OnHealthZero(DamageType::DRAIN, nullptr);
}

// Latching and eating

void DragonPlayer::StartLatchedOn() {
    // Only the first of several latchers changes movement and pauses eating; the rest just raise
    // the count.
    if (m_numLatching++ == 0) {
        if (m_dragonMotion) m_dragonMotion->StartLatchedOnMovement();
        PauseEating();
    }
}

void DragonPlayer::EndLatchedOn() {
    // Acts only when the last latcher lets go: with two attached, the first release takes the
    // count from 2 to 1 and does nothing more. The count falls before TryResumeEating, whose check
    // includes latching.
    if (m_numLatching-- == 1) {
        if (m_dragonMotion) m_dragonMotion->EndLatchedOnMovement();
        TryResumeEating();
    }
    // A release without a matching start would leave -1, and the next StartLatchedOn would then
    // miss its test for 0.
    m_numLatching = std::max(m_numLatching, 0);
}

void DragonPlayer::PauseEating() {
    if (m_dragonEatBehaviour) m_dragonEatBehaviour->PauseEating();
}

void DragonPlayer::TryResumeEating() {
    if (CanIResumeEating() && m_dragonEatBehaviour) m_dragonEatBehaviour->ResumeEating(0.f);
}

// Several causes can pause eating at once, so the end of one must not resume it while fury, a
// latcher or the movement state still forbids it.
bool DragonPlayer::CanIResumeEating() const {
    return !IsFuryOn() && !BeingLatchedOn() && (!m_dragonMotion || m_dragonMotion->CanIResumeEating());
}

// Size

void DragonPlayer::SetSuperSize(float size) {
    m_superSizeTarget = size;
    // Starting from the current factor lets a new target arrive in the middle of a blend without a
    // visible jump.
    m_superSizeStart = m_superSizeSize;
    m_superSizeTimer = m_superSizeDuration = SUPER_SIZE_BLEND;
}

// Replaces the size that ApplyScale multiplies from then on. The super-size factor is left out of
// the scale set here and returns with the next ApplyScale.
void DragonPlayer::OverrideSize(float size) {
    m_defaultSize = size;
    transform().setLocalScale(Vec3::one * size);
}

void DragonPlayer::ApplyScale(float factor) {
    transform().setLocalScale(Vec3::one * (m_defaultSize * factor));
}

void DragonPlayer::OnFrame() {
    if (m_invulnerableAfterReviveTimer > 0.f)
        m_invulnerableAfterReviveTimer = std::max(0.f, m_invulnerableAfterReviveTimer - Time::Delta());
    if (m_superSizeTimer > 0.f) {
        m_superSizeTimer -= Time::Delta();
        // The timer counts down, so the ratio runs from 1 to 0 and the blend goes from start to
        // target. From 1 to 2 with half the time left, the factor is 1.5. The last step takes the
        // target itself, since the timer may have passed below 0.
        m_superSizeSize = m_superSizeTimer <= 0.f
                              ? m_superSizeTarget
                              : Math::Lerp(m_superSizeTarget, m_superSizeStart, m_superSizeTimer / m_superSizeDuration);
        ApplyScale(m_superSizeSize);
        // An active fire was sized for the former scale, so it has to follow each step of the
        // blend.
        if (m_breathBehaviour && m_breathBehaviour->IsFuryOn()) m_breathBehaviour->RecalculateSize();
    }
}

// Events

void DragonPlayer::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType == BroadcastEventType::FURY_RUSH_TOGGLED) {
        const FuryRushToggled& fury = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info);
        // The flag is stored before eating is touched, because TryResumeEating refuses while fury
        // is on.
        m_furyOn = fury.activated;
        m_furyType = fury.type;
        if (fury.activated) {
            PauseEating();
        } else {
            TryResumeEating();
        }
    } else if (eventType == BroadcastEventType::GAME_ENDED && m_form == Form::MUMMY) {
        // Ending the form here takes its modifiers off instead of leaving them applied after the
        // game.
        EndMummyPower();
    }
}

// Passing the current bonuses back in recalculates the maxima from the new level's data and
// refills them, so levelling up also heals a dragon that is not a mummy.
void DragonPlayer::OnLevelUp(const std::shared_ptr<IDragonData>&) {
    ApplyScale(m_superSizeSize);
    if (m_breathBehaviour && m_breathBehaviour->IsFuryOn()) m_breathBehaviour->RecalculateSize();
    SetHealthBonus(m_healthBonus);
    SetBoostBonus(m_energyBonus);
    if (m_dragonMotion) m_dragonMotion->RecalculateDragonForce();
}

// Eating stops before the fury itself starts and is tried again when FURY_RUSH_TOGGLED reports its
// end.
void DragonPlayer::OnPrewarmFury(BreathType, float) {
    PauseEating();
}

void DragonPlayer::OnLeavingArea(float) {
    PauseEating();
}

void DragonPlayer::OnEnteringArea() {
    TryResumeEating();
}

void DragonPlayer::OnEntityKilled(Transform* source, IEntity*, const Reward& reward, KillType type) {
    // Only smashed entities are rewarded here; other kinds of kill are ignored.
    if (type != KillType::SMASHED) return;
    // A negative health reward is skipped rather than treated as damage, while energy below may go
    // either way. A mummy gets only the energy, as AddLife refuses gains in that form.
    if (reward.health >= 0.f) AddLife(reward.health, DamageType::NONE, source);
    AddEnergy(reward.energy);
}

}  // namespace game
