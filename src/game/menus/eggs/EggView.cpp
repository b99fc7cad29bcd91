/*
 * Shows an egg in 3D and turns taps on it into its opening. The factories instantiate the template
 * named by the definition, attach an egg and call Refresh, which derives the animator's
 * parameters, the effects and the enabled tap behaviour from the egg's state. Changes of state
 * come back by broadcast and lead to Refresh again, while OnFrame only moves the glow of an
 * incubating egg. A ready egg's tap asks the menu to start the opening flow; an opening egg's taps
 * are counted until the egg is collected.
 */
#include "game/menus/eggs/EggView.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/events/Raycaster.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/components/AutoParenter.h"
#include "game/core/events/GoalEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/rewards/eggs/RewardEgg.h"
#include "game/ui/UIConstants.h"
#include "game/ui/input/KeyTap.h"

namespace game {

DESCRIBE(EggView, m_showIdleFX, m_anchorFX, m_idleFX, m_incubatingFX, m_incubatingFXIntensityRange)
DESCRIBE(ReadyEggBehaviour)
DESCRIBE(OpenEggBehaviour)
DESCRIBE(EggSeasonalDeco, m_reparentRoot, OnReparent)

namespace {

const AnimatorName EGG_STATE = "egg_state";
const AnimatorName COLLECT_STEP = "collect_step";
const AnimatorName RARITY = "rarity";
const AnimatorName INTENSITY = "intensity";
constexpr std::string_view EGG_TAP_TWEEN = "eggTap";

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// EggView

Ptr<EggView> EggView::CreateFromDef(const Definition& def) {
    if (!def) return nullptr;
    // The two parts are joined with no separator, so a slash between them has to come from one of
    // them.
    const std::string path = std::string(Egg::TEMPLATE_PATH) + def->Get("prefabPath");
    const Ptr<SceneObject> prefab = GVAddressablesManager::Instance()->LoadTemplate(path);
    if (!prefab) {
        Log::Error("There is no egg template \"{}\" for {}", path, def->sku());
        return nullptr;
    }
    const Ptr<SceneObject> instance = prefab->Instantiate();
    Ptr<EggView> view = instance->GetComponent<EggView>();
    if (!view) {
        Log::Error("The egg template \"{}\" has no EggView", path);
        // Without this the useless instance would stay in the scene, as the caller gets only a
        // null view and no handle to it.
        instance->DestroyNow();
    }
    return view;
}

Ptr<EggView> EggView::CreateFromSku(std::string_view sku) {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, sku);
    const Ptr<EggView> view = CreateFromDef(def);
    if (view) {
        Shared<Egg> egg = Egg::CreateFromDef(def);
        egg->ChangeState(EggState::SHOWROOM);
        // Storing the egg redraws nothing, hence the Refresh that follows. The egg took its state
        // before the view held it, so no broadcast of that change could have matched this view.
        view->setEggData(std::move(egg));
        view->Refresh();
    }
    return view;
}

Ptr<EggView> EggView::CreateFromData(const Shared<Egg>& egg) {
    if (!egg) return nullptr;
    const Ptr<EggView> view = CreateFromDef(egg->def());
    if (view) {
        view->setEggData(egg);
        view->Refresh();
    }
    return view;
}

void EggView::OnCreate() {
    m_openBehaviour = GetComponent<OpenEggBehaviour>().get();
    m_readyBehaviour = GetComponent<ReadyEggBehaviour>().get();
    m_animator = GetComponentInChildren<Animator>(true).get();
    // Listens from creation to destruction, not just while enabled, so a change of state is not
    // missed by a disabled view.
    Broadcaster::AddListener(BroadcastEventType::EGG_STATE_CHANGED, this);
}

void EggView::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::EGG_STATE_CHANGED, this);
}

void EggView::OnEnable() {
    Refresh();
}

void EggView::setForceIdleFX(bool force) {
    m_forceIdleFX = force;
    Refresh();
}

