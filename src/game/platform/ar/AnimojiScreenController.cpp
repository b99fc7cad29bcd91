/*
 * Runs the animoji mode as a state machine: ChangeState does the work of entering a state, and
 * OnFrame advances the timed ones. The way in goes from INIT through the camera and microphone
 * permissions, the dragon's asset load and the scene setup to PREVIEW. A recording then goes
 * through COUNTDOWN, RECORDING and SHARING and back to PREVIEW. A state put in m_nextState is
 * entered on the next frame, while a direct ChangeState takes effect at once. Leaving goes through
 * FINISH, which restores cameras, music, HUD and orientation before a delayed step to OFF.
 */
#include "game/platform/ar/AnimojiScreenController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Colors.h"
#include "game/devtools/ControlPanel.h"
#include "game/fx/audio/MusicController.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/platform/ar/ARGameManager.h"
#include "game/platform/ar/ARKitManager.h"
#include "game/platform/ar/FaceTrackingKit.h"
#include "game/platform/ar/GVTongueDetector.h"
#include "game/platform/native/NativeClass.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {
namespace {

using State = AnimojiScreenController::State;

constexpr float MUSIC_FADE = 0.5f;     // seconds
constexpr float FINISH_DELAY = 0.25f;  // real seconds
constexpr float SETTINGS_DELAY = 1.f;
// Applied by EnterFinish when the mode closes, not on the way in.
constexpr int TARGET_FRAME_RATE = 30;
constexpr std::string_view COUNTDOWN_SOUND = "gv_padlock";
constexpr std::string_view UNKNOWN_ERROR_TID = "TID_EVENT_RESULTS_UNKNOWN_ERROR";

void Log(std::string_view text, Color color = Colors::paleYellow) {
    ControlPanel::LogToCPConsole(text, ELogChannel::General, Colors::ToHexString(color, "#", false));
}

// A restricted permission counts as given and leads on to the next step just as a granted one
// does.
bool IsGiven(EPermissionStatus status) {
    return status == EPermissionStatus::E_PERMISSION_GRANTED || status == EPermissionStatus::E_PERMISSION_RESTRICTED;
}

// Used once an answer has come back: a status that is still undetermined then counts as a refusal,
// so the screen moves on instead of asking again.
bool IsRefused(EPermissionStatus status) {
    return status == EPermissionStatus::E_PERMISSION_NOT_DETERMINED || status == EPermissionStatus::E_PERMISSION_DENIED;
}

EPermissionStatus ReadStatus(std::string_view permission, std::string_view label) {
    const EPermissionStatus status = PermissionsManager::SharedInstance()->GetAndroidPermissionStatus(permission);
    Log(fmt::format("[ANIMOJI] {} Permission: {}", label, EnumName(status)));
    return status;
}

std::string SelectedDragon() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->selectedDragon() : std::string();
}

void SetScreenOrientation(std::string_view orientation) {
    KESTIO_NATIVE.Call("SetScreenOrientation", {orientation});
}

void SetMenuHUDShown(bool shown) {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr;
    if (const Ptr<ShowHideAnimator> animator = hud ? hud->animator() : nullptr) animator->ForceSet(shown, true);
}

// Takes the reference itself, so the caller's variable is null afterwards and a second call with
// it returns early.
void DestroyObject(Ref<SceneObject>& object, std::string_view what) {
    if (!object) return;
    Log(fmt::format("[ANIMOJI] Destroying {}", what));
    object->Destroy();
    object = nullptr;
}

template <class T>
void DestroyOwner(Ref<T>& component, std::string_view what) {
    if (!component) return;
    // The owner is taken before the component reference is cleared, because the way to it runs
    // through the component. The whole scene object is destroyed, not just this component.
    Ref<SceneObject> owner = &component->object();
    component = nullptr;
    DestroyObject(owner, what);
}

}  // namespace

