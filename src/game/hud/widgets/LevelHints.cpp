/*
 * Holds three separate helpers for a level: a trigger that reports the dragon entering and leaving
 * a dark zone, an obstacle that broadcasts a message when the dragon bumps into it, and the
 * anniversary cake. The first two just turn physics contacts into broadcasts. The cake is a state
 * machine: a loaded level starts EatCake, eaten slices grow the dragon, the last one leads through
 * a delay in LaunchAnimation to DigestCake, and the end of that mode starts a new cake.
 * ChangeState does the work of entering a state, while OnFrame runs the delay and moves the dial.
 */
#include "game/hud/widgets/LevelHints.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/events/WorldEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/supersize/DragonSuperSize.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(CandleEffectTrigger, m_inData, m_outData, m_playerInside)
DESCRIBE(InflammableOnlyHUDMessage)
DESCRIBE(AnniversaryCakePanel, m_cakeGroup, m_radialCakeCounter, m_radialSpeedFactor, m_birthdayModeDelayInSecs,
         m_birthdayModeEffects)

// The entrance of a dark zone.

void CandleEffectTrigger::OnCreate() {
    const Ptr<SceneObject> direction = object().FindDescendant("Direction");
    if (!direction) return;
    m_tDirection = &direction->transform();
    const Vec3 towards = m_tDirection->position() - transform().position();
    m_vLength = towards.length();
    // A child placed right on the trigger has no direction; the check avoids dividing by zero and
    // leaves the default.
    if (m_vLength > 0.f) m_vDirection = towards / m_vLength;
}

void CandleEffectTrigger::OnTriggerEnter(Collider& other) {
    // The flag lets one broadcast through per entry, even if several of the dragon's colliders
    // touch the trigger.
    if (m_playerInside || !Strike::IsDragon(other)) return;
    m_playerInside = true;
    Messenger::Broadcast<MessengerEvents::DARK_ZONE_TOGGLE>(true, this);
}

void CandleEffectTrigger::OnTriggerExit(Collider& other) {
    if (!m_playerInside || !Strike::IsDragon(other)) return;
    m_playerInside = false;
    Messenger::Broadcast<MessengerEvents::DARK_ZONE_TOGGLE>(false, this);
}

// Fire only.

void InflammableOnlyHUDMessage::OnCollisionEnter(const Collision& collision) {
    // Contacts while the timer runs are ignored, so a dragon pushing against the object repeats
    // the message at most once per REPEAT_SECONDS.
    if (m_timer > 0.f || !Strike::IsDragon(collision.object())) return;
    Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_WITH_FIRE>();
    m_timer = REPEAT_SECONDS;
}

void InflammableOnlyHUDMessage::OnFrame() {
    if (m_timer > 0.f) m_timer -= Time::Delta();
}

// The anniversary cake.

void AnniversaryCakePanel::OnStart() {
    if (m_cakeGroup) m_cakeAnimator = m_cakeGroup->GetComponent<Animator>();
    // The level may have loaded between its enabling and its start, and then the cake is served already.
    if (m_state == State::Init) ChangeState(State::Init);
}

void AnniversaryCakePanel::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN, this);
    Messenger::AddListener<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>(
        {this, &AnniversaryCakePanel::OnAllLettersCollected});
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &AnniversaryCakePanel::OnSuperSizeToggled});
}

void AnniversaryCakePanel::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN, this);
    Messenger::RemoveListener<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>(
        {this, &AnniversaryCakePanel::OnAllLettersCollected});
    Messenger::RemoveListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &AnniversaryCakePanel::OnSuperSizeToggled});
}

void AnniversaryCakePanel::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED) OnLevelLoaded();
    if (eventType == BroadcastEventType::CHOMVY_MODE_ENTITY_EATEN) OnSliceEaten();
}

void AnniversaryCakePanel::ChangeState(State state) {
    // Put out on every change and lit again by DigestCake alone, so no way out of that state
    // leaves the effects on.
    if (m_birthdayModeEffects) m_birthdayModeEffects->SetActive(false);
    switch (state) {
        case State::Init:
            m_cakeValue = 0.f;
            if (m_radialCakeCounter) m_radialCakeCounter->setFillAmount(0.f);
            break;
        case State::EatCake:
            m_cakeSlicesEaten = 0;
            m_cakeValue = 0.f;
            m_startHugeModeAtLastSlice = true;
            break;
        case State::LaunchAnimation:
            if (m_cakeAnimator) m_cakeAnimator->SetTrigger("fullCakeEaten");
            m_timer = m_birthdayModeDelayInSecs;
            break;
        case State::DigestCake:
            Broadcaster::Broadcast<BroadcastEventType::START_COLLECTIBLE_CHOMVY_MODE>();
            if (m_birthdayModeEffects && static_cast<int>(FeatureSettingsManager::LevelsLOD()) > 1)
                m_birthdayModeEffects->SetActive(true);
            break;
    }
    // Set last, so listeners to the DigestCake broadcast still find the panel in LaunchAnimation.
    // A ChangeState made from within that broadcast would be overwritten here.
    m_state = state;
}

