#pragma once

#include "bake/model/Recipe.h"

namespace bake {

/// Darkens corners by how much of their sky is hidden.
class Occlusion {
public:
    struct Settings {
        float reach = 0.3f;  ///< What is further away casts no shade.
        float strength = 0.8f;
        bool floor = false;  ///< Whether the model stands on ground at y = 0.

        static Settings Read(Recipe& recipe);
    };

    Occlusion(const Surface& casters, Settings settings);

    void Shade(Surface& surface) const;

private:
    struct Caster {
        Vec3 origin, edge1, edge2;
    };
    /// A box around a run of casters. The first child follows its parent.
    struct Node {
        Vec3 min, max;
        uint32_t first = 0, count = 0;
        uint32_t after = 0;  // the next node that is not below this one
    };

    void BuildTree(uint32_t first, uint32_t count);
    float DistanceToHit(Vec3 origin, Vec3 direction) const;
    float HiddenShare(Vec3 position, Vec3 normal) const;

    Settings m_settings;
    std::vector<Caster> m_casters;
    std::vector<Node> m_nodes;
};

}  // namespace bake
