/*
 * Gives cameras and objects their small behaviours: copying or widening a lens, shaking, an intro,
 * facing a point, tinting the screen, and dropping parts of a level by detail. Components that
 * depend on others' movement work in OnFrame or OnAfterFrame, and those that answer the game
 * listen to Messenger or Broadcaster. AnimatedCameraEvents and AnimatedCamera meet only through
 * the CAMERA_INTRO_DONE message. FrameColoring gathers its events into flags and turns them into
 * one eased colour per frame, while the splitters share a static list through which a change of
 * level reaches them.
 */
#include "game/fx/camera/CameraCompanions.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/DragonHealthModifier.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/fire/breath/FireBreathNew.h"

namespace game {
namespace {

constexpr std::string_view INTRO_STATE = "Intro";
constexpr float SHAKE_JOLTS = 10.f;  // in a whole shake

/// Two triangles over the whole screen, in the clip space that a full-screen pass reads.
std::shared_ptr<Mesh> MakeScreenQuad() {
    std::vector<Vertex> corners(4);
    for (size_t i = 0; i < 4; ++i) {
        // Scales 0..1 to -1..1, so a corner at 0 lands on -1 and one at 1 lands on 1, while the uv
        // stays as it was.
        corners[i].position = {QUAD_CORNERS[i].x * 2.f - 1.f, QUAD_CORNERS[i].y * 2.f - 1.f, 0.f};
        corners[i].uv = QUAD_CORNERS[i];
    }
    return std::make_shared<Mesh>(std::move(corners), std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

}  // namespace

DESCRIBE(CopyCameraValues, m_cameraToCopy)
DESCRIBE(KeepCameraWidth, m_aspect)
DESCRIBE(CameraShake)
DESCRIBE(AnimatedCamera, m_animator, m_canera, PlayIntro)
DESCRIBE(AnimatedCameraEvents, IntroDone)
DESCRIBE(LookAt, m_lookAtPointLocal, m_lookAtObject, m_editMode)
DESCRIBE(LookAtMainCamera, m_overrideCamera)
DESCRIBE(LookAtObject, lookAtObject)
DESCRIBE(FrameColoring, m_fireColor, m_superFireColor, m_iceFireColor, m_starvingColor, m_material)
DESCRIBE(WorldSplitter, Low, Medium, High)

// Cameras.

void CopyCameraValues::OnCreate() {
    m_camera = GetComponent<Camera>();
}

void CopyCameraValues::OnAfterFrame() {
    if (!m_camera || !m_cameraToCopy) return;
    // Only the camera is switched, not this component, so the copying goes on and can switch it
    // back on later.
    m_camera->setEnabled(m_cameraToCopy->enabled());
    m_camera->setAspect(m_cameraToCopy->aspect());
    m_camera->setPixelRect(m_cameraToCopy->pixelRect());
    if (m_cameraToCopy->orthographic()) {
        m_camera->setOrthographic(true);
        m_camera->setOrthographicSize(m_cameraToCopy->orthographicSize());
    } else {
        m_camera->setFieldOfView(m_cameraToCopy->fieldOfView());
    }
}

void KeepCameraWidth::OnCreate() {
    m_camera = GetComponent<Camera>();
    if (m_camera) m_fieldOfView = m_camera->fieldOfView();
}

float KeepCameraWidth::FieldOfViewFor(float aspect) const {
    // The first test also keeps a zero aspect out of the division below.
    if (aspect <= 0.f || aspect >= m_aspect) return m_fieldOfView;
    // The tangent of half the width's angle is the tangent of half the height's times the aspect,
    // and that product is held constant. With 60 degrees laid out for 16:9, a 4:3 screen gives
    // 0.577 * 1.333 = 0.770, which is about 75 degrees.
    const float halfHeight = std::tan(Math::DegToRad * m_fieldOfView * 0.5f) * m_aspect / aspect;
    return 2.f * Math::RadToDeg * std::atan(halfHeight);
}

void KeepCameraWidth::OnAfterFrame() {
    // Works from the angle stored in OnCreate, not from the camera's present one; otherwise the
    // widening would build on itself from frame to frame.
    if (m_camera) m_camera->setFieldOfView(FieldOfViewFor(m_camera->aspect()));
}

void CameraShake::OnCreate() {
    m_camera = GetComponent<Camera>();
}

void CameraShake::OnEnable() {
    Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>({this, &CameraShake::Shake});
}

void CameraShake::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::CAMERA_SHAKE>({this, &CameraShake::Shake});
}

void CameraShake::Shake(float duration, float strength) {
    if (!m_camera) return;
    // The id comes from the object's name, so cameras with different names shake apart from each
    // other, while two of the same name would end each other's shake.
    const std::string id = object().name() + std::string(TWEEN_SUFFIX);
    Tween::KillAll(id, true);
    // The jolts are spread over the duration: a shake of half a second gets 20 per second, one of
    // two seconds gets 5. The floor under the duration keeps a zero from dividing.
    Tweens::Shake(&m_camera->transform(), duration,
                  {.strength = Vec3::one * strength,
                   .joltsPerSecond = SHAKE_JOLTS / std::max(duration, 1e-3f),
                   .randomness = 90.f,
                   .fadeOut = true})
        .Id(id);
}

void AnimatedCamera::OnStart() {
    // The countdown's end asks nothing of it; the intro's end switches it off.
    Messenger::AddListener<MessengerEvents::CAMERA_INTRO_DONE>({this, [this] {
                                                                    if (m_canera) m_canera->setEnabled(false);
                                                                }});
}

void AnimatedCamera::PlayIntro() {
    // The camera goes on here and off again in the listener set in OnStart, so OnStart must have
    // run before the intro's clip ends. The camera and the animator are each optional.
    if (m_canera) m_canera->setEnabled(true);
    if (m_animator) m_animator->Play(INTRO_STATE, 0, 0.f);
}

void AnimatedCameraEvents::IntroDone() {
    Messenger::Broadcast<MessengerEvents::CAMERA_INTRO_DONE>();
}

// Looking at things.

Vec3 LookAt::lookAtPointGlobal() const {
    const Ptr<Transform> parent = transform().parent();
    return parent ? parent->TransformPoint(m_lookAtPointLocal) : m_lookAtPointLocal;
}

void LookAt::setLookAtPointGlobal(Vec3 point) {
    const Ptr<Transform> parent = transform().parent();
    // Goes through the local setter, so an object that carries the point is moved along with it.
    setLookAtPointLocal(parent ? parent->InverseTransformPoint(point) : point);
}

void LookAt::setLookAtPointLocal(Vec3 point) {
    m_lookAtPointLocal = point;
    // The object follows the point here, the reverse of OnFrame, where the point follows the
    // object. The turn itself waits for the next OnFrame.
    if (m_lookAtObject) m_lookAtObject->setPosition(lookAtPointGlobal());
    m_dirty = true;
}

void LookAt::setLookAtObject(Transform* target) {
    m_lookAtObject = target;
    // The point jumps to the object, and the setter then writes that same place back to it. With a
    // null target the last point stays in force.
    if (target) setLookAtPointGlobal(target->position());
}

void LookAt::OnFrame() {
    if (m_lookAtObject && m_lookAtObject->hasChanged()) {
        const Ptr<Transform> parent = transform().parent();
        const Vec3 world = m_lookAtObject->position();
        // Written directly and not through the setter, which would push the position back onto the
        // object that has just moved.
        m_lookAtPointLocal = parent ? parent->InverseTransformPoint(world) : world;
        m_dirty = true;
    }
    if (transform().hasChanged()) m_dirty = true;
    // The flag is taken and cleared together, so the object turns once per change and otherwise
    // keeps whatever rotation it has.
    if (!std::exchange(m_dirty, false)) return;
    transform().LookAt(lookAtPointGlobal());
}

void LookAt::OnAfterFrame() {
    // Cleared after the frame's turn, so a change flag that the turn itself raises doesn't ask for
    // another turn in the next frame. Movement after this point is still seen then.
    transform().ClearChanged();
    if (m_lookAtObject) m_lookAtObject->ClearChanged();
}

void LookAtMainCamera::setOverrideCamera(Camera* camera) {
    m_overrideCamera = camera;
    m_overrideCameraTransform = camera ? &camera->transform() : nullptr;
}

void LookAtMainCamera::OnFrame() {
    // The main camera is adopted as the override, so a later change of main camera isn't followed
    // until the override is empty again.
    if (!m_overrideCamera) setOverrideCamera(Camera::Main().get());
    // A camera that the data names is followed as well as one set later.
    if (m_overrideCamera && !m_overrideCameraTransform) m_overrideCameraTransform = &m_overrideCamera->transform();
    if (!m_overrideCameraTransform) return;
    transform().LookAt(m_overrideCameraTransform->position());
}

void LookAtObject::OnFrame() {
    if (lookAtObject) transform().LookAt(lookAtObject->position());
}

// The frame's colour.

void FrameColoring::OnCreate() {
    // Works on a copy, as the colour and intensity are written to it while drawing and would
    // otherwise show on other users of the material.
    m_material = m_material ? m_material->Copy() : Material::OfShader("Vignette")->Copy();
    m_screen = MakeScreenQuad();
    // Replaces the member's starting 0.5, so nothing is drawn until some state lifts the value
    // above MIN_VISIBLE_VALUE.
    m_value = 0.f;
    m_color = Color::black;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (const Ptr<FireBreathNew> breath = player ? player->fireBreathNew() : nullptr) {
        const Ptr<FireBreathDynamic> standard = breath->dragonFlameStandardInstance();
        const Ptr<FireBreathDynamic> super = breath->dragonFlameSuperInstance();
        // A frame colour with zero alpha counts as unset and leaves the colour from the data. The
        // player has to be registered by now for its breath to have a say.
        if (standard && standard->frameColor().a != 0.f) m_fireColor = standard->frameColor();
        if (super && super->frameColor().a != 0.f) m_superFireColor = super->frameColor();
    }
    Broadcaster::AddListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
    Messenger::AddListener<MessengerEvents::PLAYER_HEALTH_MODIFIER_CHANGED>(
        {this, &FrameColoring::OnHealthModifierChanged});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &FrameColoring::OnKo});
    Messenger::AddListener<MessengerEvents::PLAYER_REVIVE>({this, &FrameColoring::OnRevive});
}

