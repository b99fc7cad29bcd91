/*
 * Puts a camera at a snap point's transform and lens values, at once through Apply or over time
 * through TweenTo, and slides another between two fixed places. Both snap point paths end in
 * PlaceDarkScreen, which handles the veil in front of the camera. That veil is a single object
 * shared by all snap points and hung under whichever camera used it last, so two cameras cannot
 * show it together.
 */
#include "game/menus/navigation/CameraSnapPoint.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"

namespace game {

DESCRIBE(CameraSnapPoint, changePosition, changeRotation, changeFov, fov, fov43, changeNear, nearClip, changeFar,
         farClip, darkenScreen, darkScreenDistance, darkScreenColor, darkScreenRenderQueue)
DESCRIBE(CameraTraveling, m_targetCamera, m_startingPosition, m_finalPosition, m_value, UpdateCameraPosition)

namespace {

Ref<SceneObject> s_darkScreen;
// Remembers a failed load, so a missing template is looked up once and not on every camera move.
bool s_darkScreenMissing = false;

}  // namespace

// The comparison is strict: 4:3 (about 1.33) takes `fov43`, while 3:2 (exactly 1.5) and 16:9
// (about 1.78) take `fov`.
float CameraSnapPoint::GetFOV(const Camera& camera) const {
    return camera.aspect() < FOV_43_THRESHOLD ? fov43 : fov;
}

// Built from the camera's name, so cameras that move independently need different names; with the
// same name, starting one tween kills the other's.
std::string CameraSnapPoint::GetTweenId(const Camera& camera) {
    return std::string(TWEEN_ID) + camera.name();
}

// Creates the veil on first use and again whenever the shared reference is empty. It is reparented
// only when the camera changes, keeping its local placement.
Ptr<SceneObject> CameraSnapPoint::ApplyDarkScreen(Camera& camera) {
    if (!s_darkScreen && !s_darkScreenMissing) {
        const Ptr<SceneObject> prefab = Resources::LoadTemplate(DARK_SCREEN_TEMPLATE_PATH);
        s_darkScreenMissing = !prefab;
        if (prefab) {
            s_darkScreen = prefab->Instantiate();
            s_darkScreen->setName(std::string(DARK_SCREEN_NAME));
            s_darkScreen->KeepAcrossScenes();
        }
    }
    if (!s_darkScreen) return nullptr;
    if (s_darkScreen->parent().get() != &camera.object()) s_darkScreen->SetParent(&camera.object(), Keep::Local);
    return s_darkScreen.get();
}

// `sequence` is used only when animating, and must already have its length, since the veil's
// tweens take their duration from it.
void CameraSnapPoint::PlaceDarkScreen(Camera& camera, bool animate, Tween sequence) {
    const Ref<SceneObject> veil = ApplyDarkScreen(camera).get();
    if (!veil) return;
    const Vec3 place = Vec3::forward * darkScreenDistance;
    const Ref<MeshRenderer> renderer = veil->GetComponent<MeshRenderer>().get();
    const auto tint = [renderer](Color color) {
        if (renderer && renderer->material())
            renderer->material()->SetColor("_TintColor", FixColorForDarkScreen(color));
    };
    if (!animate) {
        // Without darkening the veil is just hidden; its place, tint and queue stay as they were,
        // to be set by the next snap point that darkens.
        veil->SetActive(darkenScreen);
        if (!darkenScreen) return;
        veil->transform().setLocalPosition(place);
        tint(darkScreenColor);
        if (renderer && renderer->material()) renderer->material()->setRenderQueue(darkScreenRenderQueue);
        return;
    }
    // Switched on before the fade so that it can be seen. Switching it off is left to the end of
    // TweenTo, as doing it here would cut the fade out short.
    if (darkenScreen) veil->SetActive(true);
    Tween::To(
        veil.get(), [veil] { return veil->transform().localPosition(); },
        [veil](Vec3 position) { veil->transform().setLocalPosition(position); }, place, sequence.duration());
    Color from = renderer && renderer->material() ? renderer->material()->GetColor("_TintColor") : Color{};
    // Tint writes the alpha halved, so a veil at 0.4 is stored as 0.2. Doubling gives 0.4 back as
    // the start; without it the fade would jump to half strength on its first step.
    from.a *= 2.f;  // what is stored is halved
    // Fading out keeps the present red, green and blue and lowers only the alpha, so the veil does
    // not change hue on its way.
    const Color to = darkenScreen ? darkScreenColor : Color{from.r, from.g, from.b, 0.f};
    sequence.Join(
        Tween::Over(this, sequence.duration(), [tint, from, to](float t) { tint(Color::Lerp(from, to, t)); }));
    if (renderer && renderer->material()) {
        const int fromQueue = renderer->material()->renderQueue();
        const int toQueue = darkScreenRenderQueue;
        // The queue is a whole number, so each step is rounded: from 3000 to 3030, t = 0.5 gives
        // 3015.
        sequence.Join(Tween::Over(this, sequence.duration(), [renderer, fromQueue, toQueue](float t) {
            if (renderer && renderer->material())
                renderer->material()->setRenderQueue(static_cast<int>(
                    std::lround(static_cast<float>(fromQueue) + static_cast<float>(toQueue - fromQueue) * t)));
        }));
    }
}

void CameraSnapPoint::Apply(Camera* camera) {
    if (!camera) return;
    Transform& lens = camera->transform();
    if (changePosition) lens.setPosition(transform().position());
    if (changeRotation) lens.setRotation(transform().rotation());
    if (changeFov) camera->setFieldOfView(GetFOV(*camera));
    if (changeNear) camera->setNearClip(nearClip);
    if (changeFar) camera->setFarClip(farClip);
    PlaceDarkScreen(*camera, false, {});
}

Tween CameraSnapPoint::TweenTo(Camera* camera, float seconds, Ease ease, Callback<> onComplete) {
    if (!camera) return {};
    const std::string id = GetTweenId(*camera);
    // Must come before the new sequence takes the same id, or the new one would be killed along
    // with the old.
    Tween::KillAll(id);
    Transform& lens = camera->transform();
    Tween sequence = Tween::Sequence(camera).Id(id);
    const Ref<Camera> target = camera;
    sequence.Append(Tween::Over(camera, seconds, [](float) {}));  // fixes the length for what joins below
    if (changePosition) {
        sequence.Join(Tween::To(
                          camera, [&lens] { return lens.position(); }, [&lens](Vec3 p) { lens.setPosition(p); },
                          transform().position(), seconds)
                          .Ease(ease));
    }
    if (changeRotation) {
        // Both ends are copied at the start, so the turn heads for where the snap point was then,
        // even if it moves meanwhile.
        const Quat from = lens.rotation();
        const Quat to = transform().rotation();
        sequence.Join(Tween::Over(camera, seconds, [target, from, to](float t) {
                          if (target) target->transform().setRotation(Quat::Slerp(from, to, t));
                      }).Ease(ease));
    }
    if (changeFov) {
        sequence.Join(Tween::To(
                          camera, [target] { return target->fieldOfView(); },
                          [target](float f) { target->setFieldOfView(f); }, GetFOV(*camera), seconds)
                          .Ease(ease));
    }
    if (changeNear) {
        sequence.Join(Tween::To(
                          camera, [target] { return target->nearClip(); },
                          [target](float f) { target->setNearClip(f); }, nearClip, seconds)
                          .Ease(ease));
    }
    if (changeFar) {
        sequence.Join(Tween::To(
                          camera, [target] { return target->farClip(); }, [target](float f) { target->setFarClip(f); },
                          farClip, seconds)
                          .Ease(ease));
    }
    PlaceDarkScreen(*camera, true, sequence);
    // Copied so that the completion callback, which is bound to the camera, does not read this
    // component after it may have been destroyed.
    const bool darken = darkenScreen;
    sequence.OnComplete({camera, [darken, onComplete] {
                             if (!darken && s_darkScreen) s_darkScreen->SetActive(false);
                             onComplete();
                         }});
    return sequence.Restart();
}

// The value is clamped and stored even when the camera is missing or inactive; only the move is
// skipped. An input of 1.5 is kept as 1, and 0.25 between x = 0 and x = 8 puts the camera at x =
// 2.
void CameraTraveling::UpdateCameraPosition(float value) {
    m_value = Math::Clamp01(value);
    if (m_targetCamera && m_targetCamera->activeAndEnabled())
        m_targetCamera->transform().setPosition(Vec3::Lerp(m_startingPosition, m_finalPosition, m_value));
}

}  // namespace game
