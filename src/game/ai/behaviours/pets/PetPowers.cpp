/*
 * Gives pets their powers: endless boost, two kinds of revive, turning creatures gold, trapping
 * them in bubbles, and a timed bomb. Most follow one pattern: OnEnter presses the button that
 * shows the power and starts a timer, OnUpdate counts it down, acts and raises the closing event,
 * and the button is let go on the way out. Each revive takes two states, one that waits for the
 * dragon's message and one that performs. The bomb differs in that it raises no event and starts
 * its timer again after each blast.
 */
#include "game/ai/behaviours/pets/PetPowers.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/ai/behaviours/actions/Timers.h"
#include "game/ai/brains/StateMachine.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/ContentNeeds.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/fx/DragonParticleController.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/views/ViewControl.h"

namespace game {

DESCRIBE(PetPlayerInfiniteBoostData, m_duration, m_particleNormal, m_particleBoost)
DESCRIBE(PetPlayerInfiniteBoost)
DESCRIBE(PetFreeRevive)
DESCRIBE(PetUsingFreeRevive)
DESCRIBE(PetMummyRevive)
DESCRIBE(PetUsingMummyRevive)
DESCRIBE(PetScreenGoldData, audio, particle, m_powerSetup)
DESCRIBE(PetScreenGold)
DESCRIBE(PetBubbyPowerData, powerDelay, bubbleStunTime, ignoreTag, onBubbleExplodeAudio)
DESCRIBE(PetBubbyPower)
DESCRIBE(PetTimedBombData, m_bombArea, m_bombTier, m_waitingTime)
DESCRIBE(PetTimedBomb)

// The reviver puts out the aura that shows its revive is still to come.
CONTENT_NEEDS(PetUsingFreeRevive, [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    // The search takes a non-const object, hence the cast; the result is only tested for null.
    if (!SceneObjectExt::FindTransformRecursive(&const_cast<SceneObject&>(pilot.object()), "PS_ReviveAura"))
        say(fmt::format("{} puts out the aura of its child \"PS_ReviveAura\", which the pet lacks", behaviour.name()));
})
// The bomb goes off in its view, and its special animation, once started, plays on without the held button.
CONTENT_NEEDS(PetTimedBomb, [](const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!pilot.GetComponent<ViewControl>())
        say(fmt::format("{} finds no ViewControl on the pet's object to explode in", behaviour.name()));
    if (pilot.object().GetComponentsInChildren<Animator>(true).empty())
        say(fmt::format("{} finds no Animator in the pet's tree to play its special animation", behaviour.name()));
})

namespace {

// Gives null for an empty name, a child that is not found and a child without an emitter, so
// callers test the result before they use it.
Ptr<ParticleEmitter> EmitterNamed(SceneObject& root, const std::string& name) {
    if (name.empty()) return nullptr;
    const Ptr<Transform> found = SceneObjectExt::FindTransformRecursive(&root, name);
    return found ? found->GetComponent<ParticleEmitter>() : nullptr;
}

/// Six dragon sizes from the dragon towards the camera, facing right, with its show on.
void StepBeforeTheCamera(AIPilot& pilot, IMachine& machine, Vec3 dragon, float size) {
    // The button pressed at the end stays down after the return; both callers let it go when their
    // timer runs out. With the dragon at z 0 and a size of 2, the pet lands at z -12.
    pilot.Stop();
    machine.setPosition(dragon + Vec3(0.f, 0.f, -1.f) * size * 6.f);
    pilot.SetDirection(Vec3::right, true);
    pilot.PressAction(PilotAction::Button_A);
}

}  // namespace

// Endless boost.

void PetPlayerInfiniteBoost::OnInitialise() {
    const Ptr<DragonPlayer> dragon = Dragon();
    m_boost = dragon ? dragon->dragonBoostBehaviour().get() : nullptr;
    m_normal = EmitterNamed(m_pilot->object(), data().m_particleNormal).get();
    m_power = EmitterNamed(m_pilot->object(), data().m_particleBoost).get();
}

