/*
 * Takes pictures of a developer's scene and saves them as PNG files. `OnStart` restores the stored
 * settings and connects the widgets, and `OnFrame` turns held keys and the wheel into camera and
 * time scale changes. A picture is taken by a routine that measures the frame, hides the listed
 * objects, reads the pixels into `m_picture`, brings the objects back and opens the preview;
 * saving then encodes that same texture. Settings are stored under keys that begin with the
 * object's name. In a refused scene `m_refused` stops the frame work, the loading and the capture.
 */
#include "game/devtools/capture/CaptureTool.h"

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "game/app/ApplicationManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DeveloperScene.h"
#include "game/ui/widgets/DragControl.h"

namespace game {
namespace {

constexpr float PICTURE_SHOWN_AFTER = 0.25f;  // seconds of real time, for the hidden objects to come back
// Also used when there is no slider. `UpdateCamera` doubles the sensitivity, so 0.5 gives a factor
// of exactly 1.
constexpr float DEFAULT_SENSITIVITY = 0.5f;
// A perspective view breaks down at 0 and at 180 degrees, so the field of view stays a degree
// inside both.
constexpr float SMALLEST_FOV = 1.f;
constexpr float LARGEST_FOV = 179.f;
constexpr float SMALLEST_ORTHOGRAPHIC = 1.f;
constexpr float LARGEST_ORTHOGRAPHIC = 10000.f;
constexpr std::string_view DATE_FORMAT = "yyyyMMddHHmmss";

// The dropdown's index is cast straight to `CaptureMode`, so the order here must follow that
// enum's values.
constexpr std::array CAPTURE_MODE_NAMES{"SIMPLE_CAPTURE", "CHROMA_CAPTURE", "CAMERA_RENDER"};

/// -1, 0 or 1 from a pair of keys; the negative one wins.
float Axis(Key negative, Key positive) {
    if (Input::IsHeld(negative)) return -1.f;
    return Input::IsHeld(positive) ? 1.f : 0.f;
}

/// A corner of the guide in the viewport of whatever shows its canvas.
Vec3 ToViewport(const RectTransform& guide, const Vec3& corner) {
    const Ptr<Canvas> canvas = Canvas::Of(guide.object());
    if (canvas && canvas->worldCamera()) return canvas->worldCamera()->WorldToViewportPoint(corner);
    // With no camera on the canvas the corners are already in screen pixels: x = 960 on a screen
    // 1920 wide gives 0.5. The lower bound of 1 avoids dividing by zero when the screen has no
    // size.
    const Vec2 screen = Screen::Size();
    return {corner.x / std::max(screen.x, 1.f), corner.y / std::max(screen.y, 1.f), corner.z};
}

}  // namespace

DESCRIBE(CaptureTool, m_nameMode, m_cropGuide, m_modeDropdown, m_objectsToHide, m_pathInput, m_cropToggle,
         m_timeScaleSlider, m_timeScaleText, m_picturePreviewPopup, m_picturePreview, m_picturePreviewRatioFitter,
         m_mainCamera, m_cameraMoveSpeed, m_cameraRotateSpeed, m_cameraSensitivitySlider, m_cameraSensitiviyText,
         m_cameraLeftKey, m_cameraRightKey, m_cameraUpKey, m_cameraDownKey, m_cameraForwardKey, m_cameraBackwardsKey,
         m_rotationModifierKey, m_cameraFovInc, m_cameraFovUpKey, m_cameraFovDownKey, m_takePictureKey, m_timeScaleInc,
         m_timeScaleUpKey, m_timeScaleDownKey, m_dragControl, OnTakePictureButton, OnSavePictureButton,
         OnResetCameraButton, OnClosePreview, OnPathChanged, OnCropToggle, OnTimeScaleChanged,
         OnCameraSensitivityChanged)

std::string CaptureTool::GetKey(std::string_view subkey) const {
    // Two tools on objects with different names keep separate settings, and renaming the object
    // leaves its old ones behind.
    return fmt::format("{}{}", object().name(), subkey);
}

std::filesystem::path CaptureTool::GetSaveDirPath() const {
    // An empty variable counts as unset. With neither XDG_DESKTOP_DIR nor HOME the result is
    // "./Desktop".
    if (const char* desktop = std::getenv("XDG_DESKTOP_DIR"); desktop && *desktop) return desktop;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / "Desktop";
}

void CaptureTool::OnStart() {
    // Comes before everything else, so that a refused scene opens no content and connects no
    // widget.
    m_refused = DeveloperScene::Refused(*this);
    if (m_refused) return;
    if (!ContentManager::ready()) {
        // Opened first: the texts are those of the language that the game would start in.
        ContentManager::InitContent(false);
        LocalizationManager::SharedInstance()->SetLanguage(ApplicationManager::StartLanguageSku());
    }
    // Whose frames keep the assets' catalogue going.
    ApplicationManager::CreateInstance();
    // The manager may already be running if the game was started before this scene.
    // `WaitForAssets` depends on it having been initialised.
    if (!GVAddressablesManager::Instance()->IsInitialized()) GVAddressablesManager::Instance()->Initialize();

    if (m_pathInput) {
        m_pathInput->setText(GetSaveDirPath().string());
        m_pathInput->onEndEdit().Add({this, &CaptureTool::OnPathChanged});
    }
    if (m_picturePreviewPopup) m_picturePreviewPopup->SetActive(false);
    if (m_cropToggle) {
        // The default of true matches the one in `MeasureFrame`, so the toggle and the crop agree
        // when nothing is stored.
        m_cropToggle->SetWithoutNotify(Prefs::GetBoolEditor(GetKey(CROP_KEY), true));
        m_cropToggle->onValueChanged().Add({this, &CaptureTool::OnCropToggle});
    }
    if (m_timeScaleSlider) {
        m_timeScaleSlider->setValue(Prefs::GetFloatEditor(GetKey(TIME_SCALE_KEY), Time::scale()));
        // The listener is added only afterwards, so the handler is called by hand to apply the
        // restored scale and fill in the label. The sensitivity slider below is treated the same
        // way.
        OnTimeScaleChanged(m_timeScaleSlider->value());
        m_timeScaleSlider->onValueChanged().Add({this, &CaptureTool::OnTimeScaleChanged});
    }
    if (m_mainCamera) {
        Transform& camera = m_mainCamera->transform();
        // The camera's present pose is the default, so with nothing stored it stays where the
        // scene put it.
        camera.setPosition(Prefs::GetVector3Editor(GetKey(CAMERA_POS_KEY), camera.position()));
        camera.setEuler(Prefs::GetVector3Editor(GetKey(CAMERA_ROT_KEY), camera.euler()));
        m_mainCamera->setFieldOfView(Prefs::GetFloatEditor(GetKey(CAMERA_FOV_KEY), m_mainCamera->fieldOfView()));
    }
    if (m_cameraSensitivitySlider) {
        m_cameraSensitivitySlider->setValue(Prefs::GetFloatEditor(GetKey(CAMERA_SENSITIVITY_KEY), DEFAULT_SENSITIVITY));
        OnCameraSensitivityChanged(m_cameraSensitivitySlider->value());
        m_cameraSensitivitySlider->onValueChanged().Add({this, &CaptureTool::OnCameraSensitivityChanged});
    }
    if (m_modeDropdown) {
        m_modeDropdown->setOptions({CAPTURE_MODE_NAMES.begin(), CAPTURE_MODE_NAMES.end()});
        m_modeDropdown->SetWithoutNotify(
            Prefs::GetIntEditor(GetKey(CAPTURE_MODE_KEY), static_cast<int>(CaptureMode::CAMERA_RENDER)));
    }
}

void CaptureTool::LoadWhenAssetsReady(std::vector<std::string> bundles) {
    // A refused scene never reaches the asset set-up in `OnStart`, so the routine could wait for
    // ever.
    if (m_refused) return;
    // Kept in a member because the routine goes on using the list after this call has returned.
    m_bundles = std::move(bundles);
    StartRoutine(WaitForAssets());
}

Routine CaptureTool::WaitForAssets() {
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    while (!assets.IsReady()) co_await NextFrame();
    if (!m_bundles.empty()) {
        // The operation may be null, in which case there is nothing to wait for and `LoadSelected`
        // follows directly.
        const GVAddressablesManager::Op loading = assets.LoadDependencyIdsListAsync(m_bundles);
        while (loading && !loading->isDone()) co_await NextFrame();
    }
    LoadSelected();
}

void CaptureTool::OnDisable() {
    if (m_refused) return;
    // The mode, the time scale and the camera are stored here, once, when the tool is switched
    // off. The crop, the path and the sensitivity are stored by their own handlers as they change.
    if (m_modeDropdown) Prefs::SetIntEditor(GetKey(CAPTURE_MODE_KEY), m_modeDropdown->value());
    Prefs::SetFloatEditor(GetKey(TIME_SCALE_KEY), Time::scale());
    if (m_mainCamera) {
        Prefs::SetVector3Editor(GetKey(CAMERA_POS_KEY), m_mainCamera->transform().position());
        Prefs::SetVector3Editor(GetKey(CAMERA_ROT_KEY), m_mainCamera->transform().euler());
        Prefs::SetFloatEditor(GetKey(CAMERA_FOV_KEY), m_mainCamera->fieldOfView());
    }
}

void CaptureTool::OnClosePreview() {
    if (m_picturePreviewPopup) m_picturePreviewPopup->SetActive(false);
}

void CaptureTool::OnPathChanged(const std::string& text) {
    Prefs::SetStringEditor(GetKey(PATH_KEY), text);
}

void CaptureTool::OnCropToggle(bool on) {
    Prefs::SetBoolEditor(GetKey(CROP_KEY), on);
}

void CaptureTool::OnTimeScaleChanged(float value) {
    // The scale is global: it slows or speeds the whole game, not just this tool.
    Time::setScale(value);
    if (m_timeScaleText) m_timeScaleText->setText(fmt::format("{:.2f}", value));
}

void CaptureTool::OnCameraSensitivityChanged(float value) {
    Prefs::SetFloatEditor(GetKey(CAMERA_SENSITIVITY_KEY), value);
    if (m_cameraSensitiviyText) m_cameraSensitiviyText->setText(fmt::format("{:.2f}", value));
}

void CaptureTool::OnFrame() {
    if (m_refused) return;
    UpdateCamera();
    if (m_timeScaleSlider) {
        // The step is taken on each frame that the key is held, not per second: a step of 0.01 at
        // 60 frames a second moves the scale by 0.6 in a second. Going through the slider keeps
        // its handle, the label and the scale together.
        if (Input::IsHeld(m_timeScaleDownKey)) m_timeScaleSlider->setValue(m_timeScaleSlider->value() - m_timeScaleInc);
        if (Input::IsHeld(m_timeScaleUpKey)) m_timeScaleSlider->setValue(m_timeScaleSlider->value() + m_timeScaleInc);
    }
    // Reacts to the press and not to the hold, so that one press takes one picture.
    if (Input::WasPressed(m_takePictureKey)) OnTakePictureButton();
}

void CaptureTool::UpdateCamera() {
    if (!m_mainCamera) return;
    const float sensitivity = m_cameraSensitivitySlider ? m_cameraSensitivitySlider->value() : DEFAULT_SENSITIVITY;
    // Each component is -1, 0 or 1 and the vector is not normalised, so moving along two axes at
    // once is about 1.41 times as fast as along one.
    const Vec3 direction{Axis(m_cameraLeftKey, m_cameraRightKey), Axis(m_cameraDownKey, m_cameraUpKey),
                         Axis(m_cameraBackwardsKey, m_cameraForwardKey)};
    Transform& camera = m_mainCamera->transform();
    if (Input::IsHeld(m_rotationModifierKey)) {
        const Vec3 v = direction * (m_cameraRotateSpeed * sensitivity * 2.f);
        // With the modifier held, the movement keys turn the camera: left and right about its y
        // axis, up and down about x with the sign reversed, forward and backwards about z.
        camera.Rotate(Vec3{-v.y, v.x, v.z} * m_cameraRotateSpeed);
    } else {
        camera.Translate(direction * (m_cameraMoveSpeed * sensitivity * 2.f));
    }
    float change = 0.f;
    if (Input::IsHeld(m_cameraFovDownKey)) change -= m_cameraFovInc;
    if (Input::IsHeld(m_cameraFovUpKey)) change += m_cameraFovInc;
    const Vec2 wheel = Input::wheelDelta();
    if (wheel.lengthSquared() > std::numeric_limits<float>::min()) change += wheel.y * m_cameraFovInc;
    // Leaves before the clamping below, so a camera set up outside the limits keeps its value
    // until somebody zooms.
    if (std::abs(change) <= std::numeric_limits<float>::min()) return;
    // The same change counts as world units for an orthographic camera and as degrees for a
    // perspective one. A field of view of 178 with a change of 5 stops at 179.
    if (m_mainCamera->orthographic()) {
        m_mainCamera->setOrthographicSize(
            std::clamp(m_mainCamera->orthographicSize() + change, SMALLEST_ORTHOGRAPHIC, LARGEST_ORTHOGRAPHIC));
    } else {
        m_mainCamera->setFieldOfView(std::clamp(m_mainCamera->fieldOfView() + change, SMALLEST_FOV, LARGEST_FOV));
    }
}

void CaptureTool::OnTakePictureButton() {
    if (!m_refused) StartRoutine(TakePicture());
}

CaptureTool::Frame CaptureTool::MeasureFrame() const {
    Frame frame;
    frame.width = CAPTURE_WIDTH;
    const float aspect = m_mainCamera ? m_mainCamera->aspect() : 1.f;
    // The width is fixed and the height follows the camera's aspect: an aspect of 2 gives half the
    // width. Without a camera the frame is square.
    frame.height = static_cast<int>(static_cast<float>(CAPTURE_WIDTH) / aspect);
    frame.readRect = {0, 0, frame.width, frame.height};
    // Outside an editor the stored switch reads its default, so the guide crops whenever there is one.
    if (Prefs::GetBoolEditor(GetKey(CROP_KEY), true) && m_cropGuide) {
        // Corners 0 and 1 span the height, and 0 and 2 the width, so the fourth is not needed. In
        // a frame 1000 pixels wide, a guide from 0.25 to 0.75 gives x = 250 and a width of 500.
        const std::array<Vec3, 4> corners = m_cropGuide->WorldCorners();
        const Vec3 c0 = ToViewport(*m_cropGuide, corners[0]);
        const Vec3 c1 = ToViewport(*m_cropGuide, corners[1]);
        const Vec3 c2 = ToViewport(*m_cropGuide, corners[2]);
        const float w = static_cast<float>(frame.width);
        const float h = static_cast<float>(frame.height);
        frame.readRect = {static_cast<int>(c0.x * w), static_cast<int>(c0.y * h),
                          static_cast<int>(std::lround((c2.x - c0.x) * w)),
                          static_cast<int>(std::lround((c1.y - c0.y) * h))};
    }
    return frame;
}

Routine CaptureTool::TakePicture() {
    // Without a display the picture would read as solid black; better no picture than a wrong one.
    if (!Graphics::Available()) {
        Log::Error("No picture can be taken: this game runs with no display to draw on");
        co_return;
    }
    // Measured before anything is hidden, so a guide that is itself on the list is still active at
    // this point.
    const Frame frame = MeasureFrame();
    // A guide with no extent, or with its corners swapped, gives a size of 0 or less; the texture
    // still gets at least one pixel each way.
    const int width = std::max(frame.readRect.width, 1);
    const int height = std::max(frame.readRect.height, 1);
    // One texture serves all shots and is resized only when the crop or the aspect has changed its
    // size. A new shot therefore overwrites the last one, saved or not.
    if (!m_picture)
        m_picture = std::make_shared<Texture>(width, height);
    else if (m_picture->width() != width || m_picture->height() != height)
        m_picture->Resize(width, height);
    m_picture->setName(GetFilename());

    m_objectsToShow.clear();
    for (const Ref<SceneObject>& hidden : m_objectsToHide) {
        // Objects that were already off are not recorded, so they stay off when the others come
        // back.
        if (!hidden || !hidden->activeSelf()) continue;
        hidden->SetActive(false);
        m_objectsToShow.push_back(hidden);
    }
    // The screen has to be drawn once without the hidden objects before it is read.
    co_await EndOfFrame();
    ReadPicture(m_modeDropdown ? static_cast<CaptureMode>(m_modeDropdown->value()) : CaptureMode::CAMERA_RENDER, frame);
    // Counted in real time, because at a time scale of 0 a wait in game time would never end.
    co_await RealSeconds(PICTURE_SHOWN_AFTER);
    for (const Ref<SceneObject>& hidden : m_objectsToShow) {
        // An object may have been destroyed during the wait, which leaves its reference empty.
        if (hidden) hidden->SetActive(true);
    }
    if (m_picturePreview) {
        // Made anew for each shot, since the texture's size may have changed. White leaves the
        // picture untinted.
        m_picturePreview->setSprite(std::make_shared<Sprite>(m_picture));
        m_picturePreview->setColor(Color::white);
    }
    if (m_picturePreviewRatioFitter) {
        m_picturePreviewRatioFitter->setAspectRatio(static_cast<float>(m_picture->width()) /
                                                    static_cast<float>(m_picture->height()));
    }
    if (m_picturePreviewPopup) m_picturePreviewPopup->SetActive(true);
}

void CaptureTool::ReadPicture(CaptureMode mode, const Frame& frame) {
    std::shared_ptr<Texture> read;
    if (mode == CaptureMode::CAMERA_RENDER && m_mainCamera) {
        const Color background = m_mainCamera->backgroundColor();
        // With a clear background, whatever the camera does not cover comes out transparent in the
        // picture.
        m_mainCamera->setBackgroundColor(Color::clear);
        auto target = std::make_shared<RenderTexture>(frame.width, frame.height);
        m_mainCamera->setTargetTexture(target);
        m_mainCamera->Render();
        read = Graphics::ReadPixels(target.get(), frame.readRect);
        // The target is detached and the background put back once the pixels are read; otherwise
        // the camera would go on drawing into the texture and not on the screen.
        m_mainCamera->setTargetTexture(nullptr);
        m_mainCamera->setBackgroundColor(background);
    } else {
        // The screen is smaller than the frame: what lies beyond it reads as transparent.
        read = Graphics::ReadPixels(nullptr, frame.readRect.Intersection({0, 0, Screen::Width(), Screen::Height()}));
    }
    // Sized by the picture and not by what was read, which can be smaller or missing. The cast
    // makes the multiplication run in `size_t`, not in int.
    std::vector<Color32> pixels(static_cast<size_t>(m_picture->width()) * m_picture->height());
    if (read) {
        // Copies only the overlap: 800 columns read into a picture 1000 wide leave the last 200 as
        // they were initialised. Rows lie one after another, so pixel (3, 2) at a width of 100 has
        // index 203.
        for (int y = 0; y < std::min(read->height(), m_picture->height()); ++y) {
            for (int x = 0; x < std::min(read->width(), m_picture->width()); ++x)
                pixels[static_cast<size_t>(y) * m_picture->width() + x] = read->GetPixel(x, y);
        }
    }
    if (mode == CaptureMode::CHROMA_CAPTURE && m_mainCamera) {
        // The key is brought to the same 8-bit form as the pixels, and the match is exact. A pixel
        // at an edge that is blended with the background differs from it and is kept.
        const Color32 key = Color32(m_mainCamera->backgroundColor());
        for (Color32& pixel : pixels) {
            if (pixel == key) pixel = Color32{0, 0, 0, 0};
        }
    }
    m_picture->SetPixels(pixels);
}

std::filesystem::path CaptureTool::ChooseFilePath() const {
    const std::filesystem::path folder = GetSaveDirPath();
    const std::string name = GetFilename();
    switch (m_nameMode) {
        case FileNameMode::UNIQUE: {
            std::filesystem::path path = folder / fmt::format("{}.png", name);
            // Tries "name.png", then "name_1.png", "name_2.png" and so on, until a name is free.
            for (int n = 1; Files::Exists(path); ++n) path = folder / fmt::format("{}_{}.png", name, n);
            return path;
        }
        // The stamp goes down to the second, so two saves of one name within the same second get
        // the same path.
        case FileNameMode::DATE: return folder / fmt::format("{}_{}.png", name, DateTime::Now().ToString(DATE_FORMAT));
        case FileNameMode::REPLACE: break;
    }
    return folder / fmt::format("{}.png", name);
}

void CaptureTool::OnSavePictureButton() {
    if (!m_picture) return;
    const std::filesystem::path path = ChooseFilePath();
    // Happens with `REPLACE`, or with `DATE` twice in a second; `UNIQUE` has just chosen a free
    // name.
    if (Files::Exists(path)) (void)Files::Delete(path);
    if (const FileStatus status = Files::Write(path, m_picture->EncodePng()); !status) {
        // On failure the preview stays open and `m_savedPath` keeps its old value, so saving can
        // be tried again.
        return Log::Error("The picture could not be saved: {}", status.message);
    }
    m_savedPath = path;
    if (m_picturePreviewPopup) m_picturePreviewPopup->SetActive(false);
}

void CaptureTool::StartDragControl(Transform* target) {
    if (!m_dragControl) return;
    const Vec2 stored = Prefs::GetVector2Editor(GetKey(DRAG_CONTROL_VALUE), Vec2::zero);
    m_dragControl->setValue(stored);
    // Runs once: the flag is cleared at the end, and later calls restore the stored value but
    // leave `target` unused.
    if (m_dragControl->forceInitialValue()) {
        m_dragControl->setInitialValue(stored);
        m_dragControl->InitFromTarget(target, false);
        m_dragControl->setForceInitialValue(false);
    }
}

// Writes the key that `StartDragControl` reads. `OnDisable` above does not do this, so a tool with
// a drag control has to call it.
void CaptureTool::StoreDragControl() {
    if (m_dragControl) Prefs::SetVector2Editor(GetKey(DRAG_CONTROL_VALUE), m_dragControl->value());
}

}  // namespace game
