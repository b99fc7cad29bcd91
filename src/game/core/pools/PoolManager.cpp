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
    Clear(true);
    PoolManager& manager = *instance();
    manager.m_levelArea = fmt::format("{}_{}", levelSku, area);
    manager.m_poolSizes.clear();
    const std::string category = "POOL_MANAGER_SETTINGS_" + Strings::ToUpper(manager.m_levelArea);
    for (const Definition& definition : DefinitionsManager::SharedInstance()->GetDefinitionsList(category)) {
        manager.m_poolSizes[definition->sku()] = definition->GetAsInt("poolSize");
    }
    Broadcaster::Broadcast<BroadcastEventType::POOL_MANAGER_READY>();
}

void PoolManager::Build() {
    PoolManager& manager = *instance();
    // The instances of a new pool may request pools of their own (a vehicle its riders), so go on until a round
    // finds nothing new. Each name is tried once, since a missing template never gets its pool.
    std::unordered_set<std::string> tried;
    for (bool more = true; more;) {
        more = false;
        for (const std::string& name : manager.m_pools.entries().keys()) {
            if (!tried.insert(name).second) continue;
            manager.BuildPool(name, manager.m_poolLimits == PoolLimits::Unlimited, true);
            more = true;
        }
    }
}

void PoolManager::BuildPool(std::string_view name, bool canGrow, bool temporary) {
    if (m_pools[name].pool) return;
    const int size = std::exchange(m_pools[name].size, 0);
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(name);
    if (!source) return;
    m_pools.Assign(name, std::make_shared<Pool>(*source, std::string(name), "", object(), sm_printPools ? 1 : size,
                                                canGrow, true, temporary));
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
}

void PoolManager::PrintPools() const {
    std::vector<std::string> names = m_pools.entries().keys();
    std::ranges::sort(names);
    std::string text = "<Definitions>\n";
    for (const std::string& name : names) {
        if (const auto& pool = m_pools.entries().at(name).pool) {
            text += fmt::format("<Definition sku=\"{}\" poolSize=\"{}\"/>\n", name, pool->Size());
        }
    }
    text += "</Definitions>\n";
    const std::string file = fmt::format("NPC_Pools_{}.xml", m_levelArea);
    if (!Files::IsPlainName(file) || !Files::Write(file, text)) Log::Error("Cannot write the pool sizes to {}", file);
}

}  // namespace game
