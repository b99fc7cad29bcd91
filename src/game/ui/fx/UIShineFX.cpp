/*
 * Pops short-lived sparkles in and out at random points, from a fixed pool of images. At start it
 * gathers the points and makes the slots; after that, each frame first counts down to the next
 * spawn, then ages the slots that are running. A slot's timer is both its clock and its busy flag,
 * so the slot can be reused once it runs out.
 */
#include "game/ui/fx/UIShineFX.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/graphics/Image.h"

namespace game {

DESCRIBE(UIShineFX::SpriteAndSize, sprite, size)
DESCRIBE(UIShineFX, m_spawnPointsRoot, m_sprites, m_maxAlive, m_duration, m_delay, m_scale, m_rotation, m_colors)

void UIShineFX::OnStart() {
    for (Transform* point : m_spawnPointsRoot->GetComponentsInChildren<Transform>()) {
        // The component's own transform does not count as a point, should the search turn it up.
        if (point != &transform()) m_spawnPoints.emplace_back(point);
    }
    // Without sprites or points there are no slots, so Spawn returns before it picks from an empty
    // list. With 3 allowed and 2 points, 2 slots are made.
    m_slots.resize(m_sprites.empty() ? 0 : std::min<size_t>(m_maxAlive, m_spawnPoints.size()));
    for (ShineElement& slot : m_slots) {
        slot.image = RectTransform::Create("shine", &object()).object().AddComponent<Image>();
        slot.image->setRaycastTarget(false);
        slot.image->object().SetActive(false);
    }
    m_spawnTimer = m_delay.GetRandom();
}

void UIShineFX::OnFrame() {
    m_spawnTimer -= Time::Delta();
    if (m_spawnTimer <= 0.f) {
        Spawn();
        m_spawnTimer = m_delay.GetRandom();
    }
    // A sparkle spawned above gets its first scale, angle and alpha here in the same frame, not
    // those left from the slot's last use.
    for (ShineElement& shine : m_slots) {
        if (shine.timer <= 0.f) continue;
        shine.timer -= Time::Delta();
        shine.timer > 0.f ? Update(shine) : shine.image->object().SetActive(false);
    }
}

void UIShineFX::Spawn() {
    int slot = static_cast<int>(m_slots.size()) - 1;
    while (slot >= 0 && m_slots[slot].timer > 0.f) --slot;
    // With every slot busy the spawn is dropped, not queued; OnFrame draws a new delay.
    if (slot < 0) return;

    ShineElement& shine = m_slots[slot];
    const SpriteAndSize& look = m_sprites[Random::Index(m_sprites)];
    // Slots take turns at the two halves of the points, which spreads the sparkles out.
    const int points = static_cast<int>(m_spawnPoints.size());
    // With 5 points, the bounds are 0 and 2 for even slots, 2 and 5 for odd ones.
    const int point = slot % 2 == 0 ? Random::Range(0, points / 2) : Random::Range(points / 2, points);
    shine.timer = shine.duration = m_duration.GetRandom();
    shine.scale = {m_scale.GetRandom(), m_scale.GetRandom()};
    shine.rotation = {m_rotation.GetRandom(), m_rotation.GetRandom()};

    shine.image->transform().setPosition(m_spawnPoints[point]->position());
    shine.image->setSprite(look.sprite);
    shine.image->rectTransform().SetSize(Vec2::one * look.size);
    if (!m_colors.empty()) shine.image->setColor(m_colors[Random::Index(m_colors)]);
    // A duration of zero leaves the slot hidden and free, so Update never divides by it.
    shine.image->object().SetActive(shine.timer > 0.f);
}

void UIShineFX::Update(const ShineElement& shine) {
    const float progress = 1.f - shine.timer / shine.duration;
    shine.image->transform().setLocalScale(Vec3(Vec2::one * shine.scale.Lerp(progress), 1.f));
    shine.image->transform().setLocalEuler({0.f, 0.f, shine.rotation.Lerp(progress)});
    // Half a sine wave fades it in and out: with 0.2 s left of 0.8, progress is 0.75 and alpha
    // about 0.71.
    shine.image->SetAlpha(std::sin(Math::Pi * progress));
}

}  // namespace game