void EggView::OnFrame() {
    // The glow follows progress through the range: with the default 0 to 1, an egg a quarter of
    // the way through gets 0.25.
    if (m_incubatingFX && m_eggData && m_eggData->state() == EggState::INCUBATING)
        SetIncubatingVFXIntensity(m_incubatingFXIntensityRange.Lerp(m_eggData->incubationProgress()));
}

// Works everything out afresh from the current state, so it can be called at any time and
// repeatedly. With no egg attached the state counts as SHOWROOM.
void EggView::Refresh() {
    const EggState state = ShownState();
    if (m_openBehaviour) m_openBehaviour->setEnabled(state == EggState::OPENING);
    if (m_readyBehaviour) m_readyBehaviour->setEnabled(state == EggState::READY);

    const int collectStep =
        m_openBehaviour ? std::clamp(m_openBehaviour->tapCount(), 0, OpenEggBehaviour::TAPS_TO_OPEN) : 0;
    if (m_animator) {
        m_animator->SetInt(EGG_STATE, static_cast<int>(state));
        if (m_openBehaviour) m_animator->SetInt(COLLECT_STEP, collectStep);
        const Shared<Metagame::RewardEgg> reward = m_eggData ? m_eggData->rewardData() : nullptr;
        // Rarity 0 is sent as long as the egg has no reward to read it from.
        m_animator->SetInt(RARITY, reward && reward->reward() ? static_cast<int>(reward->rarity()) : 0);
        // Left alone once collected, because the tween in OnEggStateChanged then drives this
        // parameter and a Refresh in between would snap it back to 1.
        if (state != EggState::COLLECTED) m_animator->SetFloat(INTENSITY, 1.f);
    }

    bool incubating = false;
    bool idle = false;
    // The maximum serves READY and OPENING. INCUBATING starts from the minimum, and OnFrame then
    // sets the value that matches its progress.
    float intensity = m_incubatingFXIntensityRange.max;
    switch (state) {
        case EggState::INCUBATING:
            incubating = true;
            intensity = m_incubatingFXIntensityRange.min;
            break;
        case EggState::READY: incubating = idle = true; break;
        // Both effects last until the first tap, when the collect step goes from 0 to 1.
        case EggState::OPENING: incubating = idle = collectStep < 1; break;
        case EggState::SHOWROOM: idle = m_forceIdleFX || m_showIdleFX; break;
        default: break;
    }
    SetActive(m_incubatingFX, incubating);
    SetActive(m_idleFX, idle);
    if (incubating) SetIncubatingVFXIntensity(intensity);
}

void EggView::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    if (eventType != BroadcastEventType::EGG_STATE_CHANGED) return;
    const auto& change = Broadcaster::Payload<BroadcastEventType::EGG_STATE_CHANGED>(info);
    OnEggStateChanged(change.egg, change.from, change.to);
}

void EggView::OnEggStateChanged(const Shared<Egg>& egg, EggState from, EggState to) {
    // The broadcast reaches every listening view, so the comparison picks the one that holds this
    // very egg object, not merely one of the same kind.
    if (!egg || egg != m_eggData) return;
    Refresh();
    if (to != EggState::COLLECTED || !m_animator) return;
    // The egg spins up as it bursts.
    Tween::Over(this, UIConstants::openEggExplosionDuration(),
                [this](float t) {
                    if (m_animator)
                        m_animator->SetFloat(INTENSITY, Math::Lerp(1.f, UIConstants::openEggSpinIntensity(), t));
                })
        .Ease(UIConstants::openEggSpinEase())
        .OnComplete({this, [this] {
                         if (m_animator) m_animator->SetFloat(INTENSITY, 1.f);
                     }});
}

void EggView::SetIncubatingVFXIntensity(float value) {
    if (!m_incubatingFX) return;
    // Gathered at first use and kept, since OnFrame comes here every frame. Renderers added under
    // the effect later are not picked up.
    if (!m_materialsGathered) {
        m_materialsGathered = true;
        for (Renderer* renderer : m_incubatingFX->GetComponentsInChildren<Renderer>(true)) {
            for (const auto& material : renderer->materials()) m_incubatingFXMaterials.push_back(material);
        }
    }
    for (const auto& material : m_incubatingFXMaterials) {
        if (material) material->SetFloat("_OpacitySaturation", value);
    }
}

