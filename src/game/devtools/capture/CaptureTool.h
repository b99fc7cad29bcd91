#pragma once

#include "engine/input/Controls.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
class Toggle;
class AspectFitter;
}  // namespace engine

namespace game {

class BaseIcon;
class DragControlRotation;
class GVAddressablesLoader;
class MenuDragonLoader;
class MenuPetLoader;

/// Base of the developer's scenes that take pictures of the game's content: a camera flown by the keyboard and the
/// wheel, a slider of the game's speed, a crop guide, three ways of reading the picture, a preview and the saving of
/// a PNG to the desktop. Each tool puts its own kind of item in front of the camera.
class CaptureTool : public Component {
    CLASS(CaptureTool, Component)

public:
    enum class CaptureMode { SIMPLE_CAPTURE, CHROMA_CAPTURE, CAMERA_RENDER, COUNT };
    enum class FileNameMode { UNIQUE, DATE, REPLACE };

    /// The width of every capture, in pixels; the height follows the camera's aspect.
    static constexpr int CAPTURE_WIDTH = 3000;

    static constexpr std::string_view CAPTURE_MODE_KEY = ".CaptureMode";
    static constexpr std::string_view TIME_SCALE_KEY = ".TimeScale";
    static constexpr std::string_view PATH_KEY = ".SaveDir";
    static constexpr std::string_view CROP_KEY = ".Crop";
    static constexpr std::string_view CAMERA_SENSITIVITY_KEY = ".CameraSensitivity";
    static constexpr std::string_view CAMERA_POS_KEY = ".CameraPos";
    static constexpr std::string_view CAMERA_ROT_KEY = ".CameraRot";
    static constexpr std::string_view CAMERA_FOV_KEY = ".CameraFOV";
    static constexpr std::string_view DRAG_CONTROL_VALUE = ".DragControlValue";

    void OnTakePictureButton();
    /// Nothing without a picture.
    void OnSavePictureButton();
    void OnResetCameraButton() { ResetCamera(); }
    /// Puts the picture away without saving it.
    void OnClosePreview();
    void OnPathChanged(const std::string& text);
    void OnCropToggle(bool on);
    void OnTimeScaleChanged(float value);
    void OnCameraSensitivityChanged(float value);

    const std::shared_ptr<Texture>& picture() const { return m_picture; }
    /// The path the last save wrote, or empty.
    const std::filesystem::path& savedPath() const { return m_savedPath; }
    /// Where pictures are saved: the desktop of the user, as the system names it.
    virtual std::filesystem::path GetSaveDirPath() const;
    std::string GetKey(std::string_view subkey) const;
    /// The file that a save would write now, by the naming mode.
    std::filesystem::path ChooseFilePath() const;
    /// The read rectangle and picture size of a capture of a frame so wide and high.
    struct Frame {
        int width = 0;
        int height = 0;
        PixelRect readRect;
    };
    Frame MeasureFrame() const;

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    virtual void ResetCamera() = 0;
    virtual std::string GetFilename() const = 0;

    /// Loads the chosen item once the assets' catalogue is ready, which takes a few frames when the tool opens first,
    /// and once those bundles are in.
    void LoadWhenAssetsReady(std::vector<std::string> bundles = {});
    virtual void LoadSelected() = 0;
    void StartDragControl(Transform* target);
    void StoreDragControl();
    Ptr<DragControlRotation> dragControl() const { return m_dragControl; }
    Ptr<Camera> mainCamera() const { return m_mainCamera; }

private:
    Routine TakePicture();
    Routine WaitForAssets();
    void UpdateCamera();
    void ReadPicture(CaptureMode mode, const Frame& frame);