void AnniversaryCakePanel::OnLevelLoaded() {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "dragonSettings");
    // At least 1, because the shares per slice and the dial divide by it. It must be set before
    // FindDragon, which works out those shares.
    m_cakeSliceCount =
        std::max(1, settings ? settings->GetAsInt("anniversaryCakeSlices", DEFAULT_SLICES) : DEFAULT_SLICES);
    // Cleared so that FindDragon, which returns early once it has a dragon, works out the shares
    // again for this level.
    m_DragonPlayer = nullptr;
    FindDragon();
    ChangeState(State::EatCake);
}

bool AnniversaryCakePanel::FindDragon() {
    // The level can be told loaded before its dragon is in place; then the dragon is looked for when it is needed.
    if (m_DragonPlayer) return true;
    m_DragonPlayer = InstanceManager::player();
    if (!m_DragonPlayer) return false;
    m_DragonSuperSize = m_DragonPlayer->GetComponent<DragonSuperSize>();
    const std::shared_ptr<IDragonData> data = m_DragonPlayer->data();
    const auto slices = static_cast<float>(m_cakeSliceCount);
    m_timePerSlice = data ? data->superModeDuration() / slices : 0.f;
    // The slices together give half of the extra size: with a multiplier of 2 and 10 slices each
    // adds 0.05, and the whole cake brings the dragon to 1.5.
    m_sizeUpMultPerSlice = data ? (data->superSizeUpMultiplier() - 1.f) * 0.5f / slices : 0.f;
    return true;
}

// The size is worked out from the count and not added to the last size, so it can be called again
// to restore the growth after another mode has ended.
void AnniversaryCakePanel::GrowBySlices() {
    if (m_DragonPlayer)
        m_DragonPlayer->SetSuperSize(1.f + m_sizeUpMultPerSlice * static_cast<float>(m_cakeSlicesEaten));
}

void AnniversaryCakePanel::OnSliceEaten() {
    FindDragon();
    // Most runs have no cake at all, so it waits out of sight for its first slice.
    if (m_cakeGroup && !m_cakeGroup->activeSelf()) m_cakeGroup->SetActive(true);
    if (m_state == State::DigestCake) {
        // While the cake is being digested a slice lengthens the mode by its share of the
        // duration, for example 2 s for 12 s and 6 slices, and is not counted.
        if (m_DragonSuperSize) m_DragonSuperSize->AddTime(m_timePerSlice);
    } else if (m_state == State::EatCake && m_cakeSlicesEaten < m_cakeSliceCount) {
        ++m_cakeSlicesEaten;
        m_cakeValue = Math::Clamp01(static_cast<float>(m_cakeSlicesEaten) / static_cast<float>(m_cakeSliceCount));
        // During the letters' mode slices are still counted and shown on the dial, but growth and
        // launch wait until it ends.
        if (m_startHugeModeAtLastSlice) {
            GrowBySlices();
            if (m_cakeSlicesEaten == m_cakeSliceCount) ChangeState(State::LaunchAnimation);
        }
    }
    if (m_cakeAnimator) m_cakeAnimator->SetTrigger("cakePieceEaten");
}

void AnniversaryCakePanel::OnSuperSizeToggled(bool activated, SuperSizeSource source) {
    FindDragon();
    switch (source) {
        case SuperSizeSource::COLLECTIBLE:
            // The end of the collectible mode empties the cake, so the next one starts from no
            // slices.
            if (!activated) ChangeState(State::EatCake);
            m_startHugeModeAtLastSlice = true;
            break;
        case SuperSizeSource::LETTERS:
            if (activated) {
                m_startHugeModeAtLastSlice = false;
                break;
            }
            // Settles what the letters' mode held back: a cake finished meanwhile is launched now,
            // and an unfinished one gives the dragon the size of all slices so far.
            if (m_cakeSlicesEaten >= m_cakeSliceCount) {
                ChangeState(State::LaunchAnimation);
            } else {
                GrowBySlices();
            }
            m_startHugeModeAtLastSlice = true;
            break;
        case SuperSizeSource::NONE: break;
    }
}

void AnniversaryCakePanel::OnFrame() {
    if (m_state == State::LaunchAnimation) {
        m_timer -= Time::Delta();
        if (m_timer <= 0.f) ChangeState(State::DigestCake);
    } else if (m_state == State::DigestCake && m_DragonSuperSize && m_DragonSuperSize->modeDuration() > 0.f) {
        // In this state the dial follows the mode's time instead of the slices eaten; the check
        // above keeps a zero duration from being divided by.
        m_cakeValue = m_DragonSuperSize->time() / m_DragonSuperSize->modeDuration();
    }
    if (!m_radialCakeCounter) return;
    const float fill = m_radialCakeCounter->fillAmount();
    // Closes part of the gap each frame, so the dial glides: from 0.2 towards 0.6, with a frame of
    // 0.02 s and a factor of 5, it moves to 0.24.
    if (fill != m_cakeValue)
        m_radialCakeCounter->setFillAmount(fill + (m_cakeValue - fill) * Time::Delta() * m_radialSpeedFactor);
}

}  // namespace game
