/*
 * Fills a tooltip's texts and icon, sets it at an anchor and keeps it inside the canvas's safe
 * area. The panel is placed in its shown pose, shifted as far as the safe area demands, and its
 * arrow is then shifted the opposite way so that it still points at the anchor. The arrow's
 * position is a base fraction along its edge plus a correction, stored apart so that either can
 * change alone. The multidirectional kind swaps arrow, pivot and tween per side, and
 * SetupDirection must run before the placing, which depends on them.
 */
#include "game/ui/widgets/UITooltip.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layout.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace {

void Fill(Text* label, std::string_view text) {
    if (!label) return;
    label->setText(text);
    label->object().SetActive(!text.empty());
}

/// The least move that brings `panel` into the canvas's safe area.
Vec2 MoveIntoSafeArea(const Rect& panel, const Rect& canvas) {
    // With a left margin of 20 on a canvas that starts at 0, a panel starting at 5 gives under.x =
    // 15 and moves 15 to the right. A panel too large for the area violates both edges; the left
    // and bottom ones win then.
    const UISafeArea safe = UIConstants::safeArea();
    const Vec2 under = canvas.min() + Vec2(safe.left, safe.bottom) - panel.min();
    const Vec2 over = canvas.max() - Vec2(safe.right, safe.top) - panel.max();
    return {under.x > 0.f ? under.x : std::min(over.x, 0.f), under.y > 0.f ? under.y : std::min(over.y, 0.f)};
}

}  // namespace

DESCRIBE(UITooltip, m_startHidden, m_arrow, m_arrowDir, m_titleText, m_messageText, m_icon)
DESCRIBE(UITooltipMultidirectional, m_arrowLeft, m_arrowRight, m_arrowTop, m_arrowBottom)

void UITooltip::OnCreate() {
    if (m_arrow) m_arrowOffset = Along(m_arrow->anchorMin(), arrowAxis());
    // An animator that has been used already is in the middle of showing this very object.
    const bool untouched = animator() && animator()->state() == ShowHideAnimator::State::INIT;
    if (m_startHidden && untouched) animator()->ForceHide(false);
}

void UITooltip::Init(std::string_view title, std::string_view text, std::shared_ptr<Sprite> icon) {
    Fill(m_titleText, title);
    Fill(m_messageText, text);
    if (!m_icon) return;
    // The test has to come before the move below, which leaves `icon` empty.
    m_icon->object().SetActive(icon != nullptr);
    m_icon->setSprite(std::move(icon));
    m_icon->setColor(Color::white);
}

void UITooltip::Init(std::string_view title, std::string_view text, std::string_view iconPath) {
    // Nothing is loaded when there is no image to show it or no path; the null sprite then hides
    // the icon.
    Init(title, text, m_icon && !iconPath.empty() ? Resources::Load<Sprite>(iconPath) : nullptr);
}

void UITooltip::InitWithText(std::string_view title, std::string_view text) {
    // The typed empty pointer picks the sprite overload, as a bare nullptr could also convert to
    // the path's string_view.
    Init(title, text, std::shared_ptr<Sprite>());
}

void UITooltip::SetArrowOffset(float offset) {
    m_arrowOffset = offset;
    // The last correction is applied again, so a panel already pushed into the safe area keeps its
    // arrow on the anchor.
    CorrectArrowOffset(m_arrowOffsetCorrection);
}

void UITooltip::CorrectArrowOffset(float offset) {
    if (!m_arrow) return;
    m_arrowOffsetCorrection = offset;
    // The correction is a length and anchors are fractions of the parent, hence the division: base
    // 0.5 and correction -30 on an edge of 300 give 0.4. An edge of zero length leaves the base
    // alone. The correction replaces the earlier one and does not add to it.
    const float edge = Along(RectTransform::Of(m_arrow->parent())->size(), arrowAxis());
    Vec2 min = m_arrow->anchorMin();
    Vec2 max = m_arrow->anchorMax();
    Along(min, arrowAxis()) = Along(max, arrowAxis()) = m_arrowOffset + (edge != 0.f ? offset / edge : 0.f);
    m_arrow->SetAnchors(min, max);
}

void UITooltip::MoveOnTop() {
    // The parent changes first, because the sibling index counts among the children of the new
    // one.
    object().SetParent(&Canvas::Of(object())->object());
    object().setSiblingIndex(std::numeric_limits<int>::max());
}

