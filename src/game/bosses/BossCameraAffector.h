#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SphereCollider;
}

namespace game {

class IEntity;

/// Widens the game camera's frame while this large thing matters: while its entity is on screen ("onscreen"), or while
/// the dragon is inside a sphere about it (a `BossCameraAffectorRadius` on a child). The camera decides the framing;
/// this only notifies and withdraws. A device that cannot afford the zoom switches it off for good.
class BossCameraAffector : public Component {
    CLASS(BossCameraAffector, Component)

public:
    enum class DetectType { radius, onscreen };

    bool permanentlyDisabled() const { return m_permanentlyDisabled; }
    bool notified() const { return m_notified; }

    float frameWidthIncrement = 0.f;  // world units; among several the largest wins
    bool frameMeAndPlayer = false;    // frame this together with the dragon, while it is the only one
    float radius = 0.f;               // of the detection sphere, world units
    DetectType detectType = DetectType::radius;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override { Withdraw(); }
    void Withdraw();

    Ref<IEntity> m_spawnedObject;
    bool m_firstTime = true;
    bool m_notified = false;
    bool m_permanentlyDisabled = false;
    int m_zoomPerformanceCost = 3;
};

/// The sphere of a radius `BossCameraAffector`: the dragon inside it is framed. Leaving takes a little more distance
/// than entering.
class BossCameraAffectorRadius : public Component {
    CLASS(BossCameraAffectorRadius, Component)

public:
    bool notified() const { return m_notified; }

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override { Withdraw(); }
    void OnDestroy() override { Withdraw(); }
    void Withdraw();

    Ref<BossCameraAffector> m_bca;
    Ref<SphereCollider> m_collider;
    bool m_notified = false;
    float m_radius = 0.f;  // of the collider while the dragon is outside
};

}  // namespace game
