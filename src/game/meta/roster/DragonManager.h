#pragma once

#include "game/china/platform/Hooks.h"
#include "game/core/singletons/Singleton.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

class DragonDataClassic;
class UserProfile;

/// The roster: the profile's dragons by sku and in order. It is empty until `SetupUser`, and whatever names no dragon
/// gives none or false. The neighbour queries need the "order" of each kind to run from 0 without gaps.
class DragonManager : public Singleton<DragonManager> {
public:
    using Dragons = std::vector<Shared<IDragonData>>;
    using DragonsBySku = OrderedMap<std::string, Shared<IDragonData>>;

    /// Call it again after the rules have changed; dragons that are new to them join the profile.
    static void SetupUser(Ptr<UserProfile> user);
    static bool IsReady();

    static const DragonsBySku& dragonsBySku();
    static Shared<IDragonData> GetDragonData(std::string_view sku) { return dragonsBySku().Get(sku); }
    static bool IsDragonOwned(std::string_view sku);
    /// The one selected in the menu.
    static Shared<IDragonData> CurrentDragon();
    /// The one that plays in the current kind of run.
    static Shared<IDragonData> CurrentDragonConsideringTournament();
    /// The first dragon while no other is owned.
    static Shared<IDragonData> biggestOwnedDragon();
    static Shared<DragonDataClassic> lastClassicDragon();
    static Shared<DragonDataClassic> GetClassicDragonsByOrder(int order);
    static Shared<IDragonData> GetPreviousDragonData(std::string_view sku);
    static Shared<IDragonData> GetNextDragonData(std::string_view sku);
    /// Among the dragons that the player has discovered.
    static bool IsFirstDragon(std::string_view sku);
    static bool IsLastDragon(std::string_view sku);
    /// The dragons for which `passOver` is true are left out of the test.
    static bool IsLastDragonWW(std::string_view sku, const BoolString& passOver);

    /// The manager's own list, good until the next `SetupUser`.
    static const Dragons& GetDragonsByOrder(DragonType type);
    static int GetDragonsCount(DragonType type) { return static_cast<int>(GetDragonsByOrder(type).size()); }
    static Dragons GetDragonsByTier(DragonTier tier, bool includeHidden, bool includeSpecial);
    static Dragons GetDragonsByLockState(DragonLockState state);

    /// Puts the dragon into the scene as the player, in place of any that is there. For an unknown dragon it takes the
    /// biggest owned one, since a run cannot do without.
    static void LoadDragon(std::string_view sku);
    static void LoadDragon(Shared<IDragonData> dragon);
    static void LoadSpecialDragon_DEBUG(std::string_view sku, DragonTier tier, int powerLevel, int hpLevel,
                                        int speedLevel, int energyLevel);

    /// Back to one baby dragon, with no skins or pets. Does not save.
    static void ResetAllDragonAndPets();

private:
    Dragons CollectDragons(std::string_view typeCode);

    Ref<UserProfile> m_user;
    Dragons m_classicDragonsByOrder;
    Dragons m_specialDragonsByOrder;
    Dragons m_allDragonsByOrder;
};

}  // namespace game
