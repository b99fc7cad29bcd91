#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A trigger volume of a named zone; those with the same id form one zone. MISSION_ZONE tells of the zone that the
/// dragon entered last, and of the one it falls back to on leaving that.
class ZoneTrigger : public Component {
    CLASS(ZoneTrigger, Component)

public:
    const std::string& zoneId() const { return m_zoneId; }
    /// The text id of its name.
    const std::string& zoneTid() const { return m_zoneTid; }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    /// A starting area counts only once the player has been there before.
    bool Counts() const;
    Routine CheckIntroMovement();
    void CountEntry();
    void CountExit();

    std::string m_zoneId;
    std::string m_zoneTid;
    bool m_isStartingArea = false;

    int m_inside = 0;  // colliders of the dragon
    RoutineHandle m_checkIntroMovement;
};

}  // namespace game
