#pragma once

#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/Singleton.h"
#include "game/fire/FuryRushToggled.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

class MachineInflammable;

/// Crumbles burnt creatures to ash, in groups by the colour of the fire: one group of a colour shares one material, so
/// that one value per colour animates them all. A creature that burns shortly after a group started joins it; later
/// ones wait for the next group.
class MachineInflammableManager : public Singleton<MachineInflammableManager>, public IBroadcastListener {
public:
    static constexpr float DISINTEGRATE_TIME = 1.25f;  // seconds of one group
    /// A group takes newcomers this long after it started.
    static constexpr float JOIN_WINDOW = 0.25f;
    static constexpr int COLOR_COUNT = 5;

    struct AshesMaterials {
        std::shared_ptr<Material> wait;
        std::shared_ptr<Material> disintegrate;
        std::shared_ptr<Material> end;
    };

    static void Add(MachineInflammable* machine, FireColorType color);
    void RegisterColor(FireColorType color);
    void Update();
    void ClearQueues();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    // For tests.
    const AshesMaterials* materials(FireColorType color) const;
    int crumbling(FireColorType color) const { return static_cast<int>(m_disintegrate[Index(color)].size()); }
    int waiting(FireColorType color) const { return static_cast<int>(m_wait[Index(color)].size()); }
    float timer(FireColorType color) const { return m_timers[Index(color)]; }

private:
    static size_t Index(FireColorType color) { return static_cast<size_t>(color); }
    void OnCreateInstance() override;
    void OnDestroyInstance() override;
    void DoAdd(MachineInflammable* machine, FireColorType color);

    std::array<std::optional<AshesMaterials>, COLOR_COUNT> m_ashesMats;
    std::array<float, COLOR_COUNT> m_timers{};
    std::array<std::vector<Ref<MachineInflammable>>, COLOR_COUNT> m_disintegrate;
    std::array<std::vector<Ref<MachineInflammable>>, COLOR_COUNT> m_wait;
};

}  // namespace game
