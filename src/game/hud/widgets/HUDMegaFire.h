#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

enum class BreathType;

/// The two tints of a fire icon of the interface: its body and its heart.
class UIIconFireColors : public Component {
    CLASS(UIIconFireColors, Component)

public:
    void UpdateColor();
    float alpha() const { return m_baseColor.a; }
    void setAlpha(float alpha);

private:
    void OnCreate() override { UpdateColor(); }

    Ref<Image> m_baseImage;
    Ref<Image> m_insideImage;
    Color m_baseColor{243.f / 255.f, 68.f / 255.f, 5.f / 255.f, 1.f};
    Color m_insideColor{247.f / 255.f, 180.f / 255.f, 8.f / 255.f, 1.f};
};

/// One flame of the mega fury's row: it lights up as the super-fury meter passes it, and burns down while the mega
/// fury lasts.
class HUDMegaFireSlot : public Component {
    CLASS(HUDMegaFireSlot, Component)

public:
    enum class State { Empty, Fill, Full, Consume };
    static constexpr float FILL_SPEED = 4.f;   // alpha a second: a quarter of a second to light
    static constexpr float LET_GO_AT = 0.25f;  // the drain's effect fades out below this much left

    void Fill();
    /// Down to `delta`, the share of the flame still burning.
    void Consume(float delta);
    void Full();
    void Empty();
    void CreatePools();
    State state() const { return m_state; }
    float iconAlpha() const;

private:
    void OnStart() override;
    void OnFrame() override;
    Ptr<UIIconFireColors> icon();

    ParticleData m_burstParticle;
    ParticleData m_consumeParticle;
    Ref<UIIconFireColors> m_icon;
    float m_delta = 0.f;
    State m_state = State::Empty;
    Ref<SceneObject> m_consumeEffect;
};

/// The row of mega-fury flames: as many as the super-fury meter holds, lit one a frame as it fills, put out from the
/// last while a mega fury burns.
class HUDMegaFireRushBar : public Component, public IBroadcastListener {
    CLASS(HUDMegaFireRushBar, Component)

public:
    enum class State { Setup, Filling_Up, PreActive, Active };

    State state() const { return m_state; }
    int tokens() const { return m_megaFireTokens; }
    int progress() const { return m_megaFireProgress; }
    /// Lights the first flames for the meter's share, hides those beyond `tokens`, and starts following the meter.
    void Arrange(int tokens, float superFuryProgression);
    /// One frame's work: the super fury's share, 0 to 1; read from the player's dragon in a run.
    void Step(float superFuryProgression);

private:
    void OnStart() override { StartRoutine(Setup()); }
    void OnDestroy() override;
    void OnFrame() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnPrewarm(BreathType type, float seconds);
    Routine Setup();
    HUDMegaFireSlot* Slot(int index) const;

    std::vector<Ref<HUDMegaFireSlot>> m_slotList;
    int m_megaFireTokens = 0;
    int m_megaFireProgress = 0;
    State m_state = State::Setup;
};

/// Replays the tweens with the id "fireRushIn" whenever a fire rush starts.
class HUDFireRush : public Component, public IBroadcastListener {
    CLASS(HUDFireRush, Component)

public:
    static constexpr std::string_view TWEEN_ID = "fireRushIn";

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
};

}  // namespace game