DESCRIBE(AnimojiScreenController, m_busyGroup, m_faceNotDetectedGroup, m_tongueReminderGroup, m_previewModeGroup,
         m_countdownGroup, m_recordingModeGroup, m_permissionsErrorGroup, m_countdownAnim, m_countdownText,
         m_recordButton, m_recordingTimeBar, OnShowPreAnimation, OnBackButton, OnPermissionSettingsButton,
         OnStartRecordingButton, OnStopRecordingButton)

bool AnimojiScreenController::IsDeviceSupported() {
    return FaceTrackingKit::IsFaceTrackingSupported() && FaceTrackingKit::IsScreenRecordingSupported();
}

bool AnimojiScreenController::IsSupported(std::string_view dragonSku) {
    return IsDeviceSupported() && IsDragonSupported(dragonSku);
}

bool AnimojiScreenController::IsDragonSupported(std::string_view dragonSku) {
    return GVTongueDetector::IsDragonSupported(dragonSku);
}

// Reduces the recorder's free text to a known code by substring search. The codes are tried in
// table order, so a text holding both -5803 and -5801 gives -5801. A text without a known code
// gives an empty string, the same as no error at all.
std::string AnimojiScreenController::ParseReplayKitLastError() {
    const std::string text = FaceTrackingKit::LastError();
    Log("[ANIMOJI] Replay Kit lastError: " + text);
    if (text.empty()) return {};
    for (const std::string_view code : RECORDING_ERRORS)
        if (text.find(code) != std::string::npos) return std::string(code);
    return {};
}

void AnimojiScreenController::OnCreate() {
    // The main camera is looked up once, here. Without a menu or a camera at this point the list
    // stays empty, and SetMainCamerasEnabled has nothing to switch.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<Camera> camera = menu->mainCamera()) m_mainSceneCameras.emplace_back(camera);
    if (m_recordingTimeBar) {
        // The bar's scale is recorded seconds, from 0 to MAX_RECORDING_TIME, so UpdateRecording
        // can pass it the elapsed time unscaled.
        m_recordingTimeBar->setMinValue(0.f);
        m_recordingTimeBar->setMaxValue(MAX_RECORDING_TIME);
        m_recordingTimeBar->SetWithoutNotify(0.f);
    }
    // This object owns the listener and the manager gets a raw pointer to it, which is why
    // OnDestroy unregisters it before the member is freed.
    m_permissionsListener = std::make_unique<PermissionsListener>(*this);
    if (const Ptr<PermissionsManager> permissions = PermissionsManager::SharedInstance()) {
        permissions->AddPermissionsListener(m_permissionsListener.get());
        Log("[ANIMOJI] PERMISSIONS MANAGER LISTENER INITIALIZED | AnimojiScreenController.PermissionsListener");
    }
}

void AnimojiScreenController::OnDestroy() {
    if (!ApplicationManager::IsAlive()) return;
    if (const Ptr<PermissionsManager> permissions = PermissionsManager::SharedInstance())
        permissions->RemovePermissionsListener(m_permissionsListener.get());
}

// The buttons

void AnimojiScreenController::OnShowPreAnimation() {
    ChangeState(State::INIT);
}

void AnimojiScreenController::OnBackButton() {
    // FINISH comes first, so that a running recording is stopped and the animoji scene torn down
    // before the menu starts its transition.
    ChangeState(State::FINISH);
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        if (const Ptr<MenuTransitionManager> transitions = menu->transitionManager())
            transitions->GoToScreen(MenuScreen::PHOTO, true, false, true);
}

void AnimojiScreenController::OnPermissionSettingsButton() {
    // The call is bound to the permissions manager and scheduled on RoutineRunner, not on this
    // component. It comes a second later, when OnBackButton has already begun to leave the screen.
    RoutineRunner::DelayedCall(
        {PermissionsManager::SharedInstance().get(), &PermissionsManager::OpenPermissionSettings}, SETTINGS_DELAY,
        true);
    OnBackButton();
}

