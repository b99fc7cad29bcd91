#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

namespace game {

/// Small operations on the interface. Wherever one takes an object it may be none, and one that returns a bool says
/// whether the object had what it needed.
namespace UIUtils {

enum class eNumberFormatType {
    E_NONE,
    E_NORMAL_LETTER_MULTIPLIER,
    E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K,
    E_1K_LETTER_MULTIPLIER,
};
enum class eScreenAspectRationType { E_2_1, E_4_3, E_16_9 };
enum class OrdinalSuffixFormat { DEFAULT, SUPERSCRIPT, SUBSCRIPT };

// Numbers and texts.

/// "21st", in the current language.
std::string FormatOrdinalNumber(int64_t number, OrdinalSuffixFormat format = OrdinalSuffixFormat::DEFAULT,
                                int zeroPadding = 0, bool useThousandSeparators = true);
std::string GetOrdinalSuffixTid(int64_t number);
/// "1.5K", in the invariant culture.
std::string formatNumber(double number, eNumberFormatType type, bool useDecimals);
/// "2.500" gives "2.5", and "3.000" gives "3".
std::string removeUnnecessaryCommas(std::string_view number);
/// Writes "current / needed", green once there is enough.
void tintEvolutionItemAmount(SceneObject* object, int needed, int current);
bool setTextValue(SceneObject* object, std::string_view text);
void setText(SceneObject* object, std::string_view text);

// Colours and vectors. A list of other than three pieces gives white, or zero.

/// From the first six digits. Anything that is no digit counts as 0.
Color hexStrtoColor(std::string_view text);
std::string colortoHexStr(Color color);
Color hexStrstoColor(std::span<const std::string> channels);
Color intStrstoColor(std::span<const std::string> channels);
Vec3 floatStrstoVector3(std::span<const std::string> components);

// Visibility and layers.

/// Through its canvas group.
void setGOVisible(SceneObject* object, bool visible, bool interactable);
/// Of its canvas group, else its sprite renderer, else its renderer's material.
float getAlpha(SceneObject* object);
void setAlpha(SceneObject* object, float alpha);
/// On the object and on `children`, or on all below it if none are given. With an id of -1 the name counts.
void setLayer(SceneObject* object, std::string_view layer, std::span<Transform* const> children = {}, int layerID = -1);
bool getTouchesEnabledForCanvas3D();
void setTouchesEnabledForCanvas3D(bool enabled);
bool is1stChildOf2nd(const SceneObject* first, const SceneObject* second);
void showNotBlockingLoader(SceneObject* parent);

// The pointer.

/// Where it went down, or up, in this frame; else far off the screen.
Vec3 getTouchPosition();
Vec3 getUntouchPosition();
Ptr<SceneObject> getTouchedUIGO();
Ptr<SceneObject> getUntouchedUIGO();
Ptr<SceneObject> getUnderMouseUIGO();
/// Front-most first.
std::vector<SceneObject*> getUnderMouseUIGOs();
bool hasPressed();
bool hasReleased();
/// Whether it is released now, at least so many seconds after the last press that `hasPressed` saw.
bool hasTouched(float minTime);

// Controls.

/// Colours its texts named "Label" by its state.
void configToggle(SceneObject* object);
bool setToggleValue(SceneObject* object, bool on);
bool setToggleCallback(SceneObject* object, Callback<bool> callback);
bool setToggleEnabled(SceneObject* object, bool enabled);
/// Writes its texts named "Placeholder".
void configInputField(SceneObject* object, std::string_view value);
bool setInputFieldValue(SceneObject* object, std::string_view value);
bool setInputFieldCallback(SceneObject* object, Callback<const std::string&> callback);
bool setButtonCallback(SceneObject* object, Callback<> callback);
bool setButtonEnabled(SceneObject* object, bool enabled);
bool setSliderCallback(SceneObject* object, Callback<float> callback);
/// Refuses a value outside 0..1.
bool setSliderValue(SceneObject* object, float value);
bool setSliderEnabled(SceneObject* object, bool enabled);
/// Gives a button of the photo mode its look. With a folder, its icons are loaded again with or without "-active".
void enableButton(SceneObject* object, bool enabled, std::string_view iconFolder = {});

// Pictures for an image or a raw image, which is resized to their shape. A missing one changes nothing.

void loadRawImageKeepingHeightAR(SceneObject* container, std::string_view path);
void loadRawImageKeepingHeightAR(SceneObject* container, std::shared_ptr<Texture> texture);
/// It also gets no higher than it was.
void loadRawImageKeepingWidthAR(SceneObject* container, std::string_view path);

// The screen.

eScreenAspectRationType screenAspectRationType();
/// Into the canvas's own space.
Vec3 worldToUISpace(const Canvas& canvas, Vec3 worldPosition);

}  // namespace UIUtils

namespace ScreenUtils {

inline constexpr Vec2 DEFAULT_UI_CANVAS_RESOLUTION{800.f, 600.f};

/// Where the main camera sees a point, in pixels from the middle of the canvas, which may be none.
Vec2 WorldToCanvas(Vec3 worldPos, const Canvas* targetCanvas);

}  // namespace ScreenUtils

}  // namespace game
