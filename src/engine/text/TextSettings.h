#pragma once

#include "engine/text/Font.h"

namespace engine {

class Sprite;

/// What all texts share: the resource "TextSettings".
class TextSettings : public Asset {
    CLASS(TextSettings, Asset)

public:
    /// Empty settings if the resource is missing.
    static const TextSettings& Shared();

    const std::shared_ptr<Font>& defaultFont() const { return m_defaultFont; }
    /// What sprites among the letters are drawn with. The world's is loaded when first asked for, as a text of the
    /// world first draws a sprite: few do, and a material loaded has its shader warmed up, some milliseconds of the
    /// frame that first sets a text with tags on the interface, which loads these settings.
    const std::shared_ptr<Material>& canvasSpriteMaterial() const { return m_canvasSpriteMaterial; }
    const std::shared_ptr<Material>& worldSpriteMaterial() const;

    /// What the tags name: the last part of a path counts, in any case. None if there is no such thing.
    const Font* FindFont(std::string_view name) const;
    const Sprite* FindSprite(std::string_view name) const { return FindSharedSprite(name).get(); }
    std::shared_ptr<Sprite> FindSharedSprite(std::string_view name) const;

private:
    std::shared_ptr<Font> m_defaultFont;
    std::vector<std::shared_ptr<Font>> m_fonts;
    std::vector<std::string> m_spriteFolders;
    std::shared_ptr<Material> m_canvasSpriteMaterial;
    std::string m_worldSpriteMaterial;  // its path
    mutable std::optional<std::shared_ptr<Material>> m_worldSprite;

    /// By the last part of their names, in lower case.
    mutable std::optional<std::map<std::string, std::string>> m_spritePaths;
    mutable std::map<std::string, std::shared_ptr<Sprite>> m_sprites;
    mutable bool m_allLoaded = false;
};

}  // namespace engine