void AnimojiScreenController::OnStartRecordingButton() {
    // A second tap finds COUNTDOWN instead of PREVIEW and does nothing, so tapping cannot restart
    // the countdown.
    if (m_state == State::PREVIEW) ChangeState(State::COUNTDOWN);
}

void AnimojiScreenController::OnStopRecordingButton() {
    // The timer in UpdateRecording may have ended the recording just before the tap. The test
    // keeps SHARING from being entered a second time, which would restart its timeout.
    if (m_state == State::RECORDING) ChangeState(State::SHARING);
}

void AnimojiScreenController::OnInitDragon(AddressablesOp& op) {
    // Completes the load begun in LOADING_PREVIEW. The template goes into a member because
    // PREPARING_PREVIEW, entered below, reads it from there.
    m_dragonTemplate = op.GetTemplate();
    m_loading = nullptr;
    ChangeState(State::PREPARING_PREVIEW);
}

// The states

void AnimojiScreenController::ChangeState(State newState) {
    Log(fmt::format("[ANIMOJI] Changing state from {} to {}", EnumName(m_state), EnumName(newState)));
    // The timer, the stop button, an error and the back button all leave RECORDING through here,
    // so the recorder is stopped in one place. It must happen before m_state is overwritten and
    // before the switch, since FINISH destroys the detector that does the stopping.
    if (m_state == State::RECORDING && m_animojiSceneController) m_animojiSceneController->StopRecording();
    m_state = newState;
    switch (newState) {
        case State::OFF: SelectUI(false); break;
        case State::INIT:
            SelectUI(false);
            SetScreenOrientation("Portrait");
            SetMenuHUDShown(false);
            // Queued, not entered directly, so the permission check starts on the next frame,
            // after the rest of INIT has run.
            m_nextState = State::CAMERA_PERMISSIONS_REQUEST;
            GVTrackingManager::Instance()->Notify_AnimojiStart();
            break;
        case State::CAMERA_PERMISSIONS_REQUEST:
            SelectUI(true);
            CameraPermissionStep(true);
            break;
        case State::MICROPHONE_PERMISSIONS_REQUEST:
            SelectUI(true);
            MicrophonePermissionStep(true);
            break;
        // Neither this state nor LOADING_PREVIEW calls SelectUI, so the busy group from the
        // permission steps stays up during the load. PREPARING_PREVIEW then hides it.
        case State::PERMISSIONS_OK: ChangeState(State::LOADING_PREVIEW); break;
        case State::PERMISSIONS_ERROR: SelectUI(true); break;
        case State::LOADING_PREVIEW: {
            const std::string sku = SelectedDragon();
            Log("INIT WITH DRAGON " + sku);
            const Definition def =
                DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, sku);
            m_addressableId = def ? def->GetAsString("animojiPrefab", "") : std::string();
            // It may be done at once, and then calls back inside `setOnDone`.
            const GVAddressablesManager::Op loading =
                GVAddressablesManager::Instance()->LoadAssetAsync(m_addressableId);
            // Stored before the callback is set, because OnInitDragon clears m_loading and may run
            // inside setOnDone. In the reverse order a finished load would be left in the member.
            // The local handle remains for the call itself.
            m_loading = loading;
            loading->setOnDone({this, &AnimojiScreenController::OnInitDragon});
            break;
        }
        case State::PREPARING_PREVIEW: {
            SelectUI(true);
            if (const Ptr<SceneObject> scene = Resources::LoadTemplate(GVTongueDetector::SCENE_TEMPLATE_PATH))
                m_animojiSceneInstance = scene->Instantiate();
            if (m_animojiSceneInstance) {
                m_animojiSceneController = m_animojiSceneInstance->GetComponentInChildren<GVTongueDetector>(true);
                m_cameraTracker = m_animojiSceneInstance->GetComponentInChildren<ARFaceCameraTracker>(true);
                m_faceAnchorManager = m_animojiSceneInstance->GetComponentInChildren<ARFaceAnchor>(true);
            }
            // The detector gets its dragon before its events are hooked up. EnterFinish removes
            // the same two handlers, so a handler added here needs its removal there.
            if (m_animojiSceneController) {
                m_animojiSceneController->InitWithDragon(m_dragonTemplate.get());
                m_animojiSceneController->onFaceAdded.Add({this, &AnimojiScreenController::OnFaceDetected});
                m_animojiSceneController->onTongueLost.Add({this, &AnimojiScreenController::OnTongueLost});
            }
            // The detector has been set up from the template, so the reference is dropped; PREVIEW
            // follows on the next frame.
            m_dragonTemplate = nullptr;
            m_nextState = State::PREVIEW;
            break;
        }
        // Entered again after a recording, a decline or an error, so everything done here has to
        // bear repeating. The reminder starts over at 20 seconds each time.
        case State::PREVIEW:
            SelectUI(true);
            m_tongueReminderTimer = TONGUE_REMINDER_TIME;
            SetMainCamerasEnabled(false);
            SetMusicPaused(true);
            break;
        case State::COUNTDOWN:
            SelectUI(true);
            m_countdownTimer = COUNTDOWN;
            ShowCountdown(COUNTDOWN);
            break;
        case State::RECORDING:
            SelectUI(false);
            m_recordingTimer = MAX_RECORDING_TIME;
            // An exception from the start is logged and goes no further. The state stays
            // RECORDING, and UpdateRecording leads out of it by error code or by timer.
            try {
                if (m_animojiSceneController) m_animojiSceneController->StartRecording(m_microphonePermissionGiven);
            } catch (const std::exception& error) {
                Log(fmt::format("[ANIMOJI] START RECORDING EXCEPTION: {}", error.what()), Colors::red);
            }
            break;
        case State::SHARING:
            SelectUI(true);
            m_sharingTimer = SHARING_TIME;
            break;
        case State::FINISH: EnterFinish(); break;
        case State::COUNT: break;
    }
}

