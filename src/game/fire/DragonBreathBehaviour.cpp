/*
 * Runs the dragon's fire as a state machine. In NORMAL, rewards fill m_currentFury; a full meter
 * leads to a standard fury, and a full super-fury meter to PREWARM_BREATH and then a mega fury.
 * OnFrame advances the current state, and ChangeState does the work of leaving and entering, such
 * as sounds, multipliers, damage switches and the broadcast that tells the rest of the game.
 * m_type has to be set before ChangeState, because the enter and leave steps read it. Derived
 * kinds supply the shape through Overlaps and RecalculateSize.
 */
#include "game/fire/DragonBreathBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/attack/DragonAttackBehaviour.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/fire/burning/FireColorSetupManager.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/cages/Cage.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

namespace {

const AnimatorName BREATH_PARAMETER("breath");

// Null until the users manager exists, so callers have to test the result.
Ptr<UserProfile> Profile() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

}  // namespace

std::shared_ptr<IDragonData> DragonBreathBehaviour::DragonData() const {
    if (m_dragon) return m_dragon->data();
    return DragonManager::CurrentDragon();
}

DESCRIBE(DragonBreathBehaviour, m_colors, m_prewarmDuration, m_breathSound, m_superBreathSound, m_checkNodeFireTime,
         m_currentFury, m_currentRemainingFuryDuration, m_state, m_type, TriggerFire)

void DragonBreathBehaviour::OnCreate() {
    ReadSettings();
    m_dragon = GetComponent<DragonPlayer>().get();
}

void DragonBreathBehaviour::ReadSettings() {
    const Ptr<DefinitionsManager> definitions = DefinitionsManager::SharedInstance();
    if (const Definition dragon = definitions->GetDefinition(DefinitionsCategory::SETTINGS, "dragonSettings")) {
        m_superFuryMax = dragon->GetAsFloat("superfuryMax", 8.f);
        m_superFuryDurationModifier = dragon->GetAsFloat("superFuryDurationModifier", 1.2f);
        m_superFuryCoinsMultiplier = dragon->GetAsFloat("superFuryCoinsMultiplier", 1.2f);
        m_superFuryLengthMultiplier = dragon->GetAsFloat("superFuryLengthMultiplier", 1.2f);
    }
    // A missing definition keeps the member initialisers, while a definition without the key takes
    // the fallback given here. The two differ for these values: 0.5 against 1 for the maximum,
    // 0.05 against 1 for the addition.
    if (const Definition game = definitions->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings")) {
        m_maxGoldRushCompletitionPercentageForConsecutiveRushes =
            game->GetAsFloat("MaxGoldRushCompletitionPercentageForConsecutiveRushes", 1.f);
        m_additionalGoldRushCompletitionPercentageForConsecutiveRushes =
            game->GetAsFloat("AdditionalGoldRushCompletitionPercentageForConsecutiveRushes", 1.f);
    }
}

void DragonBreathBehaviour::OnStart() {
    m_healthBehaviour = GetComponent<DragonHealthBehaviour>().get();
    m_attackBehaviour = GetComponent<DragonAttackBehaviour>().get();
    if (const Ptr<Transform> view = transform().Find("view"))
        m_animator = view->object().GetComponent<Animator>().get();
    m_bounds2D = {};

    const std::shared_ptr<IDragonData> data = DragonData();
    if (data) {
        m_tier = data->tier();
        m_furyMax = data->furyMax();
    }
    const Ptr<UserProfile> profile = Profile();
    // With a meter of 1000 a player who has never had a fury starts at 800. Without a profile the
    // run starts empty.
    m_currentFury = profile && !profile->furyUsed ? m_furyMax * INITIAL_FURY_PERCENTAGE : 0.f;
    // Passes the bonus back in to work out m_furyDuration from this dragon's base duration,
    // keeping any bonus added before the start.
    SetDurationBonus(m_furyDurationBonus);
    m_fireRushMultiplier = data ? data->furyScoreMultiplier() : 1.f;
    m_furyRushesCompleted = 0;
    // The head start that each finished standard fury adds to the next meter, and below it the
    // cap. With a meter of 1000, shares of 0.05 and 0.5 give 50 per fury and at most 500.
    m_scoreToAddForNextFuryRushes =
        std::trunc(m_additionalGoldRushCompletitionPercentageForConsecutiveRushes * m_furyMax);
    m_maxScoreToAddForNextFuryRushes = std::trunc(m_maxGoldRushCompletitionPercentageForConsecutiveRushes * m_furyMax);

    ExtendedStart();
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &DragonBreathBehaviour::OnEntityBurned});
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>({this, &DragonBreathBehaviour::OnRewardApplied});
    Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
    // Until this call the state is NONE, in which OnFrame does nothing. Going from NONE to NORMAL
    // runs no enter or leave step.
    ChangeState(State::NORMAL);
    if (const Ptr<FireColorSetupManager> colors = FireColorSetupManager::instance()) {
        for (const FireColorType color : m_colors) colors->LoadColor(color);
    }
    Messenger::AddListener<MessengerEvents::CN_FIRE_START>({this, &DragonBreathBehaviour::TriggerFire});
}

