/*
 * Runs a decoration from its first fire to its burnt view and back. Its nodes call LetsBurn, which
 * only requests a state; CustomUpdate applies the request and then follows one of two paths,
 * burning and then extinguishing, or exploding, and both end in BurnDown. Nothing runs until a
 * level load or area entry has collected the views, materials and nodes. The ash material is on
 * loan from the colour manager while the view chars, and Spawn puts the views, materials and nodes
 * back for another burn.
 */
#include "game/fire/burning/InflammableDecoration.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/breath/ExplosionProcController.h"
#include "game/fire/burning/FireColorSetupManager.h"
#include "game/fire/burning/FireNodeSetup.h"
#include "game/world/decorations/AutoSpawnBehaviour.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/decorations/DestructibleDecoration.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/spatial/ZoneManager.h"

namespace game {

namespace {

const PropertyId MAIN_TEX("_MainTex");
const PropertyId BURN_LEVEL("_BurnLevel");

/// The meshes of a view, which take the ash and burnt materials; its effects keep their own.
std::vector<Ref<Renderer>> RenderersUnder(SceneObject* view) {
    std::vector<Ref<Renderer>> renderers;
    if (!view) return renderers;
    for (MeshRenderer* renderer : view->GetComponentsInChildren<MeshRenderer>(true)) renderers.emplace_back(renderer);
    return renderers;
}

}  // namespace

DESCRIBE(InflammableDecoration, m_cameraShake, m_cameraShakeDuration, m_cameraShakeIntensity, m_burningTime,
         m_feedbackParticle, m_feedbackParticleMatchDirection, m_burnParticle, m_disintegrateParticle, m_useAnimator,
         m_viewScripts, m_boxelSize, m_hitRadius, m_fireNodes, m_state, SetupFireNodes)

void InflammableDecoration::OnCreate() {
    for (ParticleData* particle :
         {&m_feedbackParticle, &m_burnParticle, &m_disintegrateParticle, &m_explosionProcHandler}) {
        if (particle->IsValid()) particle->CreatePool();
    }
    // CustomUpdate does nothing until OnLevelLoaded has set this.
    m_initialized = false;
    m_state = m_nextState = State::Idle;
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void InflammableDecoration::OnDestroy() {
    ReturnAshMaterial();
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void InflammableDecoration::OnDisable() {
    // Gives the flames back and takes the nodes off the burning list at once, without a fade.
    for (const auto& node : m_nodes) node->Disable();
}

void InflammableDecoration::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED || eventType == BroadcastEventType::GAME_AREA_ENTER)
        OnLevelLoaded();
}

const std::string& InflammableDecoration::sku() const {
    static const std::string none;
    return m_entity ? m_entity->sku() : none;
}

void InflammableDecoration::OnLevelLoaded() {
    if (const Ptr<ZoneManager> zones = InstanceManager::zoneManager()) {
        if (zones->GetZone(transform().position().z) == ZoneManager::Zone::None) {
            DestroyNow();
            return;
        }
    }
    const Ptr<Transform> view = transform().Find("view");
    const Ptr<Transform> burned = transform().Find("view_burned");
    m_view = view ? &view->object() : nullptr;
    m_viewBurned = burned ? &burned->object() : nullptr;
    m_renderers = RenderersUnder(m_view);
    m_viewBurnedRenderers = RenderersUnder(m_viewBurned);
    // Kept index for index with m_renderers, which is how Spawn puts each mesh's own materials
    // back.
    m_originalMaterials.clear();
    for (Renderer* renderer : m_renderers) m_originalMaterials.push_back(renderer->sharedMaterials());

    m_entity = GetComponent<Decoration>().get();
    m_collider = GetComponent<BoxCollider>().get();
    m_destructibleBehaviour = GetComponent<DestructibleDecoration>().get();
    m_operatorSpawner.clear();
    for (DeviceOperatorSpawner* spawner : GetComponents<DeviceOperatorSpawner>())
        m_operatorSpawner.emplace_back(spawner);
    m_passengersSpawner.clear();
    for (DevicePassengersSpawner* spawner : GetComponents<DevicePassengersSpawner>())
        m_passengersSpawner.emplace_back(spawner);

    // Later loads keep the nodes they find, because the siblings hold plain pointers to one
    // another; only a changed number of stored nodes rebuilds them.
    if (m_nodes.size() != m_fireNodes.size()) {
        m_nodes.clear();
        for (const FireNodeData& data : m_fireNodes) m_nodes.push_back(std::make_unique<FireNode>(data));
    }
    std::vector<FireNode*> all;
    for (const auto& node : m_nodes) all.push_back(node.get());
    // A second loop, since Init needs the pointers of all siblings and reads their positions for
    // the resistances.
    for (FireNode* node : all) {
        node->Init(this, m_entity, &m_burnParticle, &m_feedbackParticle, m_feedbackParticleMatchDirection, m_hitRadius,
                   all);
        // Init leaves the node idle and ready to burn, so on an inactive object it has to be put
        // out of action again here.
        if (!object().activeInHierarchy()) node->Disable();
    }
    m_startPosition = transform().position();
    m_initialized = true;
}

void InflammableDecoration::LetsBurn(bool explode, EntityType source, FireColorType fireColorType) {
    const bool idle = m_state == State::Idle;
    // A node that would explode never burns, so a decoration that is only burning would wait for it for ever.
    const bool upgrade = explode && (m_state == State::Burning || m_nextState == State::Burning);
    if (!idle && !upgrade) return;
    // Of several fires before the next update, an explosion is not undone by a weaker fire.
    if (!explode && m_nextState == State::Explode) return;
    m_burnSource = source;
    m_fireColor = fireColorType;
    m_nextState = explode ? State::Explode : State::Burning;
    // A decoration that goes from burning to exploding was registered when it first caught fire,
    // so the upgrade does not do it again.
    if (idle && m_entity) {
        if (const Ptr<AutoSpawnBehaviour> spawner = GetComponent<AutoSpawnBehaviour>()) {
            spawner->RegisterDecoration();
        } else {
            DecorationManager::instance()->RegisterDecoration(m_entity.get());
        }
    }
}

void InflammableDecoration::CustomUpdate() {
    if (!m_initialized) return;
    // A state requested in the switch below is entered at the next update: when the last node is
    // seen burning, the extinguishing timer starts one update later.
    if (m_nextState != m_state) ChangeState(m_nextState);
    switch (m_state) {
        case State::Burning: {
            // With no nodes this is true, so the decoration goes straight on. One with an animator
            // does not wait for its nodes at all.
            const bool allBurning =
                std::all_of(m_nodes.begin(), m_nodes.end(), [](const auto& n) { return n->IsBurning(); });
            if (allBurning || m_useAnimator) {
                m_nextState = State::Extinguish;
                // Fixed once here because the ash material has to be returned under the colour it
                // was borrowed for. The first node's colour decides.
                m_extingishColor = m_nodes.empty() ? m_fireColor : m_nodes.front()->colorType();
            }
            break;
        }
        case State::Extinguish:
            if (!m_useAnimator && m_ashMaterial)
                m_ashMaterial->SetFloat(BURN_LEVEL, BURN_LEVEL_MAX * m_timer.GetDelta());
            if (m_timer.IsFinished()) {
                bool allOut = true;
                for (const auto& node : m_nodes) {
                    // Each node is asked once: a second request to a node already out would leave
                    // it with a pending fade. The loop does not stop early, so all nodes get the
                    // request in the same update, and the burnt state waits until their fades are
                    // over.
                    if (!node->IsExtinguished() && !node->IsExtinguishing()) node->Extinguish();
                    allOut = allOut && node->IsExtinguished();
                }
                if (allOut) BurnDown();
            }
            break;
        case State::Explode:
            // This already runs in the update that entered the state, after EnterExplode has read
            // the nodes' positions and colours. The flames vanish at once while the view stays
            // until the timer ends.
            for (const auto& node : m_nodes) node->Explode();
            if (m_timer.IsFinished()) BurnDown();
            break;
        default: break;
    }
}

// The entry work runs while m_state still holds the old state. Idle and Respawn have none, as
// Spawn and BurnDown set them directly.
void InflammableDecoration::ChangeState(State state) {
    switch (state) {
        case State::Burning: MakeTrigger(); break;
        case State::Extinguish: EnterExtinguish(); break;
        case State::Explode: EnterExplode(); break;
        default: break;
    }
    m_state = state;
}

void InflammableDecoration::MakeTrigger() {
    // As a trigger the collider no longer blocks what runs into it, and with its destructible
    // behaviour disabled a burning decoration is not smashed as well.
    if (m_collider) m_collider->setTrigger(true);
    if (m_destructibleBehaviour) m_destructibleBehaviour->setEnabled(false);
}

void InflammableDecoration::BurnOperators() {
    for (DevicePassengersSpawner* spawner : m_passengersSpawner) {
        if (spawner) spawner->PassengersBurn(m_burnSource);
    }
    for (DeviceOperatorSpawner* spawner : m_operatorSpawner) {
        // An operator who is already dead is passed over, so that he does not die a second time by
        // fire.
        if (spawner && !spawner->IsOperatorDead()) spawner->OperatorBurn(m_burnSource);
    }
    m_onBurn.Invoke();
}

void InflammableDecoration::ReportKill() {
    if (!m_entity) return;
    // Filled in before the broadcast, so that a listener looking at the entity finds the source
    // and the reason of this death.
    m_entity->onDieStatus.source = m_burnSource;
    m_entity->onDieStatus.reason = DyingReason::BURNED;
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&transform(), m_entity.get(), m_entity->reward(),
                                                         KillType::BURNT);
}

