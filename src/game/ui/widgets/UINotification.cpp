/*
 * Creates badges and runs their endless pulse around the show and hide animations of the base
 * class. The pulse is built once, paused, and is restarted on enabling and when a show completes;
 * a hide rewinds it first.
 */
#include "game/ui/widgets/UINotification.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

DESCRIBE(UINotification, m_targetScale, m_pauseDuration, m_scaleUpDuration, m_scaleDownDuration, m_scaleUpEase,
         m_scaleDownEase)

Ptr<UINotification> UINotification::Create(RectTransform* parent, std::string_view templatePath) {
    const Ptr<SceneObject> badge = Resources::LoadTemplate(templatePath.empty() ? DEFAULT_TEMPLATE_PATH : templatePath)
                                       ->Instantiate(parent ? &parent->object() : nullptr);
    // Measured from the badge's anchor: a parent of 100 by 50 puts it at (-40, -20).
    if (parent) RectTransform::Of(*badge)->setAnchoredPosition(parent->size() * -0.4f);
    return badge->GetComponent<UINotification>();
}

void UINotification::OnCreate() {
    // With the default durations a round takes 2.65 seconds: 1.5 at rest, 0.15 growing and 1
    // settling back to a scale of 1.
    m_idleSequence = Tween::Sequence(this)
                         .AppendInterval(m_pauseDuration)
                         .Append(Tweens::Scale(&transform(), m_targetScale, m_scaleUpDuration).Ease(m_scaleUpEase))
                         .Append(Tweens::Scale(&transform(), 1.f, m_scaleDownDuration).Ease(m_scaleDownEase))
                         .Loops(Tween::FOREVER)
                         .Pause();
}

void UINotification::Hide(bool animate, bool disableAfterAnimation) {
    // The pulse would fight the hide's own scaling, and must not be taken for the shown size.
    if (m_idleSequence.playing()) m_idleSequence.Rewind();
    ShowHideAnimator::Hide(animate, disableAfterAnimation);
}

void UINotification::OnSequenceCompleted() {
    // The same callback ends shows and hides, so the visibility decides whether the pulse starts
    // over or stays still.
    visible() ? m_idleSequence.Restart() : m_idleSequence.Pause();
    ShowHideAnimator::OnSequenceCompleted();
}

}  // namespace game
