#pragma once

#include <optional>

#include "game/fx/ambience/FogManager.h"

namespace game {

/// A trigger volume that notices the dragon, and grows while it is inside so that it does not flicker at the edge.
class StickyPlayerTrigger : public Component {
    CLASS(StickyPlayerTrigger, Component)

public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnCreate() override { m_startScale = transform().localScale(); }
    /// Returns the factor by which the volume grows.
    virtual float OnPlayerEntered() = 0;
    virtual void OnPlayerLeft() = 0;
    /// Does nothing unless the dragon is inside.
    void Leave();

    bool m_playerInside = false;

private:
    Vec3 m_startScale;
};

/// A volume with a fog of its own. It can also be on from the start, or be switched by a `FogAreaTrigger`.
class FogArea : public StickyPlayerTrigger, public IBroadcastListener {
    CLASS(FogArea, StickyPlayerTrigger)

public:
    const FogAttributes& attributes() const { return m_attributes; }
    bool isFireFog() const { return m_isFireFog; }
    float enterTransitionDuration() const { return m_enterTransitionDuration; }
    float exitTransitionDuration() const { return m_exitTransitionDuration; }
    float insideScale() const { return m_insideScale; }
    /// The id that a `FogAreaTrigger` switches it on by, when it takes such switching.
    std::optional<int> remoteId() const {
        return m_canReceiveFogAreaEvents ? std::optional<int>(m_fogAreaId) : std::nullopt;
    }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    float OnPlayerEntered() override;
    void OnPlayerLeft() override;
    void OnFogAreaChanged(int id);

    float m_insideScale = 1.5f;
    FogAttributes m_attributes;
    bool m_isFireFog = false;
    float m_enterTransitionDuration = 1.6f;  // seconds
    float m_exitTransitionDuration = 1.6f;
    bool m_activateOnLevelLoaded = false;
    bool m_canReceiveFogAreaEvents = false;
    int m_fogAreaId = 0;
};

/// Switches on the fog area with its id while the dragon is inside, and afterwards the one with id 0.
class FogAreaTrigger : public StickyPlayerTrigger {
    CLASS(FogAreaTrigger, StickyPlayerTrigger)

public:
    int fogAreaId() const { return m_fogAreaId; }
    float insideScaleMultiplier() const { return m_insideScaleMultiplier; }

private:
    float OnPlayerEntered() override;
    void OnPlayerLeft() override;

    int m_fogAreaId = 0;
    float m_insideScaleMultiplier = 1.25f;
};

}  // namespace game
