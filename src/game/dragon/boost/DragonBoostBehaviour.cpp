/*
 * Decides each frame whether the dragon boosts, and moves its energy to match. The wish comes from
 * the controls, or from the motion while the area changes; m_ready then lets one press start one
 * boost. StartBoost and StopBoost carry the result to the motion's speed multiplier, the animator
 * and the BOOST_TOGGLED listeners, while the energy itself stays in DragonPlayer.
 */
#include "game/dragon/boost/DragonBoostBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

namespace {
constexpr AnimatorName ANIM_BOOST = "boost";
constexpr std::string_view TAG_WATER = "Water";
}  // namespace

DESCRIBE(DragonBoostBehaviour)

void DragonBoostBehaviour::OnCreate() {
    m_dragon = GetComponent<DragonPlayer>();
    m_motion = GetComponent<DragonMotion>();
    m_controls = GetComponent<DragonControlPlayer>();
    if (const Ptr<Transform> view = transform().Find("view")) m_animator = view->GetComponent<Animator>();
    m_active = false;
    m_ready = true;
    // The player must have its data by now; otherwise the rates and thresholds keep the defaults
    // of their fields.
    if (!m_dragon || !m_dragon->data()) return;
    const IDragonData& data = *m_dragon->data();
    m_energyDrain = data.energyDrain();
    m_energyRefillBase = data.energyRefillRate();
    // A refill bonus set earlier is counted here: a base of 10 with a bonus of 20 percent refills
    // 12 a second.
    m_energyRefill = m_energyRefillBase + m_energyRefillBase * m_energyRefillBonus / 100.f;
    m_boostMultiplier = data.boostMultiplier();
    // The data gives shares of the maximum, kept here as energy: a share of 0.2 with a maximum of
    // 150 requires 30.
    m_energyRequiredToBoost = data.energyRequiredToBoost() * m_dragon->energyMax();
    m_energyRestartThreshold = data.energyRestartThreshold() * m_dragon->energyMax();
}

void DragonBoostBehaviour::OnStart() {
    ReadAutoRestart();
    Messenger::AddListener<MessengerEvents::CP_PREF_CHANGED>({this, &DragonBoostBehaviour::OnPrefChanged});
}

void DragonBoostBehaviour::ReadAutoRestart() {
    // The stored preference counts only with cheats enabled; otherwise auto restart keeps its
    // value, which starts as true.
    if (FeatureSettingsManager::AreCheatsEnabled())
        m_CPAutoRestart = DebugSettings::Prefs_GetBoolPlayer(DebugSettings::BOOST_AUTO_RESTART, m_CPAutoRestart);
}

void DragonBoostBehaviour::OnPrefChanged(const std::string& key) {
    if (key == DebugSettings::BOOST_AUTO_RESTART) ReadAutoRestart();
}

void DragonBoostBehaviour::OnEnable() {
    m_active = false;
    m_ready = true;
}

void DragonBoostBehaviour::OnDisable() {
    StopBoost();
}

void DragonBoostBehaviour::OnFrame() {
    if (!m_dragon) return;
    const bool changingArea = m_dragon->changingArea();
    const bool wish = changingArea ? (m_motion && m_motion->useBoostOnIntro()) : (m_controls && m_controls->action);

    // Releasing the action arms the next boost. While it stays held, m_ready is false after a
    // start, so a boost that ran dry does not flicker back on with the first refilled energy.
    if (!wish) {
        m_ready = true;
        if (m_active) StopBoost();
    } else if (m_ready && (m_dragon->energy() >= m_energyRequiredToBoost || changingArea)) {
        m_ready = false;
        StartBoost();
    }

    // An active boost that is not draining takes neither branch, so its energy stands still.
    if (!m_active) {
        if (m_dragon->energy() < m_dragon->energyMax()) m_dragon->AddEnergy(m_energyRefill * Time::Delta());
    } else if (IsDraining()) {
        const float factor = m_insideWater ? WATER_DRAIN_FACTOR : 1.f;
        m_dragon->AddEnergy(-m_energyDrain * factor * Time::Delta());
        if (m_dragon->energy() <= 0.f) StopBoost();
    }

    // With auto restart a held action boosts again once energy reaches the restart threshold; the
    // start itself comes on the next frame.
    if (m_CPAutoRestart && !m_active && m_dragon->energy() >= m_energyRestartThreshold) m_ready = true;
}

bool DragonBoostBehaviour::IsDraining() const {
    // Tested first, so it overrides fury, every infinite boost and the change of area.
    if (m_alwaysDrain) return true;
    if ((m_dragon && m_dragon->IsFuryOn()) || m_superSizeInfiniteBoost || m_petInfiniteBoost || m_modInfiniteBoost)
        return false;
    return !(m_dragon && m_dragon->changingArea());
}

bool DragonBoostBehaviour::HasEnoughEnergyToBoost() const {
    return m_dragon && m_dragon->energy() >= m_energyRequiredToBoost;
}

void DragonBoostBehaviour::SetRefillBonus(float percent) {
    m_energyRefillBonus = percent;
    m_energyRefill = m_energyRefillBase + percent / 100.f * m_energyRefillBase;
}

void DragonBoostBehaviour::StartBoost() {
    m_active = true;
    if (m_motion) m_motion->setBoostSpeedMultiplier(m_boostMultiplier);
    if (m_animator && m_animator->ready()) m_animator->SetBool(ANIM_BOOST, true);
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam(true));
}

// Broadcasts even when no boost was running, as when the component is disabled, so listeners must
// accept a repeated false.
void DragonBoostBehaviour::StopBoost() {
    m_active = false;
    if (m_motion) m_motion->setBoostSpeedMultiplier(1.f);
    if (m_animator && m_animator->ready() && !m_insideWater) m_animator->SetBool(ANIM_BOOST, false);
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam(false));
}

void DragonBoostBehaviour::OnTriggerEnter(Collider& other) {
    if (other.object().tag() == TAG_WATER) m_insideWater = true;
}

void DragonBoostBehaviour::OnTriggerExit(Collider& other) {
    if (other.object().tag() == TAG_WATER) m_insideWater = false;
}

}  // namespace game
