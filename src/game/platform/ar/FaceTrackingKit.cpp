/*
 * Wraps the native face tracking and screen recording class in C++ calls, and feeds its face data
 * to the scene. While ARFaceAnchor is enabled a session runs; on each frame it polls the face,
 * turns its own transform and passes the blend shapes to the detector.
 */
#include "game/platform/ar/FaceTrackingKit.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "game/platform/ar/GVTongueDetector.h"
#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

constexpr NativeClass FACE_KIT{"KestioFaceTracking"};

Vec3 ReadVec3(const Json& value) {
    return {value[0].AsFloat(), value[1].AsFloat(), value[2].AsFloat()};
}

}  // namespace

DESCRIBE(ARFaceAnchor, m_detector, m_turnFactor)
DESCRIBE(ARFaceCameraTracker)

bool FaceTrackingKit::IsFaceTrackingSupported() {
    return FACE_KIT.Call("IsFaceTrackingSupported").AsBool();
}

bool FaceTrackingKit::IsScreenRecordingSupported() {
    return FACE_KIT.Call("IsScreenRecordingSupported").AsBool();
}

void FaceTrackingKit::StartSession() {
    FACE_KIT.Call("StartSession");
}

void FaceTrackingKit::StopSession() {
    FACE_KIT.Call("StopSession");
}

bool FaceTrackingKit::StartRecording(bool enableMicrophone) {
    return FACE_KIT.Call("StartRecording", {enableMicrophone}).AsBool();
}

void FaceTrackingKit::StopRecording() {
    FACE_KIT.Call("StopRecording");
}

bool FaceTrackingKit::IsRecordingAvailable() {
    return FACE_KIT.Call("IsRecordingAvailable").AsBool();
}

void FaceTrackingKit::ShowPreview() {
    FACE_KIT.Call("ShowPreview");
}

std::string FaceTrackingKit::LastError() {
    return FACE_KIT.Call("GetLastError").AsString();
}

// The session follows the component's enabled state, so disabling the anchor also ends the
// tracking.
void ARFaceAnchor::OnEnable() {
    FaceTrackingKit::StartSession();
}

void ARFaceAnchor::OnDisable() {
    FaceTrackingKit::StopSession();
}

void ARFaceAnchor::OnFrame() {
    const Json face = FACE_KIT.Call("GetFace");
    const bool found = face["found"].AsBool();
    if (found) {
        // The front camera sees the player as a mirror does: a turn to the player's left turns the model to its right.
        const Vec3 turn = ReadVec3(face["rotation"]);
        // The factor scales x and y, while z just changes sign: with a factor of 0.5, (10, 20, 5)
        // becomes (5, -10, -5). Without a face the last rotation stays.
        transform().setLocalRotation(Quat::Euler({turn.x * m_turnFactor, -turn.y * m_turnFactor, -turn.z}));
    }
    if (!m_detector) return;
    std::map<std::string, float> shapes;
    for (const auto& [name, value] : face["blendShapes"].members()) shapes[name] = value.AsFloat();
    // Read before SetFace passes on the new value, so the events mark changes, not every frame.
    // They fire after it, when the shapes have been handed over.
    const bool wasFound = m_detector->faceDetected();
    m_detector->SetFace(found, std::move(shapes));
    if (found && !wasFound) m_detector->onFaceAdded.Invoke();
    if (!found && wasFound) m_detector->onFaceRemoved.Invoke();
}

void ARFaceCameraTracker::OnCreate() {
    m_camera = GetComponentInChildren<Camera>(true);
}

}  // namespace game
