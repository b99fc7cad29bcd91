/*
 * Lays a long list out as centres along one axis and keeps views only for the items near the
 * viewport. `Arrange` measures each kind of item and fills `m_items`. From then on each scroll
 * runs `ShowPillsInView`, which picks the first item, and `ShowPillsFrom`, which trades views
 * between `m_shown` and the pools of their kinds. `Focus` sets a target that `OnAfterFrame` eases
 * towards, or that `FinishFocus` takes at once. Every view is either in `m_shown` or in one pool,
 * and moves between them inactive.
 */
#include "game/ui/scroll/OptimizedScrollRect.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {
namespace {

constexpr float MAX_FOCUS_SPEED = 10'000.f;

}  // namespace

DESCRIBE(Padding, left, right, top, bottom, spacing)
DESCRIBE(ScrollRectItemBase)
DESCRIBE(RecyclingScrollView, m_autoScrollTime, m_padding)

void RecyclingScrollView::OnEnable() {
    ScrollView::OnEnable();
    onValueChanged().Add({this, &RecyclingScrollView::OnScrolled});
}

void RecyclingScrollView::OnDisable() {
    ScrollView::OnDisable();
    ReturnPillsToPools();
    onValueChanged().Remove({this, &RecyclingScrollView::OnScrolled});
}

// Centres count from the content's leading edge. With a leading margin of 10, a spacing of 5 and
// two items 100 long, they are 60 and 165, and the length before the closing margin is 220, the
// room after the last item included.
void RecyclingScrollView::Arrange(std::vector<Ref<SceneObject>> templates, const std::vector<int>& pillTypes) {
    ReturnPillsToPools();
    for (size_t type = 0; type < templates.size(); ++type) {
        // A kind known from an earlier call keeps its measured size and its pooled views; only its
        // source is replaced.
        const bool isNew = type == m_kinds.size();
        if (isNew) m_kinds.emplace_back();
        m_kinds[type].source = templates[type];
        // The first view is made now because the size of the kind is read from it, and the centres
        // below need that size.
        if (isNew) CreatePillOfType(static_cast<int>(type));
    }

    m_items.clear();
    float length = horizontal() ? m_padding.left : m_padding.top;
    for (const int type : pillTypes) {
        const float size = Along(m_kinds.at(type).size, axis());
        m_items.push_back({type, length + size / 2});
        length += size + m_padding.spacing;
    }
    m_containerSize = horizontal() ? Vec2(length + m_padding.right, 0.f) : Vec2(0.f, length + m_padding.bottom);
    content()->setAnchoredPosition({});
    content()->setSizeDelta(m_containerSize);
    m_focusToPillIndex.reset();
    // Comes after the content has been moved and sized, since which items are near is worked out
    // from its position.
    ShowPillsFrom(0);
}

void RecyclingScrollView::ClearViews() {
    ReturnPillsToPools();
    // The views on show have just gone back to the pools, so destroying what the pools hold
    // reaches them all. With the kinds emptied, the next `Arrange` measures its templates afresh.
    for (const Kind& kind : std::exchange(m_kinds, {})) {
        for (const Ref<ScrollRectItemBase>& view : kind.pool) view->object().Destroy();
    }
    m_items.clear();
    m_focusToPillIndex.reset();
    content()->setSizeDelta({});
}

void RecyclingScrollView::CreatePillOfType(int type) {
    Kind& kind = m_kinds[type];
    const Ptr<SceneObject> copy = kind.source->Instantiate(&content()->object());
    copy->SetActive(false);
    SceneObjectExt::SetUniqueName(copy, kind.source->name());
    ScrollRectItemBase& view = *copy->GetComponent<ScrollRectItemBase>();
    view.pillType = type;
    view.ComputeSize();
    // A zero size means not measured yet. The first view made sets the size for all items of the
    // kind.
    if (kind.size == Vec2::zero) kind.size = view.size;
    kind.pool.emplace_back(&view);
    OnViewCreated(view);
}

// With the default arguments the range is empty, so every view goes back.
void RecyclingScrollView::ReturnPillsToPools(int first, int end) {
    std::erase_if(m_shown, [&](const auto& shown) {
        const auto& [index, view] = shown;
        if (index >= first && index < end) return false;
        view->object().SetActive(false);
        m_kinds[view->pillType].pool.push_back(view);
        return true;
    });
}