void DragonBreathBehaviour::OnDisable() {
    // Leaving the breathing state switches the health and attack behaviours back on and resets the
    // score multiplier, which a disabled component could no longer do from OnFrame. None of this
    // is wanted while the application shuts down.
    if (IsFuryOn() && ApplicationManager::IsAlive()) EndFury(false);
}

void DragonBreathBehaviour::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &DragonBreathBehaviour::OnEntityBurned});
    Messenger::RemoveListener<MessengerEvents::REWARD_APPLIED>({this, &DragonBreathBehaviour::OnRewardApplied});
    Messenger::RemoveListener<MessengerEvents::CN_FIRE_START>({this, &DragonBreathBehaviour::TriggerFire});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_PAUSED, this);
}

void DragonBreathBehaviour::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // The cast holds only for this event, so the type is tested first.
    if (eventType == BroadcastEventType::GAME_PAUSED) OnGamePaused(static_cast<const ToggleParam&>(info).value);
}

// The meters

void DragonBreathBehaviour::OnRewardApplied(const Reward& reward, Transform*) {
    AddFury(reward.score);
    // The fury part of a reward is a share of the meter, not points: 0.25 on a meter of 1000 adds
    // 250, on top of the score.
    if (reward.fury > 0.f) AddFury(m_furyMax * reward.fury);
}

void DragonBreathBehaviour::AddFury(float amount) {
    // Anything added now would be lost, since LeaveBreathing overwrites the meter when the fury
    // ends.
    if (m_state == State::PREWARM_BREATH || m_state == State::BREATHING) return;
    if (m_dragon && m_dragon->form() == DragonForm::MUMMY) return;
    m_currentFury = std::clamp(m_currentFury + amount, 0.f, m_furyMax);
}

void DragonBreathBehaviour::OnEntityBurned(Transform* transform, IEntity*, const Reward& reward, KillType killType) {
    // Only kills by breath feed the dragon here; other kill types are ignored.
    if (killType != KillType::BURNT && killType != KillType::FROZEN && killType != KillType::ELECTRIFIED) return;
    if (!m_dragon) return;
    const Ptr<DragonHealthBehaviour> health = m_dragon->dragonHealthBehaviour();
    m_dragon->AddLife(health ? health->GetBoostedHp(reward.origin, reward.health) : reward.health, DamageType::NONE,
                      transform);
    m_dragon->AddEnergy(reward.energy);
}

void DragonBreathBehaviour::AddDurationBonus(float percent) {
    m_furyDurationBonus += percent;
    SetDurationBonus(m_furyDurationBonus);
}

void DragonBreathBehaviour::SetDurationBonus(float percent) {
    const std::shared_ptr<IDragonData> data = DragonData();
    // Without data the last known base duration is kept.
    m_furyBaseDuration = data ? data->furyBaseDuration() : m_furyBaseDuration;
    m_furyDurationBonus = percent;
    // A base of 10 seconds with a bonus of 20 percent gives 12. A fury under way keeps its length,
    // because EnterBreathing took its own copy.
    m_furyDuration = m_furyBaseDuration + percent / 100.f * m_furyBaseDuration;
}

