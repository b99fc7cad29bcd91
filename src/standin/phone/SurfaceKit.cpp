#include "standin/phone/SurfaceKit.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"

namespace standin {
namespace {

/// The floor's middle lies this far ahead of the phone's feet, where the middle of the picture meets it.
float FloorAhead() {
    return SurfaceKit::CAMERA_HEIGHT / std::tan(SurfaceKit::CAMERA_PITCH * engine::Math::DegToRad);
}

Json Vector(float x, float y, float z) {
    return Json::Array({x, y, z});
}

}  // namespace

SurfaceKit::SurfaceKit(Phone& phone) {
    phone.ProvideConstant(CLASS, "IsSurfaceTrackingSupported", true);
    phone.ProvideAction(CLASS, "StartSession", [this](const Json&) { m_running = true; });
    phone.ProvideAction(CLASS, "StopSession", [this](const Json&) {
        m_running = false;
        m_searchingSince.reset();
    });
    phone.ProvideAction(CLASS, "ResetSession", [this](const Json&) { m_searchingSince.reset(); });
    phone.ProvideAction(CLASS, "StartDetection", [this](const Json&) {
        if (m_running && !m_searchingSince) m_searchingSince = engine::Time::Real();
    });
    phone.Provide(CLASS, "GetFrame", [this](const Json&) { return Frame(); });
}

Json SurfaceKit::Frame() const {
    Json frame = Json::Object();
    if (!m_running) return frame;
    frame.Set("camera", Json::Object({{"position", Vector(0.f, CAMERA_HEIGHT, 0.f)},
                                      {"rotation", Vector(CAMERA_PITCH, 0.f, 0.f)}}));
    Json planes = Json::Array();
    if (m_searchingSince && engine::Time::Real() - *m_searchingSince >= FIND_SECONDS) {
        planes.Add(Json::Object({{"id", "floor"},
                                 {"center", Vector(0.f, 0.f, FloorAhead())},
                                 {"size", Json::Array({FLOOR_SIZE, FLOOR_SIZE})}}));
    }
    frame.Set("planes", planes);
    return frame;
}

}  // namespace standin