void PetPlayerInfiniteBoost::OnEnter(const EventParams&) {
    // OnExit takes the flag back rather than the timer's end, so the boost also stops when the
    // state is left early.
    if (m_boost) m_boost->setPetInfiniteBoost(true);
    m_pilot->PressAction(Action::Button_A);
    m_timer = data().m_duration;
    // The two emitters take turns: the normal one rests while the power's plays, and OnExit swaps
    // them back. Either may be null when its name is empty or not found.
    if (m_normal) m_normal->Stop();
    if (m_power) m_power->Play();
}

void PetPlayerInfiniteBoost::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) Transition(onBoostFinished);
}

void PetPlayerInfiniteBoost::OnExit() {
    if (m_boost) m_boost->setPetInfiniteBoost(false);
    m_pilot->ReleaseAction(Action::Button_A);
    m_timer = data().m_duration;
    if (m_normal) m_normal->Play();
    if (m_power) m_power->Stop();
}

// The free revive.

PetFreeRevive::PetFreeRevive() {
    // Listening for the object's whole life, not from OnEnter to OnExit, lets the message arrive
    // while the pet is in another state. The destructor has to remove the same pair.
    Messenger::AddListener<MessengerEvents::PLAYER_FREE_REVIVE>({this, &PetFreeRevive::OnFreeRevive});
}

PetFreeRevive::~PetFreeRevive() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_FREE_REVIVE>({this, &PetFreeRevive::OnFreeRevive});
}

void PetFreeRevive::OnFreeRevive() {
    const Ptr<DragonPlayer> dragon = Dragon();
    // The dragon must be dead and still have a free revive to use, and this pet must not have
    // given its own yet.
    if (!dragon || dragon->IsAlive() || !dragon->CanUseFreeRevives() || !m_petCanRevive) return;
    // The message only leaves a mark, which OnUpdate turns into the transition. It therefore keeps
    // until this state is next updated, and two messages before that would still make one
    // transition.
    m_executeRevive = true;
    m_petCanRevive = false;
}

void PetFreeRevive::OnUpdate() {
    if (!m_executeRevive) return;
    m_executeRevive = false;
    Transition(onStartFreeRevive);
}

void PetUsingFreeRevive::OnEnter(const EventParams&) {
    // The announcement goes out before the pet is moved, so listeners run while it is still where
    // it was.
    Messenger::Broadcast<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>();
    if (const Ptr<Transform> aura = SceneObjectExt::FindTransformRecursive(&m_pilot->object(), "PS_ReviveAura")) {
        // The aura stands for a revive still to come, so it goes out as soon as that revive is
        // used.
        for (ParticleEmitter* emitter : aura->object().GetComponentsInChildren<ParticleEmitter>(true)) emitter->Stop();
    }
    StepBeforeTheCamera(*m_pilot, *m_machine, DragonPosition(), DragonSize());
    m_timer = DURATION;
}

void PetUsingFreeRevive::OnUpdate() {
    if (m_timer > 0.f) {
        m_timer -= Time::Delta();
        // Only a timer still above zero waits. With 0.01 s left and a frame of 0.02 s it falls to
        // -0.01, and the state ends in this same update.
        if (m_timer > 0.f) return;
    }
    m_pilot->ReleaseAction(Action::Button_A);
    Transition(onFreeReviveDone);
}

// The mummy revive.

PetMummyRevive::PetMummyRevive() {
    Messenger::AddListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, &PetMummyRevive::OnMummyRevive});
}

PetMummyRevive::~PetMummyRevive() {
    Messenger::RemoveListener<MessengerEvents::PLAYER_MUMMY_REVIVE>({this, &PetMummyRevive::OnMummyRevive});
}

void PetMummyRevive::OnMummyRevive() {
    // Every such revive of the run is answered.
    const Ptr<DragonPlayer> dragon = Dragon();
    // Unlike the free revive, this keeps no mark of its own that the pet has helped;
    // CanUseMummyPower alone sets the limit.
    if (dragon && !dragon->IsAlive() && dragon->CanUseMummyPower()) m_executeRevive = true;
}

void PetMummyRevive::OnUpdate() {
    if (!m_executeRevive) return;
    m_executeRevive = false;
    Transition(onStartMummyRevive);
}

