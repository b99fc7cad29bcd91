#pragma once

#include "game/world/views/ViewControl.h"

namespace game {

/// A creature whose swings each have their own sound, picked by the id its clips pass on.
class TrollViewControl : public ViewControl {
    CLASS(TrollViewControl, ViewControl)

public:
    /// An id without a sound does nothing; any other cuts the sound of the previous swing short.
    virtual void OnAttackId(int attackId);

protected:
    void OnCreate() override;
    void RemoveAudios() override;

private:
    std::vector<std::string> m_attackAudios;  // by attack id
    AttachedSound m_currentAttackAudio;
};

}  // namespace game
