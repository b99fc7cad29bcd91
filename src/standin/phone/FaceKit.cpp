#include "standin/phone/FaceKit.h"

#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "standin/phone/Gallery.h"

namespace standin {
namespace {

Json Vector(double x, double y, double z) {
    return Json::Array({x, y, z});
}

}  // namespace

FaceKit::FaceKit(Phone& phone) : m_phone(phone) {
    phone.ProvideConstant(CLASS, "IsFaceTrackingSupported", true);
    phone.ProvideConstant(CLASS, "IsScreenRecordingSupported", true);
    phone.ProvideAction(CLASS, "StartSession", [this](const Json&) {
        if (!m_sessionSince) m_sessionSince = engine::Time::Real();
    });
    phone.ProvideAction(CLASS, "StopSession", [this](const Json&) {
        m_sessionSince.reset();
        StopRecording();
    });
    phone.Provide(CLASS, "GetFace", [this](const Json&) { return Face(); });
    phone.Provide(CLASS, "StartRecording",
                  [this](const Json& arguments) { return StartRecording(arguments[0].AsBool()); });
    phone.ProvideAction(CLASS, "StopRecording", [this](const Json&) { StopRecording(); });
    phone.Provide(CLASS, "IsRecording", [this](const Json&) { return m_recordingSince.has_value(); });
    phone.Provide(CLASS, "IsRecordingAvailable", [this](const Json&) { return m_clipReady; });
    phone.Provide(CLASS, "GetLastError", [this](const Json&) { return m_lastError; });
    phone.ProvideAction(CLASS, "ShowPreview", [this](const Json&) { ShowPreview(); });
}

Json FaceKit::Face() const {
    Json face = Json::Object({{"found", false}});
    if (!m_sessionSince) return face;
    const double seconds = engine::Time::Real() - *m_sessionSince;
    if (seconds < FACE_SECONDS) return face;
    const double inCycle = std::fmod(seconds, CYCLE_SECONDS);
    const bool tongueOut = inCycle >= TONGUE_FROM && inCycle < TONGUE_TO;
    // A head held at arm's length, turning a little to either side and nodding less.
    face.Set("found", true);
    face.Set("position", Vector(0.0, 0.0, 0.45));
    face.Set("rotation", Vector(4.0 * std::sin(seconds * 1.3), 14.0 * std::sin(seconds * 0.9), 0.0));
    face.Set("blendShapes", Json::Object({{"tongueOut", tongueOut ? 0.85 : 0.05},
                                          {"jawOpen", tongueOut ? 0.6 : 0.1},
                                          {"eyeBlinkLeft", 0.0},
                                          {"eyeBlinkRight", 0.0}}));
    return face;
}

bool FaceKit::StartRecording(bool microphone) {
    m_lastError.clear();
    m_clipReady = false;
    switch (m_phone.AnswerTo(Phone::Request::Recording)) {
        case Phone::Answer::No: m_lastError = DECLINED; return false;
        case Phone::Answer::Fail: m_lastError = FAILED; return false;
        default: break;
    }
    m_recordingSince = engine::Time::Real();
    m_withMicrophone = microphone;
    return true;
}

void FaceKit::StopRecording() {
    // The error belonged to the recording that ends here.
    m_lastError.clear();
    if (!m_recordingSince) return;
    m_clipSeconds = engine::Time::Real() - *m_recordingSince;
    m_recordingSince.reset();
    m_clipReady = true;
}

void FaceKit::ShowPreview() {
    if (!m_clipReady) return;
    // The player shares the clip from the preview at once; the desktop keeps what it would have shown.
    const std::filesystem::path folder = Gallery::Folder();
    if (!Files::CreateFolder(folder)) return;
    std::filesystem::path target;
    for (int number = static_cast<int>(m_shared.size()) + 1;; ++number) {
        target = folder / fmt::format("Gorvland_clip_{:04}.json", number);
        if (!Files::Exists(target)) break;
    }
    const Json clip = Json::Object({{"seconds", m_clipSeconds}, {"microphone", m_withMicrophone}});
    if (Files::Write(target, clip.ToString())) m_shared.push_back(target);
    m_clipReady = false;
}

}  // namespace standin
