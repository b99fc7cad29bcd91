/*
 * Loads templates and sprites by resource path and fills or tints textures in memory. A sprite of
 * a sheet is addressed as sheet path, slash, sprite name, so single sprites and sheet sprites go
 * through the same loader. The texture helpers work on whole pixel arrays.
 */
#include "game/core/objects/ResourcesExt.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace game {

std::vector<std::shared_ptr<Template>> ResourcesExt::LoadRecursively(std::string_view path) {
    std::vector<std::shared_ptr<Template>> templates = Resources::LoadAll<Template>(path);
    // The number of slashes stands for the depth, so "a/b" comes before "a/b/c". The stable sort
    // keeps the loader's order among templates of equal depth.
    std::ranges::stable_sort(templates, {}, [](const auto& source) { return std::ranges::count(source->path(), '/'); });
    return templates;
}

std::shared_ptr<Sprite> ResourcesExt::LoadSprite(std::string_view path) {
    return Resources::Load<Sprite>(path);
}

std::shared_ptr<Sprite> ResourcesExt::LoadFromSpritesheet(std::string_view spritesheetPath,
                                                          std::string_view spriteName) {
    // Accepts the folder with or without a closing slash; two slashes in a row would make a
    // different path.
    if (spritesheetPath.ends_with('/')) spritesheetPath.remove_suffix(1);
    return LoadSprite(fmt::format("{}/{}", spritesheetPath, spriteName));
}

OrderedMap<std::string, std::shared_ptr<Sprite>> ResourcesExt::LoadSpritesheet(std::string_view spritesheetPath) {
    OrderedMap<std::string, std::shared_ptr<Sprite>> sheet;
    for (const auto& sprite : Resources::LoadAll<Sprite>(spritesheetPath)) sheet.emplace(sprite->name(), sprite);
    return sheet;
}

void TextureExt::Fill(Texture& texture, Color color) {
    texture.SetPixels(std::vector<Color32>(texture.width() * texture.height(), color));
}

void TextureExt::Tint(Texture& texture, Color color) {
    // This is a copy of the pixels, so the texture changes only once they are set again.
    std::vector<Color32> pixels = texture.GetPixels();
    for (Color32& pixel : pixels) pixel = color * pixel;
    texture.SetPixels(pixels);
}

std::shared_ptr<Texture> TextureExt::Create(Color color, int width, int height) {
    auto texture = std::make_shared<Texture>(width, height);
    Fill(*texture, color);
    return texture;
}

}  // namespace game
