#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UIGradient;
namespace Downloadables {
class Handle;
}

/// Draws how far a download is, with its sizes and speed. Any of its parts may be missing.
class AssetsDownloadFlowProgressBar : public Component {
    CLASS(AssetsDownloadFlowProgressBar, Component)

public:
    enum class State { NOT_INITIALIZED, IN_PROGRESS, COMPLETED, ERROR };

    /// Does nothing for none.
    void Refresh(const Downloadables::Handle* handle);
    State state() const { return m_state; }
    void DEBUG_SetState(State state) { RefreshProgressBarElements(state); }

protected:
    virtual void RefreshProgressBarElements(State newState);

private:
    Ref<Slider> m_progressBar;
    Ref<UIGradient> m_progressBarFill;
    Ref<Text> m_progressText;

    State m_state = State::NOT_INITIALIZED;
};

/// A ring around an icon that shows the state.
class AssetsDownloadFlowRadialProgressBar : public AssetsDownloadFlowProgressBar {
    CLASS(AssetsDownloadFlowRadialProgressBar, AssetsDownloadFlowProgressBar)

private:
    void RefreshProgressBarElements(State newState) override;

    Ref<Graphic> m_progressIcon;
    Ref<SceneObject> m_inProgressGroup;
    Ref<Graphic> m_inProgressArrow;
    Ref<Graphic> m_inProgressBucket;
    Ref<SceneObject> m_completedGroup;
    Ref<SceneObject> m_errorGroup;
    Ref<Graphic> m_errorIcon1;
    Ref<Graphic> m_errorIcon2;
    Ref<Graphic> m_errorBucket;
};

}  // namespace game
