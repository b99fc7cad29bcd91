/*
 * Turns moments of the dragon's animation and of the run into sounds, trails and particle effects.
 * Short sounds are fired and forgotten through Play, while those that must be stopped, muted or
 * paused later are held in a reference through PlayKept and StopKept. OnStart finds the animator
 * and effect controllers and subscribes to the player's events, and OnDestroy undoes those
 * subscriptions. Water adds shared state: entering mutes the wind sounds and starts a depth check,
 * OnFrame registers the underwater mixer snapshot once the dragon is deep enough, and leaving or
 * disabling takes it back.
 */
#include "game/dragon/fx/DragonAnimationEvents.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/bonus/Ghost.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/attack/DragonAttackBehaviour.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/animation/StateSignals.h"
#include "game/fx/audio/MusicController.h"

namespace game {

// State signals carry the state as an int, so the name is hashed once here for OnStateEnter and
// OnStateExit to compare with.
const int DragonAnimationEvents::EAT_HOLD_HASH = AnimatorName::Hash(EAT_HOLD_STATE);

namespace {

const AnimatorName DAMAGE_TRIGGER("damage");
const AnimatorName STARVING("starving");
const AnimatorName DAMAGE_STATE_NAME(DragonAnimationEvents::DAMAGE_STATE);
constexpr std::string_view UNDERWATER_SNAPSHOT = "Underwater";

}  // namespace

DESCRIBE(DragonAnimationEvents, m_wingsIdleSound, m_wingsFlyingSound, m_eatSound, m_eatHoldSound, m_wingsWindSound,
         m_wingsStrongFlap, m_levelUpSound, m_starvingSound, m_hitSound, m_poisonHitSound, m_enterWaterSound,
         m_enterWaterWithSplashSound, m_exitWaterSound, m_exitWaterWithSplashSound, m_skimmingSound, m_hiccupSound,
         m_gruntSound, m_gruntToEatProbability, m_onDeadSound, m_onCorpseSound, m_onReviveSound, m_onPreMegaFire,
         m_waterDeepToSnapshot, m_allowHitAnimation, IdleStart, IdleEnd, FlyStart, FlyEnd, WingsIdleSound,
         WingsFlyingSound, StrongFlap, TurboLoopStart, TurboLoopEnd, EatStartEvent, EatEvent, EatEndEvent, HitEvent,
         HiccupEvent, OnNoAirBubbles, OnAttackEvent, StartFire)

void DragonAnimationEvents::OnCreate() {
    // Without a mixer the snapshot stays null, and the water code tests for that before using it.
    if (const Ptr<AudioMixer> mixer = InstanceManager::masterMixer())
        m_insideWaterSnapshot = mixer->FindSnapshot(std::string(UNDERWATER_SNAPSHOT)).get();
}

void DragonAnimationEvents::OnStart() {
    // The particle controller may sit on another branch of the dragon, so the search goes up to
    // the player first and then down from it.
    if (const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>())
        m_particleController = player->GetComponentInChildren<DragonParticleController>(true).get();
    m_ghostController = GetComponentInParents<GhostController>();
    m_animator = GetComponent<Animator>().get();
    if (m_animator) {
        for (StartEndStateMachineBehaviour* behaviour : m_animator->FindBehaviours<StartEndStateMachineBehaviour>()) {
            behaviour->onStateEnter.Add({this, &DragonAnimationEvents::OnStateEnter});
            behaviour->onStateExit.Add({this, &DragonAnimationEvents::OnStateExit});
        }
    }
    // Each listener added from here on has its counterpart in OnDestroy; a new one must be added
    // in both places.
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonAnimationEvents::OnLevelUp});
    Messenger::AddListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(
        {this, &DragonAnimationEvents::OnHealthModifierChanged});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &DragonAnimationEvents::OnKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonAnimationEvents::OnRevive});
    Messenger::AddListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonAnimationEvents::OnPrewarmFury});
    Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
    // Tells OnDestroy that there are listeners to remove, as an object can be destroyed before its
    // start step has run.
    m_eventsRegistered = true;
}

