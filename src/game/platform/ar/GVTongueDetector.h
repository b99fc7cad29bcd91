#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class ParticleEmitter;
}  // namespace engine

namespace game {

/// A dragon's animoji model: its flames, which burn while the player's tongue is out.
class DragonAnimoji : public Component {
    CLASS(DragonAnimoji, Component)

public:
    void ToggleFire(bool on);
    const std::vector<Ref<ParticleEmitter>>& particles() const { return m_particlesArray; }

private:
    void OnCreate() override;

    std::vector<Ref<ParticleEmitter>> m_particlesArray;
};

/// The animoji scene's heart: it holds the dragon's animoji model where the face is, knows whether a face and a
/// stuck-out tongue are seen, lights the dragon's fire and its sound, and starts and stops the recording.
class GVTongueDetector : public Component {
    CLASS(GVTongueDetector, Component)

public:
    static constexpr std::string_view SCENE_TEMPLATE_PATH = "AR/Animojis/PF_AnimojiSceneSetup";
    /// The expression's coefficient, 0..1, and the value from which the tongue counts as out.
    static constexpr std::string_view TONGUE_BLEND_SHAPE = "tongueOut";
    static constexpr float TONGUE_OUT_THRESHOLD = 0.5f;

    static bool IsDragonSupported(std::string_view dragonSku);

    bool faceDetected() const { return m_faceDetected; }
    bool tongueDetected() const { return m_tongueDetected; }
    Ptr<DragonAnimoji> dragonAnimojiInstance() const { return m_dragonAnimojiInstance; }

    void InitWithDragon(SceneObject* dragonTemplate);
    /// Whether the recording started.
    bool StartRecording(bool enableMicrophone);
    void StopRecording();
    void ShowPreview();

    /// For the face-tracking kit: what it sees this frame. It raises `onFaceAdded` and `onFaceRemoved` itself.
    void SetFace(bool detected, std::map<std::string, float> blendShapes);

    Event<> onFaceAdded;
    Event<> onFaceRemoved;
    Event<> onTongueDetected;
    Event<> onTongueLost;

private:
    void OnStart() override;
    void OnFrame() override;
    void InstantiateDragon(SceneObject* dragonTemplate);

    Ref<Transform> m_dragonAnimojiAnchor;
    bool m_faceDetected = false;
    bool m_tongueDetected = false;
    bool m_lastFaceDetected = false;
    std::map<std::string, float> m_currentBlendShapes;
    Ref<AudioSource> m_audio;
    Ref<DragonAnimoji> m_dragonAnimojiInstance;
};

}  // namespace game