float DragonBreathBehaviour::GetFuryProgression() const {
    if (IsFuryOn() && m_type == Type::Standard)
        return m_currentFuryDuration > 0.f ? m_currentRemainingFuryDuration / m_currentFuryDuration : 0.f;
    // Also the answer during a mega fury, when the standard meter is not draining.
    return m_furyMax > 0.f ? m_currentFury / m_furyMax : 0.f;
}

float DragonBreathBehaviour::GetSuperFuryProgression() const {
    if (IsFuryOn() && m_type == Type::Mega)
        return m_currentFuryDuration > 0.f ? m_currentRemainingFuryDuration / m_currentFuryDuration : 0.f;
    // Six steps of eight read as 0.75. During the prewarm this reads 0, because EnterPrewarm has
    // already spent the meter.
    return m_superFuryMax > 0.f ? static_cast<float>(GetMegaFireValue()) / m_superFuryMax : 0.f;
}

void DragonBreathBehaviour::AdvanceRemainingFire() {
    if (!DragonChangingArea()) m_currentRemainingFuryDuration -= Time::Delta();
}

void DragonBreathBehaviour::MegaFireUp() {
    const int value = GetMegaFireValue();
    // Stops at the maximum, so a step taken early by UpdateBreathing is not counted again by
    // EndFury.
    if (static_cast<float>(value) < m_superFuryMax) SetMegaFireValue(value + 1);
}

void DragonBreathBehaviour::SetMegaFireValue(int value) {
    switch (SceneController::mode()) {
        case SceneController::Mode::TOURNAMENT: tournamentMegaFireValue = value; break;
        // The value is dropped and GetMegaFireValue answers 0, so a bonus level neither uses nor
        // changes the profile's progress.
        case SceneController::Mode::BONUS: break;
        default:
            if (const Ptr<UserProfile> profile = Profile()) profile->superFuryProgression = value;
            break;
    }
}

int DragonBreathBehaviour::GetMegaFireValue() const {
    switch (SceneController::mode()) {
        case SceneController::Mode::TOURNAMENT: return tournamentMegaFireValue;
        case SceneController::Mode::BONUS: return 0;
        default: {
            const Ptr<UserProfile> profile = Profile();
            return profile ? profile->superFuryProgression : 0;
        }
    }
}

void DragonBreathBehaviour::TriggerFire() {
    // The meter is not consulted here; a call during a fury is ignored.
    if (m_state != State::BREATHING) BeginFury(Type::Standard);
}

void DragonBreathBehaviour::CancelFury() {
    m_currentFury = 0.f;
    m_currentRemainingFuryDuration = 0.f;
    // Stays set until the next frame handled in NORMAL or PREWARM_BREATH clears it; until then
    // UpdateBreathing does nothing.
    m_isFuryCancelled = true;
    EndFury(false);
    SetBreathParameter(false);
}

KillType DragonBreathBehaviour::KillTypeOfCurrentDragon() {
    // Looks at the manager's current dragon, not the one on this object, which is why it can be
    // static. No dragon at all counts as burning.
    const Shared<IDragonData> current = DragonManager::CurrentDragon();
    const std::string_view sku = current ? std::string_view(current->sku()) : std::string_view();
    if (sku == "dragon_ice") return KillType::FROZEN;
    if (sku == "dragon_electric") return KillType::ELECTRIFIED;
    return KillType::BURNT;
}

// The states

void DragonBreathBehaviour::OnFrame() {
    // Holds every state, the prewarm timer included, while the dragon changes area.
    if (DragonChangingArea()) return;
    switch (m_state) {
        case State::NORMAL: UpdateNormal(); break;
        case State::PREWARM_BREATH:
            m_isFuryCancelled = false;
            // Unscaled time, so slowing the game's clock does not stretch the build-up.
            m_prewarmFuryTimer -= Time::UnscaledDelta();
            if (m_prewarmFuryTimer <= 0.f) BeginFury(Type::Mega);
            break;
        case State::BREATHING: UpdateBreathing(); break;
        case State::NONE: break;
    }
}