void DragonAnimationEvents::OnDestroy() {
    if (!m_eventsRegistered) return;
    Messenger::RemoveListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonAnimationEvents::OnLevelUp});
    Messenger::RemoveListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(
        {this, &DragonAnimationEvents::OnHealthModifierChanged});
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &DragonAnimationEvents::OnKo});
    Messenger::RemoveListener<MessengerEvents::PLAYER_REVIVE>({this, &DragonAnimationEvents::OnRevive});
    Messenger::RemoveListener<MessengerEvents::PREWARM_FURY_RUSH>({this, &DragonAnimationEvents::OnPrewarmFury});
    Broadcaster::RemoveListener(BroadcastEventType::GAME_PAUSED, this);
}

void DragonAnimationEvents::OnDisable() {
    // While m_checkWaterSnapshot is true the dragon is in the water but OnFrame has not yet
    // registered the snapshot, so there is nothing to take back.
    if (!ApplicationManager::IsAlive() || m_checkWaterSnapshot || !m_insideWaterSnapshot) return;
    if (const Ptr<MusicController> music = InstanceManager::musicController())
        music->UnregisterSnapshot(m_insideWaterSnapshot);
}

// Sounds

void DragonAnimationEvents::Play(const std::string& id) {
    if (!id.empty()) AudioController::Play(id, transform());
}

// An empty id plays nothing and leaves the kept reference as it was. With `wind` set while the
// wind is muted, the sound still starts, but at volume 0, so that UnmuteWindSounds can bring it up
// later.
Ptr<AudioObject> DragonAnimationEvents::PlayKept(const std::string& id, Ref<AudioObject>& kept, bool wind) {
    if (id.empty()) return nullptr;
    PlayOptions options;
    if (wind && m_mutedWindSounds) options.volume = 0.f;
    kept = AudioController::Play(id, transform(), options).get();
    return kept.get();
}

// The reference is cleared even when the sound has already ended, so that muting and pausing no
// longer touch it.
void DragonAnimationEvents::StopKept(Ref<AudioObject>& kept) {
    if (kept && kept->playing()) kept->Stop();
    kept = nullptr;
}

void DragonAnimationEvents::IdleStart() {
    PlayKept(m_wingsIdleSound, m_wingsIdleSoundAO, true);
}

void DragonAnimationEvents::IdleEnd() {
    StopKept(m_wingsIdleSoundAO);
}

void DragonAnimationEvents::FlyStart() {
    PlayKept(m_wingsFlyingSound, m_wingsFlyingSoundAO, true);
}

void DragonAnimationEvents::FlyEnd() {
    StopKept(m_wingsFlyingSoundAO);
}

void DragonAnimationEvents::WingsIdleSound() {
    if (m_particleController) m_particleController->WingsEvent();
    IdleStart();
}

void DragonAnimationEvents::WingsFlyingSound() {
    if (m_particleController) m_particleController->WingsEvent();
    FlyStart();
}

void DragonAnimationEvents::StrongFlap() {
    if (m_particleController) m_particleController->WingsEvent();
    PlayKept(m_wingsStrongFlap, m_wingsStrongFlapAO, true);
}

void DragonAnimationEvents::TurboLoopStart() {
    // m_turboValues counts the turbo loops that overlap, and only the first starts the effects.
    // Two starts take it from 0 to 2; the first end leaves 1 and changes nothing, the second
    // reaches 0 and stops trails and wind. Starts and ends must therefore come in pairs.
    if (m_turboValues == 0) {
        if (m_ghostController) m_ghostController->ActivateTrails();
        if (m_particleController) m_particleController->ActivateTrails();
        PlayKept(m_wingsWindSound, m_wingsWindSoundAO, true);
    }
    ++m_turboValues;
}

