#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class BonusPuzzleBoxController;
class Door;

/// One box of a bonus level's puzzle, turned a quarter at a time by a dragon that rams it, until the right face looks
/// at the camera.
class BonusPuzzleBox : public Component {
    CLASS(BonusPuzzleBox, Component)

public:
    /// Which side of the box faces the camera.
    enum class Faces { OPEN_DOOR, TRAP_1, TRAP_2, TRAP_3 };

    Faces face() const { return m_face; }
    bool rotating() const { return m_rotate; }
    /// From the box's yaw: 0 for TRAP_1, 90 for OPEN_DOOR, 180 for TRAP_2, 270 for TRAP_3; any other keeps the face.
    void SetFace();
    void OnCompleteRotation();

private:
    void OnCreate() override;
    void OnCollisionEnter(const Collision& collision) override;

    Ref<BonusPuzzleBoxController> m_bonusPuzzleBoxController;
    bool m_rotate = false;
    Faces m_face = Faces::OPEN_DOOR;
    Tween m_turn;
};

/// Opens its door once every one of its boxes shows the door's face.
class BonusPuzzleBoxController : public Component {
    CLASS(BonusPuzzleBoxController, Component)

public:
    bool IsPuzzleSolved() const;
    void CheckCombination();
    Ptr<Door> door() const { return m_door; }
    const std::vector<Ref<BonusPuzzleBox>>& puzzleBoxes() const { return m_puzzleBox; }

private:
    Ref<Door> m_door;
    std::vector<Ref<BonusPuzzleBox>> m_puzzleBox;
    float m_cameraShakeDuration = 1.5f;
    float m_cameraShakeIntensity = 1.5f;
};

}  // namespace game
