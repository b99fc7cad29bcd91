#pragma once

#include <functional>

#include "engine/base/Shared.h"
#include "engine/scene/Component.h"

namespace game {

/// The instances of one template. Each is free, handed out, or returned and waiting for the next `Update`. An instance
/// has the template's name. One that somebody destroys is forgotten.
class Pool : public Trackable {
public:
    /// With `createContainer` the free instances hang under an object of the pool's own below `parent`, else under
    /// `parent` itself. The id and variant are for error messages.
    Pool(SceneObject& source, std::string addressableId, std::string addressableVariant, SceneObject& parent,
         int initialSize, bool canGrow, bool createContainer, bool temporary);
    ~Pool() override;

    /// None after `Clear`.
    Ptr<SceneObject> containerObj() const { return m_containerObj; }
    Ptr<SceneObject> templateObj() const { return m_template; }
    bool canGrow() const { return m_canGrow; }
    bool isTemporary() const { return m_temporary; }

    /// The instance that has been free longest. None when there is none and the pool may not grow.
    Ptr<SceneObject> Get(bool activate = true);
    /// Deactivates it. Ignores an object that this pool has not handed out.
    void Return(SceneObject* object);
    /// Frees the returned instances. The pool's owner calls it once a frame.
    void Update();

    /// Owes so many instances more, to be made later: an owed instance counts as free and comes after those made. It
    /// is made by `Fill`, or at once when it is the one to hand out, or when an instance comes back, so that instances
    /// are handed out in the same order as if all had been made together.
    void Owe(int count) { m_owed += std::max(count, 0); }
    bool owesInstances() const { return m_owed > 0; }
    /// Makes owed instances while real time is before `until`. Whether some are still owed.
    bool Fill(double until);
    /// Called with true before owed instances are made and with false after.
    void setOnMakingOwed(std::function<void(bool)> callback) { m_onMakingOwed = std::move(callback); }
    /// Whether any pool has instances returned and not yet freed: while none has, owners need not update their pools.
    static bool AnyReturned() { return s_returned > 0; }

    /// Free and handed-out instances.
    int Size() const;
    int NumFreeObjects() const;
    bool HasFreeObjects() const;
    /// When shrinking, free instances go first, and then handed-out ones are taken from their users.
    void Resize(int newSize);

    /// Ends the pool. With a container of its own, instances that their users moved elsewhere stay.
    void Clear();
    void ClearInstances();
    void ClearFreeInstances();

private:
    using Instances = std::deque<Ref<SceneObject>>;

    void AddInstances(int count);
    void MakeOwed(int count);
    /// The returned instance that has waited longest, skipping the destroyed. None when no other is left.
    SceneObject* TakeReturned();

    static inline size_t s_returned = 0;  // in the `m_returnObjects` of all pools

    Ref<SceneObject> m_containerObj;
    Ref<SceneObject> m_template;
    std::string m_addressableID;
    std::string m_addressableVariant;
    Instances m_freeObjects;
    Instances m_notFreeObjects;
    Instances m_returnObjects;
    int m_owed = 0;
    std::function<void(bool)> m_onMakingOwed;
    bool m_canGrow;
    bool m_dontDestroyContainer;
    bool m_temporary;
};

/// How users reach a pool. It exists before its pool is built and after it is cleared, and then gives nothing.
class PoolHandler {
public:
    explicit PoolHandler(Pool* pool = nullptr) : m_pool(pool) {}

    Ptr<Pool> pool() const { return m_pool; }
    bool isValid() const { return m_pool; }
    void AssignPool(Pool* pool) { m_pool = pool; }
    void Invalidate() { m_pool = nullptr; }

    /// May be none.
    Ptr<SceneObject> GetInstance(bool activate = true) const { return m_pool ? m_pool->Get(activate) : nullptr; }
    void ReturnInstance(SceneObject* object) const {
        if (m_pool) m_pool->Return(object);
    }
    bool HasAvailableInstances() const { return m_pool && (m_pool->canGrow() || m_pool->HasFreeObjects()); }

private:
    Ref<Pool> m_pool;
};

}  // namespace game