// Undoes what INIT, PREPARING_PREVIEW and PREVIEW set up. It also runs when the player leaves
// early, for example from PERMISSIONS_ERROR with no scene made yet, hence the null checks around
// the teardown.
void AnimojiScreenController::EnterFinish() {
    SelectUI(true);
    SetMainCamerasEnabled(true);
    if (m_animojiSceneController) {
        // The handlers are removed and the dragon's model is fetched while the detector still
        // exists. DestroyOwner then clears m_animojiSceneController, after which neither can be
        // reached through it.
        m_animojiSceneController->onFaceAdded.Remove({this, &AnimojiScreenController::OnFaceDetected});
        m_animojiSceneController->onTongueLost.Remove({this, &AnimojiScreenController::OnTongueLost});
        if (const Ptr<DragonAnimoji> dragon = m_animojiSceneController->dragonAnimojiInstance()) {
            Ref<SceneObject> model = &dragon->object();
            DestroyObject(model, "DragonAnimoji component");
        }
        DestroyOwner(m_animojiSceneController, "GVTongueDetector component");
    }
    DestroyObject(m_animojiSceneInstance, "PF_AnimojiSceneSetup root");
    DestroyOwner(m_faceAnchorManager, "face anchor");
    DestroyOwner(m_cameraTracker, "camera tracker");
    SetScreenOrientation("AutoRotation");
    SetMusicPaused(false);
    SetMenuHUDShown(true);
    if (const Ptr<ARKitManager> session = ARKitManager::SharedInstance()) session->FinishingARSession();
    if (const Ptr<ARGameManager> ar = ARGameManager::SharedInstance()) ar->UnInitialise();
    Time::setTargetRate(TARGET_FRAME_RATE);
    GVTrackingManager::Instance()->Notify_AnimojiExit();
    // FINISH keeps the busy group up for another quarter of a second; OFF then hides all the
    // groups without animation.
    RoutineRunner::DelayedCall({this, &AnimojiScreenController::FinishDelayed}, FINISH_DELAY, true);
    Log("[ANIMOJI] Animoji screen controller: Finish state end");
}

