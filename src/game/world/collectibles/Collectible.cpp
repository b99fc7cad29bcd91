/*
 * Runs the places of a level where a chest or an egg can be picked up. A contact passes the tests
 * in OnTriggerEnter, then the derived class's CanBeCollected; only then does the state become
 * COLLECTED and OnCollect announce it through Messenger. SetState is the one writer of the state,
 * and brings collider, map marker, effects and view in line with it. A chest place also needs a
 * record from Initialize before it can be collected.
 */
#include "game/world/collectibles/Collectible.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Layers.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/WorldEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/dragon/DragonPlayer.h"
#include "game/menus/map/MapMarker.h"
#include "game/meta/rewards/chests/Chest.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(Collectible, m_requiredTier, m_maxTier, m_view, m_mapMarker, m_idleFX, m_collectFX)
DESCRIBE(CollectibleChest)
DESCRIBE(CollectibleEgg)

void Collectible::OnCreate() {
    // The static initialiser runs once, for the first place created, and has to come before the
    // lookup by name below.
    static const bool defined = Layers::Define({"Collectible"});
    (void)defined;
    object().setLayer(Layers::Find("Collectible"));
    object().setTag(std::string(GetTag()));
}

void Collectible::SetState(State state) {
    const bool idle = state == State::IDLE;
    // Only IDLE leaves the collider enabled, so a pick-up switches off the trigger that caused it.
    if (const Ptr<Collider> collider = GetComponent<Collider>()) collider->setEnabled(idle);
    if (m_mapMarker) m_mapMarker->setShowMarker(idle);
    if (ParticleEmitter* fx = m_idleFX) {
        fx->object().SetActive(idle);
        if (idle) {
            fx->Play();
        } else {
            fx->Stop();
            fx->Clear();
        }
    }
    if (ParticleEmitter* fx = m_collectFX) {
        fx->object().SetActive(state == State::COLLECTED);
        // Reset in every state, so that a burst played next starts with no old particles.
        fx->Stop();
        fx->Clear();
        if (state == State::COLLECTED) fx->Play();
    }
    if (const Ptr<SceneObject> view = m_view) {
        if (state == State::COLLECTED) {
            // The delayed call holds a Ref and tests it when it runs, as the view may be gone
            // before HIDE_DELAY has passed.
            const Ref<SceneObject> hidden = view.get();
            RoutineRunner::DelayedCall({view.get(),
                                        [hidden] {
                                            if (hidden) hidden->SetActive(false);
                                        }},
                                       HIDE_DELAY, false);
        } else {
            view->SetActive(true);
        }
    }
    m_state = state;
}

void Collectible::OnTriggerEnter(Collider& other) {
    // Only the dragon finds what it touches: a spider walking the cave floor past a chest leaves it be.
    if (m_state == State::COLLECTED || !Strike::IsDragon(other)) return;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (player && (!player->IsAlive() || player->IsIntroMovement())) return;
    // Asked last because an egg's answer can broadcast a failure, which contacts rejected above
    // must not cause.
    if (!CanBeCollected()) return;
    // Set before OnCollect, so that listeners to its broadcast already find collected() true.
    SetState(State::COLLECTED);
    OnCollect();
}

void CollectibleChest::OnCreate() {
    Collectible::OnCreate();
    m_chestView = GetComponentInChildren<ChestViewController>(true).get();
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void CollectibleChest::OnDestroy() {
    // Ends the registration made in OnCreate, which handed the broadcaster a bare pointer to this
    // object.
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

void CollectibleChest::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    if (m_chestView) m_chestView->Close();
}

void CollectibleChest::Initialize(const std::shared_ptr<Chest>& chest) {
    m_chestData = chest;
    // A chest found earlier goes straight to its opened look, without OnCollect, so its record is
    // not made pending again and nothing is broadcast.
    if (!chest || !chest->collected()) return;
    SetState(State::COLLECTED);
    ShowCollected();
}

void CollectibleChest::ShowMapMarker(bool show) {
    if (!m_mapMarker) return;
    m_mapMarker->cnVideoChest = IsVideoChest();
    m_mapMarker->setShowMarker(show);
}

bool CollectibleChest::CanBeCollected() {
    return m_chestData && !m_chestData->collected();
}

bool CollectibleChest::IsVideoChest() const {
    return m_chestData && KPXAdsManager::instance()->IsCNVideoChest(m_chestData);
}

void CollectibleChest::ShowCollected() {
    if (!m_chestView) return;
    // A chest that an advert pays shows coins, whatever its place in the day's order.
    if (IsVideoChest()) return m_chestView->Open(Chest::RewardType::SC, false);
    // The order is raised to at least 1: an order of 0 shows the first reward, while 3 stays 3.
    const int order = m_chestData ? std::max(m_chestData->collectionOrder(), 1) : 1;
    const std::optional<Chest::RewardData> reward = ChestManager::GetRewardData(order);
    m_chestView->Open(reward ? reward->type : Chest::RewardType::SC, false);
}

void CollectibleChest::OnCollect() {
    // The record is not null here, since CanBeCollected has refused a place without one.
    m_chestData->ChangeState(Chest::State::PENDING_REWARD);
    ShowCollected();
    Messenger::Broadcast<MessengerEvents::CHEST_COLLECTED>(this);
}

bool CollectibleEgg::CanBeCollected() {
    // A refused egg stays IDLE with its collider on, so a later contact asks again. Until
    // EggManager is ready, fullness is not tested.
    if (EggManager::IsReady() && EggManager::isInventoryFull()) {
        Messenger::Broadcast<MessengerEvents::EGG_COLLECTED_FAIL>(this);
        return false;
    }
    return true;
}

void CollectibleEgg::OnCollect() {
    Messenger::Broadcast<MessengerEvents::EGG_COLLECTED>(this);
}

}  // namespace game
