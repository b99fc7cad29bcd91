#include "game/hud/popups/PopupInGame.h"

#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/china/features/tutorial/CNMapChestToggle.h"
#include "game/china/features/tutorial/CNPopupTutorial.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/map/MapScroller.h"
#include "game/ui/fx/UIColorFX.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupInGameMap, m_mapScroller, ShowMapAnimationEvent, HideMapAnimationEvent)
DESCRIBE(PopupInGameMissions)
DESCRIBE(PopupInGameSettings, OnEndGameButton)
DESCRIBE(PopupTiltControl, m_sensitivitySlider, OnOpenPreAnimation, OnSensitivityValueChanged, OnCalibrateButton)
DESCRIBE(PopupTiltCalibrationAnim, m_targetObj, m_animatedObj, m_calibratingInfoText, m_initialDelay, m_totalDuration,
         m_ease, OnOpenPreAnimation)

// The map.

void PopupInGameMap::OnCreate() {
    PopupPauseBase::OnCreate();
    // The map's camera waits for the popup to finish opening, and goes off as soon as it starts closing.
    if (m_popup) {
        m_popup->OnOpenPostAnimation.Add({this, &PopupInGameMap::ShowMapAnimationEvent});
        m_popup->OnClosePreAnimation.Add({this, &PopupInGameMap::HideMapAnimationEvent});
    }
}

void PopupInGameMap::OnDestroy() {
    if (m_popup) {
        m_popup->OnOpenPostAnimation.Remove({this, &PopupInGameMap::ShowMapAnimationEvent});
        m_popup->OnClosePreAnimation.Remove({this, &PopupInGameMap::HideMapAnimationEvent});
    }
    PopupPauseBase::OnDestroy();
}

void PopupInGameMap::OnFrame() {
    if (m_firstFrame) {
        m_firstFrame = false;
        // The popup's panel stands clear of a notch.
        if (const Ptr<SceneObject> panel = object().Find("window"))
            KPXTool::matchNotchSafeZone(RectTransform::Of(*panel).get());
        // The switch for the marks of the advert chests, where there are any.
        const Ptr<SceneObject> map = object().Find("window/map");
        if (map && KPXAdsManager::instance()->videoChestEnabled()) {
            if (const Ptr<SceneObject> source = Resources::LoadTemplate(CNMapChestToggle::PATH))
                source->Instantiate(map.get());
        }
    }
    if (!m_popup || !m_popup->isReady()) return;
    // The map stays while the guide points into it: its tip would be left over the run.
    const CNPopupTutorial* tutorial = CNTutorialManager::SharedInstance().popupTutorial();
    if (tutorial && tutorial->shownPage()) return;
    const Pad* pad = Input::activePad();
    if (pad && pad->WasReleased(PadControl::Action4)) m_popup->Close(false);
}

void PopupInGameMap::ShowMapAnimationEvent() {
    if (m_mapScroller) m_mapScroller->OnOpenPostAnimation();
    // The guided third run's map: the guide points at its unlock, free this first time.
    const Ptr<SceneObject> area = object().FindDescendant("MapUpgradeArea");
    if (const Ptr<SceneObject> buttons = area ? area->Find("UnlockGroup/Buttons") : nullptr;
        buttons && buttons->activeInHierarchy())
        // At the row's own size: a row laid out wider would move its copied buttons off the real ones.
        CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_TIP_CHEST_7, buttons.get(), 0.f,
                                                         0.f);
}

void PopupInGameMap::HideMapAnimationEvent() {
    if (m_mapScroller) m_mapScroller->OnClosePreAnimation();
}

// The settings of a run.

void PopupInGameSettings::OnCreate() {
    PopupPauseBase::OnCreate();
    // Steering by tilt, and its calibration, only where the device tells how it is held.
    if (const Ptr<SceneObject> tilt = object().FindDescendant("tilt")) tilt->SetActive(Input::sensesTilt());
    if (m_popup) m_popup->OnClosePostAnimation.Add({this, &PopupInGameSettings::OnClosed});
}

void PopupInGameSettings::OnDestroy() {
    if (m_popup) m_popup->OnClosePostAnimation.Remove({this, &PopupInGameSettings::OnClosed});
    PopupPauseBase::OnDestroy();
}

void PopupInGameSettings::OnClosePostAnimation() {
    PopupPauseBase::OnClosePostAnimation();
}

