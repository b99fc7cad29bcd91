#include "engine/ui/layout/Layout.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

/// Layouts that keep disturbing each other are left for the next frame after this many rounds.
constexpr int MAX_ROUNDS = 4;

std::vector<Ref<RectTransform>> dirtyRoots;
const RectTransform* rebuilding = nullptr;

bool ArrangesChildren(const SceneObject& object) {
    return std::ranges::any_of(object.components(), [](Component* component) {
        const auto* controller = ObjectCast<LayoutController>(component);
        return controller && controller->enabled() && controller->arrangesChildren();
    });
}

/// Whether `RebuildNow` was asked for: it lays out every branch, new or not.
bool wholeBranches = false;

size_t Index(Axis axis) {
    return static_cast<size_t>(axis);
}

void Arrange(RectTransform& node, Axis axis) {
    // The object's own size first, since its children are fitted into that.
    for (const bool children : {false, true}) {
        for (Component* component : node.object().components()) {
            auto* controller = ObjectCast<LayoutController>(component);
            if (!controller || !controller->enabled() || controller->arrangesChildren() != children) continue;
            controller->Arrange(axis);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        RectTransform* child = RectTransform::Of(node.child(i));
        if (child && child->object().activeSelf() && !Layout::IsSettled(*child, axis)) Arrange(*child, axis);
    }
    // What the branch asked for while it was laid out is done, as it would be if it had asked first.
    RectTransform::LayoutNotes& notes = node.layoutNotes();
    notes.asked[Index(axis)] = false;
    notes.laidOutIn[Index(axis)] = node.rect();
}

/// Lays out `rect` and what is below it: every branch if `whole`, else those with something new in them.
void Rebuild(RectTransform& rect, bool whole) {
    struct Scope {
        const RectTransform* outer;
        bool outerWhole;
        ~Scope() {
            rebuilding = outer;
            wholeBranches = outerWhole;
        }
    } scope{std::exchange(rebuilding, &rect), std::exchange(wholeBranches, whole || wholeBranches)};
    for (Axis axis : BOTH_AXES) Arrange(rect, axis);
}

/// One value of a `LayoutSize`, as the elements of an object bid for it.
struct Bid {
    float value = -1.f;
    int priority = std::numeric_limits<int>::min();

    void Offer(float offered, int offeredPriority) {
        if (offered < 0.f || offeredPriority < priority) return;
        value = offeredPriority > priority ? offered : std::max(value, offered);
        priority = offeredPriority;
    }
};

}  // namespace

DESCRIBE(LayoutController)

void LayoutController::SetDirty() {
    Layout::MarkDirty(rectTransform());
}

bool Layout::IsSettled(RectTransform& rect, Axis axis) {
    const RectTransform::LayoutNotes& notes = rect.layoutNotes();
    return !wholeBranches && !notes.asked[Index(axis)] && notes.laidOutIn[Index(axis)] == rect.rect();
}

LayoutSize Layout::Measure(const RectTransform& rect, Axis axis) {
    Bid min, preferred, flexible;
    for (Component* component : rect.object().components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !component->enabled()) continue;
        const LayoutSize size = element->Measure(axis);
        min.Offer(size.min, element->layoutPriority());
        preferred.Offer(size.preferred, element->layoutPriority());
        flexible.Offer(size.flexible, element->layoutPriority());
    }
    const float least = std::max(min.value, 0.f);
    return {least, std::max(least, preferred.value), std::max(flexible.value, 0.f)};
}

void Layout::MarkDirty(RectTransform& rect) {
    // The whole way up, so that any layout that reaches the branch, this one or one around it, lays it out again.
    for (RectTransform* above = &rect; above; above = RectTransform::Of(above->parent()))
        above->layoutNotes().asked = {true, true};
    RectTransform* root = &rect;
    for (RectTransform* parent = RectTransform::Of(root->parent()); parent && ArrangesChildren(parent->object());
         parent = RectTransform::Of(root->parent())) {
        root = parent;
    }
    if (!FindEnabled<LayoutController>(root->object())) return;
    if (rebuilding && root->object().IsBelow(&rebuilding->object())) return;
    const Ref<RectTransform> entry = root;
    if (std::ranges::find(dirtyRoots, entry) == dirtyRoots.end()) dirtyRoots.push_back(entry);
}

void Layout::RebuildDirty() {
    for (int round = 0; round < MAX_ROUNDS && !dirtyRoots.empty(); ++round) {
        for (const Ref<RectTransform>& root : std::exchange(dirtyRoots, {})) {
            if (root && root->object().activeInHierarchy()) Rebuild(*root, false);
        }
    }
}

void Layout::RebuildNow(RectTransform& rect) {
    Rebuild(rect, true);
}

}  // namespace engine
