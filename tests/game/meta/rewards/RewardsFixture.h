#pragma once

#include "engine/base/Strings.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/Reward.h"
#include "game/profile/SaveFixture.h"

namespace game {

/// A new player at the menu, with empty pockets.
class RewardsFixture : public SaveFixture {
protected:
    RewardsFixture() {
        user().SetCurrency(Currency::SOFT, 0, 0);
        user().SetCurrency(Currency::HARD, 0, 0);
    }

    static std::vector<Definition> Rows(std::string_view category) {
        return DefinitionsManager::SharedInstance()->GetDefinitionsList(category);
    }
    static Definition Row(std::string_view sku) { return DefinitionsManager::SharedInstance()->GetDefinition(sku); }
    static RewardPtr FromJson(std::string json) { return Metagame::Reward::CreateFromJson(TestJson(std::move(json))); }

    /// Replaces the profile by what the save on disk holds, as a restart would.
    static void ReloadSave() { local().Load({}); }
    static void CollectAll() {
        while (!user().rewardStack().empty()) user().rewardStack().back()->Collect();
    }
};

}  // namespace game
