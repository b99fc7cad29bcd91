/*
 * Carries out small interface operations on scene objects: formatting numbers, parsing colours,
 * reading the pointer, wiring controls and fitting pictures. The control functions run through
 * With, which finds a component, acts on it if it is there and reports whether it was, so a
 * missing object or component is an ordinary false and not an error. Pointer queries read the left
 * button's state for the current frame. Two variables are shared by all callers: the time of the
 * last press, written by hasPressed and read by hasTouched, and the touch flag for the 3D canvas.
 */
#include "game/ui/UIUtils.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"
#include "game/content/LocalizationManager.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Colors.h"
#include "game/ui/UIConstants.h"

namespace game {
namespace {

// Ordinal texts are chosen by the last two digits, which is enough to tell 11 from 21.
constexpr int64_t ORDINAL_SCOPE = 100;
// Stands for "no pointer event this frame". Real pointer positions get the same z of 10, so only x
// and y tell the two apart.
constexpr Vec3 NOWHERE{-1000.f, -1000.f, 10.f};

// Starting at the lowest double makes the time since the last press huge, so hasTouched accepts
// any ordinary minTime until hasPressed has seen a press.
double lastPressTime = std::numeric_limits<double>::lowest();
bool touchesEnabledForCanvas3D = true;

template <class T>
T* Get(const SceneObject* object) {
    // The pointer does not own the component; use it at once and do not store it.
    return object ? object->GetComponent<T>().get() : nullptr;
}

/// Calls `action` on the object's `T`, and says whether it has one.
template <class T>
bool With(const SceneObject* object, auto action) {
    // The result only says that the component was found. It tells nothing about what the action
    // did with it.
    T* component = Get<T>(object);
    if (component) action(*component);
    return component;
}

std::vector<Text*> TextsNamed(const SceneObject& object, std::string_view name) {
    std::vector<Text*> texts = object.GetComponentsInChildren<Text>(true);
    // The search returns the texts of the whole subtree, so those whose name is not an exact match
    // are dropped afterwards.
    std::erase_if(texts, [&](const Text* text) { return text->name() != name; });
    return texts;
}

float HexChannel(std::string_view digits) {
    const auto value = [](char digit) {
        const size_t found = std::string_view("0123456789abcdef").find(static_cast<char>(std::tolower(digit)));
        // Any other character counts as 0 instead of failing, and upper case is accepted through
        // tolower.
        return found == std::string_view::npos ? 0.f : static_cast<float>(found);
    };
    // Two hex digits become a channel from 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is
    // about 0.502. With fewer than two characters, at() throws std::out_of_range.
    return (value(digits.at(0)) * 16.f + value(digits.at(1))) / 255.f;
}

Vec3 PointerIf(bool happened) {
    return happened ? Vec3(Input::mousePosition(), NOWHERE.z) : NOWHERE;
}

/// Shows the picture at its own size, and says whether there was one.
bool LoadPicture(SceneObject& container, std::string_view path) {
    // A raw image takes precedence and wants a texture, while a plain image wants a sprite. If the
    // raw image's texture fails to load, the image is not tried.
    if (RawImage* raw = Get<RawImage>(&container)) {
        const std::shared_ptr<Texture> texture = Resources::Load<Texture>(path);
        if (!texture) return false;
        raw->setTexture(texture);
        // Overwrites the size of the rectangle, so callers that want to keep a dimension must read
        // it beforehand.
        raw->SetNativeSize();
        return true;
    }
    Image* image = Get<Image>(&container);
    const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path);
    // Checked before anything is assigned, so a failed load keeps the old picture and size.
    if (!image || !sprite) return false;
    image->setSprite(sprite);
    image->SetNativeSize();
    return true;
}

}  // namespace

std::string UIUtils::GetOrdinalSuffixTid(int64_t number) {
    // 121 gives "TID_GEN_ORDINAL_21". The remainder of a negative number is negative, so abs turns
    // -3 into 3.
    return fmt::format("TID_GEN_ORDINAL_{}", std::abs(number % ORDINAL_SCOPE));
}

