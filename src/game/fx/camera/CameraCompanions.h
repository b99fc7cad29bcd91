#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/FuryRushToggled.h"

namespace engine {
class Animator;
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace game {

class DragonHealthModifier;
enum class DamageType;
enum class ReviveReason;
enum class ELevel4Values;

/// Keeps its camera's projection and screen rectangle as another camera's.
class CopyCameraValues : public Component {
    CLASS(CopyCameraValues, Component)

private:
    void OnCreate() override;
    void OnAfterFrame() override;

    Ref<Camera> m_cameraToCopy;
    Ref<Camera> m_camera;
};

/// Widens its camera's lens on a screen narrower than the one its scene was laid out for, so that what stands at the
/// sides stays in view; on a wider screen the lens stays as it is.
class KeepCameraWidth : public Component {
    CLASS(KeepCameraWidth, Component)

public:
    /// Degrees from top to bottom, for the camera's present shape.
    float FieldOfViewFor(float aspect) const;

private:
    void OnCreate() override;
    void OnAfterFrame() override;

    float m_aspect = 16.f / 9.f;  // width over height
    float m_fieldOfView = 60.f;   // degrees from top to bottom at `m_aspect` and wider: the camera's own
    Ref<Camera> m_camera;
};

/// Shakes its camera on CAMERA_SHAKE, whatever camera that is: one shake at a time, the newest winning.
class CameraShake : public Component {
    CLASS(CameraShake, Component)

public:
    static constexpr std::string_view TWEEN_SUFFIX = ".CameraShake";

    void Shake(float duration, float strength);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Camera> m_camera;
};

/// A camera that plays the scene's intro and switches off when it is over.
class AnimatedCamera : public Component {
    CLASS(AnimatedCamera, Component)

public:
    void PlayIntro();

private:
    void OnStart() override;

    Ref<Animator> m_animator;
    Ref<Camera> m_canera;
};

/// The hook at the end of the intro's clip.
class AnimatedCameraEvents : public Component {
    CLASS(AnimatedCameraEvents, Component)

public:
    void IntroDone();
};

/// Turns its object towards a point, which an object may carry along.
class LookAt : public Component {
    CLASS(LookAt, Component)

public:
    enum class EditMode { INDEPENDENT, LINKED, LOOK_AT_FOLLOWS_POSITION, POSITION_FOLLOWS_LOOK_AT };

    Vec3 lookAtPointLocal() const { return m_lookAtPointLocal; }
    void setLookAtPointLocal(Vec3 point);
    /// In the world: the local point through the parent's space.
    Vec3 lookAtPointGlobal() const;
    void setLookAtPointGlobal(Vec3 point);
    /// From the object's own local position.
    Vec3 lookAtPointRelative() const { return m_lookAtPointLocal - transform().localPosition(); }
    void setLookAtPointRelative(Vec3 offset) { setLookAtPointLocal(transform().localPosition() + offset); }
    Ptr<Transform> lookAtObject() const { return m_lookAtObject; }
    void setLookAtObject(Transform* target);
    EditMode editMode() const { return m_editMode; }

private:
    void OnEnable() override { m_dirty = true; }
    void OnFrame() override;
    void OnAfterFrame() override;

    Vec3 m_lookAtPointLocal{0.f, 0.f, 1.f};
    Ref<Transform> m_lookAtObject;
    EditMode m_editMode = EditMode::INDEPENDENT;
    bool m_dirty = true;
};

/// Faces a camera: the one it is given, or else the main camera.
class LookAtMainCamera : public Component {
    CLASS(LookAtMainCamera, Component)

public:
    Ptr<Camera> overrideCamera() const { return m_overrideCamera; }
    void setOverrideCamera(Camera* camera);

private:
    void OnFrame() override;

    Ref<Camera> m_overrideCamera;
    Ref<Transform> m_overrideCameraTransform;
};

/// Faces an object.
class LookAtObject : public Component {
    CLASS(LookAtObject, Component)

public:
    Ref<Transform> lookAtObject;

private:
    void OnFrame() override;
};

/// The game camera's tint of the whole picture, strongest at the edges: the glow of fury, the pulse of starving and of
/// critical health, and the dark of a knock-out.
class FrameColoring : public Component, public IBroadcastListener {
    CLASS(FrameColoring, Component)

public:
    /// Below it nothing is drawn.
    static constexpr float MIN_VISIBLE_VALUE = 0.04f;

    void OnFury(bool enabled, BreathType type, FireColorType color);
    float value() const { return m_value; }
    Color color() const { return m_color; }
    /// Whether it tints this frame.
    bool drawing() const { return m_value > MIN_VISIBLE_VALUE; }

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override;
    void OnHealthModifierChanged(const DragonHealthModifier* from, const DragonHealthModifier* to);
    void OnKo(DamageType, Transform*) { m_ko = true; }
    void OnRevive(ReviveReason) { m_ko = false; }

    Color m_fireColor = Color::black;
    Color m_superFireColor = Color::black;
    Color m_iceFireColor = Color::black;
    Color m_starvingColor = Color::black;
    float m_value = 0.5f;
    Color m_color;
    std::shared_ptr<Material> m_material;
    std::shared_ptr<Mesh> m_screen;
    bool m_furyOn = false;
    BreathType m_furyType = BreathType::None;
    Color m_currentColor = Color::black;
    bool m_starvingOn = false;
    bool m_criticalOn = false;
    bool m_ko = false;
};

/// A part of a level that exists only from some level of detail up.
class WorldSplitter : public Component {
    CLASS(WorldSplitter, Component)

public:
    static void Manager_SetLevelsLOD(ELevel4Values level);
    static void Manager_RegisterWorldSplitter(WorldSplitter* splitter);
    static void Manager_UnregisterWorldSplitter(WorldSplitter* splitter);
    void SetLevelsLOD(ELevel4Values level);

    bool Low = true;
    bool Medium = true;
    bool High = true;

private:
    void OnCreate() override;
    void OnDestroy() override;

    static std::vector<WorldSplitter*>& Manager_WorldSplitters();
};

}  // namespace game
