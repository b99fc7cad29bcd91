// Puts creatures of the shipped content into a run, as a spawner would, and reads their minds.

#include "drive/Driver.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/brains/StateMachine.h"
#include "game/ai/pilots/AIPilot.h"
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
    if (auto* entity = creature->GetComponent<Entity>().get(); entity && EntityManager::isInstanceCreated()) {
        EntityManager::instance()->RegisterEntity(entity);
    }
    // In the order that a spawner keeps: the entity, its view, its body, its pilot, then the rest.
    const Ptr<IEntity> entity = creature->GetComponent<IEntity>();
    std::vector<ISpawnable*> parts;
    if (entity) {
        parts = {entity.get(), static_cast<ISpawnable*>(entity->viewControl().get()),
                 static_cast<ISpawnable*>(entity->machine().get()), static_cast<ISpawnable*>(entity->pilot().get())};
    }
    for (ISpawnable* part : creature->GetComponents<ISpawnable>()) {
        if (std::ranges::find(parts, part) == parts.end()) parts.push_back(part);
    }
    for (ISpawnable* part : parts) {
        if (part) part->Spawn(nullptr);
    }
    driver.Step();
}

std::string BrainState(const std::string& path) {
    const Ptr<AIPilot> pilot = FindObject(path).GetComponent<AIPilot>();
    if (!pilot || !pilot->brain()) Fail("it has no brain");
    return std::string(pilot->brain()->current());
}

}  // namespace

DRIVE_COMMAND("spawn creature", "ID (at X Y Z | near OBJECT by DX DY) [as NAME]", SpawnCreature)
DRIVE_QUERY("brain", BrainState)

}  // namespace drive