std::string UIUtils::FormatOrdinalNumber(int64_t number, OrdinalSuffixFormat format, int zeroPadding,
                                         bool useThousandSeparators) {
    const std::string digits = StringUtils::FormatNumber(number, zeroPadding, useThousandSeparators);
    // The translation receives the digits already formatted, so the very same string can be
    // searched for in the result.
    std::string text = LocalizationManager::SharedInstance()->Localize(GetOrdinalSuffixTid(number), {digits});
    const size_t start = text.find(digits);
    // A translation that does not contain the digits is returned without tags, since there is no
    // telling where the suffix begins.
    if (format == OrdinalSuffixFormat::DEFAULT || start == std::string::npos) return text;
    const std::string tag = format == OrdinalSuffixFormat::SUPERSCRIPT ? "sup>" : "sub>";
    // Everything after the digits is wrapped: "21st" becomes "21<sup>st</sup>". Text before the
    // digits stays outside the tag.
    return text.insert(start + digits.size(), "<" + tag) + "</" + tag;
}

std::string UIUtils::formatNumber(double number, eNumberFormatType type, bool useDecimals) {
    using enum eNumberFormatType;
    const auto fixed = [](double value, int decimals) { return Numbers::Format(value, {decimals, true}); };
    const std::string rounded = fixed(Math::Round(number), 0);
    // E_NONE never shortens: with decimals the number is written unrounded, without them as a
    // whole number.
    if (type == E_NONE) return useDecimals ? Numbers::ToString(number) : rounded;

    // Raises both limits a thousandfold for this type. 1,500,000 is then 1500 thousands with a
    // "K", where the other types make it 1.5 with an "M"; here the "M" begins at 1e9.
    const double lateness = type == E_1K_LETTER_MULTIPLIER ? 1e3 : 1;
    // The larger unit must be tested first, or the thousands would catch the millions too. One
    // decimal is requested in both cases, whatever useDecimals says.
    if (number >= 1e6 * lateness) return fixed(number / 1e6, 1) + "M";
    if (number >= 1e3 * lateness) return fixed(number / 1e3, 1) + "K";
    if (number >= 10 || !useDecimals || type == E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K) return rounded;
    // Only numbers below 10 get here: 9.54 is formatted with one decimal and 0.257 with two, while
    // 12.7 has already left as 13.
    return fixed(number, number < 1 ? 2 : 1);
}

std::string UIUtils::removeUnnecessaryCommas(std::string_view number) {
    // Zeros go first and the point after them, so "3.000" passes through "3." to "3". Without a
    // point nothing is trimmed, otherwise "100" would shrink to "1".
    return Strings::Contains(number, ".") ? Strings::TrimEnd(Strings::TrimEnd(number, "0"), ".") : std::string(number);
}

void UIUtils::tintEvolutionItemAmount(SceneObject* object, int needed, int current) {
    With<Text>(object, [&](Text& text) {
        text.setText(fmt::format("{} / {}", current, needed));
        // Having exactly enough counts as green. Below that the text is white, and faded to an
        // alpha of 81 of 255 when there is none at all.
        text.setColor(current >= needed ? Color32(9, 255, 0) : Color32(255, 255, 255, current > 0 ? 255 : 81));
    });
}

bool UIUtils::setTextValue(SceneObject* object, std::string_view text) {
    return With<Text>(object, [&](Text& label) { label.setText(text); });
}

void UIUtils::setText(SceneObject* object, std::string_view text) {
    // For callers that don't care whether the object has a text; the result is dropped.
    setTextValue(object, text);
}

Color UIUtils::hexStrtoColor(std::string_view text) {
    // Reads the pairs at positions 0, 2 and 4, so "593902" splits into 59, 39 and 02. The text
    // needs at least six characters and no leading "#"; a shorter one throws std::out_of_range.
    return {HexChannel(text), HexChannel(text.substr(2)), HexChannel(text.substr(4))};
}

std::string UIUtils::colortoHexStr(Color color) {
    return Colors::ToHexString(color, "", false);
}

Color UIUtils::hexStrstoColor(std::span<const std::string> channels) {
    // The pieces are joined and then split again by position, so each must have exactly two
    // digits: "ff", "80", "00" is read as "ff8000".
    return channels.size() == 3 ? hexStrtoColor(Strings::Join(channels, "")) : Color::white;
}

Color UIUtils::intStrstoColor(std::span<const std::string> channels) {
    // Channels run from 0 to 255 and alpha is fixed at 1. The count is checked here as well
    // because floatStrstoVector3 answers a wrong one with zero, which would come out black instead
    // of white.
    return channels.size() == 3 ? Color(Vec4(floatStrstoVector3(channels) / 255.f, 1.f)) : Color::white;
}

Vec3 UIUtils::floatStrstoVector3(std::span<const std::string> components) {
    if (components.size() != 3) return Vec3::zero;
    // A piece that cannot be parsed becomes 0 and leaves the other two intact.
    const auto read = [&](size_t index) { return Numbers::ParseFloat(components[index]).value_or(0.f); };
    return {read(0), read(1), read(2)};
}

