#pragma once

#include "engine/base/Gradient.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Texture;
}

namespace game {

class FogArea;

/// One fog: a ramp of colour and opacity between two depths.
struct FogAttributes {
    RECORD(FogAttributes)

    static constexpr int TEXTURE_SIZE = 128;
    using Ramp = std::array<Color, TEXTURE_SIZE>;

    Ramp MakeRamp() const;
    /// Hands it straight to the shaders, for a scene that has no `FogManager`.
    void FogSetup() const;

    Gradient m_fogGradient;
    float m_fogStart = 0.f;
    float m_fogEnd = 100.f;
};

/// Owns the fog that the level's shaders read, and eases it towards that of the area which the dragon entered last.
/// In fury the fire areas come first.
class FogManager : public Component, public IBroadcastListener {
    CLASS(FogManager, Component)

public:
    using FogAttributes = game::FogAttributes;

    /// An area that is activated twice must be deactivated twice.
    void ActivateArea(FogArea* area);
    void DeactivateArea(FogArea* area);
    /// Shows that fog at once and keeps it, whatever the areas say, until this is called with none.
    void ForceAttributes(const FogAttributes* attributes);
    /// Makes the next step jump to the selected fog instead of easing.
    void setFirstTime(bool firstTime) { m_firstTime = firstTime; }
    /// The step of each frame, for those who cannot wait for it.
    void Update();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    struct Look {
        float start = 0.f;
        float end = 0.f;
        FogAttributes::Ramp colors;
    };

    void OnCreate() override;
    void OnFrame() override { Update(); }
    void OnDestroy() override;
    void SelectArea();
    /// `source` is only compared: it tells one fog from another.
    void EaseTo(const FogAttributes& attributes, const Trackable* source, float seconds);
    void Show(const Look& look);

    FogAttributes m_defaultAreaFog;

    // In the order activated.
    std::vector<Ref<FogArea>> m_activeFogAreaList;
    std::vector<Ref<FogArea>> m_activeFireFogAreaList;
    bool m_usingFire = false;
    bool m_wasUsingFire = false;
    bool m_forced = false;
    bool m_firstTime = true;

    Ref<const Trackable> m_selectedSource;  // an area; this for the default; none for a forced fog
    float m_exitDuration = 1.6f;            // of the area selected last
    Look m_from;
    Look m_selected;
    Look m_shown;
    float m_transitionDuration = 1.f;
    float m_transitionTimer = 0.f;
    std::shared_ptr<Texture> m_texture;
};

}  // namespace game