void DragonAnimationEvents::TurboLoopEnd() {
    --m_turboValues;
    if (m_turboValues > 0) return;
    if (m_ghostController) m_ghostController->DeactivateTrails();
    if (m_particleController) m_particleController->DeactivateTrails();
    StopKept(m_wingsWindSoundAO);
}

void DragonAnimationEvents::EatStartEvent() {
    // The probability is a percentage: at 25 about one bite in four also grunts, at 0 none does.
    // The eating sound plays either way.
    if (Random::Range(0.f, 100.f) < m_gruntToEatProbability) Play(m_gruntSound);
    Play(m_eatSound);
}

void DragonAnimationEvents::HitEvent() {
    // The damage type is the one PlayHitAnimation stored when it last set the trigger.
    Play(m_lastDamageType == DamageType::POISON ? m_poisonHitSound : m_hitSound);
}

void DragonAnimationEvents::HiccupEvent() {
    Play(m_hiccupSound);
    onHiccupEvent.Invoke();
}

void DragonAnimationEvents::OnNoAirBubbles() {
    if (m_particleController) m_particleController->OnNoAirBubbles();
}

void DragonAnimationEvents::OnAttackEvent() {
    if (const Ptr<DragonAttackBehaviour> attack = GetComponentInParents<DragonAttackBehaviour>()) attack->OnAttack();
}

void DragonAnimationEvents::PlayHitAnimation(DamageType damageType) {
    if (!m_allowHitAnimation || !m_animator) return;
    // A hit during the damage state neither restarts the animation nor replaces the stored type,
    // so a poison hit that lands in the middle of an ordinary one leaves the ordinary sound in
    // place.
    if (m_animator->CurrentState(0).Is(DAMAGE_STATE_NAME)) return;
    m_animator->SetTrigger(DAMAGE_TRIGGER);
    m_lastDamageType = damageType;
}

// Wind, water and space

void DragonAnimationEvents::MuteWindSounds() {
    // The flag silences wind sounds that start from now on; the loop below silences those already
    // held. They keep running at volume 0 instead of being stopped.
    m_mutedWindSounds = true;
    // Any sound started through PlayKept with `wind` set belongs in this list and in the one in
    // UnmuteWindSounds. The starving sound is among them for that reason.
    for (Ref<AudioObject>* kept :
         {&m_wingsWindSoundAO, &m_wingsIdleSoundAO, &m_wingsFlyingSoundAO, &m_wingsStrongFlapAO, &m_starvingSoundAO}) {
        if (*kept) (*kept)->setVolume(0.f);
    }
}

void DragonAnimationEvents::UnmuteWindSounds() {
    m_mutedWindSounds = false;
    for (Ref<AudioObject>* kept :
         {&m_wingsWindSoundAO, &m_wingsIdleSoundAO, &m_wingsFlyingSoundAO, &m_wingsStrongFlapAO, &m_starvingSoundAO}) {
        // Goes back to the volume set on the sound's own audio item, not to a fixed full volume.
        if (*kept) (*kept)->setVolume((*kept)->item().volume);
    }
}

void DragonAnimationEvents::OnInsideWater(bool withSplash) {
    MuteWindSounds();
    m_checkWaterSnapshot = true;
    // The height at entry is the zero from which OnFrame measures depth.
    m_startWaterMovementY = transform().position().y;
    // An entry sound still playing is left to finish, so quick dips in and out do not stack it.
    if (!m_enterWaterSoundAO || !m_enterWaterSoundAO->playing())
        PlayKept(withSplash ? m_enterWaterWithSplashSound : m_enterWaterSound, m_enterWaterSoundAO, false);
}

