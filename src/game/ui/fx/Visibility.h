#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"

namespace engine {
class Renderer;
class Toggle;
}  // namespace engine

namespace game {

/// Shows one group of objects while a toggle is on, and another while it is off.
class UISceneObjectToggle : public Component {
    CLASS(UISceneObjectToggle, Component)

public:
    Ptr<Toggle> toggle() const { return m_toggle; }
    void Apply(bool on) { Apply(on, !on); }
    void Apply(bool targets, bool inverseTargets);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnToggle(bool on) { Apply(on); }

    Ref<Toggle> m_toggle;
    std::vector<Ref<SceneObject>> m_targets;
    std::vector<Ref<SceneObject>> m_inverseTargets;
    bool m_initialValue = true;
};

/// Hides objects on a quality profile and all below it.
class UIHideConditionallyByProfile : public Component, public IBroadcastListener {
    CLASS(UIHideConditionallyByProfile, Component)

public:
    void UpdateVisibility(int threshold);
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {
        UpdateVisibility(lowerQualityThreshold);
    }

    int lowerQualityThreshold = 0;
    std::vector<Ref<SceneObject>> elementsToHide;

private:
    void OnCreate() override;
};

/// Fades the particles below it, as they are at its first frame, with the canvas group on its object.
class CanvasGroupSync : public Component {
    CLASS(CanvasGroupSync, Component)

private:
    void OnStart() override;
    void OnFrame() override;

    std::vector<Ref<Renderer>> m_renderers;
    std::optional<float> m_oldAlpha;
};

}  // namespace game
