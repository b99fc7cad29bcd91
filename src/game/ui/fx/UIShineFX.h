#pragma once

#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

/// Lets sparkles come and go at points over a piece of the interface.
class UIShineFX : public Component {
    CLASS(UIShineFX, Component)

public:
    struct SpriteAndSize {
        RECORD(SpriteAndSize)

        std::shared_ptr<Sprite> sprite;
        float size = 64.f;
    };

private:
    /// A slot, which is free while its timer has run out.
    struct ShineElement {
        Ref<Image> image;
        float duration = 0.f;
        float timer = 0.f;
        Range scale;     // at its start and its end
        Range rotation;  // the same
    };

    void OnStart() override;
    void OnFrame() override;
    void Spawn();
    static void Update(const ShineElement& shine);

    Ref<Transform> m_spawnPointsRoot;
    std::vector<SpriteAndSize> m_sprites;
    int m_maxAlive = 3;
    Range m_duration{0.5f, 0.9f};
    Range m_delay{0.2f, 0.6f};
    Range m_scale{0.5f, 1.f};
    Range m_rotation{0.f, 90.f};
    std::vector<Color> m_colors;

    std::vector<Ref<Transform>> m_spawnPoints;
    std::vector<ShineElement> m_slots;
    float m_spawnTimer = 0.f;
};

}  // namespace game
