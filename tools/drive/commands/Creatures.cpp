// Puts creatures of the shipped content into a run, as a spawner would, alone or in flocks, and reads their minds.

#include "drive/Driver.h"
#include "engine/reflect/Enum.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/ai/pilots/Group.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/views/IViewControl.h"

namespace drive {
namespace {

using namespace game;

Vec3 TakePoint(Arguments& arguments) {
    Vec3 point;
    for (int axis = 0; axis < 3; ++axis) point[axis] = static_cast<float>(arguments.Number());
    return point;
}

/// Places it and spawns its parts as a spawner does, in its order: the entity, its view, its body (which then joins
/// `flock`, if any), its pilot, then the rest. The entity manager ticks it from then on.
void Spawn(SceneObject& creature, Vec3 at, const std::shared_ptr<Group>& flock) {
    creature.SetActive(true);
    creature.transform().setPosition(at);
    if (auto* entity = creature.GetComponent<Entity>().get(); entity && EntityManager::isInstanceCreated()) {
        EntityManager::instance()->RegisterEntity(entity);
    }
    const Ptr<IEntity> entity = creature.GetComponent<IEntity>();
    std::vector<ISpawnable*> parts;
    if (entity) {
        parts = {entity.get(), static_cast<ISpawnable*>(entity->viewControl().get()),
                 static_cast<ISpawnable*>(entity->machine().get()), static_cast<ISpawnable*>(entity->pilot().get())};
    }
    for (ISpawnable* part : creature.GetComponents<ISpawnable>()) {
        if (std::ranges::find(parts, part) == parts.end()) parts.push_back(part);
    }
    for (ISpawnable* part : parts) {
        if (!part) continue;
        part->Spawn(nullptr);
        if (flock && entity && part == static_cast<ISpawnable*>(entity->machine().get())) {
            entity->machine()->EnterGroup(flock);
        }
    }
}

void SpawnCreature(Driver& driver, Arguments& arguments) {
    const std::string id = arguments.Word();
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(id);
    if (!source) Fail("there is no creature of that id");
    Vec3 at;
    if (arguments.Take("near")) {
        const Vec3 near = FindObject(arguments.Word()).transform().position();
        arguments.Require("by");
        const float dx = static_cast<float>(arguments.Number());
        at = {near.x + dx, near.y + static_cast<float>(arguments.Number()), 0.f};
    } else {
        arguments.Require("at");
        at = TakePoint(arguments);
    }
    const Ptr<SceneObject> creature = source->Instantiate(at, Quat::identity);
    if (arguments.Take("as")) creature->setName(arguments.Word());
    Spawn(*creature, at, nullptr);
    driver.Step();
}

/// `release ID [count N] [golden] as NAME at X Y Z`: several are a flock, named NAME1, NAME2 and on, a unit apart.
/// Golden ones are as a spawner's roll for gold makes them.
void Release(Driver& driver, Arguments& arguments) {
    const std::string id = arguments.Word();
    const int count = arguments.Take("count") ? static_cast<int>(arguments.Number()) : 1;
    const bool golden = arguments.Take("golden");
    arguments.Require("as");
    const std::string name = arguments.Word();
    arguments.Require("at");
    const Vec3 at = TakePoint(arguments);
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(id);
    if (!source) Fail("there is no creature of that id");
    const auto flock = count > 1 ? std::make_shared<Group>() : nullptr;
    for (int i = 0; i < count; ++i) {
        const Vec3 place = at + Vec3::right * static_cast<float>(i);
        const Ptr<SceneObject> creature = source->Instantiate(place, Quat::identity);
        creature->setName(count > 1 ? fmt::format("{}{}", name, i + 1) : name);
        if (const Ptr<Entity> entity = creature->GetComponent<Entity>(); entity && golden)
            entity->SetGolden(EntityGoldMode::Gold);
        Spawn(*creature, place, flock);
    }
    driver.Step();
}

/// `respawn NAME at X Y Z`: the same creature comes back, as one taken from its pool again.
void Respawn(Driver& driver, Arguments& arguments) {
    SceneObject& creature = FindObject(arguments.Word());
    arguments.Require("at");
    Spawn(creature, TakePoint(arguments), nullptr);
    driver.Step();
}

std::string BrainState(const std::string& path) {
    const Ptr<AIPilot> pilot = FindObject(path).GetComponent<AIPilot>();
    if (!pilot || !pilot->brain()) Fail("it has no brain");
    return std::string(pilot->brain()->current());
}

Ptr<IMachine> MachineOf(const std::string& path) {
    const Ptr<IMachine> machine = FindObject(path).GetComponent<IMachine>();
    if (!machine) Fail("it is no creature");
    return machine;
}

/// The strongest alarm that it feels: "Critical", "Danger", "Warning" or "".
std::string Alarm(const std::string& path) {
    const Ptr<IMachine> machine = MachineOf(path);
    for (const SignalType alarm : {SignalType::Critical, SignalType::Danger, SignalType::Warning}) {
        if (machine->GetSignal(alarm)) return std::string(EnumName(alarm));
    }
    return "";
}

}  // namespace

DRIVE_COMMAND("spawn creature", "ID (at X Y Z | near OBJECT by DX DY) [as NAME]", SpawnCreature)
DRIVE_COMMAND("release", "ID [count N] [golden] as NAME at X Y Z", Release)
DRIVE_COMMAND("respawn", "NAME at X Y Z", Respawn)
DRIVE_QUERY("brain", BrainState)
DRIVE_QUERY("alarm", Alarm)
DRIVE_QUERY("dead", [](const std::string& path) { return MachineOf(path)->IsDead(); })

}  // namespace drive
