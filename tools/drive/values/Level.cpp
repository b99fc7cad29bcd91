// What a script can read of the level about the dragon: what is out and what is registered, and where.
#include "drive/Driver.h"
#include "drive/commands/Census.h"
#include "engine/base/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Layers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/rendering/LevelEffects.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/ActionPoint.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spatial/WaterAreaManager.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/SpawnerManager.h"

namespace drive {
namespace {

/// "MIN MAX", two x values of the level.
std::pair<float, float> TakeSpan(const std::string& text) {
    const std::vector<std::string> words = Strings::Words(text, " ");
    if (words.size() != 2) Fail("a span is two numbers, as in 276 624");
    return {std::stof(words[0]), std::stof(words[1])};
}

float XOf(const Component& component) {
    return component.transform().position().x;
}

template <class List>
void AddOutside(Json& strays, std::string_view kind, const List& list, std::pair<float, float> span) {
    for (const auto& item : list) {
        if (!item) continue;
        const float x = XOf(*item);
        if (x < span.first || x > span.second)
            strays.Add(fmt::format("{} {} at {:.0f}", kind, item->object().name(), x));
    }
}

/// The things of the level that are out or registered but lie outside the span, as "KIND NAME at X": what an area
/// that was left behind would leave.
Json Strays(const std::string& text) {
    const auto span = TakeSpan(text);
    Json strays = Json::Array();
    std::vector<Ref<game::Entity>> out;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities())
        if (entity && entity->object().activeInHierarchy()) out.push_back(entity);
    AddOutside(strays, "creature", out, span);
    AddOutside(strays, "water", game::WaterAreaManager::instance()->waterList(), span);
    AddOutside(strays, "action point", game::ActionPointManager::instance()->actionPoints(), span);
    AddOutside(strays, "spawner", game::SpawnerManager::instance()->spawners(), span);
    return strays;
}

/// How many creatures are out further than this from the dragon, along the level.
Json Beyond(const std::string& text) {
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    if (!dragon) return Json();
    const float reach = std::stof(text);
    const float x = dragon->transform().position().x;
    int far = 0;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities())
        if (entity && entity->object().activeInHierarchy() && std::abs(XOf(*entity) - x) > reach) ++far;
    return far;
}

/// How many creatures that the dragon could eat now are out within this distance of it, in the plane of the level,
/// and seen by the main camera.
Json Food(const std::string& text) {
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    const Ptr<Camera> camera = Camera::Main();
    if (!dragon || !camera) return Json();
    const float reach = std::stof(text);
    const Vec2 from = dragon->transform().position().xy();
    int food = 0;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities()) {
        if (!entity || !entity->object().activeInHierarchy() || !entity->IsEdible(dragon->tier())) continue;
        const Vec3 at = entity->transform().position();
        const Vec3 seen = camera->WorldToViewportPoint(at);
        const bool inView = seen.z > 0.f && seen.x >= 0.f && seen.x <= 1.f && seen.y >= 0.f && seen.y <= 1.f;
        if (inView && (at.xy() - from).length() <= reach) ++food;
    }
    return food;
}

/// How many creatures that the dragon could eat now are out in the main camera's picture of the plane of play, or
/// within this many units beyond its edges: what a player sees, and what comes into sight at once as the dragon turns
/// towards it.
Json FoodAbout(const std::string& text) {
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    const Ptr<Camera> camera = Camera::Main();
    if (!dragon || !camera) return Json();
    const float margin = std::stof(text);
    Vec2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (const Vec2 corner : {Vec2(0.f, 0.f), Vec2(1.f, 0.f), Vec2(1.f, 1.f), Vec2(0.f, 1.f)}) {
        const Ray sight = camera->ViewportPointToRay(corner);
        if (sight.direction.z <= 0.f) return Json();
        const Vec3 at = sight.origin + sight.direction * (-sight.origin.z / sight.direction.z);
        low = {std::min(low.x, at.x - margin), std::min(low.y, at.y - margin)};
        high = {std::max(high.x, at.x + margin), std::max(high.y, at.y + margin)};
    }
    int food = 0;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities()) {
        if (!entity || !entity->object().activeInHierarchy() || !entity->IsEdible(dragon->tier())) continue;
        const Vec3 at = entity->transform().position();
        if (at.x >= low.x && at.x <= high.x && at.y >= low.y && at.y <= high.y) ++food;
    }
    return food;
}

/// How far the plants of that object lean, from -1 (left) to 1 (right).
Json Bend(const std::string& path) {
    SceneObject* object = FindActiveObject(path);
    if (!object) Fail("there is no active object \"{}\"", path);
    const Ptr<game::VegetationMovement> plants = object->GetComponent<game::VegetationMovement>();
    if (!plants) Fail("\"{}\" has no VegetationMovement", path);
    return plants->displacement();
}

