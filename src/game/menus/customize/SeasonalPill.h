#pragma once

#include "game/content/DefinitionNode.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

/// What a pill of the wardrobe or of the fire shop shows of the season that its item belongs to, if any: the season's
/// icon, and the season's sparkles while that season is on, made under `particlesOrigin` once and taken away after.
void ShowSeason(const Definition& season, Image* icon, SceneObject* iconRoot, SceneObject* particlesOrigin,
                Ref<SceneObject>& particles);

}  // namespace game
