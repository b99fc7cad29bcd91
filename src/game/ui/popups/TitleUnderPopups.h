#pragma once

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

namespace game {

/// A heading's ribbon that gives way to the ribbon of a popup opened over it: while such a ribbon lies across it, or
/// comes within a few units of it, this one is not drawn, so that one title shows where two would stand one upon the
/// other. It shows again as that popup closes. Which popup lies above goes by the screens first, then by the order in
/// which they opened: a heading on a screen drawn over the popups gives way to none of them, and the guided tutorial's
/// copy of a popup, on a screen over the popups', keeps its ribbon over the one that it copies.
class TitleUnderPopups : public Component {
    CLASS(TitleUnderPopups, Component)

public:
    /// Whether a ribbon of a popup above it lies across it now.
    bool covered() const { return m_covered; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    bool CoveredNow() const;

    Ref<CanvasGroup> m_group;
    bool m_covered = false;
};

}  // namespace game
