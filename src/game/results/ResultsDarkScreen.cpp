#include "game/results/ResultsDarkScreen.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "game/ui/layout/ViewportFitters.h"

namespace game {

DESCRIBE(ResultsDarkScreen, m_color, m_distance, m_fadeDuration, m_renderQueueOverride)

Ptr<Camera> ResultsDarkScreen::targetCamera() {
    const Ptr<ResultsDarkScreen> self = instance();
    if (self && self->m_targetCamera) return self->m_targetCamera;
    return Camera::Main();
}

void ResultsDarkScreen::setTargetCamera(Camera* camera) {
    const Ptr<ResultsDarkScreen> self = instance();
    if (!self) return;
    self->m_targetCamera = camera;
    self->LinkToCamera();
}

Ptr<MeshRenderer> ResultsDarkScreen::Screen() {
    if (m_screen) return m_screen;
    const Ptr<SceneObject> prefab = Resources::LoadTemplate(TEMPLATE_PATH);
    if (!prefab) return nullptr;
    const Ptr<SceneObject> quad = prefab->Instantiate();
    quad->KeepAcrossScenes();
    m_screen = quad->GetComponentInChildren<MeshRenderer>(true).get();
    if (m_screen && m_screen->material()) m_screen->material()->setRenderQueue(m_renderQueueOverride);
    LinkToCamera();
    return m_screen;
}

void ResultsDarkScreen::LinkToCamera() {
    const Ptr<Camera> camera = targetCamera();
    if (!m_screen || !camera) return;
    SceneObject& quad = m_screen->object();
    quad.SetParent(&camera->object(), Keep::Local);
    Vec3 place = quad.transform().localPosition();
    place.z = m_distance;
    quad.transform().setLocalPosition(place);
    if (const Ptr<AdjustDarkScreenToViewport> fitter = quad.GetComponent<AdjustDarkScreenToViewport>())
        fitter->setTargetCamera(camera.get());
}

void ResultsDarkScreen::ApplyDistance(float distance) {
    if (!m_screen) return;
    Transform& quad = m_screen->transform();
    Vec3 place = quad.localPosition();
    place.z = distance;
    quad.setLocalPosition(place);
}

void ResultsDarkScreen::ApplyColor(Color color) {
    m_current = color;
    if (m_screen && m_screen->material())
        m_screen->material()->SetColor("_TintColor", {color.r, color.g, color.b, color.a * 0.5f});
}

bool ResultsDarkScreen::shown() {
    const Ptr<ResultsDarkScreen> self = instance();
    return self && self->m_screen && self->m_screen->object().activeSelf();
}

Color ResultsDarkScreen::currentColor() {
    const Ptr<ResultsDarkScreen> self = instance();
    return self ? self->m_current : Color{};
}

void ResultsDarkScreen::Show(bool animate) {
    const Ptr<ResultsDarkScreen> self = instance();
    if (self) Show(self->m_color, self->m_distance, animate ? self->m_fadeDuration : -1.f);
}

void ResultsDarkScreen::Show(Color color, float distance, float seconds) {
    const Ptr<ResultsDarkScreen> self = instance();
    if (!self) return;
    const Ptr<MeshRenderer> screen = self->Screen();
    if (screen) screen->object().SetActive(true);
    self->LinkToCamera();
    Tween::KillAll(self.get());
    if (seconds <= 0.f) {
        self->ApplyColor(color);
        self->ApplyDistance(distance);
        return;
    }
    const Color from = self->m_current;
    const float fromDistance = screen ? screen->transform().localPosition().z : distance;
    // The tween dies with the screen, so the screen is there whenever it moves.
    Tween::Over(self.get(), seconds, [screen = self.get(), from, color, fromDistance, distance](float t) {
        screen->ApplyColor(Color::Lerp(from, color, t));
        screen->ApplyDistance(fromDistance + (distance - fromDistance) * t);
    }).Unscaled();
}

void ResultsDarkScreen::Hide(float seconds) {
    const Ptr<ResultsDarkScreen> self = instance();
    if (!self) return;
    self->Screen();
    const Color from = self->m_current;
    const Color to{from.r, from.g, from.b, 0.f};
    Tween::KillAll(self.get());
    const auto off = [screen = self.get()] {
        if (screen->m_screen) screen->m_screen->object().SetActive(false);
    };
    if (seconds <= 0.f) {
        self->ApplyColor(to);
        self->ApplyDistance(self->m_distance);
        off();
        return;
    }
    Tween::Over(self.get(), seconds,
                [screen = self.get(), from, to](float t) { screen->ApplyColor(Color::Lerp(from, to, t)); })
        .Unscaled()
        .OnComplete({self.get(), off});
}

}  // namespace game
