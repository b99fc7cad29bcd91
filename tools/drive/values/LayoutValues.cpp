// What a script can read of how the screen is laid out: controls in reach that lie over one another, or over a thing
// of the world.

#include <set>

#include "drive/Driver.h"
#include "drive/Touch.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/graphics/Graphic.h"

namespace drive {
namespace {

/// Less than this many pixels each way is a touch, not an overlap.
constexpr float SLACK = 3.f;
/// Fainter than this, a graphic is not seen.
constexpr float UNSEEN = 0.05f;

bool TakesTaps(const SceneObject& object) {
    return std::ranges::any_of(object.components(), [](Component* component) {
        if (!component->enabled()) return false;
        if (dynamic_cast<Selectable*>(component)) return true;
        return dynamic_cast<IPointerClickHandler*>(component) != nullptr;
    });
}

/// The control that a graphic is part of: the nearest object at or above it that takes taps.
const SceneObject* ControlOf(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->parent().get())
        if (TakesTaps(*at)) return at;
    return nullptr;
}

/// The last steps of its path, enough to tell it apart in a message.
std::string ShortName(const SceneObject& object) {
    const std::string path = object.Path();
    size_t cut = std::string::npos;
    for (int steps = 0; steps < 3; ++steps) {
        if (cut == 0) break;
        cut = path.rfind('/', cut == std::string::npos ? cut : cut - 1);
        if (cut == std::string::npos) return path;
    }
    return path.substr(cut + 1);
}

/// The upright rectangle on the screen around what a graphic draws, or none if it draws nothing that is seen.
std::optional<Rect> DrawnRect(Graphic& graphic) {
    const SceneObject& object = graphic.object();
    const float alpha = graphic.color().a * graphic.tint().a * CanvasGroup::EffectOn(object).alpha;
    const RectTransform* rect = RectTransform::Of(object);
    if (alpha < UNSEEN || !rect) return std::nullopt;
    graphic.mesh();
    const Rect bounds = graphic.meshBounds();
    if (bounds.width <= 0.f || bounds.height <= 0.f) return std::nullopt;
    const Ptr<Canvas> canvas = graphic.canvas();
    const Camera* camera = canvas ? canvas->eventCamera().get() : nullptr;
    std::optional<Rect> drawn;
    for (Vec2 corner : {bounds.min(), bounds.max(), Vec2(bounds.x, bounds.yMax()), Vec2(bounds.xMax(), bounds.y)}) {
        const Vec2 point = RectTransform::WorldToScreen(rect->TransformPoint(Vec3(corner)), camera);
        drawn = drawn ? Rect::Union(*drawn, Rect(point, {})) : Rect(point, {});
    }
    if (drawn->width < 1.f || drawn->height < 1.f) return std::nullopt;
    return drawn;
}

/// A control with each thing that it draws of its own: its picture, badges and labels, but not the controls inside it.
struct Footprint {
    const SceneObject* control;
    std::vector<Rect> parts;
};

bool Crosses(const Rect& a, const Rect& b) {
    const Rect both = Rect::Intersection(a, b);
    return both.width > SLACK && both.height > SLACK;
}

bool Crosses(const Footprint& footprint, const Rect& area) {
    return std::ranges::any_of(footprint.parts, [&](const Rect& part) { return Crosses(part, area); });
}

bool Crosses(const Footprint& a, const Footprint& b) {
    return std::ranges::any_of(a.parts, [&](const Rect& part) { return Crosses(b, part); });
}

/// Each control that a press would reach now.
std::vector<Footprint> ControlsInReach() {
    std::map<const SceneObject*, std::vector<Rect>> areas;
    std::map<const SceneObject*, bool> inReach;
    for (Graphic* graphic : Scenes::FindComponents<Graphic>()) {
        const SceneObject* control = ControlOf(graphic->object());
        if (!control) continue;
        const auto reach = inReach.try_emplace(control, false);
        if (reach.second) reach.first->second = Obstacle(const_cast<SceneObject&>(*control)).empty();
        if (!reach.first->second) continue;
        if (const std::optional<Rect> drawn = DrawnRect(*graphic)) areas[control].push_back(*drawn);
    }
    std::vector<Footprint> found;
    for (auto& [control, parts] : areas) found.push_back({control, std::move(parts)});
    std::ranges::sort(found, {}, [](const Footprint& footprint) { return footprint.control->Path(); });
    return found;
}

/// Each pair of controls in reach whose drawings cross, as "A / B"; one inside the other does not count.
Json Overlapping() {
    const std::vector<Footprint> controls = ControlsInReach();
    Json found = Json::Array();
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const SceneObject& a = *controls[i].control;
            const SceneObject& b = *controls[j].control;
            if (a.IsBelow(&b) || b.IsBelow(&a)) continue;
            if (Crosses(controls[i], controls[j])) found.Add(ShortName(a) + " / " + ShortName(b));
        }
    }
    return found;
}

