/*
 * Loads an older item's rules, rolls its golden and premium state for each life, and answers
 * reward and area queries about it. `OnCreate` copies the definition's values and remembers the
 * renderers' materials, so it has to run before `Initialize`, which draws on both. The golden flag
 * and the premium roll then decide what `GetOnKillReward` lets through. The area queries use the
 * child circle when there is one and otherwise treat the entity as a point at its transform.
 */
#include "game/world/entities/EntityOld.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/world/CurrentRun.h"
#include "game/world/spatial/CircleArea2D.h"

namespace game {

DESCRIBE(Entity_Old, m_sku, m_onAppearSoundProbability, m_onApprearSounds)
DESCRIBE(HittableBehaviour, m_healthRegen)

namespace {

constexpr float ON_SCREEN_CHECK_SECONDS = 0.5f;

}  // namespace

void Entity_Old::OnCreate() {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::ENTITIES, m_sku);
    // With no definition the members keep their initial values, which differ in places from the
    // fallbacks below: `m_isEdible` stays true, while a definition without `isEdible` makes it
    // false.
    if (def) {
        m_reward = {.score = static_cast<float>(def->GetAsInt("rewardScore")),
                    .coins = static_cast<float>(def->GetAsInt("rewardCoins")),
                    .pc = def->GetAsInt("rewardPC"),
                    .health = def->GetAsFloat("rewardHealth", 1.f),
                    .energy = def->GetAsFloat("rewardEnergy", 1.f),
                    .xp = def->GetAsFloat("rewardXp", 1.f),
                    .origin = def->Get("sku"),
                    .category = def->Get("category")};
        m_goldenChance = def->GetAsFloat("goldenChance", 1.f);
        m_pcChance = def->GetAsFloat("pcChance", 1.f);
        m_isEdible = def->GetAsBool("isEdible", false);
        m_edibleFromTier = def->GetAsInt("edibleFromTier", 0);
        m_holdFromTier = def->GetAsInt("holdFromTier", 0);
        m_canBeHolded = def->GetAsBool("canBeHolded", false);
        m_maxHealth = def->GetAsFloat("maxHealth", 1.f);
        m_biteResistance = def->GetAsFloat("biteResistance", 1.f);
    }
    // Taken before a gold swap can happen; if `SetGolden(true)` ran first, gold itself would be
    // kept as the material to go back to.
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true))
        m_materials[renderer] = renderer->sharedMaterials();
    m_bounds = GetComponentInChildren<CircleArea2D>();
}

void Entity_Old::Initialize() {
    const std::optional<DragonTier> tier = CurrentRun::PlayerTier();
    // With no player tier, or one below `m_edibleFromTier`, gold is ruled out before the roll.
    // With `m_edibleFromTier` at 3, a dragon of tier 2 gets no golden one, and one of tier 3 does
    // when the draw is at or below `m_goldenChance`.
    const bool tooSmall = !tier || static_cast<int>(*tier) < m_edibleFromTier;
    SetGolden(!tooSmall && Random::Value() <= m_goldenChance);
    m_givePC = Random::Value() <= m_pcChance;
    m_isOnScreen = false;
    m_checkOnScreenTimer = 0.f;
    m_health = m_maxHealth;
}

void Entity_Old::SetGolden(bool golden) {
    const std::shared_ptr<Material> gold = golden ? Resources::Load<Material>(GOLD_MATERIAL) : nullptr;
    for (Renderer* renderer : GetComponentsInChildren<Renderer>(true)) {
        if (golden && gold) {
            // Works on a copy, so the lists in `m_materials` stay as they were for the way back.
            std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
            for (std::shared_ptr<Material>& material : materials) {
                const bool additive =
                    material && material->shader() && material->shader()->name().ends_with("Additive");
                if (!additive) material = gold;
            }
            renderer->setSharedMaterials(materials);
        } else if (!golden) {
            // A renderer added after `OnCreate` has no stored list and keeps what it wears.
            const auto stored = m_materials.find(renderer);
            if (stored != m_materials.end()) renderer->setSharedMaterials(stored->second);
        }
    }
    m_isGolden = golden;
}

Reward Entity_Old::GetOnKillReward(bool burnt) const {
    Reward reward = m_reward;
    if (!m_isGolden && !burnt) reward.coins = 0.f;
    if (!m_givePC) reward.pc = 0;
    return reward;
}

float Entity_Old::DistanceSqr(Vec3 point) const {
    if (const CircleArea2D* circle = m_bounds) {
        const Vec3 centre = circle->center();
        const Bounds box = Bounds::FromSize(centre, Vec3::one * 2.f * circle->radius);
        // Measures to the square around the circle, with the point moved to the centre's depth so
        // that z adds nothing. For a centre at (0, 0) and a radius of 2, the point (5, 6) is 3 and
        // 4 away from the square, which gives 25.
        return box.DistanceSquared({point.x, point.y, centre.z});
    }
    return (point.xy() - transform().position().xy()).lengthSquared();
}

bool Entity_Old::IntersectsWith(const Rect& rect) const {
    if (const CircleArea2D* circle = m_bounds) return circle->Overlaps(rect);
    return rect.Contains(transform().position().xy());
}

bool Entity_Old::IntersectsWith(Vec2 centre, float radius) const {
    if (const CircleArea2D* circle = m_bounds) return circle->Overlaps(centre, radius);
    return (transform().position().xy() - centre).lengthSquared() <= radius * radius;
}

Vec3 Entity_Old::RandomInsideBounds() const {
    if (CircleArea2D* circle = m_bounds) return circle->bounds()->RandomInside();
    return transform().position();
}

void Entity_Old::OnFrame() {
    // Nothing shows it on screen and no sound is played: the timer only keeps the flag down.
    if (m_onApprearSounds.empty()) return;
    m_checkOnScreenTimer -= Time::Delta();
    if (m_checkOnScreenTimer > 0.f) return;
    m_isOnScreen = false;
    m_checkOnScreenTimer = ON_SCREEN_CHECK_SECONDS;
}

void HittableBehaviour::OnStart() {
    m_prey = GetComponent<Entity_Old>();
}

}  // namespace game