void AnimojiScreenController::FinishDelayed() {
    Log("[ANIMOJI] Animoji screen controller: delayed call : changestate(OFF);");
    ChangeState(State::OFF);
}

// Each frame

void AnimojiScreenController::OnFrame() {
    if (m_nextState != State::COUNT) {
        // The exchange empties m_nextState before ChangeState runs, so a state that queues its
        // successor on entry, as INIT does, keeps it. Clearing it afterwards would lose that
        // successor and stall the flow. The new state's own update begins on a later frame.
        ChangeState(std::exchange(m_nextState, State::COUNT));
        return;
    }
    switch (m_state) {
        case State::PREVIEW:
            // The reminder clock runs in PREVIEW alone. OnFaceDetected and OnTongueLost both set
            // it back to 20 seconds.
            if (m_tongueReminderTimer > 0.f) m_tongueReminderTimer -= Time::Delta();
            RefreshInfoUI(true);
            break;
        case State::COUNTDOWN: UpdateCountdown(); break;
        case State::RECORDING: UpdateRecording(); break;
        case State::SHARING: UpdateSharing(); break;
        default: break;
    }
}

void AnimojiScreenController::UpdateCountdown() {
    if (m_countdownTimer <= 0.f) return;
    const float next = m_countdownTimer - Time::Delta();
    if (std::floor(next) != std::floor(m_countdownTimer)) {
        ShowCountdown(next);
        if (next > 0.f) AudioController::Play(COUNTDOWN_SOUND);
    }
    m_countdownTimer = next;
    if (next <= 0.f) {
        m_countdownTimer = 0.f;
        ChangeState(State::RECORDING);
    }
}

// The recorder is asked for an error before the clock moves, so a failed frame does not count as
// recorded time.
void AnimojiScreenController::UpdateRecording() {
    const std::string error = ParseReplayKitLastError();
    if (error.empty()) {
        m_recordingTimer -= Time::Delta();
        // The timer holds what is left and the bar shows what has passed: 7.5 seconds left puts it
        // at 2.5.
        if (m_recordingTimeBar) m_recordingTimeBar->setValue(MAX_RECORDING_TIME - m_recordingTimer);
        if (m_recordingTimer <= 0.f) {
            m_recordingTimer = 0.f;
            ChangeState(State::SHARING);
        }
    } else if (error == RECORDING_DECLINED) {
        // The player declined, so the screen goes back without an error message.
        ChangeState(State::PREVIEW);
    } else {
        // The code is appended to the localized text, as in "... (-5803)". ShowMessage also makes
        // the change back to PREVIEW.
        ShowMessage(fmt::format("{} ({})", LocalizationManager::SharedInstance()->Localize(UNKNOWN_ERROR_TID), error));
    }
}

// Availability is tested before the timeout, so a recording that arrives on the frame in which the
// 5 seconds run out is still shown.
void AnimojiScreenController::UpdateSharing() {
    // The recorder hands the finished recording over: its preview offers it to share, and the screen goes back to the
    // preview of the face.
    if (FaceTrackingKit::IsRecordingAvailable()) {
        Log("[ANIMOJI] RECORD AVAILABLE!");
        if (m_animojiSceneController) m_animojiSceneController->ShowPreview();
        ChangeState(State::PREVIEW);
        return;
    }
    m_sharingTimer -= Time::Delta();
    if (m_sharingTimer > 0.f) return;
    Log("[ANIMOJI] SHARING TIME OUT!", Colors::red);
    ShowMessage(LocalizationManager::SharedInstance()->Localize(UNKNOWN_ERROR_TID));
}

// Returns to PREVIEW even when there is no canvas to put the message on, so a caller needs no
// state change of its own. Called from RECORDING, that change also stops the recorder.
void AnimojiScreenController::ShowMessage(const std::string& message) {
    if (const Ptr<RectTransform> canvas = GetComponent<RectTransform>()) {
        if (const Ptr<UIFeedbackText> feedback = UIFeedbackText::CreateAndLaunch(message, {0.5f, 0.5f}, canvas.get()))
            if (const Ptr<Text> text = feedback->text()) text->setColor(Colors::red);
    }
    ChangeState(State::PREVIEW);
}

