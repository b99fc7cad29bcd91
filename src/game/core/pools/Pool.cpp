/*
 * Moves the instances of one template through three queues: free, handed out and returned. Taking
 * one moves it from the front of the free queue to the handed-out one, giving it back puts it
 * among the returned, and the next update frees it at the back. Owed instances are only a number,
 * turned into real ones on demand or as time allows. A count shared by all pools tells whether any
 * returned instance is waiting.
 */
#include "game/core/pools/Pool.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"

namespace game {
namespace {

bool Exists(const Ref<SceneObject>& object) {
    return object;
}

/// Skips and drops the destroyed. None when no other is left.
SceneObject* TakeOldest(std::deque<Ref<SceneObject>>& instances) {
    while (!instances.empty()) {
        SceneObject* oldest = instances.front();
        instances.pop_front();
        if (oldest) return oldest;
    }
    return nullptr;
}

void DestroyAll(std::deque<Ref<SceneObject>>& instances) {
    while (SceneObject* instance = TakeOldest(instances)) instance->Destroy();
}

std::string DescribeBundles(std::string_view addressableId, std::string_view variant) {
    const AssetBundlesManager& bundles = *AssetBundlesManager::Instance();
    std::string text;
    for (const std::string& id : GVAddressablesManager::Instance()->GetDependencyIds(addressableId, variant)) {
        text += fmt::format("; {} available: {}, loaded: {}", id, bundles.IsAssetBundleAvailable(id),
                            bundles.IsAssetBundleLoaded(id));
    }
    return text;
}

}  // namespace

Pool::Pool(SceneObject& source, std::string addressableId, std::string addressableVariant, SceneObject& parent,
           int initialSize, bool canGrow, bool createContainer, bool temporary)
    : m_containerObj(createContainer ? SceneObject::Create("Pool of " + source.name(), &parent).get() : &parent),
      m_template(&source),
      m_addressableID(std::move(addressableId)),
      m_addressableVariant(std::move(addressableVariant)),
      m_canGrow(canGrow),
      m_dontDestroyContainer(!createContainer),
      m_temporary(temporary) {
    AddInstances(initialSize);
}

Pool::~Pool() {
    // Takes what still waits here out of the shared count, which would otherwise stay above zero
    // for good.
    s_returned -= m_returnObjects.size();
}

void Pool::AddInstances(int count) {
    for (int i = 0; i < count && m_containerObj; ++i) {
        if (!m_template) {
            Log::Error("The pool of \"{}\" (variant \"{}\") cannot grow: its template was unloaded{}", m_addressableID,
                       m_addressableVariant, DescribeBundles(m_addressableID, m_addressableVariant));
            return;
        }
        // Made as a root, so that it is set up now even when the container is inactive.
        const Ref<SceneObject> instance =
            m_template->Instantiate(nullptr, [&](SceneObject& copy) { copy.setName(m_template->name()); });
        if (!instance) continue;
        instance->SetParent(m_containerObj, Keep::Local);
        // It is in none of the queues yet, so a Return that this deactivation sets off is ignored.
        instance->SetActive(false);
        m_freeObjects.push_back(instance);
    }
}

void Pool::MakeOwed(int count) {
    count = std::min(count, m_owed);
    if (count <= 0) return;
    // Lowered before the making, so that a new instance that asks this same pool for another does
    // not have the same debt made twice.
    m_owed -= count;
    if (m_onMakingOwed) m_onMakingOwed(true);
    AddInstances(count);
    // Without its template or its container it can make none.
    if (!m_template || !m_containerObj) m_owed = 0;
    if (m_onMakingOwed) m_onMakingOwed(false);
}

// The clock is read before each instance, so the last one may overrun the limit. A limit of minus
// infinity makes none, and infinity makes all.
bool Pool::Fill(double until) {
    while (m_owed > 0 && Time::Real() < until) MakeOwed(1);
    return m_owed > 0;
}

Ptr<SceneObject> Pool::Get(bool activate) {
    // Owed instances count as free, so the pool grows only when nothing is owed either.
    if (m_canGrow && !HasFreeObjects()) AddInstances(1);
    SceneObject* instance = TakeOldest(m_freeObjects);
    // Making one may yield nothing. Each pass lowers the debt, so the loop comes to an end.
    while (!instance && m_owed > 0) {
        MakeOwed(1);
        instance = TakeOldest(m_freeObjects);
    }
    if (!instance) return nullptr;
    // Recorded before activation, so that an instance which deactivates itself at once can already
    // be returned.
    m_notFreeObjects.push_back(instance);
    if (activate) instance->SetActive(true);
    return instance;
}

void Pool::Return(SceneObject* object) {
    // With the empty entries gone, a null object matches nothing below.
    std::erase_if(m_notFreeObjects, std::not_fn(Exists));
    const auto found = std::ranges::find(m_notFreeObjects, object, &Ref<SceneObject>::get);
    if (found == m_notFreeObjects.end()) return;
    // Taken out first: deactivating it may make it return itself again.
    m_notFreeObjects.erase(found);
    m_returnObjects.push_back(object);
    ++s_returned;
    object->SetActive(false);
}

SceneObject* Pool::TakeReturned() {
    while (!m_returnObjects.empty()) {
        SceneObject* oldest = m_returnObjects.front();
        m_returnObjects.pop_front();
        // Counted down for destroyed ones too, since Return counted every entry.
        --s_returned;
        if (oldest) return oldest;
    }
    return nullptr;
}

void Pool::Update() {
    // What comes back is freed behind the instances still owed.
    if (!m_returnObjects.empty()) MakeOwed(m_owed);
    while (SceneObject* instance = TakeReturned()) {
        instance->SetParent(m_containerObj, Keep::World);
        m_freeObjects.push_back(instance);
    }
}

// With 2 made and free, 3 owed, 4 handed out and 1 returned this gives 2 + 3 + 4 = 9. The returned
// one counts again after the next Update.
int Pool::Size() const {
    return NumFreeObjects() + static_cast<int>(std::ranges::count_if(m_notFreeObjects, Exists));
}

int Pool::NumFreeObjects() const {
    return m_owed + static_cast<int>(std::ranges::count_if(m_freeObjects, Exists));
}

bool Pool::HasFreeObjects() const {
    return m_owed > 0 || std::ranges::any_of(m_freeObjects, Exists);
}

void Pool::Resize(int newSize) {
    // Owed ones are made first, so that shrinking has real objects to destroy. From 5 to 3 the
    // difference is -2: AddInstances makes none and the loop destroys two.
    MakeOwed(m_owed);
    const int difference = std::max(newSize, 0) - Size();
    AddInstances(difference);
    for (int excess = -difference; excess > 0; --excess) {
        SceneObject* instance = TakeOldest(m_freeObjects);
        if (!instance) instance = TakeOldest(m_notFreeObjects);
        if (!instance) return;
        // It has left its queue, so a Return set off by this is ignored.
        instance->SetActive(false);
        instance->Destroy();
    }
}

void Pool::Clear() {
    m_owed = 0;
    if (m_dontDestroyContainer) {
        ClearInstances();
    } else {
        if (m_containerObj) m_containerObj->Destroy();
        m_freeObjects.clear();
        m_notFreeObjects.clear();
        // These are on their way back under the container, and nobody else would destroy them.
        while (SceneObject* instance = TakeReturned()) instance->Destroy();
    }
    // Without a container AddInstances makes nothing, so even a pool that can grow gives none from
    // now on.
    m_containerObj = nullptr;
}

void Pool::ClearInstances() {
    m_owed = 0;
    DestroyAll(m_freeObjects);
    DestroyAll(m_notFreeObjects);
    while (SceneObject* instance = TakeReturned()) instance->Destroy();
}

// Returned instances are left alone and become free at the next Update.
void Pool::ClearFreeInstances() {
    m_owed = 0;
    DestroyAll(m_freeObjects);
}

}  // namespace game
