#pragma once

#include "engine/base/Vector.h"
#include "game/meta/rewards/trackers/TrackerBase.h"

namespace game {

/// Base of the trackers that count the whole world units that the dragon moves while something holds.
class TrackerBaseDistance : public TrackerBase {
public:
    void InitValue(int64_t initialValue) override;

protected:
    TrackerBaseDistance();

    virtual void OnGameStarted();
    void SetCounting(bool counting);

private:
    void OnGameUpdated();

    bool m_updateDistance = false;
    float m_deltaDistance = 0.f;         // towards the next unit
    std::optional<Vec3> m_lastPosition;  // none while there is no dragon
};

class TrackerDistance : public TrackerBaseDistance {
    void OnGameStarted() override;
};

class TrackerDiveDistance : public TrackerBaseDistance {
public:
    TrackerDiveDistance();
};

class TrackerSpaceDistance : public TrackerBaseDistance {
public:
    TrackerSpaceDistance();
};

}  // namespace game