void InflammableDecoration::ShowBurnedView() {
    if (!m_viewBurned) return;
    m_viewBurned->SetActive(true);
    const Ptr<FireColorSetupManager> colors = FireColorSetupManager::instance();
    const std::shared_ptr<Material> burnt = colors ? colors->GetDecorationBurnedMaterial(m_extingishColor) : nullptr;
    if (!burnt) return;
    for (Renderer* renderer : m_viewBurnedRenderers) {
        if (!renderer) continue;
        // One entry per existing slot, all pointing to the same shared material: a mesh with three
        // slots keeps three.
        Renderer::Materials slots(renderer->sharedMaterials().size(), burnt);
        renderer->setSharedMaterials(slots);
    }
}

void InflammableDecoration::EnterExtinguish() {
    BurnOperators();
    // The timer takes milliseconds, so a burning time of 2 seconds starts it at 2000.
    m_timer.Start(m_burningTime * 1000.f);
    if (m_useAnimator && m_view) m_view->SetActive(false);
    for (Component* script : m_viewScripts) {
        if (script) script->setEnabled(false);
    }
    ShowBurnedView();
    const Ptr<FireColorSetupManager> colors = FireColorSetupManager::instance();
    // A copy already on loan is kept; borrowing another would drop the first without giving it
    // back.
    if (!m_ashMaterial && colors) m_ashMaterial = colors->GetDecorationBurnMaterial(m_extingishColor);
    if (m_ashMaterial) {
        // The one borrowed copy goes into every slot of the view's meshes, so a single BURN_LEVEL
        // write per update chars them all. The slot's texture has to be read before the slot is
        // overwritten.
        for (Renderer* renderer : m_renderers) {
            if (!renderer) continue;
            Renderer::Materials slots = renderer->sharedMaterials();
            for (std::shared_ptr<Material>& slot : slots) {
                if (slot) m_ashMaterial->SetTexture(MAIN_TEX, slot->mainTexture());
                slot = m_ashMaterial;
            }
            renderer->setSharedMaterials(slots);
        }
        // The copy may still carry the level of an earlier loan, so charring starts again from
        // zero.
        m_ashMaterial->SetFloat(BURN_LEVEL, 0.f);
    }
    // Reported when the fire has taken hold, not at the first spark. A decoration that explodes
    // while still burning has not come through here, so its kill is reported once, by
    // EnterExplode.
    ReportKill();
}