// Positions are from the content's middle with y upwards, while centres count downwards in a
// column. In a column 220 long, a centre at 60 is 50 before the middle and gives y = 50.
Vec2 RecyclingScrollView::GetPillPosition(int index) const {
    const float fromMiddle = m_items.at(index).center - Along(m_containerSize, axis()) / 2;
    return horizontal() ? Vec2(fromMiddle, 0.f) : Vec2(0.f, -fromMiddle);
}

// Scrolling on raises the content's y in a column but lowers its x in a row, hence the two signs.
// Scrolled by 100, a centre at 165 is 65 from the viewport's edge.
float RecyclingScrollView::DistanceOf(const Item& item) const {
    const Vec2 scrolled = content()->anchoredPosition();
    return item.center + (horizontal() ? scrolled.x : -scrolled.y);
}

void RecyclingScrollView::ShowPillsFrom(int firstItemIndex) {
    if (m_items.empty()) return;
    const int first = std::clamp(firstItemIndex, 0, itemCount() - 1);
    // The loop below goes on while a centre is less than its item's own length past this limit, so
    // about half an item is made ready beyond the edge. With a limit of 300, an item 100 long is
    // shown up to a centre just short of 400.
    const float limit = Along(viewport().size(), axis()) - (horizontal() ? m_padding.right : m_padding.bottom);
    int end = first + 1;
    while (end < itemCount() && DistanceOf(m_items[end]) < limit + LengthOf(m_items[end])) ++end;

    // Comes before the loop, so that the views freed at one end can be taken again at the other in
    // the same pass.
    ReturnPillsToPools(first, end);
    for (int index = first; index < end; ++index) {
        // An item already on show keeps its view as it is; it is not filled again.
        if (m_shown.contains(index)) continue;
        auto& pool = m_kinds[m_items[index].pillType].pool;
        if (pool.empty()) CreatePillOfType(m_items[index].pillType);
        ScrollRectItemBase& view = *(m_shown[index] = pool.back());
        pool.pop_back();
        // The view is filled and placed while still inactive, so it does not appear with the
        // record of the item it showed before.
        Fill(view, index);
        view.SetPosition(GetPillPosition(index));
        view.object().SetActive(true);
    }
    OnShowPillsFrom(first);
}

void RecyclingScrollView::ShowPillsInView() {
    // An item has passed once its centre is more than its own length before the leading edge: one
    // 100 long stays at -100 and goes at -101. If all have passed, the search gives the item
    // count, which `ShowPillsFrom` brings back to the last item.
    const auto passed = [this](const Item& item) { return DistanceOf(item) < -LengthOf(item); };
    ShowPillsFrom(static_cast<int>(std::ranges::partition_point(m_items, passed) - m_items.begin()));
}

void RecyclingScrollView::OnScrolled(Vec2) {
    ShowPillsInView();
    OnScrollMoved();
}

void RecyclingScrollView::AnimateVisiblePills() {
    int rank = 0;
    // The map is ordered by item, so ranks run from the first item on show.
    for (const auto& [index, view] : m_shown) view->Animate(rank++);
}

void RecyclingScrollView::FocusOn(int index, bool animate) {
    Focus(index, animate, false);
}

void RecyclingScrollView::FocusOnWhole(int index, bool animate) {
    Focus(index, animate, true);
}