void DragonBreathBehaviour::UpdateNormal() {
    m_isFuryCancelled = false;
    if (!DragonMayStartFury()) return;
    // Tested before the standard meter, so when both are full the mega fury wins.
    if (static_cast<float>(GetMegaFireValue()) >= m_superFuryMax) {
        PrewarmFury(Type::Mega);
        return;
    }
    if (m_currentFury < m_furyMax) return;
    // With this setting on, the fury starts by itself. With it off, the meter is held full and the
    // message below goes out on each frame that gets this far, until TriggerFire starts the fury.
    if (GameSettings::Get(GameSettings::FIRE_CONTROL_ENABLED)) {
        BeginFury(Type::Standard);
        return;
    }
    m_currentFury = m_furyMax;
    Messenger::Broadcast<MessengerEvents::CN_FIRE_START_PARCITLE>(true);
}

void DragonBreathBehaviour::UpdateBreathing() {
    if (m_isFuryPaused || m_isFuryCancelled) return;
    // An infinite fury never loses time, so it ends only through a call from elsewhere, such as
    // CancelFury or OnDisable.
    if (!IsInfiniteFury()) AdvanceRemainingFire();
    if (m_type == Type::Standard) {
        // The meter drains with the time left: 4 of 10 seconds on a meter of 1000 shows 400.
        m_currentFury =
            m_currentFuryDuration > 0.f ? m_currentRemainingFuryDuration / m_currentFuryDuration * m_furyMax : 0.f;
        // Takes the last step just before the end. With a maximum of 8 and 7 stored, the value
        // becomes 8 at 0.25 seconds left; the equality then fails, so the step is taken once, and
        // UpdateNormal later finds the meter full.
        if (static_cast<float>(GetMegaFireValue() + 1) == m_superFuryMax &&
            m_currentRemainingFuryDuration <= MEGA_FIRE_UP_MARGIN)
            MegaFireUp();
    }
    if (m_currentRemainingFuryDuration <= 0.f) {
        EndFury(true);
        SetBreathParameter(false);
    } else {
        Breath();
        SetBreathParameter(true);
    }
}

void DragonBreathBehaviour::PrewarmFury(Type type) {
    // Set before the state change, because EnterPrewarm broadcasts the type.
    m_type = type;
    ChangeState(State::PREWARM_BREATH);
}

void DragonBreathBehaviour::BeginFury(Type type) {
    // The first colour is for standard fury and the second for mega. A single colour serves both,
    // and an empty list falls back to red.
    m_currentColor =
        m_colors.empty() ? FireColorType::RED : m_colors[type == Type::Mega && m_colors.size() > 1 ? 1 : 0];
    // The size is worked out anew for every fury, so power-ups and growth since the last one
    // count.
    RecalculateSize();
    m_type = type;
    ChangeState(State::BREATHING);
    if (type == Type::Standard || type == Type::Mega) {
        KPXDragonHallManager::instance()->UpdateDragonHallMission(
            type == Type::Mega ? HallMissionType::TRIGGER_SUPER_FIRE : HallMissionType::TRIGGER_FIRE, 1);
    }
}

void DragonBreathBehaviour::EndFury(bool increaseMegaFire) {
    // Has to come before ChangeState, which resets m_type to None on the way out of breathing.
    if (m_type == Type::Standard && increaseMegaFire) MegaFireUp();
    ChangeState(State::NORMAL);
}

void DragonBreathBehaviour::BreakCagesIn(Vec2 center, float radius) const {
    if (!EntityManager::isInstanceCreated()) return;
    // The buffer lives on the stack and limits one call to 50 cages.
    static constexpr size_t MAX_CAGES = 50;
    std::array<Cage*, MAX_CAGES> cages{};
    const int count = EntityManager::instance()->GetCagesInRange2DNonAlloc(center, radius, cages);
    for (Cage* cage : std::span(cages).first(count)) {
        const Ptr<CircleArea2D> area = cage->circleArea();
        // Either test is enough, so a cage without a circle area can still be hit through its
        // position.
        const bool hit = (area && Overlaps(CircleAreaBounds(area->center(), area->radius))) ||
                         IsInsideArea(cage->transform().position().xy());
        if (const Ptr<CageBehaviour> behaviour = cage->behaviour(); hit && behaviour) behaviour->Break();
    }
}

