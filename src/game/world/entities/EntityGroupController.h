#pragma once

#include "engine/scene/Component.h"
#include "game/ai/pilots/Group.h"

namespace game {

/// Gives the creatures of one spawner a shared flock. It sits on the spawner's object.
class EntityGroupController : public Component {
    CLASS(EntityGroupController, Component)

public:
    /// A fresh flock, with room for that many.
    void Init(int maxEntities);
    const std::shared_ptr<Group>& flock() const { return m_flock; }
    const std::vector<Ref<SceneObject>>& entities() const { return m_entities; }
    /// Into the first free slot; nothing when there is none.
    void Add(SceneObject* entity);
    void Remove(SceneObject* entity);

private:
    Group::Formation m_formation = Group::Formation::SunFlower;
    std::shared_ptr<Group> m_flock = std::make_shared<Group>();
    std::vector<Ref<SceneObject>> m_entities;
};

}  // namespace game
