/*
 * Shared spawner behaviour, built on the virtual calls that subclasses fill in.
 */
#include "game/world/spawners/ISpawner.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ISpawner)

void ISpawner::Clear() {
    ForceRemoveEntities();
    object().SetActive(false);
}

void ISpawner::ForceReset() {
    // Entities go back first, since Initialize may drop the slots that hold them.
    ForceRemoveEntities();
    Initialize();
}

size_t ISpawner::GetSpawnerID() const {
    const Vec3 position = transform().position();
    return std::hash<std::string>{}(fmt::format("{} {} {} {}", name(), position.x, position.y, position.z));
}

Rect ISpawner::PlaceRect(const Rect& authored) const {
    constexpr Vec2 DEFAULT_SIZE{2.f, 2.f};
    Rect rect({}, authored.size() == Vec2{} ? DEFAULT_SIZE : authored.size());
    // An authored [1, 2, 0, 0] on a spawner at (10, 5) gives a 2 by 2 rectangle centred on (11,
    // 7).
    rect.setCenter(transform().position().xy() + authored.position());
    return rect;
}

}  // namespace game
