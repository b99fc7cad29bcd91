/*
 * Keeps HUD text and animation cheap by separating a change from its display. Widgets register
 * with the run's manager when enabled and are grouped by the interval they fixed at creation;
 * Update refreshes a whole group when its timer runs out. A counter's UpdateValue normally just
 * raises flags, which the next PeriodicUpdate turns into one print and one animation.
 */
#include "game/hud/widgets/HUDManager.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"

namespace game {

DESCRIBE(IHUDWidget)
DESCRIBE(IHUDCounter, m_valueTxt)

// The manager.

void HUDManager::AddWidget(IHUDWidget* widget) {
    if (m_cleared) return;
    WidgetCollection& group = m_widgets[widget->UPDATE_INTERVAL()];
    // A widget added twice is listed once, though it is still refreshed below.
    if (std::ranges::find(group.widgets, Ref<IHUDWidget>(widget)) == group.widgets.end())
        group.widgets.emplace_back(widget);
    widget->PeriodicUpdate();
}

void HUDManager::RemoveWidget(IHUDWidget* widget) {
    const auto group = m_widgets.find(widget->UPDATE_INTERVAL());
    if (group == m_widgets.end()) return;
    std::erase(group->second.widgets, Ref<IHUDWidget>(widget));
}

void HUDManager::Update() {
    const float delta = Time::UnscaledDelta();
    for (auto& [interval, group] : m_widgets) {
        group.timer += delta;
        if (group.timer < interval) continue;
        // The overshoot is dropped, so a long frame causes one refresh and not several. At 0.25 s
        // with frames of 0.1 s, the refresh comes on every third frame.
        group.timer = 0.f;
        // A refresh may disable a widget, and so shorten the list.
        const std::vector<Ref<IHUDWidget>> widgets = group.widgets;
        for (const Ref<IHUDWidget>& widget : widgets) {
            if (widget) widget->PeriodicUpdate();
        }
    }
}

void HUDManager::Clear() {
    m_widgets.clear();
    m_cleared = true;
}

// A widget.

void IHUDWidget::OnCreate() {
    // The interval is the key of the widget's group, so it must be set before the widget is added
    // and stay the same until it is removed.
    m_updateInterval = GetUpdateIntervalByQualityLevel(FeatureSettingsManager::GetCurrentProfileLevel());
}

void IHUDWidget::OnEnable() {
    if (const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase())
        run->hudManager().AddWidget(this);
}

void IHUDWidget::OnDisable() {
    if (!ApplicationManager::IsAlive()) return;
    if (const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase())
        run->hudManager().RemoveWidget(this);
}

// A counter.

void IHUDCounter::OnCreate() {
    IHUDWidget::OnCreate();
    if (!m_valueTxt) m_valueTxt = object().GetComponentInChildren<Text>(true);
    if (m_valueTxt) m_valueTxt->setText("0");
    m_anim = GetComponent<Animator>();
}

void IHUDCounter::OnStart() {
    m_value = 0;
    m_needsToPlayAnim = false;
    PrintValue();
}

// Weaker devices refresh less often: level 0 every 0.35 s, levels 1 and 2 every 0.25 s, and 3 and
// above every 0.1 s.
float IHUDCounter::GetUpdateIntervalByQualityLevel(int qualityLevel) const {
    if (qualityLevel < 1) return 0.35f;
    if (qualityLevel < 3) return 0.25f;
    return 0.1f;
}

void IHUDCounter::UpdateValue(int64_t value, bool playAnim, bool immediate) {
    if (value != m_value) {
        m_value = value;
        m_needsToPrintValue = true;
        if (immediate) PrintValue();
    }
    // Replaces the earlier request, so a later call without animation cancels one that is still
    // waiting.
    m_needsToPlayAnim = playAnim;
    if (playAnim && immediate) PlayAnim();
}

void IHUDCounter::PeriodicUpdate() {
    if (m_needsToPrintValue) PrintValue();
    if (m_needsToPlayAnim) PlayAnim();
}

void IHUDCounter::PrintValue() {
    if (m_valueTxt) PrintValueExtended();
    // Lowered even without a text, so that a counter lacking one does not try again at each
    // refresh.
    m_needsToPrintValue = false;
}

void IHUDCounter::PrintValueExtended() {
    m_valueTxt->setText(GetValueAsString());
}

// The animator is tested here, so PlayAnimExtended may use it without a test of its own.
void IHUDCounter::PlayAnim() {
    m_needsToPlayAnim = false;
    const double now = Time::UnscaledNow();
    if (m_anim && now - m_lastAnimTimestamp >= GetMinimumAnimInterval()) PlayAnimExtended();
    m_lastAnimTimestamp = now;
}

void IHUDCounter::PlayAnimExtended() {
    m_anim->SetTrigger("start");
}

}  // namespace game