void UIUtils::setGOVisible(SceneObject* object, bool visible, bool interactable) {
    With<CanvasGroup>(object, [&](CanvasGroup& group) {
        group.setAlpha(visible ? 1.f : 0.f);
        // Independent of visible: a group hidden with interactable set to true has alpha 0 and
        // still blocks raycasts.
        group.setInteractable(interactable);
        group.setBlocksRaycasts(interactable);
    });
}

float UIUtils::getAlpha(SceneObject* object) {
    // The first component found decides, in the same order as in setAlpha, so that a value written
    // there is read back from the same place.
    if (const auto* group = Get<CanvasGroup>(object)) return group->alpha();
    if (const auto* sprite = Get<SpriteRenderer>(object)) return sprite->color().a;
    const auto* renderer = Get<Renderer>(object);
    // Without a usable component the answer is 0, which looks the same as fully transparent.
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color().a : 0.f;
}

void UIUtils::setAlpha(SceneObject* object, float alpha) {
    if (auto* group = Get<CanvasGroup>(object)) {
        group->setAlpha(alpha);
    } else if (auto* sprite = Get<SpriteRenderer>(object)) {
        sprite->setColor(sprite->color().WithAlpha(alpha));
    } else if (auto* renderer = Get<Renderer>(object)) {
        // Writes to every material of the renderer, whereas getAlpha reads just the shared one.
        // Empty material slots are skipped.
        for (const std::shared_ptr<Material>& material : renderer->materials()) {
            if (material) material->setColor(material->color().WithAlpha(alpha));
        }
    }
}

void UIUtils::setLayer(SceneObject* object, std::string_view layer, std::span<Transform* const> children, int layerID) {
    if (!object) return;
    // The name is looked up only for an id of -1; any other id wins over it.
    const int index = layerID == -1 ? Layers::Find(layer) : layerID;
    if (children.empty()) return SceneObjectExt::SetLayerRecursively(object, index);
    object->setLayer(index);
    // Only the listed children change, not what lies below them; the recursive route is taken when
    // the list is empty. Its entries must not be null.
    for (const Transform* child : children) child->object().setLayer(index);
}

bool UIUtils::getTouchesEnabledForCanvas3D() {
    return touchesEnabledForCanvas3D;
}

void UIUtils::setTouchesEnabledForCanvas3D(bool enabled) {
    // Merely stored here. Code that handles touches on a 3D canvas has to ask
    // getTouchesEnabledForCanvas3D itself.
    touchesEnabledForCanvas3D = enabled;
}

bool UIUtils::is1stChildOf2nd(const SceneObject* first, const SceneObject* second) {
    return first && second && first->IsBelow(second);
}

void UIUtils::showNotBlockingLoader(SceneObject* parent) {
    if (const Ptr<SceneObject> loader = Resources::LoadTemplate("UI/Prefabs/Art and FX/NotBlockingLoader")) {
        // Resetting the local transform puts the loader at its parent's origin, unrotated and at
        // scale 1, whatever the template had. If the template cannot be loaded, nothing is shown.
        loader->Instantiate(parent)->transform().SetLocal(Vec3::zero, Quat::identity, Vec3::one);
    }
}

Vec3 UIUtils::getTouchPosition() {
    return PointerIf(Input::WasPressed(MouseButton::Left));
}

Vec3 UIUtils::getUntouchPosition() {
    return PointerIf(Input::WasReleased(MouseButton::Left));
}

Ptr<SceneObject> UIUtils::getTouchedUIGO() {
    // In a frame without a press the lookup still runs, at (-1000, -1000).
    return EventSystem::Current().ObjectAt(getTouchPosition().xy());
}

Ptr<SceneObject> UIUtils::getUntouchedUIGO() {
    return EventSystem::Current().ObjectAt(getUntouchPosition().xy());
}

Ptr<SceneObject> UIUtils::getUnderMouseUIGO() {
    return EventSystem::Current().ObjectAt(Input::mousePosition());
}

std::vector<SceneObject*> UIUtils::getUnderMouseUIGOs() {
    std::vector<PointerHit> hits;
    // Collects all hits under the pointer, where getUnderMouseUIGO asks for a single object. The
    // order is passed on unchanged.
    EventSystem::Current().RaycastAll({.position = Input::mousePosition()}, hits);
    std::vector<SceneObject*> objects;
    for (const PointerHit& hit : hits) objects.push_back(hit.object);
    return objects;
}