void DragonBreathBehaviour::Breath() {
    m_fireNodeTimer -= Time::Delta();
    if (m_fireNodeTimer > 0.f) return;
    // Adding the interval instead of assigning it carries the overshoot along: 0.01 left and a
    // frame of 0.03 give -0.02, then 0.23 with an interval of 0.25, so the average rate holds.
    m_fireNodeTimer += m_checkNodeFireTime;
    // Passes the bounding rectangle together with the kind's own Overlaps, called through the
    // virtual method.
    FirePropagationManager::FireUpNodes(
        m_bounds2D, [this](const CircleAreaBounds& circle) { return Overlaps(circle); }, m_tier, m_type,
        Vec3(m_direction, 0.f), EntityType::PLAYER, m_currentColor);
}

void DragonBreathBehaviour::ChangeState(State state) {
    // Repeating the current state is harmless: sounds, counters and broadcasts are not run twice.
    if (state == m_state) return;
    if (m_state == State::BREATHING) LeaveBreathing(state);
    m_state = state;
    // Runs after m_state is written, so listeners to the broadcast inside already see IsFuryOn as
    // true.
    if (state == State::BREATHING) EnterBreathing();
    if (state == State::PREWARM_BREATH) EnterPrewarm();
}

void DragonBreathBehaviour::LeaveBreathing(State next) {
    if (m_type == Type::Mega) {
        SetMegaFireValue(0);
        StopBreathSound(Type::Mega);
    } else if (m_type == Type::Standard) {
        m_currentFury = 0.f;
        // Counts standard furies only, cancelled ones included; a mega fury leaves the count as it
        // is.
        ++m_furyRushesCompleted;
        StopBreathSound(Type::Standard);
    }
    RewardManager::setCurrentFireRushMultiplier(1.f);
    // The meter restarts with a head start that grows over the run: at 50 per fury and a cap of
    // 500, the third standard fury leaves 150, and from the tenth on it stays at 500.
    m_currentFury = std::clamp(m_scoreToAddForNextFuryRushes * static_cast<float>(m_furyRushesCompleted), 0.f,
                               m_maxScoreToAddForNextFuryRushes);
    SetDamageBehavioursEnabled(true);
    // Listeners see the fury over.
    m_state = next;
    // Built while m_type still names the fury that ended; the type is cleared only after the
    // listeners have run.
    m_furyRushToggled = FuryRushToggled(false, m_type, m_currentColor);
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(m_furyRushToggled);
    m_type = Type::None;
}

void DragonBreathBehaviour::EnterBreathing() {
    if (const Ptr<UserProfile> profile = Profile()) {
        // Ends the 80 percent head start that OnStart gives to new players.
        profile->furyUsed = true;
        ++profile->firerushesCount;
    }
    const bool mega = m_type == Type::Mega;
    // One copy stays as the total for the progress ratio while the other counts down. A base of 10
    // seconds with a modifier of 1.2 gives a mega fury 12.
    m_currentFuryDuration = m_currentRemainingFuryDuration =
        mega ? m_furyDuration * m_superFuryDurationModifier : m_furyDuration;
    // Written at every start and not on leaving, so a standard fury has to put back the 1 after a
    // mega one.
    RewardManager::setBurnCoinsMultiplier(mega ? m_superFuryCoinsMultiplier : 1.f);
    RewardManager::setCurrentFireRushMultiplier(m_fireRushMultiplier);
    PlayBreathSound(m_type);
    if (m_dragon) m_dragon->AddEnergy(m_dragon->energyMax());
    if (m_healthBehaviour) m_healthBehaviour->CleanDotDamage();
    SetDamageBehavioursEnabled(false);
    // Makes the first breathing frame look for fire nodes at once instead of waiting out an
    // interval.
    m_fireNodeTimer = 0.f;
    m_furyRushToggled = FuryRushToggled(true, m_type, m_currentColor);
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(m_furyRushToggled);
}