/// Each pair of texts on show whose lines cross, as "A \"words\" / B \"words\"": two lines drawn over each other. The
/// empty and the unseen ones are left out, and so are the same words laid twice on one place. With `within`, only the
/// pairs of which one text is part of that object.
Json CrossingTexts(const SceneObject* within = nullptr) {
    struct Seen {
        const Text* text;
        Rect rect;
    };
    std::vector<Seen> seen;
    for (Text* text : Scenes::FindComponents<Text>()) {
        if (!text->enabled() || text->text().empty()) continue;
        if (const std::optional<Rect> drawn = DrawnRect(*text)) seen.push_back({text, *drawn});
    }
    const auto name = [](const Text& text) { return ShortName(text.object()) + " \"" + text.text() + "\""; };
    Json found = Json::Array();
    for (size_t i = 0; i < seen.size(); ++i) {
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const auto inside = [&](const Text* text) {
                return &text->object() == within || text->object().IsBelow(within);
            };
            if (within && !inside(seen[i].text) && !inside(seen[j].text)) continue;
            // The same words laid twice on one place read as one.
            const Rect& a = seen[i].rect;
            const Rect& b = seen[j].rect;
            const bool same = seen[i].text->text() == seen[j].text->text() && std::abs(a.x - b.x) < SLACK &&
                              std::abs(a.y - b.y) < SLACK && std::abs(a.width - b.width) < SLACK &&
                              std::abs(a.height - b.height) < SLACK;
            if (same) continue;
            if (Crosses(seen[i].rect, seen[j].rect)) found.Add(name(*seen[i].text) + " / " + name(*seen[j].text));
        }
    }
    return found;
}

/// Where the object is seen: around what it draws, for a control, and around its parts, for a thing of the world: its
/// joints, or with `byMeshes` what its meshes draw, posed as they stand.
std::optional<Rect> SeenRect(const SceneObject& object, bool byMeshes = false) {
    std::optional<Rect> seen;
    const auto add = [&](const Rect& rect) { seen = seen ? Rect::Union(*seen, rect) : rect; };
    if (RectTransform::Of(object)) {
        for (Graphic* graphic : object.GetComponentsInChildren<Graphic>())
            if (const std::optional<Rect> drawn = DrawnRect(*graphic)) add(*drawn);
        return seen;
    }
    // A scene with no main camera, as the results' stage, is seen through the first that draws.
    Ptr<Camera> camera = Camera::Main();
    if (!camera && !Camera::All().empty()) camera = Camera::All().front();
    if (!camera) return std::nullopt;
    const auto addPoint = [&](Vec3 world) {
        const Vec3 point = camera->WorldToScreenPoint(world);
        if (point.z > 0.f) add(Rect(point.xy(), {}));
    };
    // Its meshes reach beyond its joints, as a wing's skin beyond its bones; the renderers' boxes hold far more.
    if (byMeshes) {
        object.Walk(false, [&](SceneObject& part) {
            for (Component* component : part.components()) {
                auto* renderer = dynamic_cast<MeshRenderer*>(component);
                if (!renderer || !renderer->enabled() || !renderer->mesh()) continue;
                for (size_t vertex = 0; vertex < renderer->mesh()->vertices().size(); ++vertex)
                    addPoint(renderer->WorldVertex(vertex).position);
            }
            return false;
        });
        if (seen) return seen;
    }
    // Around its skeleton, whose joints reach the tips of the wings, tail and snout.
    object.Walk(false, [&](SceneObject& part) {
        addPoint(part.transform().position());
        return false;
    });
    return seen;
}

/// The controls in reach that lie over the object, by their short names.
Json Covering(const std::string& path) {
    const SceneObject& object = FindObject(path);
    const std::optional<Rect> seen = SeenRect(object);
    Json found = Json::Array();
    if (!seen) return found;
    for (const Footprint& control : ControlsInReach()) {
        if (control.control->IsBelow(&object) || object.IsBelow(control.control)) continue;
        if (Crosses(control, *seen)) found.Add(ShortName(*control.control));
    }
    return found;
}

/// What its canvas draws over the object: each thing drawn after it, and not part of it, whose drawing crosses what the
/// object draws, by its short name. Another canvas sorted above it is not looked at.
Json DrawnOver(const std::string& path) {
    const SceneObject& object = FindObject(path);
    const Ptr<Canvas> canvas = Canvas::Of(object);
    const std::optional<Rect> seen = SeenRect(object);
    Json found = Json::Array();
    if (!canvas || !seen) return found;
    std::set<std::string> names;
    bool after = false;
    canvas->rootCanvas()->object().Walk(false, [&](SceneObject& part) {
        if (&part == &object) after = true;
        if (!after || part.IsBelow(&object) || &part == &object) return false;
        for (Component* component : part.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component);
            if (!graphic || !graphic->enabled()) continue;
            const std::optional<Rect> drawn = DrawnRect(*graphic);
            if (drawn && Crosses(*drawn, *seen) && names.insert(ShortName(part)).second) found.Add(ShortName(part));
        }
        return false;
    });
    return found;
}

