/*
 * Holds one state per skin and moves skins between locked, on sale and owned. InitFromDefinitions
 * lays down the starting states and Load puts the saved ones over them; after that, dragon levels
 * and the season change them through ProcessUnlockedSkins and ProcessSeasonalSkins. The
 * constructor registers for season changes, so a broadcast runs the latter. Both go through
 * SetSkinState, which announces a skin that becomes owned, while the starting and saved states are
 * written to the map without any announcement.
 */
#include "game/meta/roster/Wardrobe.h"

#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/meta/roster/ActiveSeason.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonDataSpecial.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

std::vector<Definition> AllSkins() {
    return DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DISGUISES);
}

Definition FindSkin(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, sku);
}

int UnlockLevel(const Definition& skin) {
    return skin->GetAsInt("unlockLevel");
}

}  // namespace

Wardrobe::Wardrobe() {
    Broadcaster::AddListener(BroadcastEventType::SEASON_CHANGED, this);
}

std::vector<Definition> Wardrobe::GetSkinsOf(std::string_view dragonSku) {
    return DefinitionsManager::SharedInstance()->GetDefinitionsByVariable(DefinitionsCategory::DISGUISES, "dragonSku",
                                                                          dragonSku);
}

bool Wardrobe::IsDefaultSkin(const Definition& skin) {
    return UnlockLevel(skin) <= 0 && !IsSeasonalSkin(skin);
}

bool Wardrobe::IsSeasonalSkin(const Definition& skin) {
    return !skin->Get("unlockSeason").empty();
}

bool Wardrobe::IsSpecialSkin(const Definition& skin) {
    if (!skin) return false;
    const Definition dragon =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, skin->Get("dragonSku"));
    return dragon && dragon->Get("type") == DragonDataSpecial::TYPE_CODE;
}

void Wardrobe::SetSkinState(std::string_view sku, SkinState state) {
    // Compared before the write, since GetSkinState reads the same map; setting OWNED twice
    // announces the skin once.
    const bool acquired = state == SkinState::OWNED && GetSkinState(sku) != SkinState::OWNED;
    m_disguises[sku] = state;
    if (acquired) Messenger::Broadcast<MessengerEvents::SKIN_ACQUIRED>(std::string(sku));
}

int Wardrobe::GetNumAcquiredSkins() const {
    return static_cast<int>(std::ranges::count_if(AllSkins(), [this](const Definition& skin) {
        return GetSkinState(skin->sku()) == SkinState::OWNED && !IsDefaultSkin(skin) && !IsSpecialSkin(skin);
    }));
}

std::vector<Definition> Wardrobe::GetUnlockedSkins(std::string_view dragonSku, int initialLevel, int finalLevel) const {
    std::vector<Definition> skins = GetSkinsOf(dragonSku);
    std::erase_if(skins, [&](const Definition& skin) {
        const int level = UnlockLevel(skin);
        // Growing from level 3 to 5 gives the skins of levels 4 and 5: the initial level is left
        // out and the final one counts.
        return level <= 0 || level <= initialLevel || level > finalLevel ||
               GetSkinState(skin->sku()) == SkinState::OWNED;
    });
    std::ranges::stable_sort(skins, {}, UnlockLevel);
    return skins;
}

void Wardrobe::ProcessUnlockedSkins(const std::shared_ptr<IDragonData>& dragon) {
    if (!dragon) return;
    const Shared<DragonDataClassic> classic = DragonDataClassic::From(dragon);
    for (const Definition& skin : GetSkinsOf(dragon->sku())) {
        if (GetSkinState(skin->sku()) != SkinState::LOCKED) continue;
        // A dragon that is not a classic one gets no level test here, and its locked skins become
        // owned at once.
        if (!classic) {
            SetSkinState(skin->sku(), SkinState::OWNED);
        } else if (UnlockLevel(skin) > 0 && classic->progression()->level() >= UnlockLevel(skin) &&
                   IsInSeason(skin->Get("unlockSeason"))) {
            SetSkinState(skin->sku(), SkinState::NEW);
        }
    }
}

void Wardrobe::ProcessSeasonalSkins() {
    for (const Definition& skin : AllSkins()) {
        const SkinState state = GetSkinState(skin->sku());
        if (state == SkinState::OWNED || !IsSeasonalSkin(skin) || IsSpecialSkin(skin)) continue;
        const auto dragon = DragonDataClassic::From(DragonManager::GetDragonData(skin->Get("dragonSku")));
        // Without a classic dragon the level is not tested and the season alone decides.
        const bool tooYoung = dragon && dragon->progression()->level() < UnlockLevel(skin);
        if (tooYoung || !IsInSeason(skin->Get("unlockSeason"))) {
            // Locks NEW and AVAILABLE skins alike. In season an AVAILABLE skin keeps its state, so
            // one that was already looked at does not turn NEW again.
            SetSkinState(skin->sku(), SkinState::LOCKED);
        } else if (state != SkinState::AVAILABLE) {
            SetSkinState(skin->sku(), SkinState::NEW);
        }
    }
}

void Wardrobe::InitFromDefinitions() {
    m_disguises.clear();
    for (const Definition& skin : AllSkins()) {
        m_disguises[skin->sku()] = IsDefaultSkin(skin) || IsSpecialSkin(skin) ? SkinState::OWNED : SkinState::LOCKED;
    }
}

// Does not clear the map, so InitFromDefinitions has to run first: skins that the save leaves out
// keep their starting state.
void Wardrobe::Load(const Json& data) {
    for (const Json& entry : data.items()) {
        m_disguises[entry["disguise"].text()] =
            static_cast<SkinState>(PersistenceUtils::SafeParse<int>(entry["level"]));
    }
    // The season may differ from the one at saving, so the saved seasonal states are checked
    // again.
    ProcessSeasonalSkins();
}

Json Wardrobe::Save() const {
    Json data = Json::Array();
    for (const auto& [sku, state] : m_disguises) {
        // Special skins are left out because InitFromDefinitions starts them as OWNED, and locked
        // ones because LOCKED is what a skin without an entry reads as. An owned skin is written
        // as level 3.
        if (state == SkinState::LOCKED || IsSpecialSkin(FindSkin(sku))) continue;
        data.Add(Json::Object({{"disguise", sku}, {"level", PersistenceUtils::SafeToString(static_cast<int>(state))}}));
    }
    return data;
}

void Wardrobe::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::SEASON_CHANGED) ProcessSeasonalSkins();
}

}  // namespace game
