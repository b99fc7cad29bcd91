#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Light;
class Material;
class ParticleEmitter;
}  // namespace engine

namespace game {

class RainController;

/// One set of sky, light and rain values, at its object's place along the level.
class AmbientNode : public Component {
    CLASS(AmbientNode, Component)

public:
    Color m_ambientColor = Color::white;
    float m_ambientIntensity = 0.f;
    float m_sunSize = 0.f;  // of the sun's disc in the sky, radians
    Color m_skyColor = Color::white;
    Color m_horizonColor = Color::white;
    float m_horizonHeight = 0.f;
    Color m_groundColor = Color::white;
    float m_flaresIntensity = 1.f;
    int m_rainIntensity = 0;  // drops a second

    /// While it is one of the two being blended.
    bool m_isUsed = false;
};

/// Follows the dragon along the level, blends the two nearest `AmbientNode`s by distance and eases the sky, the
/// ambient light and the rain towards the blend. It makes the level's rain and flying embers too, as children of its
/// object, which is the run's camera. An area with fewer than two nodes keeps the sky it was given.
class AmbientManager : public Component, public IBroadcastListener {
    CLASS(AmbientManager, Component)

public:
    static constexpr int NODES_TO_TAKE_INTO_ACCOUNT = 2;
    static constexpr std::string_view SKYBOX = "Game/Materials/Skybox";
    static constexpr std::string_view RAIN = "Particles/Master/PF_RainParticle";
    static constexpr std::string_view EMBERS = "Particles/Master/PF_FlyingEmber";
    static constexpr std::string_view SUN = "SunFlare";

    struct AmbientNodeResults {
        Ref<AmbientNode> m_node;
        float m_distance = std::numeric_limits<float>::max();  // squared, from the followed object
        float m_weight = 0.f;

        void Reset() { *this = {}; }
    };

    /// Follows that instead of the dragon, as the level editor does.
    void setFollowTransform(Transform* follow) { m_followTransform = follow; }
    void RefreshCloserNodes();
    void RefreshTargetValues();
    void ApplyCurrentValues();
    /// Every target from one node.
    void SetTarget(const AmbientNode& node);

    /// A new area brings its own nodes.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    const std::array<AmbientNodeResults, NODES_TO_TAKE_INTO_ACCOUNT>& resultNodes() const { return m_resultNodes; }
    Color skyColor() const { return m_skyColor; }
    Color targetSkyColor() const { return m_targetSkyColor; }
    float rainIntensity() const { return m_rainIntensity; }
    const std::shared_ptr<Material>& skybox() const { return m_skybox; }
    Ptr<RainController> rainController() const { return m_rainController; }

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(StartWhenLoaded()); }
    void OnFrame() override;
    void OnDestroy() override;
    Routine StartWhenLoaded();
    void CollectNodes();
    bool blending() const { return m_followTransform && m_ambientNodes.size() >= NODES_TO_TAKE_INTO_ACCOUNT; }

    Ref<Transform> m_followTransform;
    float m_updateDistance = 2.f;  // world units the dragon moves before the nodes are chosen again
    Vec3 m_lastFollowPosition;
    Ref<Light> m_sunLight;
    std::vector<Ref<AmbientNode>> m_ambientNodes;
    std::array<AmbientNodeResults, NODES_TO_TAKE_INTO_ACCOUNT> m_resultNodes;
    Ref<RainController> m_rainController;
    std::shared_ptr<Material> m_skybox;

    Color m_ambientColor = Color::white;
    float m_ambientIntensity = 0.f;
    float m_sunSize = 0.f;
    Color m_skyColor = Color::white;
    Color m_horizonColor = Color::white;
    float m_horizonHeigth = 0.f;
    Color m_groundColor = Color::white;
    Vec3 m_lightAngles;
    float m_flaresIntensity = 0.f;
    float m_rainIntensity = 0.f;

    Color m_targetAmbientColor = Color::white;
    float m_targetAmbientIntensity = 0.f;
    float m_targetSunSize = 0.f;
    Color m_targetSkyColor = Color::white;
    Color m_targetHorizonColor = Color::white;
    float m_targetHorizonHeight = 0.f;
    Color m_targetGroundColor = Color::white;
    Vec3 m_targetLightAngles;
    float m_targetFlaresIntensity = 0.f;
    float m_targetRainIntensity = 0.f;
};

/// The level's rain emitter. It keeps a little ahead of the dragon, on the side it flies towards.
class RainController : public Component {
    CLASS(RainController, Component)

public:
    /// Below 1 the rain stops; otherwise that many drops a second. Nothing before this has started.
    void SetIntensity(float intensity);
    int lastIntensity() const { return m_lastIntensity; }

private:
    void OnStart() override;
    void OnFrame() override;

    float m_rainLocalMove = 2.f;  // world units
    Ref<ParticleEmitter> m_rainParticle;
    int m_lastIntensity = 0;
};

/// Plays an ambience sound or music while the dragon is inside.
class AmbientSoundArea : public Component {
    CLASS(AmbientSoundArea, Component)

public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    std::string m_ambientSound;
    bool m_playerInside = false;
};

}  // namespace game
