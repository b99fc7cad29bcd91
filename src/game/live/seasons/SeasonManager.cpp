/*
 * Works out which season is active and announces a change. RefreshActiveSeason asks ChooseSeason,
 * which prefers a season forced by cheat, then the rules, then the one cached in the preferences.
 * The result is held in the instance, where the static queries read it, so they change only after
 * a refresh.
 */
#include "game/live/seasons/SeasonManager.h"

#include "engine/base/DateTime.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPSeasonSelector.h"

namespace game {

namespace {

Definition FindSeason(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SEASONS, sku);
}

std::string ChooseSeason() {
    if (const std::string forced = CPSeasonSelector::forcedSeasonSku();
        forced != CPSeasonSelector::DEFAULT_SEASON_SKU) {
        // A forced "none" is valid without a definition. A forced sku that the rules lack is reset
        // to the default, and the normal choice follows.
        if (forced == SeasonManager::NO_SEASON_SKU || FindSeason(forced)) return forced;
        CPSeasonSelector::forcedSeasonSku.Set(std::string(CPSeasonSelector::DEFAULT_SEASON_SKU));
    }
    if (ContentManager::ready()) {
        const Definition active = DefinitionsManager::SharedInstance()->GetDefinitionByVariable(
            DefinitionsCategory::SEASONS, "active", "true");
        // "none" is cached too, so a season that is over does not return from the cache at the
        // next start.
        Prefs::SetStringPlayer(SeasonManager::ACTIVE_SEASON_CACHE_KEY,
                               active ? active->sku() : SeasonManager::NO_SEASON_SKU);
    }
    return Prefs::GetStringPlayer(SeasonManager::ACTIVE_SEASON_CACHE_KEY, SeasonManager::NO_SEASON_SKU);
}

}  // namespace

std::string SeasonManager::activeSeason() {
    return instance() ? instance()->m_activeSeason : "";
}

bool SeasonManager::IsNewYear() {
    const DateTime today = DateTime::Today();
    // True on 31 December, when tomorrow is day 1, and on 1 January; leap years need no special
    // case.
    return today.dayOfYear() == 1 || today.AddDays(1).dayOfYear() == 1;
}

bool SeasonManager::IsFireworksDay() {
    return DebugSettings::specialDates() || IsNewYear() || IsChineseNewYear();
}

std::string SeasonManager::GetBloodParticlesName() {
    const Definition season = FindSeason(activeSeason());
    return season ? season->Get("bloodParticles") : "";
}

void SeasonManager::RefreshActiveSeason() {
    SeasonChangedEventInfo change;
    change.newSeasonSku = ChooseSeason();
    // The new season is stored before the broadcast, so listeners that call activeSeason() already
    // get it.
    change.oldSeasonSku = std::exchange(m_activeSeason, change.newSeasonSku);
    if (change.oldSeasonSku != change.newSeasonSku) Broadcaster::Broadcast<BroadcastEventType::SEASON_CHANGED>(change);
}

}  // namespace game
