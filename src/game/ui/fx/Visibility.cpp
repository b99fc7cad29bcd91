/*
 * Switches groups of objects, or fades particles, to follow some other state. The toggle and the
 * quality profile act through events, each after applying a first state on creation, while the
 * canvas group's alpha is polled every frame and passed on only when it differs.
 */
#include "game/ui/fx/Visibility.h"

#include "engine/particles/ParticleRenderer.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Toggle.h"
#include "game/app/FeatureSettingsManager.h"

namespace game {
namespace {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (SceneObject* object : objects) {
        // Entries that are unset or whose object is gone are passed over.
        if (object) object->SetActive(active);
    }
}

}  // namespace

DESCRIBE(UISceneObjectToggle, m_toggle, m_targets, m_inverseTargets, m_initialValue)
DESCRIBE(UIHideConditionallyByProfile, lowerQualityThreshold, elementsToHide)
DESCRIBE(CanvasGroupSync)

void UISceneObjectToggle::OnCreate() {
    m_toggle->setIsOn(m_initialValue);
    // The listener is added only in OnEnable, so the first state is applied directly and does not
    // depend on the toggle's event.
    Apply(m_initialValue);
}

void UISceneObjectToggle::OnEnable() {
    m_toggle->onValueChanged().Add({this, &UISceneObjectToggle::OnToggle});
}

void UISceneObjectToggle::OnDisable() {
    if (m_toggle) m_toggle->onValueChanged().Remove({this, &UISceneObjectToggle::OnToggle});
}

void UISceneObjectToggle::Apply(bool targets, bool inverseTargets) {
    SetAllActive(m_targets, targets);
    SetAllActive(m_inverseTargets, inverseTargets);
}

void UIHideConditionallyByProfile::OnCreate() {
    Broadcaster::AddListener(BroadcastEventType::QUALITY_PROFILE_CHANGED, this);
    UpdateVisibility(lowerQualityThreshold);
}

void UIHideConditionallyByProfile::UpdateVisibility(int threshold) {
    // The comparison is strict: with a threshold of 2, level 2 hides the elements and level 3
    // shows them.
    SetAllActive(elementsToHide, threshold < FeatureSettingsManager::GetCurrentProfileLevel());
}

void CanvasGroupSync::OnStart() {
    for (Renderer* renderer : GetComponentsInChildren<ParticleRenderer>(true)) m_renderers.emplace_back(renderer);
}

void CanvasGroupSync::OnFrame() {
    const float alpha = GetComponent<CanvasGroup>()->alpha();
    // The old alpha starts empty, which equals no number, so the first frame writes even an alpha
    // of 1.
    if (std::exchange(m_oldAlpha, alpha) == alpha) return;
    for (Renderer* renderer : m_renderers) {
        if (renderer) renderer->properties().SetFloat("_GlobalAlpha", alpha);
    }
}

}  // namespace game