// Gives `scrolled` back when it cuts nothing, and nothing when neither place tried below will do.
// With items 100 long and no gaps, a viewport of 250 and item 4 wanted, 325 cuts item 3; the
// places tried are 300 and 400, and 300 is the nearer.
std::optional<float> RecyclingScrollView::WholeScroll(float scrolled, float travel, int index) const {
    const float visible = Along(viewport().size(), axis());
    const auto start = [&](int i) { return m_items[i].center - LengthOf(m_items[i]) / 2; };
    const auto end = [&](int i) { return m_items[i].center + LengthOf(m_items[i]) / 2; };
    // Less than this is no cut.
    constexpr float SLACK = 0.5f;
    const auto cutAt = [&](float edge) {
        for (int i = 0; i < itemCount(); ++i)
            if (start(i) < edge - SLACK && end(i) > edge + SLACK) return true;
        return false;
    };
    if (!cutAt(scrolled)) return scrolled;
    // The item cut at the leading edge, or the next one, first of a run of whole items: the run stands in the middle
    // of the viewport, short of a sliver of the items on either side of it, and above all of the one before it.
    int cut = 0;
    while (cut < itemCount() && end(cut) <= scrolled + SLACK) ++cut;
    std::optional<float> best;
    for (const int first : {cut, cut + 1}) {
        if (first >= itemCount()) continue;
        int last = first;
        while (last + 1 < itemCount() && end(last + 1) <= start(first) + visible) ++last;
        float place = (start(first) + end(last) - visible) / 2;
        if (last + 1 < itemCount()) place = std::min(place, start(last + 1) - visible);
        // This bound comes after the one for the trailing edge and so wins over it: where both
        // cannot hold, the item at the trailing edge is the one cut.
        place = std::max(place, first > 0 ? end(first - 1) : 0.f);
        place = std::clamp(place, 0.f, travel);
        const bool shown = start(index) >= place - SLACK && end(index) <= place + visible + SLACK;
        // Tested after the clamp, which near the list's ends can move the place back into an item.
        if (!shown || cutAt(place)) continue;
        if (!best || std::abs(place - scrolled) < std::abs(*best - scrolled)) best = place;
    }
    return best;
}

void RecyclingScrollView::Focus(int index, bool animate, bool whole) {
    if (index < 0 || index >= itemCount()) return;
    const float visible = Along(viewport().size(), axis());
    const float travel = Along(m_containerSize, axis()) - visible;
    // A list shorter than the viewport has nowhere to travel and keeps this as its target.
    m_targetPosition = content()->anchoredPosition();
    if (travel > 0.f) {
        // With a viewport of 300 and a length of 1000, a centre at 450 asks for 300, and one at
        // 100 would ask for -50 and gets 0.
        float scrolled = std::clamp(m_items[index].center - visible / 2, 0.f, travel);
        if (whole) scrolled = WholeScroll(scrolled, travel, index).value_or(scrolled);
        Along(m_targetPosition, axis()) = horizontal() ? -scrolled : scrolled;
    }
    StopMovement();
    m_focusToPillIndex = index;
    m_autoScrollVelocity = {};
    if (!animate) FinishFocus();
}

void RecyclingScrollView::FinishFocus() {
    content()->setAnchoredPosition(m_targetPosition);
    // The views are brought up to date before the lookup, as the item may have had none until the
    // content arrived. The index is cleared before `OnFocusReached`, so a focus begun from there
    // is kept.
    ShowPillsInView();
    const auto focused = m_shown.find(*std::exchange(m_focusToPillIndex, {}));
    OnFocusReached(focused == m_shown.end() ? nullptr : focused->second.get());
}

void RecyclingScrollView::OnAfterFrame() {
    // The velocity starts at zero, so the test of it below means something only once a step has
    // been taken.
    if (m_focusToPillIndex && Time::UnscaledDelta() > 0.f) {
        content()->setAnchoredPosition(Vec2::SmoothDamp(content()->anchoredPosition(), m_targetPosition,
                                                        m_autoScrollVelocity, m_autoScrollTime, MAX_FOCUS_SPEED,
                                                        Time::UnscaledDelta()));
        // The smoothing only creeps the last pixel: the item has arrived once the content stands within one of
        // its target, and what is left of the way is not waited out.
        const Vec2 left = m_targetPosition - content()->anchoredPosition();
        if (left.lengthSquared() < 1.f || m_autoScrollVelocity.lengthSquared() < 1.f) FinishFocus();
    }
    ScrollView::OnAfterFrame();
    // Its views went back to their pools while it was disabled; a window that grew shows more of them.
    const Vec2 viewportSize = viewport().size();
    if (m_shown.empty() || viewportSize != m_viewportSize) ShowPillsInView();
    m_viewportSize = viewportSize;
}

void RecyclingScrollView::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    // Called at the start of each drag, whether or not a focus was under way.
    OnFocusCanceled();
    m_focusToPillIndex.reset();
}

}  // namespace game
