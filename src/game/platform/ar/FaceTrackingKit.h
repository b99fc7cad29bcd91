#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

class GVTongueDetector;

/// The device's face tracking and screen recording, as the animoji screen uses them. Without them every call does
/// nothing and answers false or nothing.
namespace FaceTrackingKit {

bool IsFaceTrackingSupported();
bool IsScreenRecordingSupported();
void StartSession();
void StopSession();
/// Whether the recording started. Its failure is told by `LastError`.
bool StartRecording(bool enableMicrophone);
void StopRecording();
/// A finished recording is ready to be previewed and shared.
bool IsRecordingAvailable();
/// The platform's preview of the last recording, from which the player shares it.
void ShowPreview();
/// The recorder's last error text, empty when there was none.
std::string LastError();

}  // namespace FaceTrackingKit

/// The face that the front camera sees: it follows the face's pose and hands the detector whether a face is seen and
/// its expression.
class ARFaceAnchor : public Component {
    CLASS(ARFaceAnchor, Component)

public:
    Ptr<GVTongueDetector> detector() const { return m_detector; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<GVTongueDetector> m_detector;
    /// The pose's change per unit of the face's, so that the model turns as a mirror would.
    float m_turnFactor = 1.f;
};

/// The front camera, which draws the face's scene over the menu.
class ARFaceCameraTracker : public Component {
    CLASS(ARFaceCameraTracker, Component)

public:
    Ptr<Camera> trackingCamera() const { return m_camera; }

private:
    void OnCreate() override;

    Ref<Camera> m_camera;
};

}  // namespace game
