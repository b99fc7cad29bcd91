#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Base of the China popups that act every frame, or on the back key.
class KPXComponent : public Component {
    CLASS(KPXComponent, Component)

protected:
    virtual void OnUpdate() {}
    /// Not while input is locked, nor before the guided tutorial has ended.
    virtual void OnBackButton() {}

private:
    void OnFrame() override;
};

}  // namespace game
