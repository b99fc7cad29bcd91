#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class IHUDWidget;

/// Refreshes the HUD's widgets in groups that share an interval, on real time, so that slow motion does not slow the
/// HUD and a counter's text is rebuilt at most once an interval however often its value changes.
class HUDManager {
public:
    /// Refreshes it once, at once.
    void AddWidget(IHUDWidget* widget);
    void RemoveWidget(IHUDWidget* widget);
    /// Once a frame, from the countdown to the end of the run.
    void Update();
    /// Afterwards adding and removing do nothing.
    void Clear();

private:
    struct WidgetCollection {
        std::vector<Ref<IHUDWidget>> widgets;
        float timer = 0.f;
    };

    std::map<float, WidgetCollection> m_widgets;
    bool m_cleared = false;
};

/// A piece of the HUD that the manager refreshes on an interval fixed at creation by the device's quality.
class IHUDWidget : public Component {
    CLASS(IHUDWidget, Component)

public:
    float UPDATE_INTERVAL() const { return m_updateInterval; }

    virtual void PeriodicUpdate() {}
    virtual float GetUpdateIntervalByQualityLevel(int qualityLevel) const { return 0.f; }

protected:
    /// Overrides call these first.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_updateInterval = 0.f;
};

/// A number on the HUD. Any number of changes between two refreshes cost one text and at most one animation.
class IHUDCounter : public IHUDWidget {
    CLASS(IHUDCounter, IHUDWidget)

public:
    static constexpr float MINIMUM_ANIM_INTERVAL = 0.f;

    int64_t Value() const { return m_value; }
    void setValue(int64_t value) { m_value = value; }
    bool NeedsToPrintValue() const { return m_needsToPrintValue; }
    void setNeedsToPrintValue(bool needs) { m_needsToPrintValue = needs; }
    bool NeedsToPlayAnim() const { return m_needsToPlayAnim; }
    void setNeedsToPlayAnim(bool needs) { m_needsToPlayAnim = needs; }

    /// The only way a counter's value changes.
    void UpdateValue(int64_t value, bool playAnim, bool immediate);
    void PeriodicUpdate() override;
    float GetUpdateIntervalByQualityLevel(int qualityLevel) const override;
    void PrintValue();
    void PlayAnim();

protected:
    void OnCreate() override;
    void OnStart() override;

    virtual std::string GetValueAsString() const { return std::to_string(m_value); }
    virtual void PrintValueExtended();
    /// Fires the trigger "start".
    virtual void PlayAnimExtended();
    virtual float GetMinimumAnimInterval() const { return MINIMUM_ANIM_INTERVAL; }

    Ref<Text> m_valueTxt;
    Ref<Animator> m_anim;

private:
    double m_lastAnimTimestamp = 0;
    bool m_needsToPlayAnim = false;
    bool m_needsToPrintValue = false;
    int64_t m_value = 0;
};

}  // namespace game
