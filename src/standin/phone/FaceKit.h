#pragma once

#include "standin/phone/Phone.h"

namespace standin {

/// The phone's front camera, face tracking and screen recorder, scripted: a face comes into view a moment after the
/// session starts, turns gently from side to side and sticks its tongue out for two seconds in every ten. A
/// recording runs until it is stopped; its clip can then be previewed, and sharing it from the preview puts it in the
/// gallery's folder. `Phone::Request::Recording` answered `No` is the player declining to record, `Fail` a recorder
/// that does not start.
class FaceKit {
public:
    static constexpr const char* CLASS
    = "KestioFaceTracking";
    /// Real seconds from the start of the session.
    static constexpr double FACE_SECONDS = 0.8;
    static constexpr double CYCLE_SECONDS = 10.0;
    static constexpr double TONGUE_FROM = 3.0;
    static constexpr double TONGUE_TO = 5.0;
    /// The recorder's words for the player's refusal and for a recorder that does not start.
    static constexpr std::string_view DECLINED = "The user declined application recording (-5801)";
    static constexpr std::string_view FAILED = "Recording failed to start (-5803)";

    explicit FaceKit(Phone& phone);

    /// The clips shared from the preview, oldest first.
    const std::vector<std::filesystem::path>& shared() const { return m_shared; }
    /// Whether the microphone was on in the last recording.
    bool lastWithMicrophone() const { return m_withMicrophone; }

private:
    Json Face() const;
    bool StartRecording(bool microphone);
    void StopRecording();
    void ShowPreview();

    Phone& m_phone;
    std::optional<double> m_sessionSince;
    std::optional<double> m_recordingSince;
    double m_clipSeconds = 0.0;
    bool m_clipReady = false;
    bool m_withMicrophone = false;
    std::string m_lastError;
    std::vector<std::filesystem::path> m_shared;
};

}  // namespace standin
