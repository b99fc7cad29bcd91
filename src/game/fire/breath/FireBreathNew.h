#pragma once

#include "engine/scene/Layers.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace game {

class DragonMotion;
class Entity;
class FireBreathDynamic;
class IEntity;

/// The breath of most dragons: an arc that opens from the mouth along the flame, as long as the dragon's fury length
/// and cut short where the flame meets ground, wider while the dragon turns. Every fury frame it burns what lies in
/// the arc and breaks the cages it touches.
class FireBreathNew : public DragonBreathBehaviour {
    CLASS(FireBreathNew, DragonBreathBehaviour)

public:
    static constexpr float MIN_ANGULAR_SPEED = 0.f;
    static constexpr float MAX_ANGULAR_SPEED = 10.f;
    static constexpr float MIN_ARC_ANGLE = 45.f;  // degrees
    static constexpr float MAX_ARC_ANGLE = 90.f;
    static constexpr int BUFFER_SIZE = 50;
    /// The flame shows this long after fury starts.
    static constexpr float FLAME_DELAY = 0.25f;

    bool IsInsideArea(Vec2 point) const override;
    bool Overlaps(const CircleAreaBounds& circle) const override;
    void RecalculateSize() override;
    void EndFury(bool increaseMegaFire) override;
    void PauseFury() override;
    void ResumeFury() override;
    void BeginFury(Type type) override;

    float length() const { return m_length; }
    void setLength(float length) { m_length = length; }
    float arcAngle() const { return m_arcAngle; }
    /// Each makes its flame view under the mouth.
    void setDragonFlameStandard(SceneObject* flameTemplate);
    void setDragonFlameSuper(SceneObject* flameTemplate);
    Ptr<FireBreathDynamic> dragonFlameStandardInstance() const { return m_standardInstance; }
    Ptr<FireBreathDynamic> dragonFlameSuperInstance() const { return m_superInstance; }
    Vec3 mouthPosition() const;

    void ShowNormalMode();
    void ShowWaterMode();

protected:
    void ExtendedStart() override;
    void Breath() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ptr<FireBreathDynamic> FlameOf(Type type) const;
    Ref<FireBreathDynamic> CreateView(SceneObject* flameTemplate, Ref<FireBreathDynamic> previous);
    void FindMouth();
    void BurnEntities(Vec3 mouth);
    Routine ShowFlameAfterDelay(Type type);

    float m_length = 6.f;
    float m_arcAngle = 50.f;
    LayerMask m_groundMask;
    Ref<Transform> m_mouthTransform;
    int m_frame = 0;
    std::array<Entity*, BUFFER_SIZE> m_checkEntities{};
    Ref<SceneObject> m_dragonFlameStandard;
    Ref<SceneObject> m_dragonFlameSuper;
    Ref<FireBreathDynamic> m_standardInstance;
    Ref<FireBreathDynamic> m_superInstance;
    bool m_insideWater = false;
    bool m_waterMode = false;
    float m_waterY = 0.f;
    Ref<DragonMotion> m_motion;
};

}  // namespace game