void AnimojiScreenController::ShowCountdown(float seconds) {
    if (m_countdownText)
        m_countdownText->setText(
            seconds < 0.f ? std::string() : StringUtils::FormatNumber(static_cast<int>(std::ceil(seconds)), 0, true));
    if (m_countdownAnim) m_countdownAnim->SetTrigger("launch");
}

// The interface

void AnimojiScreenController::SetGroup(const Ref<ShowHideAnimator>& group, bool visible, bool animate) {
    if (group) group->ForceSet(visible, animate);
}

// Works from m_state, so ChangeState must assign that first. The face and tongue hints depend on
// the detector in PREVIEW and RECORDING, where RefreshInfoUI decides them; elsewhere they are
// fixed, with the tongue hint shown throughout the countdown.
void AnimojiScreenController::SelectUI(bool animate) {
    if (m_state == State::PREVIEW || m_state == State::RECORDING) {
        RefreshInfoUI(animate);
    } else {
        SetGroup(m_faceNotDetectedGroup, false, animate);
        SetGroup(m_tongueReminderGroup, m_state == State::COUNTDOWN, animate);
    }
    const bool busy = m_state == State::INIT || m_state == State::CAMERA_PERMISSIONS_REQUEST ||
                      m_state == State::MICROPHONE_PERMISSIONS_REQUEST || m_state == State::PERMISSIONS_OK ||
                      m_state == State::FINISH;
    SetGroup(m_busyGroup, busy, animate);
    SetGroup(m_previewModeGroup, m_state == State::PREVIEW, animate);
    SetGroup(m_countdownGroup, m_state == State::COUNTDOWN, animate);
    SetGroup(m_recordingModeGroup, m_state == State::RECORDING, animate);
    SetGroup(m_permissionsErrorGroup, m_state == State::PERMISSIONS_ERROR, animate);
}

// Runs on every PREVIEW frame, so the two hints are compared with visible() first and set just
// when they change. On entering RECORDING it hides both.
void AnimojiScreenController::RefreshInfoUI(bool animate) {
    const bool face = m_animojiSceneController && m_animojiSceneController->faceDetected();
    const bool tongue = m_animojiSceneController && m_animojiSceneController->tongueDetected();
    if (m_faceNotDetectedGroup && m_faceNotDetectedGroup->visible() != (!face && m_state == State::PREVIEW))
        m_faceNotDetectedGroup->Set(!face && m_state == State::PREVIEW, animate);
    // Needs a face in view, no tongue out and a reminder clock that has run down. When the tongue
    // goes back in, OnTongueLost restarts the clock, so the hint does not return at once.
    const bool remind = face && !tongue && m_tongueReminderTimer <= 0.f && m_state != State::RECORDING;
    if (m_tongueReminderGroup && m_tongueReminderGroup->visible() != remind)
        m_tongueReminderGroup->Set(remind, animate);
    // The raw error text is tested here, not the parsed code, so an error without a known code
    // hides the button too.
    if (m_recordButton) m_recordButton->SetActive(FaceTrackingKit::LastError().empty());
}

// Permissions

void AnimojiScreenController::CameraPermissionStep(bool canAsk) {
    const EPermissionStatus status = ReadStatus(ANDROID_CAMERA_PERMISSION, "Camera");
    if (IsGiven(status)) {
        m_nextState = State::MICROPHONE_PERMISSIONS_REQUEST;
    } else if (status == EPermissionStatus::E_PERMISSION_NOT_DETERMINED) {
        if (canAsk) {
            Log("[ANIMOJI] Requesting Camera Permission...");
            // No state is queued while the system asks. The screen waits in
            // CAMERA_PERMISSIONS_REQUEST until the listener's result reaches ApplyCameraResult.
            PermissionsManager::SharedInstance()->RequestAndroidPermission(ANDROID_CAMERA_PERMISSION);
        } else {
            m_nextState = State::PERMISSIONS_ERROR;
        }
    } else if (status == EPermissionStatus::E_PERMISSION_DENIED) {
        m_nextState = State::PERMISSIONS_ERROR;
    }
}