void PetUsingMummyRevive::OnEnter(const EventParams&) {
    const Ptr<DragonPlayer> dragon = Dragon();
    m_pilot->Stop();
    // The dragon's effects and motion are told directly here, where the free revive sends a
    // broadcast. A missing dragon skips this part only; the pet still gives its show.
    if (dragon) {
        if (const Ptr<DragonParticleController> particles = dragon->particleController()) particles->CastMummyPower();
        if (const Ptr<DragonMotion> motion = dragon->dragonMotion()) motion->OnPetPreFreeRevive();
    }
    StepBeforeTheCamera(*m_pilot, *m_machine, DragonPosition(), DragonSize());
    m_timer = DURATION;
}

void PetUsingMummyRevive::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    m_pilot->ReleaseAction(Action::Button_A);
    // The power starts at the end of the show, not on entry, so a state left early does not start
    // it.
    if (const Ptr<DragonPlayer> dragon = Dragon()) dragon->StartMummyPower();
    Transition(onMummyReviveDone);
}

// The golden touch.

void PetScreenGold::OnInitialise() {
    const Definition power =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, data().m_powerSetup);
    // Five seconds serve when the power has no definition, and are also passed as the default for
    // param1.
    const float every = power ? power->GetAsFloat("param1", 5.f) : 5.f;
    // The wander before it is timed so that the power comes back every so many seconds, this state's one included.
    if (m_stateMachine->FindBehaviour("Wander", TimerRanged::StaticClass())) {
        // Both ends of the range are equal, so the draw has no spread. If STATE_DURATION were 2, a
        // param1 of 20 would give a wander of 18 and a full round of 20.
        m_pilot->GetComponentData<TimerRangedData>().seconds = {every - STATE_DURATION, every - STATE_DURATION};
    }
    // This comes after the timing above, which has to be set on every device. Below the mid
    // particle level only the effect is lost: m_particle stays null, while the sound and the gold
    // still come.
    if (FeatureSettingsManager::Particles() < ELevel5Values::mid || data().particle.empty()) return;
    // The master variant of the effect, under the pet, where it waits to be played.
    const Ptr<SceneObject> instance =
        ParticleManager::InitLeveledParticleObject(data().particle, &m_pilot->transform());
    if (!instance) return;
    instance->SetActive(true);
    m_particle = instance->GetComponentInChildren<ParticleEmitter>(true).get();
}

void PetScreenGold::OnEnter(const EventParams&) {
    m_pilot->PressAction(Action::Button_A);
    m_timer = STATE_DURATION;
    if (!data().audio.empty()) AudioController::Play(data().audio, position());
    if (m_particle) m_particle->Play();
}

void PetScreenGold::OnUpdate() {
    m_timer -= Time::Delta();
    m_pilot->SlowDown(true);
    m_pilot->SetDirection(Vec3::forward, true);
    if (m_timer > 0.f) return;
    // The gold comes when the timer ends, so leaving the state before then turns nothing gold.
    if (EntityManager::isInstanceCreated()) EntityManager::instance()->ForceOnScreenEntitiesGolden();
    Transition(onAnimFinished);
}

void PetScreenGold::OnExit() {
    m_pilot->ReleaseAction(Action::Button_A);
    if (m_particle) m_particle->Stop();
}

// Bubbles.

void PetBubbyPower::OnInitialise() {
    // Given its full size once, because the search in OnUpdate writes into this buffer and returns
    // how many places it used.
    m_onScreen.assign(MAX_ON_SCREEN, nullptr);
    m_effect.CreatePool();
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_AREA_ENTER, this);
    m_tier = DragonTierNow();
}

void PetBubbyPower::OnRemove() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::RemoveListener(BroadcastEventType::GAME_AREA_ENTER, this);
}

void PetBubbyPower::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    // The pool is made again after each level load and area change, since OnInitialise runs before
    // later areas are entered.
    m_effect.CreatePool();
}

void PetBubbyPower::OnEnter(const EventParams&) {
    m_pilot->PressAction(Action::Button_A);
    m_timer = data().powerDelay;
    m_effect.Spawn(&m_pilot->transform());
}

