/*
 * Turns pointer, selection and interactability changes into one of four states and shows it by
 * tint, sprite or animator trigger, plus a drawn scale. The handlers set flags and call
 * RefreshState, which compares state() with m_shown and calls Show only on a difference. Setters
 * that alter the look call Show directly, since the state itself may be unchanged. Enabled
 * controls are also kept in a shared list, which OnEnable and OnDisable maintain.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"

namespace engine {
namespace {

constexpr float SQUASH_SECONDS = 0.09f;
constexpr float FLASH_SECONDS = 0.12f;

// Holds plain pointers, so OnDisable has to take each control out again. Enabling or disabling a
// control changes the list and can invalidate a span from All().
std::vector<Selectable*> enabledControls;

// The order of the array must match the order of SelectionState, whose value is the index.
template <class T>
T Pick(SelectionState state, T normal, T highlighted, T pressed, T disabled) {
    return std::array{normal, highlighted, pressed, disabled}[static_cast<size_t>(state)];
}

}  // namespace

DESCRIBE(StateColors, normal, highlighted, pressed, disabled, multiplier, fadeDuration)
DESCRIBE(StateSprites, highlighted, pressed, disabled)
DESCRIBE(StateTriggers, normal, highlighted, pressed, disabled)
DESCRIBE(Selectable, m_interactable, m_navigable, m_firstFocus, m_transition, m_targetGraphic, m_colors, m_sprites,
         m_triggers, m_highlightedScale, m_pressedScale, setInteractable, Select)

Color StateColors::Of(SelectionState state) const {
    return Pick(state, normal, highlighted, pressed, disabled) * multiplier;
}

std::span<Selectable* const> Selectable::All() {
    return enabledControls;
}

void Selectable::setInteractable(bool interactable) {
    m_interactable = interactable;
    // The flag is already set here, so a refresh caused by losing the selection finds the control
    // disabled.
    if (!interactable && EventSystem::selected() == &object()) EventSystem::SetSelected(nullptr);
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && activeAndEnabled() && CanvasGroup::EffectOn(object()).interactable;
}

void Selectable::Select() {
    EventSystem::SetSelected(&object());
}

void Selectable::setTransition(Transition transition) {
    m_transition = transition;
    Show(true);
}

Ptr<Graphic> Selectable::targetGraphic() const {
    return m_targetGraphic ? Ptr(m_targetGraphic.get()) : GetComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    Show(true);
}

void Selectable::setColors(const StateColors& colors) {
    m_colors = colors;
    Show(false);
}

void Selectable::setSprites(const StateSprites& sprites) {
    m_sprites = sprites;
    Show(false);
}

void Selectable::setTriggers(const StateTriggers& triggers) {
    m_triggers = triggers;
    Show(false);
}

// Earlier checks win: Disabled hides everything else. A press dragged off the control shows
// Highlighted and turns back to Pressed when the pointer returns, as m_held outlasts the exit.
// Being selected counts only while navigating.
SelectionState Selectable::state() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if ((m_held && m_hovered) || m_flashing) return SelectionState::Pressed;
    const bool focused = EventSystem::navigating() && EventSystem::selected() == &object();
    return m_hovered || m_held || focused ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::RefreshState() {
    if (state() != m_shown) Show(false);
}

void Selectable::Show(bool instant) {
    // Nothing is shown while inactive; OnEnable shows the current state later.
    if (!activeAndEnabled()) return;
    m_shown = state();
    ShowState(m_shown, instant);

    RectTransform* rect = RectTransform::Of(object());
    if (!rect) return;
    const float scale = Pick(m_shown, 1.f, m_highlightedScale, m_pressedScale, 1.f);
    // A squash still running would go on writing its own scale against the new one. The new one
    // starts from the scale drawn now, so there is no jump. `instant` does not apply to the scale.
    m_squashing.Stop();
    if (rect->drawnScale() != scale) m_squashing = StartRoutine(Squash(scale));
}

void Selectable::ShowState(SelectionState state, bool instant) {
    Graphic* graphic = targetGraphic();
    if (m_transition == Transition::ColorTint && graphic) {
        graphic->CrossFadeTint(m_colors.Of(state), instant ? 0.f : m_colors.fadeDuration);
    } else if (auto* image = ObjectCast<Image>(graphic); image && m_transition == Transition::SpriteSwap) {
        // Normal passes no sprite, which brings back the image's own.
        image->setOverrideSprite(Pick(state, {}, m_sprites.highlighted, m_sprites.pressed, m_sprites.disabled));
    } else if (m_transition == Transition::Animation) {
        SetAnimatorTrigger(state);
    }
}

void Selectable::SetAnimatorTrigger(SelectionState state) const {
    Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    const std::array triggers{m_triggers.normal, m_triggers.highlighted, m_triggers.pressed, m_triggers.disabled};
    // Clears triggers that were set earlier and not yet used, so only the latest state's trigger
    // is waiting.
    for (const std::string& trigger : triggers) animator->ResetTrigger(trigger);
    animator->SetTrigger(triggers[static_cast<size_t>(state)]);
}

Routine Selectable::Squash(float goal) {
    const float from = rectTransform().drawnScale();
    for (float elapsed = 0.f; elapsed < SQUASH_SECONDS;) {
        elapsed += Time::UnscaledDelta();
        // The last step sets the goal itself, not a value near it. From 1 to 0.9, 0.045 of the
        // 0.09 seconds gives 0.95.
        rectTransform().setDrawnScale(elapsed < SQUASH_SECONDS ? Math::Lerp(from, goal, elapsed / SQUASH_SECONDS)
                                                               : goal);
        co_await NextFrame();
    }
}

void Selectable::FlashPressed() {
    // A second flash during the first is ignored, as the first would end it early by clearing the
    // shared flag.
    if (IsInteractable() && !m_flashing) StartRoutine(ReleaseSoon());
}

Routine Selectable::ReleaseSoon() {
    m_flashing = true;
    RefreshState();
    co_await RealSeconds(FLASH_SECONDS);
    m_flashing = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (IsInteractable()) Select();
    // Hovering is set too, because Pressed needs both flags and a press may come without an enter
    // before it. The flags are kept even when not interactable, where state() still answers
    // Disabled.
    m_held = m_hovered = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEvent&) {
    m_held = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    m_hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent&) {
    m_hovered = false;
    RefreshState();
}

void Selectable::OnEnable() {
    enabledControls.push_back(this);
    Show(true);
}

void Selectable::OnDisable() {
    std::erase(enabledControls, this);
    // Without this, a release, exit or end of flash missed while disabled would leave the control
    // looking pressed when enabled again.
    m_hovered = m_held = m_flashing = false;
    m_squashing.Stop();
    // The squash may have been stopped halfway, so the scale is put back by hand.
    if (RectTransform* rect = RectTransform::Of(object())) rect->setDrawnScale(1.f);
    m_shown = SelectionState::Normal;
    // Show would do nothing on an inactive control, so the normal look is set directly. Naming the
    // class skips overrides of ShowState in derived controls.
    Selectable::ShowState(m_shown, true);
}

}  // namespace engine