// Unlike the camera, the microphone is optional: a refusal clears the flag handed to
// StartRecording, and the flow still reaches PERMISSIONS_OK.
void AnimojiScreenController::MicrophonePermissionStep(bool canAsk) {
    const EPermissionStatus status = ReadStatus(ANDROID_MICROPHONE_PERMISSION, "Microphone");
    if (IsGiven(status)) {
        m_microphonePermissionGiven = true;
    } else if (status == EPermissionStatus::E_PERMISSION_NOT_DETERMINED) {
        if (canAsk) {
            Log("[ANIMOJI] Requesting Microphone Permission...");
            PermissionsManager::SharedInstance()->RequestAndroidPermission(ANDROID_MICROPHONE_PERMISSION);
            // Leaves before PERMISSIONS_OK is queued below, so loading does not begin until
            // ApplyMicrophoneResult has the answer.
            return;
        }
        m_microphonePermissionGiven = false;
    } else if (status == EPermissionStatus::E_PERMISSION_DENIED) {
        m_microphonePermissionGiven = false;
    }
    m_nextState = State::PERMISSIONS_OK;
}

// The delivered status is just logged. It selects no state itself, as the Apply methods read the
// permission again.
void AnimojiScreenController::OnIOSPermissionResult(EIOSPermission permission, EPermissionStatus status) {
    Log(fmt::format("[ANIMOJI] ON IOS PERMISSION RESULT | {} | {}", EnumName(permission), EnumName(status)),
        Colors::coral);
    if (permission == EIOSPermission::Camera) {
        ApplyCameraResult();
    } else if (permission == EIOSPermission::Microphone) {
        ApplyMicrophoneResult();
    }
}

void AnimojiScreenController::OnAndroidPermissionResult(const std::string& permission, EPermissionStatus status) {
    Log(fmt::format("[ANIMOJI] ON ANDROID PERMISSION RESULT | {} | {}", permission, EnumName(status)), Colors::coral);
    if (permission == ANDROID_CAMERA_PERMISSION) {
        ApplyCameraResult();
    } else if (permission == ANDROID_MICROPHONE_PERMISSION) {
        ApplyMicrophoneResult();
    }
}

void AnimojiScreenController::ApplyCameraResult() {
    const EPermissionStatus now = ReadStatus(ANDROID_CAMERA_PERMISSION, "Camera");
    if (IsGiven(now)) {
        m_nextState = State::MICROPHONE_PERMISSIONS_REQUEST;
    } else if (IsRefused(now)) {
        m_nextState = State::PERMISSIONS_ERROR;
    }
}

void AnimojiScreenController::ApplyMicrophoneResult() {
    const EPermissionStatus now = ReadStatus(ANDROID_MICROPHONE_PERMISSION, "Microphone");
    if (IsGiven(now)) {
        m_microphonePermissionGiven = true;
    } else if (IsRefused(now)) {
        m_microphonePermissionGiven = false;
    }
    m_nextState = State::PERMISSIONS_OK;
}

// Around the screen

void AnimojiScreenController::SetMainCamerasEnabled(bool enabled) {
    // PREVIEW turns the menu's cameras off and FINISH turns them back on, so a new way out of the
    // mode has to pass through FINISH.
    for (const Ref<Camera>& camera : m_mainSceneCameras)
        if (camera) camera->setEnabled(enabled);
}

void AnimojiScreenController::SetMusicPaused(bool paused) {
    const Ptr<MusicController> music = InstanceManager::musicController();
    if (!music) return;
    if (paused) {
        music->Music_Pause(MUSIC_FADE);
    } else {
        music->Music_Resume(MUSIC_FADE);
    }
}

}  // namespace game
