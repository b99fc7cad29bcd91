/*
 * Builds the creature that the attack tests share and steps it frame by frame. MakeCreature makes
 * a dragon and a creature from a JSON template, tells the body who its foe is and spawns body and
 * pilot; from then on SetAlarm takes the place of a sensor. The signals it sets decide whether the
 * body reports the foe, and triggers that reach the body go on to the pilot.
 */
#include "CreatureRig.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/content/DefinitionsManager.h"

namespace game {

DESCRIBE(RigBody)
DESCRIBE(RigWeapon)

void RigBody::OnTrigger(BrainEvent trigger, const EventParams& params) {
    if (const Ptr<AIPilot> pilot = GetComponent<AIPilot>()) pilot->OnTrigger(trigger, params);
}

Ptr<Transform> RigBody::enemy() const {
    // Either signal is enough: with Warning alone the foe is still given.
    return GetSignal({SignalType::Warning, SignalType::Danger}) ? foe.get() : nullptr;
}

bool RigWeapon::armed() const {
    const Ptr<Collider> collider = GetComponent<Collider>();
    return collider->enabled();
}

CreatureRigTest::CreatureRigTest() {
    DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
        <Definition sku="RigCreature" isEdible="true" rewardScore="10" rewardCoins="4" rewardXp="3"/>
        <Definition sku="RigBrute" damage="12"/>
        </Definitions>)"}});
}

void CreatureRigTest::MakeCreature(const std::string& brain, const std::string& data, Vec3 at) {
    dragon = SceneObject::Create("dragon");
    dragon->setTag("Player");
    // Always four units to the creature's right; distances in the tests, such as a charge's end at
    // 8, follow from this.
    dragon->transform().setPosition(at + Vec3(4.f, 0.f, 0.f));
    // `extras`, `sku` and `armed` are read here, so they must be set before the call. `extras` is
    // put in front of 'Entity' and has to end with a comma.
    SceneObject& source =
        MakeTemplate("{'components': {" + extras + "'Entity': {'sku': '" + sku +
                     "'}, 'RigBody': {}, 'AIPilot': {'brainResource': " + brain + ", 'data': " + data +
                     "}}, 'children': {'view': {'components': {'PreyAnimationEvents': {}, 'SpartakusAnimationEvents': "
                     "{}}}, 'claw': {'components': "
                     "{'BoxCollider': {'trigger': true}" +
                     (armed ? ", 'RigWeapon': {}" : "") + "}}, 'muzzle': {}}}");
    const Ptr<SceneObject> creature = source.Instantiate(at, Quat::identity);
    body = creature->GetComponent<RigBody>();
    body->foe = &dragon->transform();
    pilot = creature->GetComponent<AIPilot>();
    relay = creature->GetComponentInChildren<PreyAnimationEvents>();
    // Null when `armed` is false.
    weapon = creature->GetComponentInChildren<RigWeapon>();
    // The body goes first, since its Spawn resets the signals that the pilot's first state may
    // set.
    body->Spawn(nullptr);
    pilot->Spawn(nullptr);
}

void CreatureRigTest::Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
        RunFrames(1);
        pilot->CustomUpdate();
    }
}

void CreatureRigTest::PlayAttackClip() {
    relay->AttackStart();
    relay->AttachProjectile();
    relay->EnableWeapon();
    relay->AttackDealDamage();
    relay->DisableWeapon();
    relay->AttackEnd();
}

void CreatureRigTest::SetAlarm(bool warning, bool danger, bool critical) {
    body->SetSignal(SignalType::Warning, warning);
    body->SetSignal(SignalType::Danger, danger);
    body->SetSignal(SignalType::Critical, critical);
}

}  // namespace game
