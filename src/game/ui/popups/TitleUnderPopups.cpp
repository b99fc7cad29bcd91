#include "game/ui/popups/TitleUnderPopups.h"

#include <algorithm>

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(TitleUnderPopups)

namespace {

/// Two ribbons nearer than this, in pixels, read as one stacked on the other.
constexpr float NEAR = 12.f;

/// The upright rectangle that it covers on the screen.
std::optional<Rect> ScreenRect(const SceneObject& object) {
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) return std::nullopt;
    const Ptr<Canvas> canvas = object.GetComponentInParents<Canvas>();
    const Camera* camera = canvas ? canvas->eventCamera().get() : nullptr;
    std::optional<Rect> seen;
    for (const Vec3& corner : rect->WorldCorners()) {
        const Rect point(RectTransform::WorldToScreen(corner, camera), {});
        seen = seen ? Rect::Union(*seen, point) : point;
    }
    return seen;
}

/// Which of two objects' screens is drawn over the other's: above (1), below (-1), or neither, on one screen or on two
/// of one order (0). The guided tutorial's screen, say, stands over the popups' own, and a screen of the device's own
/// over all of the game.
int DrawnOrder(const SceneObject& heading, const SceneObject& popup) {
    const Ptr<Canvas> mine = Canvas::Of(heading);
    const Ptr<Canvas> theirs = Canvas::Of(popup);
    if (!mine || !theirs) return 0;
    const Ptr<Canvas> myRoot = mine->rootCanvas();
    const Ptr<Canvas> theirRoot = theirs->rootCanvas();
    if (myRoot == theirRoot) return 0;
    return myRoot->sortingOrder() > theirRoot->sortingOrder()   ? 1
           : myRoot->sortingOrder() < theirRoot->sortingOrder() ? -1
                                                                : 0;
}

}  // namespace

void TitleUnderPopups::OnCreate() {
    m_group = object().GetComponent<CanvasGroup>();
    if (!m_group) m_group = object().AddComponent<CanvasGroup>();
}

void TitleUnderPopups::OnDisable() {
    m_covered = false;
    if (m_group) m_group->setAlpha(1.f);
}

void TitleUnderPopups::OnAfterFrame() {
    const bool covered = CoveredNow();
    if (covered == m_covered) return;
    m_covered = covered;
    if (m_group) m_group->setAlpha(covered ? 0.f : 1.f);
}

bool TitleUnderPopups::CoveredNow() const {
    if (!PopupManager::isInstanceCreated() || PopupManager::openPopupsCount() == 0) return false;
    const PopupManager::Popups open = PopupManager::openedPopups();
    const Ptr<PopupController> ownPopup = GetComponentInParents<PopupController>();
    const PopupController* own = ownPopup.get();
    // On one screen, a popup opened after its own lies above it, and every open popup lies above a screen's heading;
    // a popup on a screen drawn over this one's lies above it whenever it was opened, and one drawn beneath never does.
    const auto ownAt = std::ranges::find_if(open, [own](const auto& popup) { return popup.get() == own; });
    if (own && ownAt == open.end()) return false;
    std::optional<Rect> mine;
    for (auto at = open.begin(); at != open.end(); ++at) {
        const Ptr<PopupController> popup = *at;
        if (!popup || popup.get() == own || !popup->object().activeInHierarchy()) continue;
        const int order = DrawnOrder(object(), popup->object());
        if (order > 0 || (order == 0 && own && at < ownAt)) continue;
        for (const TitleUnderPopups* other : popup->object().GetComponentsInChildren<TitleUnderPopups>()) {
            if (other == this || !other->object().activeInHierarchy()) continue;
            if (!mine) mine = ScreenRect(object());
            const std::optional<Rect> theirs = ScreenRect(other->object());
            if (!mine || !theirs) return false;
            const Rect both = Rect::Intersection(
                Rect(mine->x - NEAR, mine->y - NEAR, mine->width + 2.f * NEAR, mine->height + 2.f * NEAR), *theirs);
            if (both.width > 0.f && both.height > 0.f) return true;
        }
    }
    return false;
}

}  // namespace game