// The tooltip needs a ShowHideAnimator. Activation and reparenting come before Place, which works
// in the space of the current parent. The transition's progress is saved, the panel forced to its
// end pose for measuring, and the progress put back so that the animation goes on from there.
void UITooltip::PlaceAndShowTooltip(UITooltip* tooltip, RectTransform* anchor, Vec2 offset, bool renderOnTop,
                                    bool checkScreenBounds) {
    if (!tooltip || !anchor) return;
    tooltip->object().SetActive(true);
    if (renderOnTop) tooltip->MoveOnTop();

    // The tween's motion is relative, so the panel is placed while it has its shown look.
    ShowHideAnimator& animator = *tooltip->animator();
    const float delta = animator.delta();
    animator.ForceShow(false);
    // Place measures the panel's rectangle, so a size changed by new text must be settled by now.
    Layout::RebuildNow(tooltip->rectTransform());
    tooltip->Place(*anchor, offset, checkScreenBounds);
    animator.setDelta(delta);
    animator.ForceShow(true);
}

void UITooltip::Place(const RectTransform& anchor, Vec2 offset, bool checkScreenBounds) {
    // The offset is added in the parent's space, while the shift below is measured in the root
    // canvas's space and must be turned into world units before it is added.
    transform().setLocalPosition(transform().parent()->InverseTransformPoint(anchor.position()) + Vec3(offset));
    const RectTransform& canvas = Canvas::Of(object())->rootCanvas()->rectTransform();
    const Vec2 shift = checkScreenBounds ? MoveIntoSafeArea(rectTransform().RectIn(canvas), canvas.rect()) : Vec2();
    transform().setPosition(transform().position() + canvas.TransformVector(Vec3(shift)));
    // Without a bounds check the shift is zero, which also clears a correction left from an
    // earlier placement.
    CorrectArrowOffset(-Along(shift, arrowAxis()));
}

UITooltipMultidirectional::ShowDirection UITooltipMultidirectional::CalculateBestDirection(
    Vec3 worldPosition, BestDirectionOptions options) const {
    using enum ShowDirection;
    const RectTransform& canvas = Canvas::Of(object())->rootCanvas()->rectTransform();
    const Vec2 point = canvas.InverseTransformPoint(worldPosition).xy();
    // Room is measured to the canvas's edges, without the safe area or the panel's size. A point
    // 700 from the left, 300 from the right, 100 from the bottom and 500 from the top gives LEFT.
    // With one axis only, a point in the exact middle gives LEFT or DOWN.
    const Vec2 before = point - canvas.rect().min();
    const Vec2 after = canvas.rect().max() - point;
    if (options == BestDirectionOptions::HORIZONTAL_ONLY) return before.x < after.x ? RIGHT : LEFT;
    if (options == BestDirectionOptions::VERTICAL_ONLY) return before.y < after.y ? UP : DOWN;

    // Of equals, the first wins.
    using Room = std::pair<float, ShowDirection>;
    return std::ranges::max({Room{before.x, LEFT}, Room{after.x, RIGHT}, Room{before.y, DOWN}, Room{after.y, UP}}, {},
                            &Room::first)
        .second;
}

void UITooltipMultidirectional::SetupDirection(ShowDirection direction) {
    using TweenType = ShowHideAnimator::TweenType;
    struct Side {
        RectTransform* arrow;
        ArrowDirection arrowDir;
        Vec2 pivot;
        TweenType tween;
    };
    // Indexed by ShowDirection, so the rows must keep the order of that enum. Each side uses the
    // opposite arrow and pivot: a panel that opens to the left has its pivot on its right edge and
    // its arrow there too.
    const std::array<Side, 4> sides{{
        {m_arrowRight, ArrowDirection::VERTICAL, {1.f, 0.5f}, TweenType::LEFT},
        {m_arrowLeft, ArrowDirection::VERTICAL, {0.f, 0.5f}, TweenType::RIGHT},
        {m_arrowBottom, ArrowDirection::HORIZONTAL, {0.5f, 0.f}, TweenType::UP},
        {m_arrowTop, ArrowDirection::HORIZONTAL, {0.5f, 1.f}, TweenType::DOWN},
    }};
    const Side& chosen = sides.at(static_cast<size_t>(direction));
    for (const Side& side : sides) {
        if (side.arrow) side.arrow->object().SetActive(&side == &chosen);
    }
    m_arrow = chosen.arrow;
    m_arrowDir = chosen.arrowDir;
    rectTransform().setPivot(chosen.pivot);
    animator()->setTweenType(chosen.tween);
    // The tween is built again so that it follows the type just set.
    animator()->RecreateTween();
}

}  // namespace game
