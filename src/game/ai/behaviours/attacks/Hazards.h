#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/dragon/DamageType.h"
#include "game/world/weapons/Explosive.h"

namespace game {

class Entity;

class MineData : public StateComponentData {
    CLASS(MineData, StateComponentData)

public:
    float amplitude = 0.f;  ///< of the bob, up and down
    float frequency = 0.f;  ///< a bob takes 2 pi times this, in seconds; 0 or less keeps still
};

/// Bobs up and down around where it was spawned.
class Mine : public Tuned<MineData> {
    CLASS(Mine, StateComponent)

private:
    void OnSpawn() override;
    void OnUpdate() override;

    float m_time = 0.f;
    Vec3 m_originalPostion;
};

class BigMineData : public StateComponentData {
    CLASS(BigMineData, StateComponentData)

public:
    float distance = 0.f;  ///< within which the dragon wakes it
};

/// Holds Button_A while the dragon is near.
class BigMine : public Tuned<BigMineData> {
    CLASS(BigMine, StateComponent)

private:
    void OnInitialise() override;
    void OnUpdate() override;

    float m_distanceSqr = 0.f;
};

class OnMineHitData : public StateComponentData {
    CLASS(OnMineHitData, StateComponentData)

public:
    PilotAction m_action = PilotAction::Button_A;
};

/// Holds an action for ten updates after something on the "Mines" layer touches it.
class OnMineHit : public Tuned<OnMineHitData> {
    CLASS(OnMineHit, StateComponent)

private:
    static constexpr uint8_t PRESSED_UPDATES = 10;

    void OnInitialise() override;
    void OnUpdate() override;

    int m_mineLayer = -1;
    uint8_t m_buttonPressed = 0;
};

class ExplodeData : public StateComponentData {
    CLASS(ExplodeData, StateComponentData)

public:
    bool isMine = true;  ///< MINE damage, or else EXPLOSION
    float damage = 5.f;
    float radius = 0.f;
    float cameraShakeDuration = 1.f;
};

/// Blows the creature up, at once: it hurts the dragon, sets fire to the ground prey that set it off, and dies.
class Explode : public Tuned<ExplodeData> {
    CLASS(Explode, StateComponent)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;

    std::optional<Explosive> m_explosive;
};

class AttackPassiveData : public StateComponentData {
    CLASS(AttackPassiveData, StateComponentData)

public:
    float damage = 0.f;
    DamageType type = DamageType::NORMAL;
    float delay = 0.f;  ///< seconds between hurts
};

/// Hurts a dragon that touches it and is too small to eat it.
class AttackPassive : public Tuned<AttackPassiveData> {
    CLASS(AttackPassive, StateComponent)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    float m_timer = 0.f;
    bool m_enabled = false;
};

class CurseData : public StateComponentData {
    CLASS(CurseData, StateComponentData)

public:
    float damage = 0.f;    ///< per second
    float duration = 0.f;  ///< of each curse
};

/// Curses a dragon that touches it, once a second at most, if it was too small to eat it when the creature first came.
class Curse : public Tuned<CurseData> {
    CLASS(Curse, StateComponent)

private:
    static constexpr float RENEWAL = 1.f;  // seconds

    void OnInitialise() override;
    void OnUpdate() override;

    float m_timer = 0.f;
    bool m_enabled = false;
};

/// Whether something that it touched was the player's dragon, by the Trigger signal.
bool TouchedByPlayer(const IMachine& machine);
/// Whether the player's dragon, if there is one, is too small to eat it.
bool IsTooBigForPlayer(const IEntity* entity);

}  // namespace game
