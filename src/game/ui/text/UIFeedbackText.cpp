/*
 * Builds a short message from a template and plays its life as one tween sequence: pop in, hold,
 * float away, destroy. The public ways to launch it differ only in how the position is given; each
 * converts it and passes it on until it is in the parent's local space, where the copy is made.
 * GenerateSequence can run again on a live message, because it first returns to the look and place
 * recorded on its first run.
 */
#include "game/ui/text/UIFeedbackText.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace {

// Shares of the duration.
constexpr float POP_IN = 0.1f;
// Runs alongside the pop, so it adds nothing to the total length while it is the shorter of the
// two.
constexpr float FADE_IN = 0.075f;
constexpr float HOLD = 0.2f;
constexpr float FLOAT_AWAY = 0.7f;
/// A share of the canvas's reference height.
constexpr float RISE = 0.25f;

}  // namespace

DESCRIBE(UIFeedbackText, m_duration)
DESCRIBE(UIFeedbackTextTrigger, m_text, m_position, m_parent, m_name, m_templatePath, Show)

Ptr<UIFeedbackText> UIFeedbackText::CreateAndLaunch(std::string_view text, Vec2 viewportPos, RectTransform* parent,
                                                    std::string_view name, std::string_view templatePath) {
    if (!parent) return nullptr;
    const RectTransform& canvas = Canvas::Of(parent->object())->rectTransform();
    // Fractions count from the rectangle's minimum corner. On a canvas of 1000 by 500 whose
    // minimum is (-500, -250), (0.5, 0.5) becomes (0, 0).
    return CreateAndLaunch(text, &canvas, canvas.rect().min() + viewportPos * canvas.size(), parent, name,
                           templatePath);
}

Ptr<UIFeedbackText> UIFeedbackText::CreateAndLaunch(std::string_view text, const RectTransform* anchor, Vec2 offset,
                                                    RectTransform* parent, std::string_view name,
                                                    std::string_view templatePath) {
    if (!parent) return nullptr;
    const Vec3 localPos = TransformExt::TransformPoint(*Ptr(anchor), Vec3(offset), parent);
    return CreateAndLaunchLocal(text, localPos, parent, name, templatePath);
}

Ptr<UIFeedbackText> UIFeedbackText::CreateAndLaunchLocal(std::string_view text, Vec3 localPos, RectTransform* parent,
                                                         std::string_view name, std::string_view templatePath) {
    if (!parent) return nullptr;
    const Ptr<SceneObject> source =
        Resources::LoadTemplate(templatePath.empty() ? DEFAULT_TEMPLATE_PATH : templatePath);
    // Has to come before the copy is made, since the copy takes the same name under the same
    // parent.
    if (const Ptr<SceneObject> older = parent->object().FindDescendant(name)) older->DestroyNow();

    const Ptr<SceneObject> copy = source->Instantiate(&parent->object());
    copy->setName(std::string(name));
    // Only x and y come from the caller; the depth stays that of the template.
    copy->transform().setLocalPosition(Vec3(localPos.xy(), source->transform().localPosition().z));
    const Ptr<UIFeedbackText> feedback = copy->GetComponent<UIFeedbackText>();
    feedback->text()->setText(text);
    // Position and text are set by now, as the first run records the position as the one to return
    // to.
    feedback->GenerateSequence(true);
    return feedback;
}

Ptr<Text> UIFeedbackText::text() const {
    return GetComponent<Text>();
}

void UIFeedbackText::setDuration(float seconds) {
    m_duration = seconds;
    GenerateSequence(true);
}

void UIFeedbackText::GenerateSequence(bool autoPlay) {
    ClearSequence();
    const Ptr<Text> label = text();
    // Recorded once only. A later run may find the label half faded or moved, and must not take
    // that for its original state.
    if (!m_originalValues) m_originalValues = {label->color().a, transform().localScale(), transform().localPosition()};
    label->SetAlpha(m_originalValues->alpha);
    transform().setLocalScale(m_originalValues->localScale);
    transform().setLocalPosition(Vec3(m_originalValues->localPosition.xy(), transform().localPosition().z));

    const Ptr<CanvasScaler> scaler = GetComponentInParents<CanvasScaler>();
    const float rise = RISE * (scaler ? scaler->referenceResolution() : UIConstants::CANVAS_REFERENCE_RESOLUTION()).y;
    const float away = FLOAT_AWAY * m_duration;
    // The tweens marked From start at 0 and end at the current value, so the values above have to
    // be restored before they are built.
    m_sequence = Tween::Sequence(this)
                     .Append(Tweens::Scale(&transform(), 0.f, POP_IN * m_duration).From().Ease(Ease::OutBack))
                     .Join(Tweens::Fade(label, 0.f, FADE_IN * m_duration).From())
                     .AppendInterval(HOLD * m_duration)
                     .Append(Tweens::MoveLocal(&transform(), Vec3::up * rise, away).Relative().Ease(Ease::InCubic))
                     .Join(Tweens::Fade(label, 0.f, away).Ease(Ease::InCubic))
                     .OnComplete({this, [this] { object().Destroy(); }})
                     .Unscaled();
    if (!autoPlay) m_sequence.Pause();
}

void UIFeedbackTextTrigger::Show() {
    UIFeedbackText::CreateAndLaunch(m_text, m_position, m_parent, m_name, m_templatePath);
}

}  // namespace game