void FrameColoring::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::FURY_RUSH_TOGGLED, this);
}

void FrameColoring::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo& info) {
    const auto& fury = Broadcaster::Payload<BroadcastEventType::FURY_RUSH_TOGGLED>(info);
    OnFury(fury.activated, fury.type, fury.color);
}

void FrameColoring::OnFury(bool enabled, BreathType type, FireColorType color) {
    m_furyOn = enabled;
    m_furyType = type;
    switch (color) {
        case FireColorType::BLUE: m_currentColor = m_superFireColor; break;
        case FireColorType::ICE: m_currentColor = m_iceFireColor; break;
        case FireColorType::RED:
        case FireColorType::LAVA: m_currentColor = m_fireColor; break;
        // Keeps the colour of the fury before it, or black if there was none.
        case FireColorType::PURPLE: break;
    }
}

void FrameColoring::OnHealthModifierChanged(const DragonHealthModifier*, const DragonHealthModifier* to) {
    // In bonus mode the two flags keep what they last held.
    if (SceneController::mode() == SceneMode::BONUS) return;
    m_starvingOn = to && to->IsStarving();
    m_criticalOn = to && to->IsCritical();
}

void FrameColoring::OnAfterFrame() {
    const float dt = Time::Delta();
    const float t = static_cast<float>(Time::Now());
    const auto ease = [&](float value, Color color, float valueRate, float colorRate) {
        // Each step covers a share of what is left: at rate 10 and 60 frames a second that is a
        // sixth, so a rise from 0 to 0.69 starts with 0.115.
        m_value = Math::Lerp(m_value, value, valueRate * dt);
        m_color = Color::Lerp(m_color, color, colorRate * dt);
    };
    // The first state that holds wins: fury, critical, starving, then knock-out. The others keep
    // their flags meanwhile, so critical health shows again by itself once fury ends.
    if (m_furyOn) {
        if (m_furyType == BreathType::Mega) ease(0.69f, m_currentColor, 15.f, 15.f);
        if (m_furyType == BreathType::Standard) ease(0.69f, m_currentColor, 10.f, 10.f);
    } else if (m_criticalOn) {
        // Aims between 0.5 and 0.9, a beat about every 1.26 seconds. Starving aims between 0.05
        // and 0.25 at half that pace, and its low point still lies above the 0.04 needed for
        // drawing.
        ease(0.7f + 0.2f * std::sin(5.f * t), m_starvingColor, 10.f, 10.f);
    } else if (m_starvingOn) {
        ease(0.15f + 0.1f * std::sin(2.5f * t), m_starvingColor, 10.f, 5.f);
    } else if (m_ko) {
        ease(0.9f + 0.05f * std::sin(2.5f * t), m_starvingColor, 10.f, 2.5f);
    } else {
        // Fades far more slowly than the states come in: from 0.69 it takes a little under three
        // seconds to fall below the visible limit.
        ease(0.f, Color::black, 1.f, 1.f);
    }
    if (!drawing()) return;
    m_material->SetColor("_Color", m_color);
    m_material->SetFloat("_Intensity", m_value);
    // The pass covers the screen whatever its transform. It stands halfway into the view of the camera that it is on,
    // as culling keeps a mesh by its bounds in the world: at the world's origin it would show only while that is seen.
    const Ptr<Camera> camera = GetComponent<Camera>();
    const float ahead = camera ? (camera->nearClip() + camera->farClip()) * 0.5f : 1.f;
    Graphics::DrawMesh(m_screen, Mat4::Translation(transform().position() + transform().forward() * ahead), m_material,
                       object().layer());
}

