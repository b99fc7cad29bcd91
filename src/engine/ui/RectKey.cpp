// The node key "rect", which docs/screens.md explains.
#include "engine/reflect/Describe.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/ui/Margins.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Corners as fractions of the parent's rectangle. Where min and max agree on an axis the size is
// fixed; where they differ it follows the parent.
struct Preset {
    std::string_view name;
    Vec2 anchorMin;
    Vec2 anchorMax;
};

// clang-format off
constexpr Preset PRESETS[] = {
    {"top-left", {0, 1}, {0, 1}},      {"top", {.5f, 1}, {.5f, 1}},        {"top-right", {1, 1}, {1, 1}},
    {"left", {0, .5f}, {0, .5f}},      {"center", {.5f, .5f}, {.5f, .5f}}, {"right", {1, .5f}, {1, .5f}},
    {"bottom-left", {0, 0}, {0, 0}},   {"bottom", {.5f, 0}, {.5f, 0}},     {"bottom-right", {1, 0}, {1, 0}},
    {"top-edge", {0, 1}, {1, 1}},      {"row", {0, .5f}, {1, .5f}},        {"bottom-edge", {0, 0}, {1, 0}},
    {"left-edge", {0, 0}, {0, 1}},     {"column", {.5f, 0}, {.5f, 1}},     {"right-edge", {1, 0}, {1, 1}},
    {"fill", {0, 0}, {1, 1}},
};
// clang-format on

/// A preset's name, a point, or the two corners `[left, bottom, right, top]`.
struct Anchors {
    RECORD(Anchors)

    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    // Set by a known name alone; it makes BuildRect take the pivot from the anchors too.
    bool preset = false;

    Vec2 middle() const { return (min + max) * 0.5f; }

    bool LoadShortForm(const Json& data, LoadContext& context) {
        if (data.isText()) {
            const auto found = std::ranges::find(PRESETS, data.AsString(), &Preset::name);
            if (found == std::end(PRESETS)) {
                // An unknown name is reported, leaves the anchors at the centre and still counts
                // as read.
                context.Error(data, fmt::format("'{}' is no anchor; docs/screens.md lists them", data.AsString()));
            } else {
                *this = {found->anchorMin, found->anchorMax, true};
            }
        } else if (data.size() == 4) {
            Vec4 corners;
            LoadValue(corners, data, context);
            *this = {corners.xy(), {corners.z, corners.w}};
        } else {
            LoadValue(min, data, context);
            max = min;
        }
        return true;
    }
};

struct RectForm {
    RECORD(RectForm)

    Anchors anchor;
    Vec2 size{100.f, 100.f};
    Vec3 at;
    Margins margin;
    // Read like an anchor and reduced to its middle, so a pivot can be given by name or as a
    // point.
    std::optional<Anchors> pivot;

    bool LoadShortForm(const Json& data, LoadContext& context) {
        if (data.isObject()) return false;
        // So "fill" sets the anchor and [200, 50] the size, while the rest keeps its defaults.
        data.isText() ? LoadValue(anchor, data, context) : LoadValue(size, data, context);
        return true;
    }
};

DESCRIBE(Anchors)
DESCRIBE(RectForm, anchor, size, at, margin, pivot)

void BuildRect(SceneObject& object, const Json& value, LoadContext& context) {
    RectTransform* rect = RectTransform::Of(object);
    if (!rect) return context.Error(value, "this object was made with a plain transform");
    RectForm form;
    LoadValue(form, value, context);

    // A given pivot wins, then the preset's middle, so "top-left" has its pivot at (0, 1). Anchors
    // given as numbers leave it at the centre.
    const Vec2 pivot = form.pivot ? form.pivot->middle() : form.anchor.preset ? form.anchor.middle() : Vec2(0.5f, 0.5f);
    const Vec2 low(form.margin.left, form.margin.bottom);
    const Vec2 high(form.margin.right, form.margin.top);
    Vec2 sizeDelta = form.size;
    // A stretched axis ignores `size`: margins of 10 and 20 make -30, which leaves 170 of a parent
    // 200 wide.
    for (Axis axis : BOTH_AXES) {
        if (Along(form.anchor.min, axis) != Along(form.anchor.max, axis))
            Along(sizeDelta, axis) = -form.margin.Sum(axis);
    }
    rect->SetAnchors(form.anchor.min, form.anchor.max);
    rect->setPivot(pivot);
    rect->setSizeDelta(sizeDelta);
    // Each margin pushes the pivot by its share: 10 left and 20 right at pivot 0.5 give -5, which
    // puts a rectangle 170 wide at 10 to 180 in a parent of 200.
    rect->setAnchoredPosition3D(form.at + Vec3(low * (Vec2::one - pivot) - high * pivot));
}

}  // namespace

NODE_KEY(.name = "rect", .build = BuildRect, .transformClass = &RectTransform::StaticClass)

}  // namespace engine