void PopupInGameSettings::OnClosed() {
    // The base has resumed the game by now: it listened first.
    if (!m_endGame) return;
    if (const Ptr<GameSceneController> run = InstanceManager::gameSceneController()) run->EndGame(true);
}

void PopupInGameSettings::OnEndGameButton() {
    m_endGame = true;
    for (SceneObject* at = &object(); at; at = at->parent().get()) {
        if (const Ptr<PopupController> popup = at->GetComponent<PopupController>()) {
            popup->Close(true);
            return;
        }
    }
}

// Tilt.

void PopupTiltControl::OnOpenPreAnimation() {
    if (m_sensitivitySlider) m_sensitivitySlider->SetWithoutNotify(GameSettings::tiltControlSensitivity());
}

void PopupTiltControl::OnSensitivityValueChanged(float value) {
    GameSettings::setTiltControlSensitivity(value);
}

void PopupTiltControl::OnCalibrateButton() {
    PopupManager::OpenPopupInstant(PopupTiltCalibrationAnim::PATH);
    Messenger::Broadcast<MessengerEvents::TILT_CONTROL_CALIBRATE>();
}

void PopupTiltCalibrationAnim::OnAfterLoad() {
    m_totalDuration = std::max(MIN_DURATION, m_totalDuration);
}

void PopupTiltCalibrationAnim::OnOpenPreAnimation() {
    m_sequence.Kill();
    const float duration = std::max(MIN_DURATION, m_totalDuration);
    // Rises to full in the first quarter, and falls back.
    Curve pulse;
    pulse.AddKey(0.f, 0.f);
    pulse.AddKey(0.25f, 1.f);
    pulse.AddKey(1.f, 0.f);
    // Every time of the sequence counts from its start, the wait included: the main motion starts after the wait, and
    // the fade and the pulse fall within it, so that the pulse is over before the popup closes.
    m_sequence = Tween::Sequence(this).Unscaled().AppendInterval(m_initialDelay);
    const float start = m_initialDelay;

    if (const Ptr<SceneObject> ring = m_animatedObj) {
        if (const Ptr<RectTransform> rect = ring->GetComponent<RectTransform>()) {
            const Vec2 size = rect->sizeDelta();
            const Vec3 angles = rect->localRotation().euler();
            rect->setSizeDelta({1100.f, 1100.f});
            rect->setLocalRotation(Quat::Euler(0.f, 0.f, 180.f));
            m_sequence.Insert(start, Tweens::Resize(rect, size, duration).Ease(m_ease));
            m_sequence.Insert(start, Tweens::RotateLocal(rect.get(), angles, duration).Ease(m_ease));
        }
        if (const Ptr<Image> image = ring->GetComponent<Image>()) {
            image->setColor(image->color().WithAlpha(1.f));
            m_sequence.Insert(0.75f * duration, Tweens::Fade(image, 0.f, 0.25f * duration));
        }
    }
    if (const Ptr<SceneObject> target = m_targetObj) {
        Transform& place = target->transform();
        const Vec3 angles = place.localRotation().euler();
        place.setLocalRotation(Quat::Euler(0.f, 0.f, 180.f));
        m_sequence.Insert(start, Tweens::RotateLocal(&place, angles, duration, Turn::AsGiven).Ease(m_ease));
        const float pulseAt = 0.9f * duration;
        m_sequence.Insert(pulseAt, Tweens::Scale(&place, 1.5f, 0.4f).Ease(pulse));
        if (const Ptr<UIColorFX> colour = target->GetComponent<UIColorFX>()) {
            const float saturation = colour->saturation();
            const float brightness = colour->brightness();
            colour->setSaturation(-1.f);
            m_sequence.Insert(start, Tweens::Property(colour, &UIColorFX::saturation, &UIColorFX::setSaturation,
                                                      saturation, duration));
            m_sequence.Insert(pulseAt, Tweens::Property(colour, &UIColorFX::brightness, &UIColorFX::setBrightness,
                                                        brightness + 0.5f, 0.4f)
                                           .Ease(pulse));
        }
        m_sequence.InsertCall(pulseAt, {this, [this] {
                                            if (m_calibratingInfoText)
                                                m_calibratingInfoText->Localize("TID_CALIBRATION_DONE");
                                        }});
    }
    m_sequence.InsertCall(start + duration, {this, &PopupTiltCalibrationAnim::OnDone});
}

void PopupTiltCalibrationAnim::OnDone() {
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

}  // namespace game
