#pragma once

#include "standin/phone/Phone.h"

namespace standin {

/// The phone's surface tracking, scripted: a phone held at chest height, looking down at a floor that it finds a
/// moment after it is asked to look, and that lies under the middle of the picture.
class SurfaceKit {
public:
    static constexpr const char* CLASS
    = "KestioSurfaceTracking";
    /// Real seconds between the start of the search and the floor's discovery.
    static constexpr double FIND_SECONDS = 1.0;
    static constexpr float CAMERA_HEIGHT = 1.3f;
    static constexpr float CAMERA_PITCH = 35.f;  // degrees, down
    static constexpr float FLOOR_SIZE = 3.f;

    explicit SurfaceKit(Phone& phone);

private:
    Json Frame() const;

    bool m_running = false;
    std::optional<double> m_searchingSince;
};

}  // namespace standin