void DragonBreathBehaviour::EnterPrewarm() {
    if (m_dragon) m_dragon->AddEnergy(m_dragon->energyMax());
    // The super-fury meter is spent when the build-up starts, not when the flame does.
    SetMegaFireValue(0);
    m_prewarmFuryTimer = m_prewarmDuration;
    // Protection begins with the build-up and lasts until LeaveBreathing. EnterBreathing switches
    // the behaviours off as well, for furies that come without a prewarm.
    SetDamageBehavioursEnabled(false);
    Messenger::Broadcast<MessengerEvents::PREWARM_FURY_RUSH>(m_type, m_prewarmDuration);
}

// Health and attack are switched together, and a component the object lacks is skipped. Calls do
// not nest: one call with true undoes any number with false.
void DragonBreathBehaviour::SetDamageBehavioursEnabled(bool enabled) {
    if (m_healthBehaviour) m_healthBehaviour->setEnabled(enabled);
    if (m_attackBehaviour) m_attackBehaviour->setEnabled(enabled);
}

// Sound and animation

void DragonBreathBehaviour::PlayBreathSound(Type type) {
    const std::string& id = type == Type::Mega ? m_superBreathSound : m_breathSound;
    if (id.empty()) return;
    // A reference to the member, so the assignment below stores the handle that StopBreathSound
    // and PauseBreathSound need later.
    Ref<AudioObject>& playing = type == Type::Mega ? m_superBreathSoundObject : m_breathSoundObject;
    playing = AudioController::Play(id, transform()).get();
}

void DragonBreathBehaviour::StopBreathSound(Type type) {
    Ref<AudioObject>& playing = type == Type::Mega ? m_superBreathSoundObject : m_breathSoundObject;
    if (playing && playing->playing()) playing->Stop();
    // Dropping the handle makes later pause or resume calls find nothing to act on.
    playing = nullptr;
}

void DragonBreathBehaviour::PauseBreathSound(Type type, bool paused) {
    const Ptr<AudioObject> playing = type == Type::Mega ? m_superBreathSoundObject : m_breathSoundObject;
    if (!playing) return;
    // Each branch checks the sound's present state, so repeated pauses or resumes have no effect.
    if (paused && playing->playing()) playing->Pause();
    if (!paused && playing->paused()) playing->Resume();
}

void DragonBreathBehaviour::PauseFury() {
    // UpdateBreathing returns early while this is set, so neither the time left nor the burning
    // advances.
    m_isFuryPaused = true;
    SetBreathParameter(false);
    if (m_type != Type::None) PauseBreathSound(m_type, true);
}

void DragonBreathBehaviour::ResumeFury() {
    // The animator flag is not restored here; the next breathing frame that still has time left
    // sets it again.
    m_isFuryPaused = false;
    if (m_type != Type::None) PauseBreathSound(m_type, false);
}

void DragonBreathBehaviour::OnGamePaused(bool paused) {
    if (IsFuryOn()) PauseBreathSound(Type::Standard, paused);
}

void DragonBreathBehaviour::SetBreathParameter(bool breathing) {
    if (m_animator) m_animator->SetBool(BREATH_PARAMETER, breathing);
}

// The dragon

bool DragonBreathBehaviour::DragonChangingArea() const {
    return m_dragon && m_dragon->changingArea();
}

bool DragonBreathBehaviour::DragonMayStartFury() const {
    // An object without a dragon has nothing to wait for and may start at once.
    if (!m_dragon) return true;
    const Ptr<DragonEatBehaviour> eater = m_dragon->dragonEatBehaviour();
    // A full meter waits until the dragon is playable and has finished eating; a dragon without an
    // eating behaviour is not held back by it.
    return m_dragon->playable() && !(eater && eater->IsEating());
}

}  // namespace game
