#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/controls/ScrollView.h"

namespace game {

/// The arrows at the two ends of a row that scrolls sideways: each shows while some of the row lies beyond its end,
/// so that a card cut by the edge is seen to lead on, and a tap on it glides the row that way by most of a viewport.
class ScrollArrows : public Component {
    CLASS(ScrollArrows, Component)

public:
    /// Towards the row's start, or its end.
    void ScrollBack();
    void ScrollOn();

    /// How far a tap takes the row, in widths of the viewport.
    float page() const { return m_page; }

protected:
    void OnAfterFrame() override;

private:
    void Step(float direction);

    Ref<ScrollView> m_scrollView;
    Ref<SceneObject> m_back;
    Ref<SceneObject> m_on;
    float m_page = 0.75f;
    Tween m_tween;
};

}  // namespace game
