/*
 * Declares how a pick-up looks and reacts when collected, with a plain form and an animated ring.
 * Collect starts the reaction and HasCollectAnimationFinished tells when it is over: at once for
 * the plain form, but for a ring only after CustomUpdate has run it through its phases.
 */
#pragma once

#include "game/fx/audio/AttachedSound.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/views/IViewControl.h"
#include "game/world/views/Looks.h"

namespace game {

class IEntity;

/// The view of a pick-up, such as a coin.
class CollectibleViewControl : public IViewControl {
    CLASS(CollectibleViewControl, IViewControl)

public:
    void Spawn(ISpawner* spawner) override { m_slots.Show(MaterialType::NORMAL, m_skins); }
    void CustomUpdate() override {}
    Ptr<PreyAnimationEvents> animationEvents() const override { return nullptr; }
    int vertexCount() const override { return m_slots.CountVertices(); }
    int rendererCount() const override { return m_slots.rendererCount(); }
    float freezeParticleScale() const override { return 1.f; }
    void PreDisable() override { m_collectSound.Release(); }
    void ForceGolden() override {}
    void Freezing(float freezeLevel) override {}

    virtual void Collect();
    // True even before Collect, as the base class has no animation to wait for.
    virtual bool HasCollectAnimationFinished() const { return true; }

protected:
    void OnCreate() override;
    void OnDestroy() override { m_collectSound.Release(); }

    // Read in OnCreate, so a derived class that needs its own materials must set it before calling
    // the base version.
    bool m_instantiateMaterials = false;
    MaterialSlots m_slots;

private:
    ParticleData m_onCollectParticle;
    std::string m_onCollectAudio;
    std::vector<SkinData> m_skins;

    Ref<IEntity> m_entity;
    Ref<Transform> m_view;  // the child named "view", or its own
    AttachedSound m_collectSound;
};

/// A ring that glows and fades when the dragon has flown through it.
class RingViewControl : public CollectibleViewControl {
    CLASS(RingViewControl, CollectibleViewControl)

public:
    // Passed through in this order; Spawn returns the ring to Idle from whichever state it was in.
    enum class State { Idle, Glow, FadeOut, End };

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void Collect() override;
    // False in Idle too, so a ring that was not collected never counts as finished.
    bool HasCollectAnimationFinished() const override { return m_state == State::End; }

private:
    void OnCreate() override;
    void SetFading(bool fading) const;

    ParticleData m_onFadeOutParticle;

    // Seconds spent in the current phase.
    float m_timer = 0.f;
    State m_state = State::Idle;
};

}  // namespace game
