#pragma once

#include "game/ai/behaviours/pets/PetState.h"

namespace game {

class MachineEatBehaviour;
struct PetsEatingTest;

class FollowPlayerData : public StateComponentData {
    CLASS(FollowPlayerData, StateComponentData)

public:
    std::string petWanderSku = "common";
};

/// Keeps the pet at its attach point, one dragon size beyond it.
class PetFollowPlayer : public PetTuned<FollowPlayerData> {
    CLASS(PetFollowPlayer, PetState)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    Ref<Transform> m_anchor;
    float m_speed = 0.f;
    float m_offset = 1.f;
};

class WanderPlayerData : public StateComponentData {
    CLASS(WanderPlayerData, StateComponentData)

public:
    std::string petWanderSku = "common";
};

/// Runs an oval about the dragon, turned with its heading: one radius ahead, two behind, one to either side.
class PetWanderPlayer : public PetTuned<WanderPlayerData> {
    CLASS(PetWanderPlayer, PetState)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    Ref<Transform> m_rest;
    float m_speed = 0.f;
    float m_radius = 1.f;
    float m_phase = 0.f;
    float m_time = 0.f;  // lives as long as the pet
};

enum class SpeedUpConditions { None, Boost, FireRush };

class PetOrbitPlayerData : public StateComponentData {
    CLASS(PetOrbitPlayerData, StateComponentData)

public:
    std::string petWanderSku = "common";
    float baseSpeed = 0.f;
    SpeedUpConditions speedWhen = SpeedUpConditions::None;
    float speedMultiplier = 1.f;
};

/// Circles the dragon, and faster while it boosts or rages when so told.
class PetOrbitPlayer : public PetTuned<PetOrbitPlayerData> {
    CLASS(PetOrbitPlayer, PetState)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void ChooseGoal(float speed);

    Vec3 m_offset;
    float m_speed = 0.f;
    float m_radius = 1.f;
    float m_phase = 0.f;
    float m_circle = 0.f;
    float m_choiceTimer = 0.f;
};

/// Flies away from the dragon's heading until the camera has left it behind.
class PetLeavePlayer : public PetState {
    CLASS(PetLeavePlayer, PetState)

public:
    static constexpr BrainEvent onOutOfScreen = "onOutOfScreen";
    Events events() const override { return {onOutOfScreen}; }

private:
    void OnInitialise() override { m_speed = DragonMaxSpeed(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    float m_speed = 0.f;
    Vec3 m_direction;
};

/// Puts a pet that has fallen far behind back beside the dragon, where the ground leaves room.
class PetCheckFarFarAway : public PetState {
    CLASS(PetCheckFarFarAway, PetState)

public:
    static constexpr BrainEvent onTooFarAway = "onTooFarAway";
    static constexpr float m_reallyFarDistance = 35.f;
    static constexpr float m_minDistanceToAppear = 20.f;
    Events events() const override { return {onTooFarAway}; }

private:
    void OnUpdate() override;
};

/// Holds the pet's meal while the dragon passes to another area, and tells the dragon to wait while it still eats.
class PetCheckAreaChange : public PetState {
    CLASS(PetCheckAreaChange, PetState)

public:
    static constexpr BrainEvent onAreaChangeStart = "onAreaChangeStart", onAreaChangeEnd = "onAreaChangeEnd";
    Events events() const override { return {onAreaChangeStart, onAreaChangeEnd}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
    void OnAskPetsEating(PetsEatingTest& answer);
    void OnLeavingArea(float estimatedSeconds);
    void OnEnteringArea();

    Ref<MachineEatBehaviour> m_eater;
};

class PetWaitDeactivatedData : public StateComponentData {
    CLASS(PetWaitDeactivatedData, StateComponentData)

public:
    Range m_waitingTime{1.f, 1.f};
};

/// Hides the pet for a while.
class PetWaitDeactivated : public PetTuned<PetWaitDeactivatedData> {
    CLASS(PetWaitDeactivated, PetState)

public:
    static constexpr BrainEvent OnReactivated = "OnReactivated";
    Events events() const override { return {OnReactivated}; }

private:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    bool m_reactivated = false;
};

}  // namespace game
