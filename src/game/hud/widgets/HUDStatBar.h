#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/hud/widgets/HUDManager.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleEmitter;
class Slider;
class Transform;
}  // namespace engine

namespace game {

class IDragonData;
class UIColorFX;
class UIGradient_OLD;
enum class DamageType;
enum class ReviveReason;

/// One of the dragon's bars: health, boost energy, fury, super fury or shield. A rise fills smoothly and a fall is
/// at once, with a trail that drains behind it. The part above the dragon's own base value is the extra bar.
class HUDStatBar : public IHUDWidget, public IBroadcastListener {
    CLASS(HUDStatBar, IHUDWidget)

public:
    enum class Type { Health, Energy, Fury, SuperFury, Shield };
    enum class Bars { BASE, EXTRA, DAMAGE, BACK, COUNT };
    static constexpr float DAMAGE_BAR_ANIMATION_THRESHOLD = 10.f;

    struct Values {
        float base = 1.f;
        float extra = 1.f;
        float value = 0.f;
        float sizePerUnit = 0.01f;
        bool hasPlayer = false;
    };

    void PeriodicUpdate() override;
    float GetUpdateIntervalByQualityLevel(int qualityLevel) const override;
    void ResizeBars();
    void RefreshIcons(bool showAnimations);
    Type type() const { return m_type; }
    bool ready() const { return m_ready; }
    /// The shown value of a bar, if it has one.
    std::optional<float> SliderValue(Bars bar) const;
    /// Turns every bar about the screen's axis.
    void SetBarsRotations(float degrees);
    static bool IsEqual(float a, float b) { return std::abs(a - b) < std::numeric_limits<float>::min(); }
    bool particlesPlaying() const { return m_areParticlesPlaying; }

private:
    struct BarData {
        Ref<Transform> transform;
        Ref<Slider> slider;
        Ref<UIGradient_OLD> gradient;
        Color color1 = Color::white;
        Color color2 = Color::white;
    };

    void OnCreate() override;
    void OnStart() override { StartRoutine(Ready()); }
    void OnDestroy() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    Routine Ready();
    Values ReadValues() const;
    void OnLevelUp(const std::shared_ptr<IDragonData>&) { ResizeBars(); }
    void OnKnockOut(DamageType, Transform*);
    void OnRevive(ReviveReason);
    void OnMummyRevive();
    void OnBoostToggled(bool active);
    void OnFireReady(bool ready) { OnBoostToggled(ready); }
    Routine ShakeBars();
    void FollowFury(float compared, float smoothed);
    void RestoreGradient();
    void ShowTitle(const std::string& tid);

    Type m_type = Type::Health;
    float m_maxScreenSize = 1300.f;
    float m_damageBarSpeed = 0.25f;
    Ref<Text> m_livesAmount;
    int m_livesShown = -1;  // the free revives that the lives label counts, or -1 before it has counted any
    std::array<BarData, static_cast<size_t>(Bars::COUNT)> m_bars;
    Ref<Text> m_valueTxt;
    Ref<Text> m_title;
    std::string m_titleTid;  // written again in each new language
    Ref<SceneObject> m_icon;
    Ref<Image> m_iconImage;
    Ref<UIColorFX> m_iconColorFX;
    Ref<ParticleEmitter> m_particles;
    bool m_areParticlesPlaying = false;
    Ref<CanvasGroup> m_canvasGroup;
    float m_timer = 0.f;
    float m_timerDuration = 0.f;
    bool m_instantSet = true;
    bool m_ready = false;
    float m_extraBarLastValue = -1.f;
    float m_extraBarLastMaxValue = -1.f;
    float m_damageAnimationThreshold = 0.f;
    Ref<SceneObject> m_invulnerabilityGlow;
};

}  // namespace game
