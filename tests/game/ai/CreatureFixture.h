#pragma once

#include "engine/base/Time.h"
#include "game/ai/body/MachineKinds.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/content/DefinitionsManager.h"
#include "game/fire/burning/MachineInflammableManager.h"
#include "game/world/entities/Entity.h"
#include "support/EngineTest.h"

namespace game {

/// A bare creature of each kind, with an entity whose rules give it one health.
class CreatureFixture : public EngineTest {
protected:
    CreatureFixture() {
        DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
            <Definition sku="Lamb" isEdible="true" isBurnable="true" maxHealth="1" rewardScore="10"/>
            </Definitions>)"}});
    }

    /// `settings` are the body's, and `pilot` a JSON member for the pilot's component.
    template <class Body = MachineGround>
    Body& MakeCreature(std::string_view body = "MachineGround", std::string_view settings = "{}",
                       std::string_view pilot = "'AIPilot': {}", Vec3 position = {}) {
        const std::string json = fmt::format(
            "{{'components': {{'Entity': {{'sku': 'Lamb'}}, 'RigidBody': {{'gravity': false}}, '{}': {}, {}}}}}", body,
            settings, pilot);
        SceneObject& source = MakeTemplate(json);
        Body& machine = *source.Instantiate(position, Quat::identity)->GetComponent<Body>();
        Spawn(machine);
        return machine;
    }

    /// A flyer whose pilot runs `brain` with `data`, both JSON maps as a template has them. It senses what is within
    /// 4, is in danger within 2 and in peril within 1.
    MachineAir& MakeFlyer(std::string_view brain, std::string_view data = "{}", Vec3 position = {}) {
        return MakeCreature<MachineAir>(
            "MachineAir", "{'sensor': {'sightRadius': 4, 'maxRadius': 2, 'minRadius': 1, 'radiusOffset': [1, 1]}}",
            fmt::format("'AirPilot': {{'brainResource': {}, 'data': {}}}", brain, data), position);
    }

    /// Runs frames for so long, ticking the creatures as the entity manager would.
    void Tick(std::initializer_list<Machine*> creatures, double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames(1);
            for (Machine* creature : creatures) {
                if (!creature->object().activeInHierarchy()) continue;
                IEntity& entity = *creature->entity();
                entity.CustomUpdate();
                entity.CustomFixedUpdate();
                entity.CustomLateUpdate();
            }
            MachineInflammableManager::instance()->Update();  // as the run ticks it, after the entities
        }
    }
    void Tick(Machine& creature, double seconds) { Tick({&creature}, seconds); }

    static Ptr<AIPilot> PilotOf(const Machine& machine) { return machine.GetComponent<AIPilot>(); }
    static std::string_view StateOf(const Machine& machine) { return PilotOf(machine)->brain()->current(); }

    static void Spawn(Machine& machine) {
        for (ISpawnable* part : machine.GetComponents<ISpawnable>()) part->Spawn(nullptr);
    }
};

}  // namespace game