void PetBubbyPower::OnUpdate() {
    m_pilot->SlowDown(true);
    m_pilot->SetDirection(Vec3::forward, true);
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    int trapped = 0;
    if (EntityManager::isInstanceCreated()) {
        // The count must not exceed the size of the buffer, as std::span::first requires.
        const int count = EntityManager::instance()->GetOnScreenEntities(m_onScreen);
        for (Entity* entity : std::span(m_onScreen).first(count)) {
            if (entity->HasTag(data().ignoreTag)) continue;
            if (!entity->IsEdible(m_tier) && !entity->CanBeHolded(m_tier)) continue;
            // Noted before AddEntity, so that only creatures this burst newly traps are counted.
            // Of five on screen, with one bearing the ignored tag, one neither edible nor holdable
            // and one already in a bubble, at most two count. An entity without a machine makes
            // this false, which also keeps the next test from reaching through null.
            const bool free = entity->machine() && !entity->machine()->IsBubbled();
            BubbledEntitySystem::AddEntity(entity, data().bubbleStunTime);
            if (free && entity->machine()->IsBubbled()) ++trapped;
        }
    }
    // One sound serves the whole burst, however many were trapped, and an empty catch is silent.
    if (trapped > 0 && !data().onBubbleExplodeAudio.empty())
        AudioController::Play(data().onBubbleExplodeAudio, position());
    // Entities may be gone before the next burst, so no pointers to them are kept in the buffer.
    std::ranges::fill(m_onScreen, nullptr);
    Transition(onBubbyPowerEnd);
}

void PetBubbyPower::OnExit() {
    m_pilot->ReleaseAction(Action::Button_A);
}

// The bomb.

void PetTimedBomb::OnInitialise() {
    // The wait is counted down in OnUpdate, so it stands still while this state gets no updates,
    // and entering the state again does not restart it.
    m_timer = Draw(data().m_waitingTime);
    m_view = m_pilot->GetComponent<ViewControl>().get();
    m_animator = m_pilot->GetComponentInChildren<Animator>(true).get();
}

void PetTimedBomb::OnUpdate() {
    m_timer -= Time::Delta();
    if (m_timer <= 0.f) {
        m_pilot->PressAction(Action::Button_A);
        if (m_view) m_view->PlayExplosion();
        Blast();
        m_timer = Draw(data().m_waitingTime);
        // Returning here leaves the button down at least until the next update, which gives the
        // animator time to see it.
        return;
    }
    static const AnimatorName SPECIAL = "Special";
    // The button is let go only once the animator is in its special state; an earlier release
    // could come before the animation had started.
    if (m_pilot->IsActionPressed(Action::Button_A) && m_animator && m_animator->CurrentState(0).Is(SPECIAL))
        m_pilot->ReleaseAction(Action::Button_A);
}

// Burns creatures first and then sets the scenery alight, both around the pet and both limited by
// m_bombTier. Each part names the pet as the source of the fire.
void PetTimedBomb::Blast() {
    const PetTimedBombData& record = data();
    const Vec3 at = position();
    if (EntityManager::isInstanceCreated()) {
        for (Entity* entity : EntityManager::instance()->GetEntitiesInRange2D(at.xy(), record.m_bombArea)) {
            const Ptr<IMachine> body = entity->machine();
            // Creatures without a machine and those this tier cannot burn are passed over.
            if (!body || !entity->IsBurnable(record.m_bombTier)) continue;
            body->Burn(&m_pilot->transform(), EntityType::PET, KillType::BURNT, false, FireColorType::RED);
        }
    }
    const float side = record.m_bombArea;
    // The rectangle starts at its lower corner, so half a side is taken off to centre it on the
    // pet: an area of 4 at (10, 5) gives a square from (8, 3) to (12, 7).
    const Rect square(at.x - side / 2.f, at.y - side / 2.f, side, side);
    const Vec2 centre = at.xy();
    FirePropagationManager::FireUpNodes(
        square, [centre, side](const CircleAreaBounds& node) { return node.Overlaps(centre, side); }, record.m_bombTier,
        BreathType::None, Vec3::zero, EntityType::PET, FireColorType::RED);
}

}  // namespace game
