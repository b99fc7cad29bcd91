#pragma once

#include "game/ai/brains/BrainData.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/values/Range.h"

namespace game {

/// A pilot with a brain, whose behaviours steer it to a target point. The kinds turn that point into an impulse.
class AIPilot : public Pilot {
    CLASS(AIPilot, Pilot)

public:
    /// The spawner has set the speed factor and the rail by now.
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void BrainExit() override;
    void OnTrigger(BrainEvent trigger, const EventParams& params = {}) override;

    /// None without a brain resource.
    Ptr<StateMachine> brain() const { return m_brain.get(); }
    const std::shared_ptr<Brain>& brainResource() const { return m_brainResource; }
    /// The record is shared by every creature of this kind.
    StateComponentData& GetComponentData(const Class& type) { return m_data.Get(type); }
    template <class T>
    T& GetComponentData() {
        return static_cast<T&>(GetComponentData(T::StaticClass()));
    }

    void GoTo(Vec3 point) { m_target = point; }
    void RotateTo(Quat rotation) { m_targetRotation = rotation; }
    /// Whether to come to rest at the target, or run through it.
    void SlowDown(bool enable) { m_slowDown = enable; }

    Vec3 target() const final { return m_target; }
    Vec3 homePosition() const { return m_homePosition; }
    Ptr<Transform> homeTransform() const { return m_homeTransform; }
    void setHomeTransform(Transform* home) { m_homeTransform = home; }
    /// A new pick each time.
    float railSeparation() const override { return m_railSeparation.GetRandom(); }
    float speedFactor() const final { return m_aiSpeedFactor; }
    void setSpeedFactor(float factor) final { m_aiSpeedFactor = factor; }
    virtual bool avoidCollisions() const { return false; }
    virtual void setAvoidCollisions(bool avoid) {}
    virtual bool avoidWater() const { return false; }
    virtual void setAvoidWater(bool avoid) {}

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // What the brain's every update reads of its pilot lies beside the brain itself, after the pilot's own fields.
private:
    std::unique_ptr<StateMachine> m_brain;

protected:
    Vec3 m_homePosition;
    Vec3 m_target;
    bool m_slowDown = false;

private:
    void SetArea(ISpawner* spawner);

    std::shared_ptr<Brain> m_brainResource;
    BrainData m_data;
    Range m_railSeparation{0.5f, 1.f};
    bool m_useSpawnerRotation = false;

    Ref<Transform> m_homeTransform;
};

}  // namespace game
