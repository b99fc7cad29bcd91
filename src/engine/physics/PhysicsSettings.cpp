/*
 * Keeps the world's gravity and the table of layers that meet. The resource is read on first use
 * and copied into `s_rules`; the setters change that copy and not the resource, and the shutdown
 * step drops it.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/base/FrameStep.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct Rules {
    Vec3 gravity;
    std::array<uint32_t, Layers::COUNT> meets{};
};

std::optional<Rules> s_rules;

Rules LoadRules() {
    std::shared_ptr<PhysicsSettings> settings = Resources::Load<PhysicsSettings>("Physics");
    if (!settings) settings = std::make_shared<PhysicsSettings>();
    Rules rules{settings->gravity()};
    for (int a = 0; a < Layers::COUNT; ++a) {
        // Row `a` holds one bit for each layer `b`. The question gives the same answer both ways
        // round, so the table starts out symmetric.
        for (int b = 0; b < Layers::COUNT; ++b) rules.meets[a] |= settings->LayersMeet(a, b) ? 1u << b : 0u;
    }
    return rules;
}

Rules& CurrentRules() {
    if (!s_rules) s_rules = LoadRules();
    return *s_rules;
}

FRAME_STEP(Phase::Shutdown, [] { s_rules.reset(); })

}  // namespace

DESCRIBE(PhysicsSettings, m_gravity, m_meets, m_ignores)

bool PhysicsSettings::Admits(int layer, int other) const {
    const auto meets = m_meets.find(Layers::Name(layer));
    const auto ignores = m_ignores.find(Layers::Name(layer));
    // A missing entry in either list forbids nothing, while an empty list in `meets` shuts out
    // every layer.
    return (meets == m_meets.end() || std::ranges::count(meets->second, Layers::Name(other)) > 0) &&
           (ignores == m_ignores.end() || std::ranges::count(ignores->second, Layers::Name(other)) == 0);
}

Vec3 Physics::Gravity() {
    return CurrentRules().gravity;
}

void Physics::SetGravity(Vec3 gravity) {
    CurrentRules().gravity = gravity;
}

bool Physics::LayersMeet(int a, int b) {
    return a >= 0 && a < Layers::COUNT && LayerMask{CurrentRules().meets[a]}.Has(b);
}

void Physics::SetLayersMeet(int a, int b, bool meet) {
    // Both rows are written to keep the table symmetric, since `LayersMeet` reads only the row of
    // `a`. `at` throws for a layer outside the table.
    for (const auto& [layer, other] : {std::pair(a, b), std::pair(b, a)}) {
        uint32_t& bits = CurrentRules().meets.at(layer);
        bits = meet ? bits | LayerMask::Of(other).bits : bits & ~LayerMask::Of(other).bits;
    }
}

}  // namespace engine
