/*
 * Collects requests for pools by name, builds them together and tends them during play. PreBuild
 * comes before the requests of a level, since it drops the old pools and reads the sizes that
 * requests look up. Build then makes everything at once, while Rebuild makes what fits in its time
 * and leaves the rest owed. Each frame frees returned instances and pays off some of that debt.
 */
#include "game/core/pools/PoolManager.h"

#include <unordered_set>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Broadcaster.h"

namespace game {

DESCRIBE(PoolManager)

Shared<PoolHandler> PoolManager::RequestPool(std::string_view name, int size) {
    PoolManager& manager = *instance();
    PoolSet::Entry& entry = manager.m_pools[name];
    // A rule of 2 beats a request for 10. Without a rule, requests for 3 and 5 leave 5.
    entry.size = std::max(entry.size, manager.m_poolSizes.Get(name, size));
    return entry.handler;
}

Shared<PoolHandler> PoolManager::CreatePool(std::string_view name, int initialSize, bool canGrow, bool temporary) {
    Shared<PoolHandler> handler = RequestPool(name, initialSize);
    instance()->BuildPool(name, canGrow, temporary);
    return handler;
}

Shared<PoolHandler> PoolManager::GetHandler(std::string_view name) {
    return isInstanceCreated() ? instance()->m_pools.GetHandler(name) : nullptr;
}

void PoolManager::ResizePool(std::string_view name, int newSize) {
    const Shared<PoolHandler> handler = GetHandler(name);
    if (handler && handler->isValid()) handler->pool()->Resize(newSize);
}

void PoolManager::PreBuild(std::string_view levelSku, std::string_view area) {
    // Goes first because it also empties m_levelArea, which is set next.
    Clear(true);
    PoolManager& manager = *instance();
    manager.m_levelArea = fmt::format("{}_{}", levelSku, area);
    manager.m_poolSizes.clear();
    const std::string category = "POOL_MANAGER_SETTINGS_" + Strings::ToUpper(manager.m_levelArea);
    for (const Definition& definition : DefinitionsManager::SharedInstance()->GetDefinitionsList(category)) {
        manager.m_poolSizes[definition->sku()] = definition->GetAsInt("poolSize");
    }
    // Comes last, so that requests made in answer already find the sizes of the area.
    Broadcaster::Broadcast<BroadcastEventType::POOL_MANAGER_READY>();
}

void PoolManager::Rebuild() {
    PoolManager& manager = *instance();
    manager.BuildAll(Time::Real() + MAKE_PER_FRAME);
    // This frame has spent its share, so OnFrame waits for the next: after a rebuild in frame 100
    // it goes on in 101.
    manager.m_makeFromFrame = Time::FrameCount() + 1;
}

void PoolManager::BuildAll(double makeUntil) {
    // The instances of a new pool may request pools of their own (a vehicle its riders), so go on until a round
    // finds nothing new. Each name is tried once, since a missing template never gets its pool.
    m_tried.clear();
    m_building = true;
    for (bool more = true; more;) {
        more = false;
        for (const std::string& name : m_pools.entries().keys()) {
            if (!m_tried.insert(name).second) continue;
            BuildPool(name, m_poolLimits == PoolLimits::Unlimited, true, makeUntil);
            more = true;
        }
    }
    m_building = false;
}

void PoolManager::BuildPool(std::string_view name, bool canGrow, bool temporary, double makeUntil) {
    if (m_pools[name].pool) return;
    // Taken out even if the template turns out to be missing, so a later request sets the size
    // anew.
    const int size = std::exchange(m_pools[name].size, 0);
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(name);
    if (!source) return;
    // Starts with 0 and owes the rest, so that Fill can stop at the time limit.
    auto pool = std::make_shared<Pool>(*source, std::string(name), "", object(), 0, canGrow, true, temporary);
    pool->Owe(sm_printPools ? 1 : size);
    pool->Fill(makeUntil);
    if (pool->owesInstances()) {
        m_owing = true;
        pool->setOnMakingOwed([this](bool starting) { OnMakingOwed(starting); });
    }
    // The handle reaches the pool only from here on, so the instances made above cannot take from
    // it.
    m_pools.Assign(name, std::move(pool));
}

void PoolManager::OnMakingOwed(bool starting) {
    if (starting) {
        // A stack, since an instance being made may take from another pool that owes, which nests
        // these calls.
        m_requestedBeforeMaking.push_back(m_pools.entries().size());
        return;
    }
    const size_t before = m_requestedBeforeMaking.back();
    m_requestedBeforeMaking.pop_back();
    // During a build its rounds come to them.
    if (m_building) return;
    const std::vector<std::string> names = m_pools.entries().keys();
    // New names stand at the end: with 10 before and 12 now, positions 10 and 11 are built. The
    // limit of minus infinity makes none of their instances yet, so they are only owed.
    for (size_t i = before; i < names.size(); ++i) {
        if (m_tried.insert(names[i]).second)
            BuildPool(names[i], m_poolLimits == PoolLimits::Unlimited, true, -std::numeric_limits<double>::infinity());
    }
}

void PoolManager::Clear(bool all) {
    if (!isInstanceCreated()) return;
    instance()->m_pools.Clear(all);
    if (all) instance()->m_levelArea.clear();
    Resources::UnloadUnused();
}

void PoolManager::OnFrame() {
    if (sm_printPools && (m_printTimer -= Time::Delta()) <= 0) {
        m_printTimer = PRINT_INTERVAL;
        if (!m_levelArea.empty()) PrintPools();
    }
    m_pools.Update();
    // The answer becomes the new m_owing, so once the debt is paid the pools are no longer asked.
    if (m_owing && Time::FrameCount() >= m_makeFromFrame) m_owing = m_pools.Fill(Time::Real() + MAKE_PER_FRAME);
}

void PoolManager::PrintPools() const {
    std::vector<std::string> names = m_pools.entries().keys();
    std::ranges::sort(names);
    std::string text = "<Definitions>\n";
    for (const std::string& name : names) {
        // Requested names without a pool are left out. Owed instances are part of the size
        // written.
        if (const auto& pool = m_pools.entries().at(name).pool) {
            text += fmt::format("<Definition sku=\"{}\" poolSize=\"{}\"/>\n", name, pool->Size());
        }
    }
    text += "</Definitions>\n";
    const std::string file = fmt::format("NPC_Pools_{}.xml", m_levelArea);
    if (!Files::IsPlainName(file) || !Files::Write(file, text)) Log::Error("Cannot write the pool sizes to {}", file);
}

}  // namespace game
