// Watches the creatures that fly in flocks, for how long each stays where it is.

#include "drive/Driver.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "game/ai/body/IMachine.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace drive {
namespace {

using namespace game;

/// Closer than this to where it stopped, a bird counts as staying there.
constexpr float STILL_REACH = 0.3f;

struct Bird {
    Vec3 anchor;
    float still = 0.f;    // seconds within reach of the anchor
    float longest = 0.f;  // the longest such stretch
};

struct Watch {
    std::map<const Entity*, Bird> birds;
};

Watch& Watched() {
    static Watch watch;
    return watch;
}

bool InView(const Camera& camera, Vec3 at) {
    const Vec3 point = camera.WorldToViewportPoint(at);
    return point.z > 0.f && point.x >= 0.f && point.x <= 1.f && point.y >= 0.f && point.y <= 1.f;
}

/// `watch flocks for LENGTH`: every creature out in a flock that the main camera sees as the watch begins, and for
/// each the longest stretch of real time in which it stayed within a third of a unit of one place.
void WatchFlocks(Driver& driver, Arguments& arguments) {
    arguments.Require("for");
    const Duration length = arguments.Length();
    const Ptr<Camera> camera = Camera::Main();
    if (!camera) Fail("there is no camera");
    Watch& watch = Watched();
    watch.birds.clear();
    for (const Ref<Entity>& entity : EntityManager::instance()->entities()) {
        if (!entity || !entity->object().activeInHierarchy()) continue;
        const Ptr<IMachine> machine = entity->machine();
        const Vec3 at = entity->transform().position();
        if (machine && machine->GetGroup() && InView(*camera, at)) watch.birds[entity.get()] = {.anchor = at};
    }
    driver.Run(length, [&] {
        std::set<const Entity*> out;
        for (const Ref<Entity>& entity : EntityManager::instance()->entities())
            if (entity && entity->object().activeInHierarchy()) out.insert(entity.get());
        const float delta = Time::UnscaledDelta();
        for (auto it = watch.birds.begin(); it != watch.birds.end();) {
            // One taken out of play, eaten or gone with its spawner, is no longer watched.
            if (!out.contains(it->first)) {
                it = watch.birds.erase(it);
                continue;
            }
            Bird& bird = it->second;
            const Vec3 at = it->first->transform().position();
            if ((at - bird.anchor).length() > STILL_REACH) {
                bird.anchor = at;
                bird.still = 0.f;
            } else {
                bird.still += delta;
                bird.longest = std::max(bird.longest, bird.still);
            }
            ++it;
        }
    });
}

/// How many of the birds still watched stayed in one place for at least so many seconds at a stretch.
Json StillFor(const std::string& text) {
    const float seconds = std::stof(text);
    return std::ranges::count_if(Watched().birds, [&](const auto& bird) { return bird.second.longest >= seconds; });
}

}  // namespace

DRIVE_COMMAND("watch flocks", "for LENGTH", WatchFlocks)
DRIVE_VALUE("flocks.watched", static_cast<int>(Watched().birds.size()))
DRIVE_QUERY("flocks.still", StillFor)

}  // namespace drive
