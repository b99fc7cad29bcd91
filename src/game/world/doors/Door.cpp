/*
 * Slides doors open and runs the gear devices that open them. A trigger that breaks or burns calls
 * OnTriggerBreak, which records the pose of the gears, opens the door and turns the device ACTIVE.
 * Each frame then turns the gears until the door is open, when the device lets go of its sound and
 * becomes DISABLED. The final door's device checks its puzzle boxes first, and stays IDLE while
 * they are unsolved.
 */
#include "game/world/doors/Door.h"

#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/app/ApplicationManager.h"
#include "game/bosses/bonus/BonusPuzzleBox.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/fx/particles/ParticleControl.h"
#include "game/world/decorations/BreakableBehaviour.h"

namespace game {

DESCRIBE(Door, m_view, m_time, m_openDistance, m_scaleYatTop, m_particlesOnOpen, m_audio, m_collisionBroadcastEvent)
DESCRIBE(DoorGearOpenDevice, m_door, m_gears, m_gearsRotationSpeed, m_rotationAxis, m_breakableTrigger,
         m_inflammableTrigger, m_onActiveAudio, OnTriggerBreak)
DESCRIBE(FinalDoorGearOpenDevice, m_boxes)

namespace {

/// The messages that a closed door may send, all of them without arguments.
void SendPlain(MessengerEvents event) {
    // The message is a template argument and must be known at compile time, so the value set on
    // the door is mapped case by case. Any other value sends nothing.
    switch (event) {
        case MessengerEvents::BREAK_OBJECT_TO_OPEN:
            Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_TO_OPEN>();
            break;
        case MessengerEvents::BREAK_OBJECT_NEED_TURBO:
            Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
            break;
        case MessengerEvents::BREAK_OBJECT_SHALL_NOT_PASS:
            Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_SHALL_NOT_PASS>();
            break;
        case MessengerEvents::BREAK_OBJECT_PUZZLE: Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_PUZZLE>(); break;
        default: break;
    }
}

}  // namespace

void Door::OnCreate() {
    m_state = State::IDLE;
}

void Door::Open() {
    // A repeated call must not restart the timer, the particles or the sound.
    if (m_state != State::IDLE) return;
    m_state = State::OPENING;
    m_timer = 0.f;
    if (m_particlesOnOpen) m_particlesOnOpen->Play();
    if (!m_audio.empty()) AudioController::Play(m_audio, transform().position());
}

void Door::CollisionEnter(const Collision& collision) {
    if (m_state != State::IDLE || !collision.collider || collision.collider->object().tag() != "Player") return;
    SendPlain(m_collisionBroadcastEvent);
}

void Door::OnFrame() {
    if (m_state != State::OPENING) return;
    m_timer += Time::Delta();
    if (m_view) {
        Vec3 position = m_view->localPosition();
        // The slide starts at local y 0, wherever the view was placed. With a distance of 4 and a
        // time of 2, it stands at 1 after 0.5 seconds. A time of zero avoids the division and goes
        // to the full distance in the first frame.
        position.y = Math::Lerp(0.f, m_openDistance, m_time > 0.f ? m_timer / m_time : 1.f);
        m_view->setLocalPosition(position);
    }
    if (m_timer < m_time) return;
    m_state = State::OPEN;
    // Replaces the whole scale, so x and z become 1 whatever they were.
    if (m_view) m_view->setLocalScale({1.f, m_scaleYatTop, 1.f});
}

void DoorGearOpenDevice::OnCreate() {
    m_state = State::IDLE;
    // Both lists need one entry per gear, as RecordGears and Rotate index them without a check.
    m_rotations.assign(m_gears.size(), 0.f);
    m_initialRotations.assign(m_gears.size(), Vec3::zero);
    // The method is virtual, so the pointer to it reaches the override of a derived device too.
    if (m_breakableTrigger) m_breakableTrigger->onBreak().Add({this, &DoorGearOpenDevice::OnTriggerBreak});
    if (m_inflammableTrigger) m_inflammableTrigger->onBurn().Add({this, &DoorGearOpenDevice::OnTriggerBreak});
}

void DoorGearOpenDevice::OnDestroy() {
    // Must come first, because RemoveAudioParent clears the reference and lets a sound without a
    // loop play on.
    if (m_onActiveAudioAO && m_onActiveAudioAO->playing()) m_onActiveAudioAO->Stop();
    RemoveAudioParent();
}

void DoorGearOpenDevice::RecordGears() {
    for (size_t i = 0; i < m_gears.size(); ++i) {
        m_rotations[i] = 0.f;
        // An empty gear keeps its slot, so the indices still match those of the speeds.
        m_initialRotations[i] = m_gears[i] ? m_gears[i]->localEuler() : Vec3::zero;
    }
}

void DoorGearOpenDevice::PlayActiveAudio() {
    if (!m_onActiveAudio.empty()) m_onActiveAudioAO = AudioController::Play(m_onActiveAudio, transform()).get();
}

void DoorGearOpenDevice::OnTriggerBreak() {
    if (m_state != State::IDLE) return;
    RecordGears();
    if (m_door) m_door->Open();
    PlayActiveAudio();
    m_state = State::ACTIVE;
}

void DoorGearOpenDevice::OnFrame() {
    if (m_state != State::ACTIVE) return;
    // Without a door the device is done in its first active frame.
    if (m_door && !m_door->isOpen()) {
        Rotate(Time::Delta());
        return;
    }
    RemoveAudioParent();
    m_state = State::DISABLED;
}

void DoorGearOpenDevice::Rotate(float dt) {
    for (size_t i = 0; i < m_gears.size(); ++i) {
        // A gear without a speed of its own stands still.
        const float speed = i < m_gearsRotationSpeed.size() ? m_gearsRotationSpeed[i] : 0.f;
        m_rotations[i] += speed * dt;
        if (!m_gears[i]) continue;
        // Neighbouring gears turn opposite ways.
        const Vec3 axis = i % 2 == 0 ? m_rotationAxis : -m_rotationAxis;
        // Built from the recorded pose and the whole angle so far, so rounding errors don't pile
        // up in the transform. At 90 degrees per second, after half a second gear 0 stands 45
        // degrees round the axis and gear 1 as far round its opposite.
        m_gears[i]->setLocalRotation(Quat::Euler(m_initialRotations[i]) * Quat::AngleAxis(m_rotations[i], axis));
    }
}

void DoorGearOpenDevice::RemoveAudioParent() {
    // The member is emptied at once, so a second call finds nothing to do. A sound that no longer
    // hangs on this object is left alone.
    AudioObject* sound = std::exchange(m_onActiveAudioAO, nullptr);
    if (!sound || !sound->transform().parent() || &sound->transform().parent()->object() != &object()) return;
    sound->transform().SetParent(nullptr);
    sound->setOnCompleted({});
    // Once detached, a plain sound may play to its end, but a looping one would never finish by
    // itself.
    if (sound->playing() && sound->item().loop) sound->Stop();
}

void DoorGearOpenDevice::DebugAnimation(float dt) {
    // The preview may run before OnCreate has sized the lists. Recording anew on each call zeroes
    // the angles, so each call turns the gears on from where they stand.
    if (m_rotations.size() < m_gears.size() || m_initialRotations.size() < m_gears.size()) {
        m_rotations.assign(m_gears.size(), 0.f);
        m_initialRotations.assign(m_gears.size(), Vec3::zero);
    }
    RecordGears();
    Rotate(dt);
}

void FinalDoorGearOpenDevice::OnTriggerBreak() {
    if (state() != State::IDLE) return;
    RecordGears();
    // Boxes after the third are ignored. With fewer than three, those present decide; an empty
    // list or an empty entry counts as solved.
    const size_t checked = std::min<size_t>(m_boxes.size(), 3);
    const bool solved = std::all_of(
        m_boxes.begin(), m_boxes.begin() + static_cast<ptrdiff_t>(checked),
        [](const Ref<BonusPuzzleBox>& box) { return !box || box->face() == BonusPuzzleBox::Faces::OPEN_DOOR; });
    if (solved) {
        if (m_door) m_door->Open();
        m_state = State::ACTIVE;
    } else {
        // The state stays IDLE here, so a later trigger checks the boxes again.
        Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
    }
    PlayActiveAudio();
}

}  // namespace game
