#pragma once

#include "engine/base/Curve.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace engine {
class LineRenderer;
class Material;
class ParticleEmitter;
}  // namespace engine

namespace game {

class Entity;

/// The breath of the electric dragons: a bundle of jagged rays from the mouth to an end point, stopped by ground and
/// reaching farther over water and twice as far with the mouth under it. Every fury frame it electrifies the
/// creatures along its strip. It breaks no cages, asks for no bigger dragon and sets no decoration on fire.
class FireLightning : public DragonBreathBehaviour {
    CLASS(FireLightning, DragonBreathBehaviour)

public:
    static constexpr int BUFFER_SIZE = 50;

    /// One drawn ray: a line renderer on an object of its own.
    struct Lightning {
        Ref<LineRenderer> m_line;
        float m_amplitude = 1.f;
        float m_segmentLength = 25.f;

        /// Jagged from `start` to `end`: each point strays sideways from the last by up to the amplitude.
        void Draw(Vec3 start, Vec3 end) const;
    };

    bool IsInsideArea(Vec2 point) const override;
    void RecalculateSize() override;
    void EndFury(bool increaseMegaFire) override;
    void BeginFury(Type type) override;

    float length() const { return m_length; }
    void setLength(float length) { m_length = length; }
    float maxAmplitude2() const { return m_maxAmplitude2; }
    void setMaxAmplitude2(float amplitude) { m_maxAmplitude2 = amplitude; }
    float currentLength() const { return m_currentLength; }
    bool insideWater() const { return m_insideWater; }
    const std::vector<Lightning>& rays() const { return m_rays; }
    const std::vector<Lightning>& rays2() const { return m_rays2; }
    Ptr<SceneObject> particleStart() const { return m_particleStart; }
    Ptr<SceneObject> particleEnd() const { return m_particleEnd; }
    /// Lit, the end ball's three systems play; unlit, only its first.
    void EnableEndBall(bool value);

    /// 2 in a super fury, else 1: it scales the rays' width and the strip's.
    float relativeSizeMultiplier = 1.f;

protected:
    void ExtendedStart() override;
    void Breath() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Vec3 MouthPosition() const;
    Vec2 MouthDirection() const;
    Ref<SceneObject> MakeEffect(SceneObject* effectTemplate, Ref<SceneObject> existing);
    void RebuildRaysIfNeeded();
    std::vector<Lightning> BuildRays(int count, const Curve& widthCurve, const std::shared_ptr<Material>& material);
    float TargetLength(Vec3 mouth, bool& lit) const;
    void ElectrifyEntities(Vec2 mouth);
    static void SetAmplitude(std::vector<Lightning>& rays, float amplitude);
    static void SetWidthCurve(std::vector<Lightning>& rays, const Curve& curve);
    static void SetWidthMultiplier(std::vector<Lightning>& rays, float width);
    static void HideAll(std::vector<Lightning>& rays);
    static void DestroyAll(std::vector<Lightning>& rays);

    // The first ray set; the segment length is shared by both.
    float m_segmentLength = 25.f;
    float m_maxAmplitude = 1.f;
    Curve m_widthCurve;
    float m_widthMultiplier = 1.f;
    std::shared_ptr<Material> m_rayMaterial;
    int m_numRays = 1;
    // The second ray set.
    float m_maxAmplitude2 = 1.f;
    Curve m_widthCurve2;
    float m_widthMultiplier2 = 1.f;
    std::shared_ptr<Material> m_rayMaterial2;
    int m_numRays2 = 1;

    float m_logicDetectionSize = 1.f;  // half the width of the strip that electrifies
    int m_numRaysOld = -1;
    float m_length = 6.f;
    float m_currentLength = 0.f;

    Ref<SceneObject> m_particleStartTemplate;
    Ref<SceneObject> m_particleEndTemplate;
    Ref<SceneObject> m_particleStart;
    Ref<SceneObject> m_particleEnd;
    std::vector<Ref<ParticleEmitter>> m_PSend;
    Ref<Transform> m_mouthTransform;
    bool m_insideWater = false;

    std::vector<Lightning> m_rays;
    std::vector<Lightning> m_rays2;
    std::array<Entity*, BUFFER_SIZE> m_checkEntities{};
};

}  // namespace game