    std::vector<std::string> m_bundles;
    FileNameMode m_nameMode = FileNameMode::UNIQUE;
    Ref<RectTransform> m_cropGuide;
    Ref<Dropdown> m_modeDropdown;
    std::vector<Ref<SceneObject>> m_objectsToHide;
    Ref<InputField> m_pathInput;
    Ref<Toggle> m_cropToggle;
    Ref<Slider> m_timeScaleSlider;
    Ref<Text> m_timeScaleText;
    Ref<SceneObject> m_picturePreviewPopup;
    Ref<Image> m_picturePreview;
    Ref<AspectFitter> m_picturePreviewRatioFitter;
    Ref<Camera> m_mainCamera;
    float m_cameraMoveSpeed = 0.05f;
    float m_cameraRotateSpeed = 0.5f;
    Ref<Slider> m_cameraSensitivitySlider;
    Ref<Text> m_cameraSensitiviyText;
    Key m_cameraLeftKey = Key::A;
    Key m_cameraRightKey = Key::D;
    Key m_cameraUpKey = Key::W;
    Key m_cameraDownKey = Key::S;
    Key m_cameraForwardKey = Key::Q;
    Key m_cameraBackwardsKey = Key::E;
    Key m_rotationModifierKey = Key::LeftShift;
    float m_cameraFovInc = 1.f;
    Key m_cameraFovUpKey = Key::KeypadPlus;
    Key m_cameraFovDownKey = Key::KeypadMinus;
    Key m_takePictureKey = Key::Space;
    float m_timeScaleInc = 0.01f;
    Key m_timeScaleUpKey = Key::Right;
    Key m_timeScaleDownKey = Key::Left;
    Ref<DragControlRotation> m_dragControl;

    std::vector<Ref<SceneObject>> m_objectsToShow;
    std::shared_ptr<Texture> m_picture;
    std::filesystem::path m_savedPath;
    bool m_refused = false;
};

/// Pictures of the pets, each by its menu model.
class PetsCaptureTool : public CaptureTool {
    CLASS(PetsCaptureTool, CaptureTool)

public:
    void OnLoadButton() { LoadSelected(); }
    std::string selectedPetSku() const;

private:
    void OnStart() override;
    void OnDisable() override;
    void ResetCamera() override;
    std::string GetFilename() const override { return selectedPetSku(); }
    void LoadSelected() override;

    Ref<Dropdown> m_petsDropdown;
    Ref<MenuPetLoader> m_petLoader;
    std::vector<std::string> m_petSkus;
};

/// Pictures of the dragons in each of their skins.
class DisguisesCaptureTool : public CaptureTool {
    CLASS(DisguisesCaptureTool, CaptureTool)

public:
    void OnLoadButton() { LoadSelected(); }
    std::string selectedDragonSku() const;
    std::string selectedDisguiseSku() const;

private:
    void OnStart() override;
    void OnDisable() override;
    void ResetCamera() override;
    std::string GetFilename() const override { return selectedDisguiseSku(); }
    void LoadSelected() override;
    void OnDragonChanged(int option);
    void OnDragonLoaded(MenuDragonLoader* loader);
    void FillDisguises();

    Ref<Dropdown> m_dragonSkuDropdown;
    Ref<Dropdown> m_disguiseSkuDropdown;
    Ref<MenuDragonLoader> m_dragonLoader;
    std::vector<std::string> m_dragonSkus;
    std::vector<std::string> m_disguiseSkus;
};

/// Pictures of the level's creatures and objects, each by its entity template.
class SpawnersCaptureTool : public CaptureTool {
    CLASS(SpawnersCaptureTool, CaptureTool)

public:
    struct TemplateData {
        std::string name;
        std::string displayName;
        std::string path;
    };

    /// Where the entity templates lie among the resources.
    static constexpr std::string_view TEMPLATES_FOLDER = "Game/Entities/";

    void OnLoadButton() { LoadSelected(); }
    std::string selectedSpawnerName() const;
    std::span<const TemplateData> templates() const { return m_templatesList; }
    /// Every entity template of the game, by the addressable assets' catalogue, in natural order of name.
    static std::vector<TemplateData> FindTemplates();

private:
    void OnStart() override;
    void OnDisable() override;
    void ResetCamera() override;
    std::string GetFilename() const override;
    void LoadSelected() override;

    Ref<Dropdown> m_dropdown;
    Ref<GVAddressablesLoader> m_loader;
    std::vector<TemplateData> m_templatesList;
};

/// Pictures of the icons of the rules, which live events show.
class LiveEventIconsCaptureTool : public CaptureTool {
    CLASS(LiveEventIconsCaptureTool, CaptureTool)

public:
    /// Frames after an icon has loaded before its animations are put back on the game's time.
    static constexpr int FRAMES_BEFORE_ANIMATING = 5;

    void OnLoadButton() { LoadSelected(); }
    std::string selectedIconSku() const;

private:
    void OnStart() override;
    void OnDestroy() override;
    void ResetCamera() override;
    std::string GetFilename() const override { return selectedIconSku(); }
    void LoadSelected() override;
    void OnIconLoaded();

    Ref<Dropdown> m_dropdown;
    Ref<BaseIcon> m_iconLoader;
    std::vector<std::string> m_iconSkus;
};

}  // namespace game