/// How many of what that spawner brought out are out now.
Json SpawnedAlive(const std::string& path) {
    const Ptr<game::AbstractSpawner> spawner = FindObject(path).GetComponent<game::AbstractSpawner>();
    if (!spawner) Fail("\"{}\" has no spawner", path);
    return spawner->entitiesAlive();
}

/// How many of what that spawner brought out are out now more than a length beyond its area, on the plane of play.
Json SpawnedAstray(const std::string& path) {
    const Ptr<game::AbstractSpawner> spawner = FindObject(path).GetComponent<game::AbstractSpawner>();
    if (!spawner) Fail("\"{}\" has no spawner", path);
    const Shared<game::AreaBounds> area = spawner->area();
    if (!area) Fail("\"{}\" has no area", path);
    Bounds bounds = area->bounds();
    bounds.Expand(2.f);
    int astray = 0;
    for (int i = 0; i < spawner->entitiesSpawned(); ++i) {
        const Ptr<game::IEntity> entity = spawner->entityAt(i);
        if (!entity || !entity->object().activeInHierarchy()) continue;
        const Vec3 at = entity->transform().position();
        if (!bounds.Contains({at.x, at.y, bounds.center.z})) ++astray;
    }
    return astray;
}

/// How far the ground lies below an object, negative when the object is in it; none beyond a few units.
Json GroundUnder(const std::string& path) {
    const std::optional<float> gap = census::GroundBelow(FindObject(path).transform().position());
    if (!gap) return {};
    return *gap;
}

/// How far the lowest point of what an object draws lies above the ground straight below that point, negative when it
/// is sunk in it; none when it draws nothing or no ground lies under it.
Json Clearance(const std::string& path) {
    std::optional<Vec3> lowest;
    for (MeshRenderer* renderer : FindObject(path).GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled() || !renderer->object().activeInHierarchy() || !renderer->mesh()) continue;
        const size_t count = renderer->mesh()->vertices().size();
        for (size_t i = 0; i < count; ++i) {
            const Vec3 at = renderer->WorldVertex(i).position;
            if (!lowest || at.y < lowest->y) lowest = at;
        }
    }
    if (!lowest) return {};
    constexpr float above = 60.f;
    const auto ground = Physics::Raycast(Ray(*lowest + Vec3::up * above, Vec3::down), 2.f * above,
                                         game::GameConstants::Layers::GROUND, Triggers::Ignore);
    if (!ground) return {};
    return ground->distance - above;
}

/// The box in the world that holds what an object draws, by its sides: none when it draws nothing.
Json Drawn(const std::string& path) {
    std::optional<Bounds> drawn;
    for (Renderer* renderer : FindObject(path).GetComponentsInChildren<Renderer>()) {
        if (!renderer->enabled() || !renderer->object().activeInHierarchy()) continue;
        const Bounds bounds = renderer->bounds();
        if (drawn)
            drawn->Encapsulate(bounds);
        else
            drawn = bounds;
    }
    if (!drawn) return {};
    return Json::Object({{"left", drawn->min().x},
                         {"right", drawn->max().x},
                         {"bottom", drawn->min().y},
                         {"top", drawn->max().y},
                         {"near", drawn->min().z},
                         {"far", drawn->max().z}});
}

/// The share of the main camera's picture, from 0 to 1, in which the plane of play lies open, out of the ground and
/// rock: the sky, or the air of a cave. Of a grid of points across the picture, those whose line of sight crosses the
/// plane of play in the open.
Json Sky() {
    const Ptr<Camera> camera = Camera::Main();
    if (!camera) return Json();
    constexpr int across = 32;
    constexpr int down = 18;
    int open = 0;
    for (int row = 0; row < down; ++row)
        for (int column = 0; column < across; ++column) {
            const Ray sight = camera->ViewportPointToRay({(column + 0.5f) / across, (row + 0.5f) / down});
            if (sight.direction.z <= 0.f) continue;
            const Vec3 onPlane = sight.origin + sight.direction * (-sight.origin.z / sight.direction.z);
            if (!census::InGround(onPlane)) ++open;
        }
    return static_cast<float>(open) / (across * down);
}

}  // namespace

DRIVE_VALUE("sky", Sky())
DRIVE_QUERY("alive", SpawnedAlive)
DRIVE_QUERY("astray", SpawnedAstray)
DRIVE_QUERY("strays", Strays)
DRIVE_QUERY("bend", Bend)
DRIVE_QUERY("beyond", Beyond)
DRIVE_QUERY("food", Food)
DRIVE_QUERY("foodAbout", FoodAbout)
DRIVE_QUERY("groundBelow", GroundUnder)
DRIVE_QUERY("clearance", Clearance)
DRIVE_QUERY("drawn", Drawn)
DRIVE_VALUE("level.water", static_cast<int>(game::WaterAreaManager::instance()->waterList().size()))
DRIVE_VALUE("level.spawners", static_cast<int>(game::SpawnerManager::instance()->spawners().size()))

}  // namespace drive
