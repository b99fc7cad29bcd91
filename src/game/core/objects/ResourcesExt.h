#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"

namespace engine {
class Sprite;
class Template;
class Texture;
}  // namespace engine

namespace game {

/// A sprite sheet is a folder of sprites. What is missing is none.
namespace ResourcesExt {

/// The templates of a folder, then those of its sub-folders.
std::vector<std::shared_ptr<Template>> LoadRecursively(std::string_view path);
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
std::shared_ptr<Sprite> LoadFromSpritesheet(std::string_view spritesheetPath, std::string_view spriteName);
OrderedMap<std::string, std::shared_ptr<Sprite>> LoadSpritesheet(std::string_view spritesheetPath);

}  // namespace ResourcesExt

namespace TextureExt {

void Fill(Texture& texture, Color color);
void Tint(Texture& texture, Color color);
std::shared_ptr<Texture> Create(Color color, int width = 2, int height = 2);

}  // namespace TextureExt

}  // namespace game
