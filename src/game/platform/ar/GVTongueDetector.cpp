/*
 * Turns the face data passed to `SetFace` into the model's visibility, flames, sound and events.
 * `SetFace` only stores what it is given; `OnFrame` compares that with what was last shown and
 * acts on a change alone. `InitWithDragon` supplies the model, and while there is none the sound
 * and the events still follow the tongue.
 */
#include "game/platform/ar/GVTongueDetector.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/platform/ar/FaceTrackingKit.h"

namespace game {

DESCRIBE(DragonAnimoji)
DESCRIBE(GVTongueDetector, m_dragonAnimojiAnchor)

void DragonAnimoji::OnCreate() {
    m_particlesArray.clear();
    for (ParticleEmitter* emitter : object().GetComponentsInChildren<ParticleEmitter>(false))
        m_particlesArray.emplace_back(emitter);
}

// The array already holds the emitters found among the children, so each is told by itself,
// without its own children.
void DragonAnimoji::ToggleFire(bool on) {
    for (const Ref<ParticleEmitter>& emitter : m_particlesArray) {
        if (!emitter) continue;
        if (on) {
            emitter->Play(Children::Without);
        } else {
            emitter->Stop(Children::Without);
        }
    }
}

bool GVTongueDetector::IsDragonSupported(std::string_view dragonSku) {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, dragonSku);
    return def && def->Has("animojiPrefab");
}

void GVTongueDetector::OnStart() {
    m_audio = GetComponent<AudioSource>();
}

void GVTongueDetector::InitWithDragon(SceneObject* dragonTemplate) {
    InstantiateDragon(dragonTemplate);
}

void GVTongueDetector::InstantiateDragon(SceneObject* dragonTemplate) {
    if (!dragonTemplate) return;
    SceneObject* const anchor = m_dragonAnimojiAnchor ? &m_dragonAnimojiAnchor->object() : &object();
    const Ptr<SceneObject> model = dragonTemplate->Instantiate(anchor, Keep::Local);
    if (!model) return;
    // The component is looked up before the model is hidden, and the reference is what `OnFrame`
    // later uses to show it.
    m_dragonAnimojiInstance = model->GetComponentInChildren<DragonAnimoji>(true);
    // Out of sight until a face is seen.
    model->SetActive(false);
}

bool GVTongueDetector::StartRecording(bool enableMicrophone) {
    // Sent before the attempt, so a recording that fails to start is reported as well.
    GVTrackingManager::Instance()->Notify_AnimojiRecord();
    return FaceTrackingKit::StartRecording(enableMicrophone);
}

void GVTongueDetector::StopRecording() {
    FaceTrackingKit::StopRecording();
}

void GVTongueDetector::ShowPreview() {
    FaceTrackingKit::ShowPreview();
}

void GVTongueDetector::SetFace(bool detected, std::map<std::string, float> blendShapes) {
    m_faceDetected = detected;
    // The whole map is replaced, so no coefficient lingers from an earlier call.
    m_currentBlendShapes = std::move(blendShapes);
}

void GVTongueDetector::OnFrame() {
    if (m_faceDetected != m_lastFaceDetected) {
        if (m_dragonAnimojiInstance) m_dragonAnimojiInstance->object().SetActive(m_faceDetected);
        m_lastFaceDetected = m_faceDetected;
    }
    const auto shape = m_currentBlendShapes.find(std::string(TONGUE_BLEND_SHAPE));
    // A coefficient of 0.5 counts as out, 0.49 does not. A lost face or a missing coefficient
    // counts as in, so the fire also goes out when the face leaves.
    const bool tongueOut =
        m_faceDetected && shape != m_currentBlendShapes.end() && shape->second >= TONGUE_OUT_THRESHOLD;
    if (tongueOut == m_tongueDetected) return;
    // Set before the events, so that a listener asking `tongueDetected` gets the new state.
    m_tongueDetected = tongueOut;
    if (m_dragonAnimojiInstance) m_dragonAnimojiInstance->ToggleFire(tongueOut);
    if (tongueOut) {
        if (m_audio) m_audio->Play();
        ControlPanel::Log("TONGUE DETECTED");
        onTongueDetected.Invoke();
    } else {
        if (m_audio) m_audio->Stop();
        ControlPanel::Log("TONGUE LOST");
        onTongueLost.Invoke();
    }
}

}  // namespace game
