#pragma once

#include "engine/base/Gradient.h"
#include "engine/base/Shared.h"
#include "engine/scene/Component.h"

namespace game {

class Pool;
struct ParticleData;

/// How users reach the pool of one effect. It outlives the pool, and then spawns nothing.
class ParticleHandler {
public:
    bool isValid() const { return m_pool; }
    void AssignPool(Pool* pool);
    void Invalidate() { m_pool = nullptr; }

    /// Both give none when the pool has run dry. `data` may be none, for the template's own colours and scale.
    Ptr<SceneObject> Spawn(const ParticleData* data, Vec3 at = {}) const;
    Ptr<SceneObject> Spawn(const ParticleData* data, Transform* parent, Vec3 offset = {}) const;
    /// It is hidden at once, and can be spawned again from the next frame.
    void ReturnInstance(SceneObject* instance) const;

private:
    static Ptr<SceneObject> StartSystem(SceneObject* instance, Transform* parent, const ParticleData* data,
                                        Vec3 position);

    Ref<Pool> m_pool;
};

/// An effect that a component spawns. Call `CreatePool` once, `Spawn` at will, and see that each instance is returned,
/// by you or by a component of its own. In data, the name alone will do.
struct ParticleData {
    RECORD(ParticleData)

    ParticleData() = default;
    ParticleData(std::string name, std::string path = {}, Vec3 offset = {})
        : name(std::move(name)), path(std::move(path)), offset(offset) {}

    bool IsValid() const { return !name.empty(); }
    void CreatePool();
    /// Both give none when there is no effect to be had, and rebuild a pool that has been cleared.
    Ptr<SceneObject> Spawn(Vec3 at = {}, Quat orientation = Quat::identity);
    Ptr<SceneObject> Spawn(Transform* parent, Vec3 localOffset = {}, Quat orientation = Quat::identity);
    void ReturnInstance(SceneObject* instance) const;
    /// A copy outside any pool, for the caller to destroy. May be none.
    Ptr<SceneObject> CreateInstance() const;

    bool LoadShortForm(const Json& data, LoadContext& context);

    std::string name;  // the template's asset id; empty for no effect
    std::string path;  // only for developer tools
    bool changeStartColor = false;
    Color startColor = Color::white;
    Color startColorTwo = Color::white;
    bool changeColorOvertime = false;
    Gradient colorOvertime;
    Vec3 offset;  // for the caller to add
    float scale = 1.f;
    bool orientate = false;

private:
    /// None if no pool was ever asked for.
    const ParticleHandler* RefreshedHandler();
    Ptr<SceneObject> Orientated(SceneObject* instance, Quat orientation) const;

    Shared<ParticleHandler> m_handler;
};

}  // namespace game
