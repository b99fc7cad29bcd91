/*
 * Builds, sizes and drops the pools of effects, each kept in `m_pools` under the effect's name.
 * `PreBuild` clears everything and reads the area's rules into the containers; `LoadAhead` then
 * loads up to one template a call, and `CreatePool` builds a pool on first demand. `Rebuild` fits
 * what is there to a new area without clearing it all. Handlers are shared with users and can
 * outlast their containers, so a pool that is dropped is first taken from its handler.
 */
#include "game/fx/particles/ParticleManager.h"
#include "game/devtools/editor/LevelEditor.h"

#include "engine/base/Strings.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/run/LevelData.h"
#include "game/app/run/LevelManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/Pool.h"
#include "game/meta/roster/DragonManager.h"

namespace game {
namespace {

enum Quality { VERY_LOW, LOW, MID, HIGH, VERY_HIGH };
// Indexed by `Quality`, so the order of both must agree. The two lowest levels share one variant.
constexpr std::array<std::string_view, 5> VARIANT_BY_QUALITY{"Low", "Low", ParticleManager::MASTER, "High", "VeryHigh"};

int DeviceQuality() {
    return std::min<int>(static_cast<int>(FeatureSettingsManager::Particles()), VERY_HIGH);
}

/// The variant and the number of instances that a row asks for at this device's quality.
std::pair<std::string_view, int> ReadPoolSize(const DefinitionNode& def) {
    const int count = def.GetAsInt("count");
    const auto at = [&](Quality quality, std::string_view flag, std::string_view countProperty) {
        // A row with count 4, countLow 2 and lowVersion false gives the master variant and 2
        // instances on a low device; without countLow it gives 4.
        return std::pair(def.GetAsBool(flag) ? VARIANT_BY_QUALITY[quality] : ParticleManager::MASTER,
                         def.GetAsInt(countProperty, count));
    };
    const int quality = DeviceQuality();
    if (quality <= LOW) return at(LOW, "lowVersion", "countLow");
    if (quality == VERY_HIGH && (def.GetAsBool("veryHighVersion") || def.Has("countVeryHigh"))) {
        return at(VERY_HIGH, "veryHighVersion", "countVeryHigh");
    }
    return quality == MID ? std::pair(ParticleManager::MASTER, count) : at(HIGH, "highVersion", "countHigh");
}

/// The best variant at or below the device's quality; empty when there is none.
std::string_view BestVariant(std::string_view id) {
    // A device at HIGH tries High, Master and Low in turn; one at LOW never comes to Master.
    for (int quality = DeviceQuality(); quality >= 0; --quality) {
        if (GVAddressablesManager::Instance()->ExistsResource(id, VARIANT_BY_QUALITY[quality])) {
            return VARIANT_BY_QUALITY[quality];
        }
    }
    return {};
}

Ptr<SceneObject> LoadVariant(std::string_view id, std::string_view variant) {
    return variant.empty() ? nullptr : GVAddressablesManager::Instance()->LoadTemplate(id, variant);
}

}  // namespace

DESCRIBE(ParticleManager)

ParticleManager::ParticleManager() = default;
ParticleManager::~ParticleManager() = default;

void ParticleManager::PoolContainer::DropPool() {
    handler->Invalidate();
    if (!pool) return;
    pool->Clear();
    ReleaseAtEndOfFrame(std::exchange(pool, nullptr));
}

void ParticleManager::OnFrame() {
    if (!Pool::AnyReturned()) return;
    for (auto& [name, container] : m_pools) {
        if (container.pool) container.pool->Update();
    }
}

std::optional<std::vector<Definition>> ParticleManager::PoolSizeList() const {
    const auto level = LevelManager::currentLevelData();
    // None is not the same as an empty list: `Rebuild` keeps the pools on the one and drops them
    // all on the other.
    if (m_poolLimits == PoolLimits::Unlimited || !level) return std::nullopt;
    const std::string category =
        m_poolLimits == PoolLimits::LevelEditor
            ? LevelEditor::settings().poolLimit
            : fmt::format("PARTICLE_MANAGER_SETTINGS_{}_{}", level->def()->sku(), LevelManager::currentArea());
    return DefinitionsManager::SharedInstance()->GetDefinitionsList(Strings::ToUpper(category));
}

ParticleManager::PoolContainer& ParticleManager::ResetContainer(const DefinitionNode& def) {
    // A known effect keeps its pool, its handler and what was first read of blood and fire; only
    // the variant and size are read again.
    const auto [entry, isNew] = m_pools.try_emplace(def.sku());
    PoolContainer& container = entry->second;
    if (isNew) {
        container.isBlood = def.GetAsBool("isBlood");
        container.fire = def.GetAsString("fire");
    }
    std::tie(container.variant, container.size) = ReadPoolSize(def);

    // With the override on, blood pools hold another effect, so they are kept even where blood is
    // disabled.
    const bool unwantedBlood = container.isBlood && !m_overrideBlood && !m_useBlood;
    const bool otherFire = !container.fire.empty() && container.fire != m_currentFireSku;
    if (unwantedBlood || otherFire) container.size = 0;
    return container;
}

void ParticleManager::PreBuild() {
    Clear();
    ParticleManager& self = *instance();
    // `ResetContainer` weighs the rows against the blood and fire settings, so both are set before
    // the loop.
    self.m_useBlood = FeatureSettingsManager::IsBloodEnabled();
    const auto dragon = DragonManager::CurrentDragon();
    self.m_currentFireSku = dragon ? dragon->fire() : "";
    self.m_ahead.clear();
    self.m_nextAhead = 0;
    for (const Definition& def : self.PoolSizeList().value_or(std::vector<Definition>())) {
        if (self.ResetContainer(*def).size > 0) self.m_ahead.push_back(def->sku());
    }
}

bool ParticleManager::LoadAhead() {
    ParticleManager& self = *instance();
    while (self.m_nextAhead < self.m_ahead.size()) {
        const std::string& name = self.m_ahead[self.m_nextAhead++];
        const auto found = self.m_pools.find(name);
        if (found == self.m_pools.end() || found->second.pool) continue;
        const PoolContainer& container = found->second;
        // The same choice as in `BuildPool`; if the two differed, a template would be loaded that
        // the pool does not use.
        const std::string_view id = container.isBlood && self.m_overrideBlood ? self.m_overrideBloodName : name;
        if (!GVAddressablesManager::Instance()->ExistsResource(id, container.variant)) continue;
        LoadVariant(id, container.variant);
        return true;
    }
    return false;
}

void ParticleManager::Rebuild() {
    ParticleManager& self = *instance();
    const auto rows = self.PoolSizeList();
    if (!rows) return;

    std::set<std::string> listed;
    for (const Definition& def : *rows) {
        const PoolContainer& container = self.ResetContainer(*def);
        if (container.pool) container.pool->Resize(container.size);
        listed.insert(def->sku());
    }
    for (auto entry = self.m_pools.begin(); entry != self.m_pools.end();) {
        // Taken first, because `extract` invalidates the iterator to the entry it removes.
        const auto next = std::next(entry);
        if (!listed.contains(entry->first)) self.m_pools.extract(entry).mapped().DropPool();
        entry = next;
    }
}

void ParticleManager::Clear() {
    // The map is emptied before the pools are dropped, so a lookup made meanwhile finds none of
    // them.
    for (auto& [name, container] : std::exchange(instance()->m_pools, {})) container.DropPool();
}

void ParticleManager::ClearUnsued() {
    for (auto& [name, container] : instance()->m_pools) {
        if (container.pool) container.pool->ClearFreeInstances();
    }
}

Shared<ParticleHandler> ParticleManager::CreatePool(std::string_view name) {
    if (name.empty()) return nullptr;
    ParticleManager& self = *instance();
    // A name that no rule lists starts with the defaults of `PoolContainer`: the master variant
    // and one instance.
    auto& [key, container] = *self.m_pools.try_emplace(std::string(name)).first;
    if (!container.pool) self.BuildPool(key, container);
    return container.handler;
}

void ParticleManager::BuildPool(const std::string& name, PoolContainer& container) {
    const Ptr<SceneObject> source =
        LoadVariant(container.isBlood && m_overrideBlood ? m_overrideBloodName : name, container.variant);
    if (!source) return;

    // Instances are named after the template, and find their way back by that name.
    source->setName(name);
    const bool unlimited = m_poolLimits == PoolLimits::Unlimited;
    // Under the area's rules a size of 0 stays 0, so the effect gets no instances, and -1 becomes
    // 1.
    const int size = unlimited || container.size < 0 ? 1 : container.size;
    container.pool =
        std::make_shared<Pool>(*source, name, std::string(container.variant), object(), size, unlimited, true, true);
    // Handlers that `GetHandler` gave out before this are the same object, and become valid now.
    container.handler->AssignPool(container.pool.get());
}

Shared<ParticleHandler> ParticleManager::GetHandler(std::string_view name) {
    const auto& pools = instance()->m_pools;
    const auto entry = pools.find(name);
    return entry == pools.end() ? nullptr : entry->second.handler;
}

void ParticleManager::EnableBloodOverride(std::string name) {
    // `ResetContainer` looks at this too, so where blood is disabled it has to be on before
    // `PreBuild` or `Rebuild` for blood pools to get a size.
    instance()->m_overrideBlood = true;
    instance()->m_overrideBloodName = std::move(name);
}

std::string_view ParticleManager::GetVariant(std::string_view id) {
    // The walk in `BestVariant` does not reach Master on devices below MID, so an effect that has
    // nothing else is found by the second look.
    if (const std::string_view best = BestVariant(id); !best.empty()) return best;
    return GVAddressablesManager::Instance()->ExistsResource(id, MASTER) ? MASTER : std::string_view();
}

Ptr<ParticleEmitter> ParticleManager::InitParticle(const SceneObject* source, Transform* anchor) {
    if (!source) return nullptr;
    const Ptr<ParticleEmitter> emitter = source->Instantiate()->GetComponent<ParticleEmitter>();
    if (!emitter) return nullptr;
    SceneObjectExt::SetParentAndReset(emitter->object(), anchor);
    emitter->Stop();
    emitter->object().SetActive(false);
    return emitter;
}

Ptr<ParticleEmitter> ParticleManager::InitLeveledParticle(std::string_view id, Transform* anchor) {
    return InitParticle(LoadLeveledParticle(id), anchor);
}

Ptr<SceneObject> ParticleManager::LoadLeveledParticle(std::string_view id) {
    return LoadVariant(id, GetVariant(id));
}

Ptr<SceneObject> ParticleManager::InitLeveledParticleObject(std::string_view id, Transform* anchor) {
    // No fallback to Master here: on a device below MID, an effect without a Low variant gives
    // none.
    const Ptr<SceneObject> source = LoadVariant(id, BestVariant(id));
    if (!source) return nullptr;
    const Ptr<SceneObject> effect = source->Instantiate();
    SceneObjectExt::SetParentAndReset(*effect, anchor);
    effect->SetActive(false);
    return effect;
}

}  // namespace game