/// The part of a screen that a graphic belongs to: the first two steps of its path below its canvas's root, as
/// "PF_DragonSelectionScreen/Nest".
std::string PartOfScreen(const SceneObject& graphic, const SceneObject& root) {
    std::vector<const SceneObject*> steps;
    for (const SceneObject* at = &graphic; at && at != &root; at = at->parent().get()) steps.push_back(at);
    if (steps.empty()) return root.name();
    std::string name = steps.back()->name();
    if (steps.size() > 1) name += "/" + steps[steps.size() - 2]->name();
    return name;
}

/// What the interface draws over the object, whether it takes taps or not: each part of a screen with a drawing seen
/// over where the object is seen, as a panel over what a thing of the world draws.
Json Hiding(const std::string& path) {
    const SceneObject& object = FindObject(path);
    Json found = Json::Array();
    std::optional<Rect> seen = SeenRect(object, true);
    // Only what lies on the screen is seen, whatever a panel's drawing holds beyond its edges.
    if (seen) seen = Rect::Intersection(*seen, Rect({0.f, 0.f}, Screen::Size()));
    if (!seen || seen->width <= 0.f || seen->height <= 0.f) return found;
    std::set<std::string> names;
    for (Graphic* graphic : Scenes::FindComponents<Graphic>()) {
        const SceneObject& part = graphic->object();
        if (!graphic->enabled() || !part.activeInHierarchy() || part.IsBelow(&object) || &part == &object) continue;
        const Ptr<Canvas> canvas = graphic->canvas();
        if (!canvas) continue;
        const std::optional<Rect> drawn = DrawnRect(*graphic);
        if (!drawn || !Crosses(*drawn, *seen)) continue;
        const std::string name = PartOfScreen(part, canvas->rootCanvas()->object());
        if (names.insert(name).second) found.Add(name);
    }
    return found;
}

/// Where the object is seen on the screen, in pixels from the bottom left: its left, right, bottom and top edges, or
/// nothing if it draws nothing that is seen.
Json Seen(const std::string& path) {
    const std::optional<Rect> seen = SeenRect(FindObject(path));
    if (!seen) return Json();
    return Json::Object({{"left", seen->x}, {"right", seen->xMax()}, {"bottom", seen->y}, {"top", seen->yMax()}});
}

/// The lines of the list in the object, or under it, that its viewport's edges cut through: each active child of its
/// content that reaches across the top or the foot by more than half a unit, as `{"top": [...], "foot": [...]}`, each
/// line as `{"line": NAME, "shown": SHARE}` with the share of its height that stands inside the viewport.
Json CutLines(const std::string& path) {
    SceneObject& object = FindObject(path);
    Ptr<ScrollView> list = object.GetComponent<ScrollView>();
    if (!list) list = object.GetComponentInChildren<ScrollView>();
    if (!list) Fail("no scrolling list in {}", path);
    Json top = Json::Array(), foot = Json::Array();
    if (const Ptr<RectTransform> content = list->content()) {
        // In the viewport's space, where its edges are its rectangle's.
        const RectTransform& viewport = list->viewport();
        const float lowest = viewport.rect().y, highest = viewport.rect().yMax();
        constexpr float NO_CUT = 0.5f;
        for (const SceneObject* child : content->object().children()) {
            const Ptr<RectTransform> rect = RectTransform::Of(*child);
            if (!child->activeInHierarchy() || !rect) continue;
            float bottom = std::numeric_limits<float>::max(), upper = std::numeric_limits<float>::lowest();
            for (const Vec3& corner : rect->WorldCorners()) {
                const float y = viewport.InverseTransformPoint(corner).y;
                bottom = std::min(bottom, y);
                upper = std::max(upper, y);
            }
            const float height = upper - bottom;
            const auto line = [&](float shown) {
                return Json::Object({{"line", child->name()}, {"shown", shown / height}});
            };
            if (bottom < highest - NO_CUT && upper > highest + NO_CUT) top.Add(line(highest - bottom));
            if (bottom < lowest - NO_CUT && upper > lowest + NO_CUT) foot.Add(line(upper - lowest));
        }
    }
    return Json::Object({{"top", top}, {"foot", foot}});
}

}  // namespace

DRIVE_VALUE("controls.overlapping", Overlapping())
DRIVE_VALUE("texts.crossing", CrossingTexts())
DRIVE_QUERY("crossing", [](const std::string& path) { return CrossingTexts(&FindObject(path)); })
DRIVE_QUERY("covering", Covering)
DRIVE_QUERY("seen", Seen)
DRIVE_QUERY("cutLines", CutLines)
DRIVE_QUERY("drawnOver", DrawnOver)
DRIVE_QUERY("hiding", Hiding)

}  // namespace drive