void InflammableDecoration::EnterExplode() {
    if (m_cameraShake)
        Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(m_cameraShakeDuration, m_cameraShakeIntensity);
    MakeTrigger();
    BurnOperators();
    // Every second node gets an effect, and its index sets the delay: five nodes give explosions
    // at nodes 0, 2 and 4, after 0, 2 and 4 delay steps.
    for (size_t i = 0; i < m_nodes.size(); i += 2) {
        const FireNode& node = *m_nodes[i];
        if (SceneObject* effect = m_explosionProcHandler.Spawn(node.position())) {
            effect->transform().setLocalScale(Vec3::one * node.scale());
            if (const Ptr<ExplosionProcController> proc = effect->GetComponent<ExplosionProcController>())
                proc->Explode(static_cast<float>(i) * EXPLOSION_DELAY_STEP, node.colorType());
        }
        if (m_disintegrateParticle.IsValid())
            m_disintegrateParticle.Spawn(node.position() + m_disintegrateParticle.offset);
    }
    ReportKill();
    m_timer.Start(EXPLODE_SECONDS * 1000.f);
}

void InflammableDecoration::BurnDown() {
    if (m_view) m_view->SetActive(false);
    // After extinguishing, the burnt view is already there and this changes nothing; an exploding
    // decoration shows it only now.
    ShowBurnedView();
    if (m_collider) m_collider->setTrigger(true);
    // A decoration that can respawn hands over to its spawner, which later brings it back through
    // Spawn; any other is taken off the manager's list.
    if (const Ptr<AutoSpawnBehaviour> spawner = GetComponent<AutoSpawnBehaviour>()) {
        spawner->StartRespawn();
    } else if (m_entity) {
        DecorationManager::instance()->UnregisterDecoration(m_entity.get());
    }
    // The view is hidden by now, so what the next borrower does with the copy does not show on
    // this decoration.
    ReturnAshMaterial();
    m_state = m_nextState = State::Respawn;
}

