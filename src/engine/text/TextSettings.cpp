/*
 * Loads the shared text settings once and finds the fonts and sprites that tags name. Names are
 * compared by KeyOf, so folders and case do not matter. Sprite lookups go from the cheapest source
 * to the dearest: sprites already loaded, then the file of that name, then everything in the
 * folders. What they find is kept in mutable members, as the settings are handed out const.
 */
#include "engine/text/TextSettings.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// "Icons/Coin" gives "coin". Without a slash, `rfind` returns `npos`, and adding 1 wraps it to 0,
// so the whole name is kept.
std::string KeyOf(std::string_view path) {
    return Strings::ToLower(path.substr(path.rfind('/') + 1));
}

}  // namespace

DESCRIBE(TextSettings, m_defaultFont, m_fonts, m_spriteFolders, m_canvasSpriteMaterial, m_worldSpriteMaterial)

const TextSettings& TextSettings::Shared() {
    static const std::shared_ptr<TextSettings> s_loaded = Resources::Load<TextSettings>("TextSettings");
    static const TextSettings s_empty;
    return s_loaded ? *s_loaded : s_empty;
}

const std::shared_ptr<Material>& TextSettings::worldSpriteMaterial() const {
    // An empty optional means not yet asked for, and a null pointer inside it means there is none,
    // so a failed load is not repeated.
    if (!m_worldSprite) {
        m_worldSprite = m_worldSpriteMaterial.empty() ? nullptr : Resources::Load<Material>(m_worldSpriteMaterial);
    }
    return *m_worldSprite;
}

const Font* TextSettings::FindFont(std::string_view name) const {
    const std::string key = KeyOf(name);
    const auto found =
        std::ranges::find_if(m_fonts, [&](const auto& font) { return font && KeyOf(font->name()) == key; });
    return found != m_fonts.end() ? found->get() : nullptr;
}

std::shared_ptr<Sprite> TextSettings::FindSharedSprite(std::string_view name) const {
    // The folders are listed once, and a sprite is loaded when first named: loading them all at the first tag cost
    // the frame some 8 ms. One whose name is not its file's is found among them all.
    if (!m_spritePaths) {
        m_spritePaths.emplace();
        for (const std::string& folder : m_spriteFolders) {
            // `emplace` keeps the first path for a key, so earlier folders win.
            for (const std::string& path : Resources::List(folder, Sprite::StaticClass()))
                m_spritePaths->emplace(KeyOf(path), path);
        }
    }
    const std::string key = KeyOf(name);
    if (const auto loaded = m_sprites.find(key); loaded != m_sprites.end()) return loaded->second;
    if (const auto path = m_spritePaths->find(key); path != m_spritePaths->end()) {
        if (std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(path->second);
            sprite && KeyOf(sprite->name()) == key)
            return m_sprites[key] = std::move(sprite);
    }
    // The flag is set for good, so further unknown names do not load the folders again.
    if (!m_allLoaded) {
        m_allLoaded = true;
        for (const std::string& folder : m_spriteFolders) {
            for (const auto& sprite : Resources::LoadAll<Sprite>(folder))
                m_sprites.emplace(KeyOf(sprite->name()), sprite);
        }
    }
    const auto found = m_sprites.find(key);
    return found != m_sprites.end() ? found->second : nullptr;
}

}  // namespace engine
