/*
 * Turns puzzle boxes by a quarter when a dragon rams them and opens a door when they all show the
 * right face. A collision starts a tween; its end reads the new face from the yaw and has the
 * controller check all its boxes. While a box turns, or once the puzzle is solved, further hits
 * are ignored.
 */
#include "game/bosses/bonus/BonusPuzzleBox.h"

#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "engine/tween/Tweens.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/doors/Door.h"

namespace game {

DESCRIBE(BonusPuzzleBox, m_bonusPuzzleBoxController, m_face)
DESCRIBE(BonusPuzzleBoxController, m_door, m_puzzleBox, m_cameraShakeDuration, m_cameraShakeIntensity)

namespace {

constexpr std::string_view PLAYER_TAG = "Player";

}  // namespace

void BonusPuzzleBox::OnCreate() {
    if (!m_bonusPuzzleBoxController) m_bonusPuzzleBoxController = GetComponentInParents<BonusPuzzleBoxController>();
    SetFace();
}

void BonusPuzzleBox::SetFace() {
    const float yaw = transform().euler().y;
    const auto degrees = static_cast<long>(std::lrint(yaw));
    // The double remainder brings negative and large angles into 0 to 359: -90 becomes 270 and 450
    // becomes 90.
    switch (((degrees % 360) + 360) % 360) {
        case 0: m_face = Faces::TRAP_1; break;
        case 90: m_face = Faces::OPEN_DOOR; break;
        case 180: m_face = Faces::TRAP_2; break;
        case 270: m_face = Faces::TRAP_3; break;
        default: break;
    }
}

void BonusPuzzleBox::OnCollisionEnter(const Collision& collision) {
    // A second turn begun halfway would start from an angle between two faces.
    if (collision.object().tag() != PLAYER_TAG || m_rotate) return;
    if (m_bonusPuzzleBoxController && m_bonusPuzzleBoxController->IsPuzzleSolved()) return;
    const Ptr<DragonPlayer> dragon = collision.object().GetComponentInParents<DragonPlayer>();
    // A touch without a ram is only announced; the box stays as it is.
    if (!dragon || !dragon->IsBreakingMovement()) {
        Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_PUZZLE>();
        return;
    }
    m_rotate = true;
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(0.5f, 0.5f);
    const float hitX =
        collision.contacts.empty() ? dragon->transform().position().x : collision.contacts.front().point.x;
    // A hit to the right of the box's centre adds 90 to the yaw, one to the left takes 90 away.
    // From 0 a right hit gives 90, the door's face.
    const float turn = hitX >= transform().position().x ? 90.f : -90.f;
    m_turn = Tweens::Rotate(&transform(), transform().euler() + Vec3{0.f, turn, 0.f}, 1.f, Turn::AsGiven)
                 .OnComplete({this, &BonusPuzzleBox::OnCompleteRotation});
}

void BonusPuzzleBox::OnCompleteRotation() {
    m_rotate = false;
    // The face must be read before the check, which relies on it.
    SetFace();
    if (m_bonusPuzzleBoxController) m_bonusPuzzleBoxController->CheckCombination();
}

bool BonusPuzzleBoxController::IsPuzzleSolved() const {
    // Empty references count as solved, so a missing box can't block the door.
    return std::ranges::all_of(m_puzzleBox, [](const Ref<BonusPuzzleBox>& box) {
        return !box || box->face() == BonusPuzzleBox::Faces::OPEN_DOOR;
    });
}

void BonusPuzzleBoxController::CheckCombination() {
    if (!IsPuzzleSolved()) return;
    Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_cameraShakeDuration, m_cameraShakeIntensity);
    if (m_door) m_door->Open();
}

}  // namespace game
