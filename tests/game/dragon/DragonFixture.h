#pragma once

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/assets/ShippedBundles.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/boost/DragonBoostBehaviour.h"
#include "game/dragon/controls/DragonControlPlayer.h"
#include "game/dragon/eating/DragonEatBehaviour.h"
#include "game/dragon/health/DragonHealthBehaviour.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

/// A player's dragon from the shipped template, with the controls of a run, flying in the menu's scene over whatever
/// ground the test lays. Keys and pads are pressed through the engine's input.
class DragonFixture : public RewardsFixture {
protected:
    DragonFixture() { LoadShippedBundles(); }
    ~DragonFixture() override {
        for (const Key key : m_held) Input::Inject(input::KeyChange{key, false});
    }

    /// The dragon, placed and flying, as a run leaves it after the intro.
    DragonPlayer& Spawn(std::string_view sku = "dragon_baby", Vec3 at = {0.f, 50.f, 0.f}) {
        if (!Scenes::FindObject(DragonControlPlayer::INPUT_OBJECT))
            Resources::LoadTemplate("UI/Game/PF_GameInput")
                ->Instantiate()
                ->setName(std::string(DragonControlPlayer::INPUT_OBJECT));
        DragonManager::LoadDragon(std::string(sku));
        DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
        dragon.object().SetActive(true);
        dragon.dragonMotion()->MoveToSpawnPosition(at);
        RunFrames(1);
        return dragon;
    }

    /// A box of solid ground, centred there.
    static SceneObject& Ground(Vec3 centre, Vec3 size, std::string_view layer = "Ground") {
        SceneObject& ground = *SceneObject::Create("ground");
        ground.setLayer(Layers::Find(layer));
        ground.transform().setPosition(centre);
        ground.AddComponent<BoxCollider>()->setSize(size);
        return ground;
    }

    /// A trigger volume with that tag.
    static SceneObject& Volume(std::string_view tag, Vec3 centre, Vec3 size, std::string_view layer = "Water") {
        SceneObject& volume = Ground(centre, size, layer);
        volume.setTag(std::string(tag));
        volume.GetComponent<BoxCollider>()->setTrigger(true);
        return volume;
    }

    void Hold(Key key) {
        Input::Inject(input::KeyChange{key, true});
        m_held.push_back(key);
    }
    void Release(Key key) {
        Input::Inject(input::KeyChange{key, false});
        std::erase(m_held, key);
    }
    void ReleaseAll() {
        for (const Key key : m_held) Input::Inject(input::KeyChange{key, false});
        m_held.clear();
    }

    static DragonMotion& Motion() { return *InstanceManager::player()->dragonMotion(); }
    static Vec3 Velocity() { return Motion().rbody()->velocity(); }
    static Vec3 Position() { return InstanceManager::player()->transform().position(); }

private:
    std::vector<Key> m_held;
};

}  // namespace game
