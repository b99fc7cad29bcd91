/*
 * Brings a pill's season icon and sparkles in line with a season definition, using the caller's
 * particle reference as its only memory between calls.
 */
#include "game/menus/customize/SeasonalPill.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/ui/UIConstants.h"

namespace game {

void ShowSeason(const Definition& season, Image* icon, SceneObject* iconRoot, SceneObject* particlesOrigin,
                Ref<SceneObject>& particles) {
    if (iconRoot) iconRoot->SetActive(season != nullptr);
    if (!season) return;
    if (icon) {
        // If no sprite loads, the icon keeps the one it had.
        if (auto sprite = Resources::Load<Sprite>(UIConstants::SEASON_ICONS_PATH() + season->Get("icon")))
            icon->setSprite(sprite);
    }
    if (season->Get("sku") == SeasonManager::activeSeason()) {
        // An existing instance is kept, so repeated calls don't stack sparkles.
        if (!particles && particlesOrigin) {
            if (const Ptr<SceneObject> sparkles =
                    Resources::LoadTemplate(UIConstants::SEASONAL_PARTICLES_PATH() + season->Get("pillParticles")))
                particles = sparkles->Instantiate(particlesOrigin).get();
        }
    } else if (particles) {
        // Empties the caller's reference as it destroys the instance, so a later call can create
        // sparkles anew.
        std::exchange(particles, {})->Destroy();
    }
}

}  // namespace game