void DragonAnimationEvents::OnExitWater(bool withSplash) {
    UnmuteWindSounds();
    // Must be tested before the flag is cleared below: false here means that the depth check is no
    // longer waiting, so the snapshot may be registered and is taken back.
    if (!m_checkWaterSnapshot && m_insideWaterSnapshot) {
        if (const Ptr<MusicController> music = InstanceManager::musicController())
            music->UnregisterSnapshot(m_insideWaterSnapshot);
    }
    m_checkWaterSnapshot = false;
    if (!m_exitWaterSoundAO || !m_exitWaterSoundAO->playing())
        PlayKept(withSplash ? m_exitWaterWithSplashSound : m_exitWaterSound, m_exitWaterSoundAO, false);
}

void DragonAnimationEvents::StartedSkimming() {
    PlayKept(m_skimmingSound, m_skimmingSoundAO, false);
}

void DragonAnimationEvents::EndedSkimming() {
    StopKept(m_skimmingSoundAO);
}

void DragonAnimationEvents::OnFrame() {
    // Depth is the entry height minus the present one. With a limit of 5 and an entry at y = 2, y
    // = -3 gives 5 and is not enough, while y = -4 gives 6 and registers the snapshot. Clearing
    // the flag makes this happen once per dive, and rising again without leaving the water keeps
    // the snapshot.
    if (m_checkWaterSnapshot && m_startWaterMovementY - transform().position().y > m_waterDeepToSnapshot) {
        if (const Ptr<MusicController> music = InstanceManager::musicController()) {
            if (m_insideWaterSnapshot) music->RegisterSnapshot(m_insideWaterSnapshot);
        }
        m_checkWaterSnapshot = false;
    }
}

// The hold of the mouth has a sound of its own while it lasts.
void DragonAnimationEvents::OnStateEnter(int state) {
    if (state == EAT_HOLD_HASH) PlayKept(m_eatHoldSound, m_eatHoldSoundAO, false);
}

void DragonAnimationEvents::OnStateExit(int state) {
    if (state == EAT_HOLD_HASH) StopKept(m_eatHoldSoundAO);
}

// The player's events

void DragonAnimationEvents::OnLevelUp(const std::shared_ptr<IDragonData>&) {
    Play(m_levelUpSound);
}

void DragonAnimationEvents::OnHealthModifierChanged(const DragonHealthModifier*, const DragonHealthModifier* now) {
    // No modifier at all counts as not starving.
    const bool starving = now && now->IsStarving();
    // Set ahead of the test for an empty sound, so that a dragon without a starving sound still
    // shows the animation.
    if (m_animator) m_animator->SetBool(STARVING, starving);
    if (m_starvingSound.empty()) return;
    if (starving) {
        // Played as a wind sound, so starving under water starts silent and is heard on leaving
        // it.
        PlayKept(m_starvingSound, m_starvingSoundAO, true);
    } else {
        StopKept(m_starvingSoundAO);
    }
}

void DragonAnimationEvents::OnPrewarmFury(BreathType type, float) {
    if (type == BreathType::Mega) Play(m_onPreMegaFire);
}

void DragonAnimationEvents::OnKo(DamageType type, Transform*) {
    const Ptr<DragonPlayer> player = GetComponentInParents<DragonPlayer>();
    // With no player found above this object, the plain death sound is used.
    Play(player && player->CanSpawnCorpse(type) ? m_onCorpseSound : m_onDeadSound);
}

void DragonAnimationEvents::OnRevive(ReviveReason) {
    Play(m_onReviveSound);
}

void DragonAnimationEvents::OnGamePaused(bool paused) {
    // Only the turbo wind is paused with the game here; an empty reference means that none is
    // held.
    if (!m_wingsWindSoundAO) return;
    if (paused && m_wingsWindSoundAO->playing()) m_wingsWindSoundAO->Pause();
    if (!paused && m_wingsWindSoundAO->paused()) m_wingsWindSoundAO->Resume();
}

void DragonAnimationEvents::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // The type is checked before the cast, because the info is read as a ToggleParam only for this
    // event. Another broadcast handled here needs its own check and cast.
    if (eventType == BroadcastEventType::GAME_PAUSED) OnGamePaused(static_cast<const ToggleParam&>(info).value);
}

}  // namespace game