bool UIUtils::hasPressed() {
    const bool pressed = Input::WasPressed(MouseButton::Left);
    // This is the only place that records the press, so hasTouched depends on hasPressed being
    // called in the frame of the press. The time is shared: a call from anywhere updates it for
    // everyone.
    if (pressed) lastPressTime = Time::Now();
    return pressed;
}

bool UIUtils::hasReleased() {
    return Input::WasReleased(MouseButton::Left);
}

bool UIUtils::hasTouched(float minTime) {
    // Long enough includes exactly minTime: a press at 10.0 and a release at 10.5 pass for 0.5.
    return hasReleased() && Time::Now() - lastPressTime >= minTime;
}

void UIUtils::configToggle(SceneObject* object) {
    With<Toggle>(object, [&](const Toggle& toggle) {
        // Being disabled outranks the value, so a toggle that is on but not interactable is gray,
        // not green.
        const Color color = !toggle.interactable() ? Color::gray : toggle.isOn() ? Color::green : Color::red;
        for (Text* label : TextsNamed(*object, "Label")) label->setColor(color);
    });
}

bool UIUtils::setToggleValue(SceneObject* object, bool on) {
    return With<Toggle>(object, [&](Toggle& toggle) {
        toggle.setIsOn(on);
        // Must follow setIsOn, because configToggle takes the colour from the toggle's current
        // value.
        configToggle(object);
    });
}

bool UIUtils::setToggleCallback(SceneObject* object, Callback<bool> callback) {
    // An empty callback gives false before the toggle is looked up, so false does not necessarily
    // mean that the toggle is missing.
    return callback && With<Toggle>(object, [&](Toggle& toggle) { toggle.onValueChanged().Add(callback); });
}

bool UIUtils::setToggleEnabled(SceneObject* object, bool enabled) {
    // Leaves the label's colour as it is; configToggle is what turns it gray.
    return With<Toggle>(object, [&](Toggle& toggle) { toggle.setInteractable(enabled); });
}

void UIUtils::configInputField(SceneObject* object, std::string_view value) {
    if (!object) return;
    // Needs no input field on the object, only matching texts at or below it.
    for (Text* placeholder : TextsNamed(*object, "Placeholder")) placeholder->setText(value);
}

bool UIUtils::setInputFieldValue(SceneObject* object, std::string_view value) {
    // The field itself is only a condition: the value goes into the placeholder texts, not into
    // the field's content.
    return With<InputField>(object, [&](InputField&) { configInputField(object, value); });
}

bool UIUtils::setInputFieldCallback(SceneObject* object, Callback<const std::string&> callback) {
    return With<InputField>(object, [&](InputField& field) { field.onValueChanged().Add(callback); });
}

bool UIUtils::setButtonCallback(SceneObject* object, Callback<> callback) {
    return With<Button>(object, [&](Button& button) { button.onClick().Add(callback); });
}

bool UIUtils::setButtonEnabled(SceneObject* object, bool enabled) {
    return With<Button>(object, [&](Button& button) { button.setInteractable(enabled); });
}

bool UIUtils::setSliderCallback(SceneObject* object, Callback<float> callback) {
    return With<Slider>(object, [&](Slider& slider) { slider.onValueChanged().Add(callback); });
}

bool UIUtils::setSliderValue(SceneObject* object, float value) {
    // The range is tested first, so false means either a value out of range or no slider. NaN
    // fails both comparisons and is refused too.
    return value >= 0.f && value <= 1.f && With<Slider>(object, [&](Slider& slider) { slider.setValue(value); });
}

bool UIUtils::setSliderEnabled(SceneObject* object, bool enabled) {
    return With<Slider>(object, [&](Slider& slider) { slider.setInteractable(enabled); });
}