// ReadyEggBehaviour

void ReadyEggBehaviour::OnStart() {
    // Ready eggs open only in the menu.
    if (!InstanceManager::menuSceneController()) setEnabled(false);
}

void ReadyEggBehaviour::OnPointerClick(PointerEvent& event) {
    if (!enabled()) return;
    Tween::KillAll(EGG_TAP_TWEEN);
    const Vec3 scale = transform().localScale();
    // The egg squashes and springs back: from a scale of 1 it goes to 1.1 wide and 0.9 high in 0.1
    // seconds, then returns in 0.4.
    Tween::Sequence(this)
        .Id(std::string(EGG_TAP_TWEEN))
        .Append(
            Tweens::Scale(&transform(), Vec3(scale.x * 1.1f, scale.y * 0.9f, scale.z * 1.1f), 0.1f).Ease(Ease::InQuad))
        .Append(Tweens::Scale(&transform(), scale, 0.4f).Ease(Ease::OutElastic));
    const Ptr<EggView> view = GetComponent<EggView>();
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController(); menu && view)
        menu->StartOpenEggFlow(view->eggData());
}

// OpenEggBehaviour

void OpenEggBehaviour::OnFrame() {
    if (!enabled() || !KeyTap::GoOnPressed() || KeyTap::FocusTakesPress()) return;
    const Ptr<Collider> collider = GetComponentInChildren<Collider>();
    if (!collider) return;
    for (const ColliderRaycaster* raycaster : ColliderRaycaster::All()) {
        const Ptr<Camera> camera = raycaster->GetComponent<Camera>();
        if (!camera || !camera->activeAndEnabled()) continue;
        const Vec3 at = camera->WorldToScreenPoint(collider->bounds().center);
        // A point behind the camera also projects to screen coordinates, so only a positive depth
        // is tested for a hit.
        const Ptr<SceneObject> hit = at.z > 0.f ? EventSystem::Current().ObjectAt({at.x, at.y}) : nullptr;
        // The topmost object at the egg's middle has to belong to this egg, so anything covering
        // it there keeps the key from opening it.
        if (!hit || !hit->IsBelow(&object())) continue;
        PointerEvent tap{.position = {at.x, at.y}};
        // Returns after the first camera that reaches the egg, so one press counts as one tap even
        // when several cameras show it.
        return OnPointerClick(tap);
    }
}

void OpenEggBehaviour::OnPointerClick(PointerEvent& event) {
    if (!enabled() || m_tapCount >= TAPS_TO_OPEN) return;
    ++m_tapCount;
    const Ptr<EggView> view = GetComponent<EggView>();
    // Sent before the view is checked and before the count is reset, so listeners get the number
    // of this tap, counted from 1.
    Messenger::Broadcast<MessengerEvents::EGG_TAP>(view.get(), m_tapCount);
    if (!view) return;
    // With TAPS_TO_OPEN at 1 the first tap already goes past this line and collects the egg; a
    // higher value would redraw the view for each earlier tap.
    if (m_tapCount < TAPS_TO_OPEN) return view->OnTap(m_tapCount);
    // Reset before Collect, so a Refresh set off by the change of state reads a collect step of 0.
    m_tapCount = 0;
    if (const Shared<Egg>& egg = view->eggData()) egg->Collect();
}

// EggSeasonalDeco

void EggSeasonalDeco::OnReparent(SceneObject* target) {
    if (!target) return;
    for (AutoParenter* parenter : target->GetComponentsInChildren<AutoParenter>(true)) {
        parenter->setParentRoot(m_reparentRoot.get());
        // Every parenter gets the new root, but only the manual ones are moved here.
        if (parenter->when() == AutoParenter::When::MANUAL) parenter->Reparent();
    }
}

}  // namespace game