// Levels of detail.

std::vector<WorldSplitter*>& WorldSplitter::Manager_WorldSplitters() {
    // A local static, built on first use, so a splitter can register whatever the order of
    // start-up. The list holds plain pointers and owns nothing, so each splitter must leave it in
    // OnDestroy.
    static std::vector<WorldSplitter*> splitters;
    return splitters;
}

void WorldSplitter::Manager_RegisterWorldSplitter(WorldSplitter* splitter) {
    Manager_WorldSplitters().push_back(splitter);
}

void WorldSplitter::Manager_UnregisterWorldSplitter(WorldSplitter* splitter) {
    std::erase(Manager_WorldSplitters(), splitter);
}

void WorldSplitter::OnCreate() {
    Manager_RegisterWorldSplitter(this);
    // If the settings aren't ready yet, the part stays as it is until Manager_SetLevelsLOD is
    // called.
    if (FeatureSettingsManager::IsReady()) SetLevelsLOD(FeatureSettingsManager::LevelsLOD());
}

void WorldSplitter::OnDestroy() {
    Manager_UnregisterWorldSplitter(this);
}

void WorldSplitter::Manager_SetLevelsLOD(ELevel4Values level) {
    // A copy: those destroyed leave the list.
    for (WorldSplitter* splitter : std::vector(Manager_WorldSplitters())) splitter->SetLevelsLOD(level);
}

void WorldSplitter::SetLevelsLOD(ELevel4Values level) {
    bool keep = false;
    switch (level) {
        case ELevel4Values::high: keep = High; break;
        case ELevel4Values::mid: keep = Medium; break;
        case ELevel4Values::low: keep = Low; break;
        case ELevel4Values::very_low: keep = false; break;
    }
    // Dropping a part is final: one with Low off is destroyed at low and doesn't come back when
    // the level rises to high. At very_low it goes whatever its three switches say.
    if (keep)
        object().SetActive(true);
    else
        object().Destroy();
}

}  // namespace game
