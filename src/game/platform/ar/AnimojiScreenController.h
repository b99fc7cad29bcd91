#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/platform/native/PermissionsManager.h"

namespace engine {
class Animator;
class Camera;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ARFaceAnchor;
class ARFaceCameraTracker;
class GVTongueDetector;
class ShowHideAnimator;

/// The menu screen ANIMOJI: the front camera follows the player's face and the selected dragon's animoji model
/// follows it; a tongue stuck out makes the dragon breathe fire. The player records up to ten seconds of it, which the
/// platform's preview then offers to share.
class AnimojiScreenController : public Component {
    CLASS(AnimojiScreenController, Component)

public:
    enum class State {
        OFF,
        INIT,
        CAMERA_PERMISSIONS_REQUEST,
        MICROPHONE_PERMISSIONS_REQUEST,
        PERMISSIONS_OK,
        PERMISSIONS_ERROR,
        LOADING_PREVIEW,
        PREPARING_PREVIEW,
        PREVIEW,
        COUNTDOWN,
        RECORDING,
        SHARING,
        FINISH,
        COUNT  ///< also: no state pending
    };

    class PermissionsListener : public PermissionsListenerBase, public Trackable {
    public:
        explicit PermissionsListener(AnimojiScreenController& parent) : parentScreen(parent) {}
        void onIOSPermissionResult(EIOSPermission permission, EPermissionStatus status) override {
            parentScreen.OnIOSPermissionResult(permission, status);
        }
        void onAndroidPermissionResult(const std::string& permission, EPermissionStatus status) override {
            parentScreen.OnAndroidPermissionResult(permission, status);
        }

        AnimojiScreenController& parentScreen;
    };

    static constexpr float TONGUE_REMINDER_TIME = 20.f;  // seconds
    static constexpr float MAX_RECORDING_TIME = 10.f;
    static constexpr float COUNTDOWN = 3.f;
    /// How long the recorder has to hand a finished recording over.
    static constexpr float SHARING_TIME = 5.f;
    static constexpr std::string_view ANDROID_CAMERA_PERMISSION = "android.permission.CAMERA";
    static constexpr std::string_view ANDROID_MICROPHONE_PERMISSION = "android.permission.RECORD_AUDIO";
    /// The recorder's codes, as it writes them in its error text; the second is the player declining.
    static constexpr std::array<std::string_view, 8> RECORDING_ERRORS = {"-5800", "-5801", "-5802", "-5803",
                                                                         "-5804", "-5805", "-5806", "-5807"};
    static constexpr std::string_view RECORDING_DECLINED = "-5801";

    /// Whether the device tracks faces and records its screen.
    static bool IsDeviceSupported();
    /// On this device, for a dragon that has an animoji model.
    static bool IsSupported(std::string_view dragonSku);
    /// A dragon whose definition names an animoji model.
    static bool IsDragonSupported(std::string_view dragonSku);

    State state() const { return m_state; }
    void ChangeState(State newState);
    void ChangeStateOnNextFrame(State newState) { m_nextState = newState; }
    Ptr<GVTongueDetector> detector() const { return m_animojiSceneController; }
    bool microphonePermissionGiven() const { return m_microphonePermissionGiven; }
    float tongueReminderTimer() const { return m_tongueReminderTimer; }

    void OnShowPreAnimation();
    void OnBackButton();
    void OnPermissionSettingsButton();
    void OnStartRecordingButton();
    void OnStopRecordingButton();
    void OnFaceDetected() { m_tongueReminderTimer = TONGUE_REMINDER_TIME; }
    void OnTongueLost() { m_tongueReminderTimer = TONGUE_REMINDER_TIME; }
    void OnInitDragon(AddressablesOp& op);
    void OnIOSPermissionResult(EIOSPermission permission, EPermissionStatus status);
    void OnAndroidPermissionResult(const std::string& permission, EPermissionStatus status);

    /// The first of the recorder's codes in its last error text, or empty.
    static std::string ParseReplayKitLastError();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void EnterFinish();
    void FinishDelayed();
    void ApplyCameraResult();
    void ApplyMicrophoneResult();
    void UpdateCountdown();
    void UpdateRecording();
    void UpdateSharing();
    void ShowMessage(const std::string& message);
    void ShowCountdown(float seconds);
    void SelectUI(bool animate);
    void RefreshInfoUI(bool animate);
    void CameraPermissionStep(bool canAsk);
    void MicrophonePermissionStep(bool canAsk);
    void SetMainCamerasEnabled(bool enabled);
    void SetMusicPaused(bool paused);
    static void SetGroup(const Ref<ShowHideAnimator>& group, bool visible, bool animate);

    Ref<ShowHideAnimator> m_busyGroup;
    Ref<ShowHideAnimator> m_faceNotDetectedGroup;
    Ref<ShowHideAnimator> m_tongueReminderGroup;
    Ref<ShowHideAnimator> m_previewModeGroup;
    Ref<ShowHideAnimator> m_countdownGroup;
    Ref<ShowHideAnimator> m_recordingModeGroup;
    Ref<ShowHideAnimator> m_permissionsErrorGroup;
    Ref<Animator> m_countdownAnim;
    Ref<Text> m_countdownText;
    Ref<SceneObject> m_recordButton;
    Ref<Slider> m_recordingTimeBar;

    State m_nextState = State::COUNT;
    State m_state = State::OFF;
    std::vector<Ref<Camera>> m_mainSceneCameras;
    Ref<SceneObject> m_animojiSceneInstance;
    Ref<GVTongueDetector> m_animojiSceneController;
    Ref<ARFaceAnchor> m_faceAnchorManager;
    Ref<ARFaceCameraTracker> m_cameraTracker;
    float m_tongueReminderTimer = 0.f;
    float m_countdownTimer = 0.f;
    float m_recordingTimer = 0.f;
    float m_sharingTimer = 0.f;
    std::unique_ptr<PermissionsListener> m_permissionsListener;
    bool m_microphonePermissionGiven = false;
    std::string m_addressableId;
    Ref<SceneObject> m_dragonTemplate;
    GVAddressablesManager::Op m_loading;
};

}  // namespace game
