#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"

namespace game {

class AmbientHazard;
class Decoration;

/// Ticks the decorations that have work to do each frame, such as devices and those on fire, and then the hazards.
class DecorationManager : public Singleton<DecorationManager>, public IBroadcastListener {
public:
    void RegisterDecoration(Ref<Decoration> decoration) { m_decorations.push_back(decoration); }
    void UnregisterDecoration(Ref<Decoration> decoration);
    void RegisterAmbientHazard(Ref<AmbientHazard> hazard) { m_ambientHazards.push_back(hazard); }
    void UnregisterAmbientHazard(Ref<AmbientHazard> hazard);

    /// Does nothing between areas and between runs.
    void Update();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreateInstance() override;

    std::vector<Ref<Decoration>> m_decorations;
    std::vector<Ref<AmbientHazard>> m_ambientHazards;
    bool m_updateEnabled = false;
};

}  // namespace game
