#pragma once

#include "game/core/singletons/Singleton.h"

namespace game {

class CollectibleChest;
class CollectibleEgg;

/// Chooses at each level load which egg and chest places of the level stay, and links the chest places to the day's
/// chests. When the run's rewards are applied it hands what was found to the profile.
class CollectiblesManager : public Singleton<CollectiblesManager> {
public:
    static constexpr std::string_view EGG_SKU = "egg_standard";

    static void OnLevelLoaded();
    /// Grants the egg, the chests and the key of the run, saves, and forgets them.
    static void Process();
    /// Of the places whose chest is still to be found; none when there is none.
    static Ptr<CollectibleChest> GetClosestActiveChest(Vec3 position);
    static void Clear();

    static const std::vector<Ref<CollectibleChest>>& chests() { return instance()->m_chests; }
    /// None when the run has no egg.
    static Ptr<CollectibleEgg> egg() { return instance()->m_egg; }
    static bool keyCollected() { return instance()->m_key; }

private:
    void InitLevelEggs();
    void InitLevelChests();
    void OnTicketCollected() { m_key = true; }

    std::vector<Ref<CollectibleChest>> m_chests;
    Ref<CollectibleEgg> m_egg;
    bool m_key = false;
};

}  // namespace game