void UIUtils::enableButton(SceneObject* object, bool enabled, std::string_view iconFolder) {
    // The button's own image is required; without it, label and icons are left alone as well.
    Image* face = Get<Image>(object);
    if (!face) return;
    face->setSprite(Resources::Load<Sprite>(enabled ? "AR/UI/Assets/Buttons/Regular/btn-active"
                                                    : "AR/UI/Assets/Buttons/Regular/brown-up"));
    if (Text* label = object->GetComponentInChildren<Text>()) {
        label->setColor(enabled ? hexStrtoColor("593902") : Color::white);
        label->fontMaterial()->SetColor("_UnderlayColor", enabled ? hexStrtoColor("d2c29f") : Color::black);
        // Dividing by the font size makes the value shrink as the text grows: at size 40 it is
        // -0.025 when enabled and -0.1 when disabled.
        label->fontMaterial()->SetFloat("_UnderlayOffsetY", (enabled ? -1.f : -4.f) / label->fontSize());
    }
    if (iconFolder.empty()) return;

    const auto pathOf = [&](const Asset& icon) {
        // Removing the ending before adding it keeps repeated calls from piling it up:
        // "camera-active" stays "camera-active" when enabled and becomes "camera" when disabled.
        // The current asset's name must therefore match its file in the folder.
        return fmt::format("{}/{}{}", iconFolder, Strings::Replace(icon.name(), "-active", ""),
                           enabled ? "-active" : "");
    };
    for (Image* icon : object->GetComponentsInChildren<Image>()) {
        // The search can return the button's own image too, whose sprite was set above and has no
        // icon in the folder, so it is left out.
        if (icon != face && icon->sprite()) icon->setSprite(Resources::Load<Sprite>(pathOf(*icon->sprite())));
    }
    for (RawImage* icon : object->GetComponentsInChildren<RawImage>()) {
        if (icon->texture()) icon->setTexture(Resources::Load<Texture>(pathOf(*icon->texture())));
    }
}

void UIUtils::loadRawImageKeepingHeightAR(SceneObject* container, std::string_view path) {
    With<RectTransform>(container, [&](RectTransform& rect) {
        // Read before loading, because LoadPicture resizes the rectangle to the picture's own
        // size.
        const float height = rect.size().y;
        // Scales both sides alike: a 400 by 200 picture in a box 100 high is scaled by 0.5 to 200
        // by 100.
        if (LoadPicture(*container, path)) rect.SetSize(rect.size() * (height / rect.size().y));
    });
}

void UIUtils::loadRawImageKeepingHeightAR(SceneObject* container, std::shared_ptr<Texture> texture) {
    if (!texture) return;
    With<RawImage>(container, [&](RawImage& image) {
        const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        // Here the size never goes through the native one: the height stays and only the width
        // follows, so a 2:1 texture at height 100 becomes 200 wide.
        image.rectTransform().SetSize(Axis::Horizontal, image.rectTransform().size().y * aspect);
        image.setTexture(texture);
    });
}

void UIUtils::loadRawImageKeepingWidthAR(SceneObject* container, std::string_view path) {
    With<RectTransform>(container, [&](RectTransform& rect) {
        // Both sides are kept from before the load, since the new size has to fit inside them.
        const Vec2 box = rect.size();
        if (!LoadPicture(*container, path)) return;
        // The smaller factor wins. In a 100 by 100 box a 400 by 200 picture becomes 100 by 50, but
        // a 200 by 400 one is limited by height to 50 by 100, so the width is not always kept.
        rect.SetSize(rect.size() * std::min(box.x / rect.size().x, box.y / rect.size().y));
    });
}

UIUtils::eScreenAspectRationType UIUtils::screenAspectRationType() {
    using enum eScreenAspectRationType;
    const float aspect = UIConstants::ASPECT_RATIO();
    // The limits lie between the named shapes and are tested from wide to narrow: 16:9 is about
    // 1.78 and 16:10 is 1.6, both E_16_9. Everything under 1.5, portrait included, is E_4_3.
    return aspect >= 1.9f ? E_2_1 : aspect >= 1.5f ? E_16_9 : E_4_3;
}

Vec3 UIUtils::worldToUISpace(const Canvas& canvas, Vec3 worldPosition) {
    const Camera* camera = canvas.eventCamera();
    const Vec2 onScreen = RectTransform::WorldToScreen(worldPosition, camera);
    // Both conversions must use the same camera, or the point would land elsewhere. If the screen
    // point has no place on the canvas, the result is its local origin.
    return Vec3(canvas.rectTransform().ScreenToLocal(onScreen, camera).value_or(Vec2::zero));
}

Vec2 ScreenUtils::WorldToCanvas(Vec3 worldPos, const Canvas* targetCanvas) {
    const Vec2 size = targetCanvas ? targetCanvas->pixelRect().size() : DEFAULT_UI_CANVAS_RESOLUTION;
    // Viewport coordinates run from 0 to 1, so subtracting 0.5 moves the origin to the middle:
    // (0.75, 0.5) on the default 800 by 600 gives (200, 0). A main camera must exist.
    return (Camera::Main()->WorldToViewportPoint(worldPos).xy() - Vec2::one * 0.5f) * size;
}

}  // namespace game
