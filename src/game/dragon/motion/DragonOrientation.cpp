/*
 * Eases a dragon model towards a target rotation, and lets a slider rescale the playing dragon.
 * SetDirection and OnDeath only set the target; OnAfterFrame moves the kept rotation towards it
 * and writes that to the transform in every state, overwriting rotations set elsewhere. Dying
 * turns the target itself for a while, then leaves it fixed. The scale part keeps the last known
 * scale, taken from the player's data at the start and from the levelled dragon later.
 */
#include "game/dragon/motion/DragonOrientation.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/RosterEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

DESCRIBE(Orientation)
DESCRIBE(DragonOrientation, m_turningSpeed, SetDirection, OnDeath)
DESCRIBE(DragonScaleChange, SetScale)

namespace {
constexpr float PITCH_UP_LIMIT = 40.f;
constexpr float PITCH_DOWN_LIMIT = 300.f;  // 60 down, as Euler angles read back
constexpr float STEEP = 0.25f;             // of the direction's y, from which the pitch is held
constexpr float DYING_BLEND = 0.1f;
}  // namespace

void DragonOrientation::OnStart() {
    m_targetRotation = m_rotation = transform().rotation();
    m_direction = Vec3::right;
    m_state = State::PLAYING;
}

void DragonOrientation::OnAfterFrame() {
    switch (m_state) {
        case State::PLAYING:
            // Covers a share of the remaining turn, so it slows near the target: at speed 8 and 60
            // frames a second, about 13% a frame.
            m_rotation = Quat::Lerp(m_rotation, m_targetRotation, Time::Delta() * m_turningSpeed);
            break;
        case State::DYING:
            m_rotation = Quat::Lerp(m_rotation, m_targetRotation, DYING_BLEND);
            // Over the 3 seconds of dying the target turns about 600 degrees, with the model
            // trailing it.
            m_targetRotation = Quat::AngleAxis(Time::Delta() * DYING_SPIN, Vec3::down) * m_targetRotation;
            m_timer += Time::Delta();
            if (m_timer > DYING_SECONDS) m_state = State::DEAD;
            break;
        case State::DEAD: m_rotation = Quat::Lerp(m_rotation, m_targetRotation, DYING_BLEND); break;
    }
    transform().setRotation(m_rotation);
}

void DragonOrientation::SetDirection(Vec3 direction) {
    const Vec3 d = direction.normalized();
    const float angle = std::atan2(d.y, d.x) * Math::RadToDeg;
    // Combining both turns keeps the model upright when it heads left: at 180 degrees they add up
    // to a half turn about the vertical axis.
    Vec3 euler = (Quat::AngleAxis(angle, Vec3::forward) * Quat::AngleAxis(-angle, Vec3::left)).euler();
    // Angles read from 0 to 360, so downward pitches sit near the top: 270 is raised to 300, while
    // 320 stays. Nearly level directions skip the limits, as the upper one would turn a reading of
    // 359 into 40.
    if (d.y > STEEP) {
        euler.z = std::min(PITCH_UP_LIMIT, euler.z);
    } else if (d.y < -STEEP) {
        euler.z = std::max(PITCH_DOWN_LIMIT, euler.z);
    }
    m_targetRotation = Quat::Euler(euler);
    m_direction = d;
}

void DragonOrientation::OnDeath() {
    m_targetRotation = Quat::identity;
    m_timer = 0.f;
    m_state = State::DYING;
}

DragonScaleChange::~DragonScaleChange() = default;

void DragonScaleChange::OnStart() {
    m_slider = GetComponent<Slider>();
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && player->data()) {
        m_scale = player->data()->scale();
        if (m_slider) m_slider->SetWithoutNotify(m_scale);
    }
    Messenger::AddListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonScaleChange::OnLevelUp});
}

void DragonScaleChange::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::DRAGON_LEVEL_UP>({this, &DragonScaleChange::OnLevelUp});
}

void DragonScaleChange::OnLevelUp(const std::shared_ptr<IDragonData>& dragon) {
    if (!dragon) return;
    m_scale = dragon->scale();
    if (m_slider) m_slider->SetWithoutNotify(m_scale);
}

void DragonScaleChange::SetScale(float scale) {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    // Without a player or its data m_scale stays too, so it still matches the last scale applied.
    if (!player || !player->data()) return;
    player->data()->SetOffsetScaleValue(scale - m_scale);
    player->transform().setLocalScale(Vec3::one * scale);
    m_scale = scale;
}

}  // namespace game
