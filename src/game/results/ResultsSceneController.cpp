#include "game/results/ResultsSceneController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/core/text/StringUtils.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/menus/eggs/EggView.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/results/ResultsScreenController.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(ResultsSceneChestSlot, m_uiMode, m_closedView, m_openView, m_rewardObj, m_rewardText, m_resultsSFX)
DESCRIBE(ResultsSceneEggSlot, m_eggLoader, m_eggResultsSound, LaunchResultsAnim)
DESCRIBE(ResultsSceneSetup, m_camera, m_dragonSlot, m_dragonSlotViewPosition, m_eggSlot, m_confettiFX, m_chestSlots,
         m_fog, LaunchDragonAnim)
DESCRIBE(ResultsSceneController, m_resultsUI, m_resultsSceneSetup)

// ResultsSceneChestSlot

void ResultsSceneChestSlot::InitFromChest(std::shared_ptr<Chest> chest, std::optional<Chest::RewardData> rewardData) {
    m_chest = std::move(chest);
    m_rewardData = std::move(rewardData);
    if (m_rewardData) m_rewardType = m_rewardData->type;
    ShowOpen(m_chest && m_chest->state() == ChestState::COLLECTED);
    HideResultsReward();
}

void ResultsSceneChestSlot::ShowOpen(bool open) {
    if (m_closedView) m_closedView->SetActive(!open);
    if (m_openView) m_openView->SetActive(open);
}

void ResultsSceneChestSlot::LaunchResultsAnim(bool doIntro) {
    const bool found = m_chest && m_chest->collected();
    ShowOpen(found);
    if (found && m_chest->state() == ChestState::PENDING_REWARD && m_rewardData) {
        if (m_rewardObj) m_rewardObj->SetActive(true);
        if (m_rewardText) {
            const Currency currency = m_rewardData->currency();
            m_rewardText->setText(
                UIConstants::GetIconString(m_rewardData->amount, currency, UIConstants::IconAlignment::LEFT));
        }
        if (!m_resultsSFX.empty()) AudioController::Play(m_resultsSFX);
    }
    if (!doIntro) return;
    Transform& self = transform();
    const Vec3 scale = self.localScale();
    self.setLocalScale(Vec3::zero);
    Tween::To(
        this, [&self] { return self.localScale(); }, [&self](Vec3 s) { self.setLocalScale(s); }, scale, 0.35f)
        .Ease(Ease::OutBack)
        .Unscaled();
}

void ResultsSceneChestSlot::HideResultsReward() {
    if (m_rewardObj) m_rewardObj->SetActive(false);
}

// ResultsSceneEggSlot

void ResultsSceneEggSlot::OnEnable() {
    if (!m_eggLoader) return;
    if (!m_eggLoader->eggView()) m_eggLoader->Reload();
    if (const Ptr<EggView> view = m_eggLoader->eggView()) view->setForceIdleFX(true);
}

void ResultsSceneEggSlot::LaunchResultsAnim() {
    if (!m_eggLoader) return;
    const float d = UIConstants::resultsEggDuration();
    Transform& egg = m_eggLoader->transform();
    const Vec3 endScale = Vec3::one * egg.localScale().x;
    egg.object().SetActive(true);
    egg.setLocalScale(Vec3::zero);
    const std::string sound = m_eggResultsSound;
    const auto scale = [&egg](Vec3 s) { egg.setLocalScale(s); };
    Tween::Sequence(this)
        .AppendInterval(0.1f * d)
        .AppendCall({this, [sound] { AudioController::Play(sound); }})
        .Append(Tween::To(
                    this, [&egg] { return egg.localScale(); }, scale, endScale, 0.63f * d)
                    .Ease(Ease::OutBack))
        .Join(Tween::To(
                  this, [&egg] { return egg.localPosition(); }, [&egg](Vec3 p) { egg.setLocalPosition(p); },
                  Vec3::up * 0.25f, 0.63f * d)
                  .Relative()
                  .Ease(Ease::OutBack))
        .Append(Tween::To(
                    this, [&egg] { return egg.localPosition(); }, [&egg](Vec3 p) { egg.setLocalPosition(p); },
                    Vec3::up * -0.25f, 0.2f * d)
                    .Relative()
                    .Ease(Ease::OutQuad));
}

// ResultsSceneSetup

void ResultsSceneSetup::OnCreate() {
    if (m_dragonSlot) m_dragonSlot->object().SetActive(false);
    // The stage's own fog, whatever the level left behind.
    if (const Ptr<FogManager> fog = InstanceManager::fogManager()) {
        fog->ForceAttributes(&m_fog);
        fog->Update();
    } else {
        m_fog.FogSetup();
    }
}

void ResultsSceneSetup::Init() {
    const bool normalRun = SceneController::mode() == SceneMode::DEFAULT;
    for (const Ref<ResultsSceneChestSlot>& slot : m_chestSlots)
        if (slot) slot->object().SetActive(normalRun);
    if (m_eggSlot) m_eggSlot->object().SetActive(normalRun);
}

void ResultsSceneSetup::LaunchDragonAnim() {
    if (!m_dragonSlot) return;
    m_dragonSlot->object().SetActive(true);
    const auto dragon = DragonManager::CurrentDragonConsideringTournament();
    if (!dragon) return;
    m_dragonSlot->LoadDragon(dragon->sku(), dragon->disguise(), false, {});
    const Ptr<MenuDragonPreview> preview = m_dragonSlot->dragonInstance();
    if (!preview) return;
    preview->SetAnim(MenuDragonPreview::Anim::RESULTS);
    preview->DisableMovesOnResults();
    if (m_dragonSlotViewPosition) m_dragonSlot->SetViewPosition(m_dragonSlotViewPosition->position());
    preview->transform().setRotation(m_dragonSlot->transform().rotation());
    LaunchConfettiFX(!GameSettings::Get(GameSettings::MUSIC_ENABLED));
}

void ResultsSceneSetup::LaunchConfettiFX(bool playSFX) {
    if (m_confettiFX) {
        m_confettiFX->Stop();
        m_confettiFX->Clear();
        m_confettiFX->Play();
    }
    if (playSFX) {
        AudioController::Stop("gv_unlock_dragon");
        AudioController::Play("gv_unlock_dragon");
    }
}

// ResultsSceneController

void ResultsSceneController::OnCreate() {
    if (m_resultsUI) m_resultsUI->SetActive(false);
    if (m_resultsSceneSetup) m_resultsSceneSetup->object().SetActive(false);
    ParticleManager::instance()->setPoolLimits(ParticleManager::PoolLimits::Unlimited);
    ParticleManager::Clear();
}

Ptr<Camera> ResultsSceneController::mainCamera() const {
    return m_resultsSceneSetup ? m_resultsSceneSetup->camera() : nullptr;
}

void ResultsSceneController::Show() {
    if (m_resultsSceneSetup) m_resultsSceneSetup->object().SetActive(true);
    if (m_resultsUI) m_resultsUI->SetActive(true);
    const Ptr<ResultsScreenController> flow =
        m_resultsUI ? m_resultsUI->GetComponentInChildren<ResultsScreenController>(true) : nullptr;
    if (flow) flow->StartFlow(m_resultsSceneSetup);
    if (const Ptr<TimeScaleController> time = InstanceManager::timeScaleController()) time->GoingToResults();
    AudioController::PlayMusic("gv_results_music");
}

}  // namespace game