void InflammableDecoration::ReturnAshMaterial() {
    if (!m_ashMaterial) return;
    if (const Ptr<FireColorSetupManager> colors = FireColorSetupManager::instance())
        colors->ReturnDecorationBurnMaterial(m_extingishColor, std::move(m_ashMaterial));
    // Without a manager nobody takes the copy back, and it is simply let go.
    m_ashMaterial = nullptr;
}

void InflammableDecoration::Spawn(ISpawner*) {
    setEnabled(true);
    if (m_view) m_view->SetActive(true);
    for (Component* script : m_viewScripts) {
        if (script) script->setEnabled(true);
    }
    if (m_viewBurned) m_viewBurned->SetActive(false);
    // Reset makes the nodes idle and restores the resistances that the last fire wore down;
    // without it they would stay Extinguished and refuse new fire.
    for (const auto& node : m_nodes) node->Reset();
    transform().setPosition(m_startPosition);
    // Takes the ash material out of the slots, where it has stayed since the last burn although it
    // was given back.
    for (size_t i = 0; i < m_renderers.size() && i < m_originalMaterials.size(); ++i) {
        if (m_renderers[i]) m_renderers[i]->setSharedMaterials(m_originalMaterials[i]);
    }
    m_state = m_nextState = State::Idle;
}

void InflammableDecoration::SetupFireNodes() {
    FireNodeSetup setup;
    // Nodes placed by hand under "FireNodes" take precedence over the generated ones. Their
    // positions are stored relative to the decoration, and only the x of their scale is used.
    if (const Ptr<Transform> holder = transform().Find("FireNodes")) {
        std::vector<FireNodeData> nodes;
        const Vec3 origin = transform().position();
        for (SceneObject* child : holder->object().children()) {
            nodes.push_back({child->transform().position() - origin, child->transform().localScale().x});
        }
        // Destroyed once its children have been read. A later run finds no holder and replaces the
        // hand-placed nodes with ones built from the shape.
        holder->object().Destroy();
        m_fireNodes = std::move(nodes);
        return;
    }
    setup.Init(transform());
    m_fireNodes = setup.Build(m_boxelSize);
}

}  // namespace game
