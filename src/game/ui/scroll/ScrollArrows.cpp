/*
 * Shows each arrow while the content reaches past that side of the viewport, and turns a tap into
 * a glide of the normalised position. A new tap ends the glide before it.
 */
#include "game/ui/scroll/ScrollArrows.h"

#include "engine/reflect/Describe.h"
#include "game/ui/scroll/ScrollRectExt.h"

namespace game {
namespace {

/// Less than this beyond an end is no more to see there.
constexpr float SLACK = 4.f;
constexpr float GLIDE_SECONDS = 0.35f;

}  // namespace

DESCRIBE(ScrollArrows, m_scrollView, m_back, m_on, m_page, ScrollBack, ScrollOn)

void ScrollArrows::OnAfterFrame() {
    if (!m_scrollView || !m_scrollView->content()) return;
    const Rect bounds = m_scrollView->contentBounds();
    const Rect shown = m_scrollView->viewport().rect();
    if (m_back) m_back->SetActive(shown.xMin() - bounds.xMin() > SLACK);
    if (m_on) m_on->SetActive(bounds.xMax() - shown.xMax() > SLACK);
}

void ScrollArrows::ScrollBack() {
    Step(-1.f);
}

void ScrollArrows::ScrollOn() {
    Step(1.f);
}

void ScrollArrows::Step(float direction) {
    if (!m_scrollView || !m_scrollView->content()) return;
    const float travel = m_scrollView->contentBounds().width - m_scrollView->viewport().rect().width;
    if (travel <= 0.f) return;
    m_tween.Kill();
    m_scrollView->StopMovement();
    const Vec2 from = m_scrollView->normalizedPosition();
    // A normalised position of 1 stands for the whole travel. With a viewport of 400, content of
    // 1000 and a page of 0.75, a tap moves 300 of 600, a step of 0.5. Travel of zero or less has
    // returned above, which keeps the division sound.
    const float step = m_page * m_scrollView->viewport().rect().width / travel;
    const Vec2 to{std::clamp(from.x + direction * step, 0.f, 1.f), from.y};
    m_tween = ScrollRectExt::DOGoToNormalizedPosition(*m_scrollView, to, GLIDE_SECONDS);
}

}  // namespace game
