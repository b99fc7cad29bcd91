/*
 * Runs the 3D half of the results: a root that reveals the stage and the UI, a stage for the run's
 * dragon, and slots that animate the egg and the chests. The root hides both halves on creation;
 * Show activates them and passes the stage to the screen flow, which calls Init before the first
 * step launches. Chest slots work through events: the chest view reports that it has landed or
 * opened, and the slot answers by opening it or by revealing a reward prepared earlier. Init
 * stores the dragon's and skin's ids, so later profile changes do not alter which dragon is shown.
 */
#include "game/results/ResultsSceneController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/GameSceneController.h"
#include "game/core/objects/ObjectUtil.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "game/fx/camera/CameraCompanions.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/fx/particles/ParticleScaler.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/menus/eggs/EggView.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonPreview.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/results/ResultsScreenController.h"
#include "game/ui/UIConstants.h"

namespace game {

DESCRIBE(ResultsSceneChestSlot, m_uiMode)
DESCRIBE(ResultsSceneEggSlot, m_eggLoader, m_eggResultsSound, LaunchResultsAnim)
DESCRIBE(ResultsSceneSetup, m_camera, m_dragonSlot, m_dragonSlotViewPosition, m_eggSlot, m_confettiFX, m_chestSlots,
         m_fog, LaunchDragonAnim)
DESCRIBE(ResultsSceneController, m_resultsUI, m_resultsSceneSetup)

// ResultsSceneChestSlot

void ResultsSceneChestSlot::OnCreate() {
    // Walks a copy of the child list, because destroying a child at once changes the list that the
    // loop would otherwise be reading.
    for (SceneObject* child : std::vector(object().children())) child->DestroyNow();
    const Ptr<SceneObject> prefab = Resources::LoadTemplate(ChestViewController::TEMPLATE_PATH);
    if (!prefab) return;
    const Ptr<SceneObject> view = prefab->Instantiate(&object(), Keep::Local);
    Util::SetLayerRecursively(view.get(), object().layer());
    m_chestView = view->GetComponentInChildren<ChestViewController>(true).get();
    if (!m_chestView) return;
    // OnDestroy removes these two handlers with the same object and method pairs; a handler added
    // here needs its counterpart there.
    m_chestView->OnChestOpen.Add({this, &ResultsSceneChestSlot::OnChestOpened});
    m_chestView->OnChestAnimLanded.Add({this, &ResultsSceneChestSlot::OnChestLanded});
}

void ResultsSceneChestSlot::OnDestroy() {
    if (!m_chestView) return;
    m_chestView->OnChestOpen.Remove({this, &ResultsSceneChestSlot::OnChestOpened});
    m_chestView->OnChestAnimLanded.Remove({this, &ResultsSceneChestSlot::OnChestLanded});
}

// Sets the slot to its resting look before any animation. Without a chest the whole slot is
// hidden; a chest collected earlier stands open, and one in another state, pending reward
// included, stands shut until LaunchResultsAnim. Without reward data the type falls back to SC, so
// m_rewardType can be read at any time.
void ResultsSceneChestSlot::InitFromChest(std::shared_ptr<Chest> chest, std::optional<Chest::RewardData> rewardData) {
    m_chest = std::move(chest);
    m_rewardData = std::move(rewardData);
    m_rewardType = m_rewardData ? m_rewardData->type : Chest::RewardType::SC;
    if (!m_chest) return object().SetActive(false);
    object().SetActive(true);
    if (!m_chestView) return;
    if (m_chest->state() == ChestState::COLLECTED) {
        m_chestView->Open(m_rewardType, true);
    } else {
        m_chestView->Close();
    }
}

// Searches upwards from the slot, so it has to sit below a canvas in UI mode or below the stage
// otherwise. The result is null when that parent is absent, and the caller then leaves the text's
// look-at target alone.
Ptr<Camera> ResultsSceneChestSlot::RewardCamera() const {
    if (m_uiMode) {
        const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
        return canvas ? canvas->rootCanvas()->worldCamera() : nullptr;
    }
    const Ptr<ResultsSceneSetup> stage = GetComponentInParents<ResultsSceneSetup>();
    return stage ? stage->camera() : nullptr;
}

namespace {

/// How much higher the amount of every other chest stands, in the chest's own units: a little over its text's height.
constexpr float STAGGER = 0.75f;

}  // namespace

// Prepares the reward first and starts the chest second, because OnChestOpened reveals whatever
// m_rewardObj holds at that moment. A reward is built just for a chest in PENDING_REWARD with
// data; other chests animate without one.
void ResultsSceneChestSlot::LaunchResultsAnim(bool doIntro) {
    if (m_rewardData && m_chest && m_chest->state() == ChestState::PENDING_REWARD) {
        // The enum value is used as an index for GF and PC, so the order of REWARD_TEMPLATES must
        // follow RewardType. Other types take entry 0, the coins prefab.
        const auto type = static_cast<size_t>(m_rewardType);
        const std::string_view path = m_rewardType == Chest::RewardType::GF || m_rewardType == Chest::RewardType::PC
                                          ? REWARD_TEMPLATES[type]
                                          : REWARD_TEMPLATES[0];
        // A repeated launch replaces the reward of the previous one instead of leaving two above
        // the chest.
        if (m_rewardObj) m_rewardObj->Destroy();
        m_rewardObj = nullptr;
        if (const Ptr<SceneObject> prefab = Resources::LoadTemplate(path)) {
            m_rewardObj = prefab->Instantiate(&object(), Keep::Local).get();
            Util::SetLayerRecursively(m_rewardObj.get(), object().layer());
            // A wide amount reaches over the chests beside its own: every other one stands higher, clear of them.
            if (const Ptr<ResultsSceneSetup> stage = GetComponentInParents<ResultsSceneSetup>()) {
                // The slot's place in the stage's list decides its height: places 1 and 3 are
                // raised by 0.75, while 0, 2 and 4 stay at the prefab's own height. A slot that is
                // not in the list is not raised.
                const auto slots = stage->chestSlots();
                const auto at = std::ranges::find(slots, Ref<ResultsSceneChestSlot>(this));
                if (at != slots.end() && (at - slots.begin()) % 2 == 1)
                    m_rewardObj->transform().setLocalPosition(m_rewardObj->transform().localPosition() +
                                                              Vec3(0.f, STAGGER, 0.f));
            }
            // Hidden until the chest view reports that it has opened; the text and its camera
            // target are set in the meantime.
            m_rewardObj->SetActive(false);
            if (const Ptr<WorldText> text = m_rewardObj->GetComponentInChildren<WorldText>(true)) {
                text->setText("+" + StringUtils::FormatNumber(m_rewardData->amount));
                if (const Ptr<LookAt> look = text->GetComponent<LookAt>())
                    if (const Ptr<Camera> camera = RewardCamera()) look->setLookAtObject(&camera->transform());
            }
        }
    }
    if (!m_chestView) return;
    // With the intro, the chest plays its entrance and OnChestLanded decides whether it opens.
    // Without it, the chest is opened directly, whatever its state.
    if (doIntro) {
        m_chestView->ResultsAnim();
    } else {
        m_chestView->Open(m_rewardType, false);
    }
}

// Also reached for chests that were opened without a prepared reward, hence the early return. The
// object must be active before its animator gets the trigger.
void ResultsSceneChestSlot::OnChestOpened() {
    if (!m_rewardObj) return;
    m_rewardObj->SetActive(true);
    if (const Ptr<Animator> animator = m_rewardObj->GetComponent<Animator>()) animator->SetTrigger("in");
}

// Ends the intro: a chest that counts as collected opens where it landed, and one that was not
// found stays shut.
void ResultsSceneChestSlot::OnChestLanded() {
    if (m_chest && m_chest->collected() && m_chestView) m_chestView->Open(m_rewardType, false);
}

void ResultsSceneChestSlot::HideResultsReward() {
    if (!m_rewardObj) return;
    if (const Ptr<Animator> animator = m_rewardObj->GetComponent<Animator>()) animator->SetTrigger("out");
}

// ResultsSceneEggSlot

void ResultsSceneEggSlot::OnEnable() {
    // The egg view may not be loaded yet when the slot is enabled, so it is loaded first; the idle
    // effect can then be forced on whichever view results.
    if (!m_eggLoader) return;
    if (!m_eggLoader->eggView()) m_eggLoader->Reload();
    if (const Ptr<EggView> view = m_eggLoader->eggView()) view->setForceIdleFX(true);
}

// Pops the egg up with a full turn, then lets it settle. Times are fractions of the configured
// duration d: the pop runs from 0.1d to 0.73d, the turn ends at 0.8d and the drop at 0.93d. With d
// = 2 s, that is 0.2 s, 1.46 s, 1.6 s and 1.86 s.
void ResultsSceneEggSlot::LaunchResultsAnim() {
    if (!m_eggLoader) return;
    const float d = UIConstants::resultsEggDuration();
    Transform& egg = m_eggLoader->transform();
    // Read before the scale is set to zero below, as it is the size the pop grows back to. Taking
    // x for all three axes assumes a uniformly scaled egg.
    const Vec3 endScale = Vec3::one * egg.localScale().x;
    egg.object().SetActive(true);
    egg.setLocalScale(Vec3::zero);
    // The egg's effects wait until it has popped up.
    std::vector<Ref<ParticleEmitter>> stopped;
    if (const Ptr<EggView> view = m_eggLoader->eggView()) {
        for (ParticleEmitter* emitter : view->GetComponentsInChildren<ParticleEmitter>(true)) {
            emitter->Stop();
            emitter->Clear();
            stopped.emplace_back(emitter);
        }
    }
    const Ref<ParticleScaler> scaler = m_eggLoader->GetComponentInChildren<ParticleScaler>(true).get();
    const std::string sound = m_eggResultsSound;
    // Both moves are relative, 0.25 up and then 0.25 down, so the egg comes to rest at the height
    // it started from.
    const auto position = [&egg] { return egg.localPosition(); };
    const auto place = [&egg](Vec3 p) { egg.setLocalPosition(p); };
    // A whole turn is added to the present angles, so the egg ends up facing the way it did
    // before.
    const Vec3 turned = egg.localRotation().euler() + Vec3(0.f, 360.f, 0.f);
    Tween::Sequence(this)
        .InsertCall(0.1f * d, {this, [sound] { AudioController::Play(sound); }})
        .Insert(0.1f * d, Tweens::Scale(&egg, endScale, 0.63f * d).Ease(Ease::OutBack))
        .Insert(0.1f * d, Tween::To(this, position, place, Vec3::up * 0.25f, 0.63f * d).Relative().Ease(Ease::OutBack))
        .Insert(0.1f * d, Tweens::RotateLocal(&egg, turned, 0.7f * d, Turn::AsGiven).Ease(Ease::OutCubic))
        .InsertCall(0.73f * d, {this,
                                [stopped, scaler] {
                                    // The call runs well after the emitters were gathered, so each
                                    // reference is tested again in case its emitter has been
                                    // destroyed since.
                                    for (const Ref<ParticleEmitter>& emitter : stopped)
                                        if (emitter) emitter->Play();
                                    if (scaler) scaler->DoScale();
                                }})
        .Insert(0.73f * d,
                Tween::To(this, position, place, Vec3::up * -0.25f, 0.2f * d).Relative().Ease(Ease::OutQuad));
}

// ResultsSceneSetup

void ResultsSceneSetup::OnCreate() {
    // The dragon stays hidden until LaunchDragonAnim activates its slot.
    if (m_dragonSlot) m_dragonSlot->object().SetActive(false);
    // The stage's own fog, whatever the level left behind.
    if (const Ptr<FogManager> fog = InstanceManager::fogManager()) {
        // With a fog manager the attributes are forced through it and applied at once; without
        // one, m_fog sets up the fog itself.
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
    // The dragon that flew the run, in the skin it flew in: one that was only lent for it has been given back by now.
    const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
    // The run's own record comes first. If the run controller is gone or names no dragon, the
    // current dragon is used, and if there is none either, both ids are left empty for
    // LaunchDragonAnim to look up again.
    if (run && !run->runDragonSku().empty()) {
        m_runDragonSku = run->runDragonSku();
        m_runDisguiseSku = run->runDisguiseSku();
        return;
    }
    const auto dragon = DragonManager::CurrentDragonConsideringTournament();
    m_runDragonSku = dragon ? dragon->sku() : std::string();
    m_runDisguiseSku = dragon ? dragon->disguise() : std::string();
}

namespace {
/// How long the results pose takes to open the wings to their widest.
constexpr float WINGS_OPEN_SECONDS = 2.5f;
}  // namespace

// Loads the dragon, poses it, moves it to its view point and fits it into the picture, in that
// order: the fit measures the posed model where it stands. It gives up quietly when there is no
// slot, no dragon or no loaded preview, and the confetti is then left out too.
void ResultsSceneSetup::LaunchDragonAnim() {
    if (!m_dragonSlot) return;
    m_dragonSlot->object().SetActive(true);
    std::string sku = m_runDragonSku;
    std::string disguise = m_runDisguiseSku;
    if (sku.empty()) {
        const auto dragon = DragonManager::CurrentDragonConsideringTournament();
        if (!dragon) return;
        sku = dragon->sku();
        disguise = dragon->disguise();
    }
    m_dragonSlot->LoadDragon(sku, std::move(disguise), false, {});
    const Ptr<MenuDragonPreview> preview = m_dragonSlot->dragonInstance();
    if (!preview) return;
    preview->SetAnim(MenuDragonPreview::Anim::RESULTS);
    preview->DisableMovesOnResults();
    if (m_dragonSlotViewPosition) m_dragonSlot->SetViewPosition(m_dragonSlotViewPosition->position());
    preview->transform().setRotation(m_dragonSlot->transform().rotation());
    // Measured in its first pose at once, then from the results pose, which most dragons hold narrower, for as long as
    // the wings take to open their widest: it only grows smaller on the way.
    const Vec3 placedScale = preview->transform().localScale();
    // KeepDragonInView can shrink the model but not enlarge it. The untouched scale and position
    // are saved so that the second measurement starts from full size rather than from the first
    // result.
    const Vec3 placedAt = preview->transform().position();
    KeepDragonInView(*preview);
    const Ref<MenuDragonPreview> shown = preview.get();
    // Two frames later the results pose has replaced the first one, so the model is put back to
    // its placed size and fitted again.
    RoutineRunner::DelayedCallByFrames({this,
                                        [this, shown, placedScale, placedAt] {
                                            if (!shown) return;
                                            shown->transform().setLocalScale(placedScale);
                                            shown->transform().setPosition(placedAt);
                                            KeepDragonInView(*shown);
                                            // The tween moves nothing itself and its value is
                                            // ignored; it serves to repeat the fit while the wings
                                            // open. The model is not restored between these calls,
                                            // so its size can only fall.
                                            Tween::Over(this, WINGS_OPEN_SECONDS, [this, shown](float) {
                                                if (shown) KeepDragonInView(*shown);
                                            });
                                        }},
                                       2);
    // The confetti's sound is requested just when the music setting is off; the particles play
    // either way.
    LaunchConfettiFX(!GameSettings::Get(GameSettings::MUSIC_ENABLED));
}

// Projects the vertices of the enabled meshes into the picture, finds the largest scale at which
// they would clear the margins, and shrinks the model about the anchor by that factor. The cost
// grows with the vertex count and is paid up to four times a call.
void ResultsSceneSetup::KeepDragonInView(MenuDragonPreview& preview) const {
    if (!m_camera) return;
    // The share of the picture's width and height kept clear at each edge, which also leaves the wings room to beat.
    constexpr float MARGIN = 0.03f;
    Transform& model = preview.transform();
    const Vec3 anchor = m_dragonSlotViewPosition ? m_dragonSlotViewPosition->position() : model.position();
    const Vec3 middle = m_camera->WorldToViewportPoint(anchor);
    // The anchor must lie in front of the camera and strictly inside the margins. That keeps the
    // divisions below away from zero and the factor above zero; with an anchor outside, shrinking
    // towards it could not bring the dragon into view.
    if (middle.z <= 0.f || middle.x <= MARGIN || middle.x >= 1.f - MARGIN || middle.y <= MARGIN ||
        middle.y >= 1.f - MARGIN)
        return;
    // The picture is not quite proportional to the model's size, nearer parts growing faster: a few rounds settle it.
    Mesh posed;
    for (int round = 0; round < 4; ++round) {
        float fit = 1.f;
        // Lowers fit to the share of the distance from the anchor that still has room. With the
        // anchor at 0.5 and a vertex at 1.1, it is (0.97 - 0.5) / (1.1 - 0.5), about 0.78. Points
        // within the margins leave fit unchanged.
        const auto room = [&fit](float at, float from) {
            if (at < MARGIN) fit = std::min(fit, (from - MARGIN) / (from - at));
            if (at > 1.f - MARGIN) fit = std::min(fit, (1.f - MARGIN - from) / (at - from));
        };
        for (MeshRenderer* mesh : preview.object().GetComponentsInChildren<MeshRenderer>(false)) {
            if (!mesh->enabled() || !mesh->mesh()) continue;
            const Mesh* shape = mesh->mesh().get();
            // A skinned mesh is baked so that its vertices follow the current pose; its plain mesh
            // would not show how far the wings reach now. The one buffer is reused from mesh to
            // mesh.
            if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(mesh)) {
                skinned->BakeMesh(posed);
                shape = &posed;
            }
            const Mat4& toWorld = mesh->transform().localToWorld();
            for (const Vertex& vertex : shape->vertices()) {
                const Vec3 seen = m_camera->WorldToViewportPoint(toWorld.TransformPoint(vertex.position));
                // A point at or behind the camera has no meaningful place in the picture, so it is
                // left out.
                if (seen.z <= 0.f) continue;
                room(seen.x, middle.x);
                room(seen.y, middle.y);
            }
        }
        // Stops once less than a thousandth of shrinking remains, which is also the way out for a
        // dragon that fits from the start.
        if (fit >= 0.999f) return;
        model.setLocalScale(model.localScale() * fit);
        // Scaling alone would work about the model's own origin. Shortening its offset from the
        // anchor by the same factor holds the anchor still: an offset of 2 with a fit of 0.8
        // becomes 1.6.
        model.setPosition(anchor + (model.position() - anchor) * fit);
    }
}

void ResultsSceneSetup::LaunchConfettiFX(bool playSFX) {
    if (m_confettiFX) {
        // Cleared before playing, so a repeated launch starts a fresh burst instead of adding to
        // the old particles.
        m_confettiFX->Stop();
        m_confettiFX->Clear();
        m_confettiFX->Play();
    }
    if (playSFX) {
        // Stopping first restarts the sound rather than layering a second one over it.
        AudioController::Stop("gv_unlock_dragon");
        AudioController::Play("gv_unlock_dragon");
    }
}

// ResultsSceneController

void ResultsSceneController::OnCreate() {
    // Both halves stay hidden until Show is called.
    if (m_resultsUI) m_resultsUI->SetActive(false);
    if (m_resultsSceneSetup) m_resultsSceneSetup->object().SetActive(false);
    ParticleManager::instance()->setPoolLimits(ParticleManager::PoolLimits::Unlimited);
    ParticleManager::Clear();
}

Ptr<Camera> ResultsSceneController::mainCamera() const {
    return m_resultsSceneSetup ? m_resultsSceneSetup->camera() : nullptr;
}

// The stage is activated before the flow starts, because StartFlow takes its camera and calls its
// Init. StartFlow launches the first step before it returns, so the time scale and the music
// change after that step has begun.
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
