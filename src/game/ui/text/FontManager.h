#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/SingletonComponent.h"

namespace engine {
class Font;
class Material;
class Text;
}  // namespace engine

namespace game {

/// The fonts that a language may use.
struct FontGroup {
    explicit FontGroup(const DefinitionNode& definition);

    std::string sku;
    std::vector<std::string> fontAssets;
    std::string defaultFont;
};

/// Holds the fonts of the current language's group. A change to a language of another group swaps them over half a
/// second, between FONT_CHANGE_STARTED and FONT_CHANGE_FINISHED.
class FontManager : public SingletonComponent<FontManager>, public IBroadcastListener {
    CLASS(FontManager, SingletonComponent<FontManager>)

public:
    enum class State { IDLE, LOOSING_REFERENCES, UNLOADING_ASSETS, GC, LOADING_FONT, FINISH };

    /// Once the rules and the language are loaded. A second call does nothing.
    void Init();
    bool isReady() const { return m_ready; }
    State state() const { return m_state; }
    const std::shared_ptr<Font>& dummyFont() const { return m_dummyFont; }
    /// None, and empty, during a swap.
    static const FontGroup* currentFontGroup() { return instance()->m_currentFontGroup; }
    static std::string currentFontGroupSku();
    const FontGroup* GetFontGroup(std::string_view sku) const;

    /// For a text authored with that font: it, else the group's default, else the dummy font.
    std::shared_ptr<Font> GetFontAsset(std::string_view fontAssetName) const;
    /// The font's material of a style such as "_Stroke", or none.
    std::shared_ptr<Material> TryGetSharedMaterial(const std::string& fontName, const std::string& materialID);
    std::string Dump() const;

    static std::string GetNonEditorName(std::string_view name);
    static std::string GetMaterialIDFromName(std::string_view fontName, std::string_view materialName);

    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { OnLanguageChanged(); }

private:
    void OnFrame() override;
    void OnLanguageChanged();
    void ChangeState(State state);
    const FontGroup* GroupOfCurrentLanguage() const;
    void LoadCurrentGroup();
    std::string GetFontAssetPath(std::string_view fontName) const;

    std::string m_fontsDir;
    std::shared_ptr<Font> m_dummyFont;

    std::map<std::string, FontGroup, std::less<>> m_fontGroups;
    const FontGroup* m_currentFontGroup = nullptr;
    // In both, none records something that was looked for in vain.
    std::map<std::string, std::shared_ptr<Font>> m_fontsCache;
    std::map<std::string, std::shared_ptr<Material>> m_sharedMaterialsCache;  // by path
    State m_state = State::IDLE;
    float m_timer = 0.f;
    bool m_ready = false;
};

/// Gives the text on its object the current language's font, in the style it was authored with, and hides it during a
/// swap.
class FontReplacer : public Component, public IBroadcastListener {
    CLASS(FontReplacer, Component)

public:
    /// May be none.
    Ptr<Text> text() const;
    void OnFontChangeStarted();
    void OnFontChangeFinished();

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    // Described, so that a copy made during a swap recovers too.
    std::string m_originalFontName;
    std::shared_ptr<Material> m_originalMaterial;  // none for the font's own
    bool m_hidesText = false;
};

}  // namespace game
