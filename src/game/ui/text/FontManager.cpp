/*
 * Loads the fonts of the current language's group and, when the language needs another group,
 * steps through a timed swap: announce the start, drop the caches, unload, load, announce the end.
 * Each FontReplacer answers the first announcement by putting its text on the dummy font and
 * hiding it, and the second by fetching font and material through the manager's caches. Init fills
 * the groups, loads the current one and then sends both announcements, which catches up the
 * replacers created before it.
 */
#include "game/ui/text/FontManager.h"

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

// A swap waits 0.3 s after its start and 0.1 s in each of the two states that follow, 0.5 s in
// all, plus a frame each for loading and finishing.
constexpr float RELEASE_SECONDS = 0.3f;
constexpr float STEP_SECONDS = 0.1f;

/// Plain Chinese does not read against the boss's lair, except on the parchment of the question about leaving.
bool NeedsBossStroke(const Text& text) {
    if (SceneController::mode() != SceneController::Mode::BOSS || InstanceManager::menuSceneController()) return false;
    const std::shared_ptr<Material> material = text.sharedMaterial();
    const Ptr<Localizer> localizer = text.GetComponent<Localizer>();
    return material && Strings::Contains(material->name(), "FNT_ZH_Simpl Material") &&
           !(localizer && localizer->tid() == "TID_CONFIRM_EXIT_RUN_MESSAGE");
}

}  // namespace

DESCRIBE(FontManager, m_fontsDir, m_dummyFont)
DESCRIBE(FontReplacer, m_originalFontName, m_originalMaterial, m_hidesText)

FontGroup::FontGroup(const DefinitionNode& definition)
    : sku(definition.sku()),
      fontAssets(Strings::Words(definition.Get("fonts"), ";")),
      defaultFont(definition.Get("defaultFont")) {
    // A group that lists "A;B" and names no default falls back on A.
    if (defaultFont.empty() && !fontAssets.empty()) defaultFont = fontAssets.front();
}

void FontManager::Init() {
    if (m_ready) return;
    for (const Definition& group :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::FONT_GROUPS)) {
        // m_currentFontGroup points into this map. Its entries never move, and none is added after
        // Init, so the pointer stays valid.
        m_fontGroups.insert_or_assign(group->sku(), FontGroup(*group));
    }
    LoadCurrentGroup();
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    m_ready = true;
    // For the texts that were made before now.
    Broadcaster::Broadcast<BroadcastEventType::FONT_CHANGE_STARTED>();
    Broadcaster::Broadcast<BroadcastEventType::FONT_CHANGE_FINISHED>();
}

std::string FontManager::currentFontGroupSku() {
    return currentFontGroup() ? currentFontGroup()->sku : std::string();
}

const FontGroup* FontManager::GetFontGroup(std::string_view sku) const {
    const auto found = m_fontGroups.find(sku);
    return found == m_fontGroups.end() ? nullptr : &found->second;
}

const FontGroup* FontManager::GroupOfCurrentLanguage() const {
    const Definition language = DefinitionsManager::SharedInstance()->GetDefinition(
        DefinitionsCategory::LOCALIZATION, LocalizationManager::SharedInstance()->GetCurrentLanguageSKU());
    return language ? GetFontGroup(language->Get("fontGroup")) : nullptr;
}

void FontManager::LoadCurrentGroup() {
    m_currentFontGroup = GroupOfCurrentLanguage();
    // With no group the cache stays empty and GetFontAsset gives the dummy font.
    if (!m_currentFontGroup) return;
    for (const std::string& font : m_currentFontGroup->fontAssets) {
        m_fontsCache[font] = Resources::Load<Font>(GetFontAssetPath(font));
    }
}

std::string FontManager::GetFontAssetPath(std::string_view fontName) const {
    // Every font sits in a folder of its own name: FNT_A in the directory Fonts gives
    // Fonts/FNT_A/FNT_A.
    return fmt::format("{0}/{1}/{1}", m_fontsDir, fontName);
}

std::string FontManager::GetNonEditorName(std::string_view name) {
    return Strings::Replace(name, "_Editor", "");
}

std::string FontManager::GetMaterialIDFromName(std::string_view fontName, std::string_view materialName) {
    // What is left is the style: font FNT_A_Editor with material FNT_A_Stroke gives "_Stroke",
    // because the editor suffix is dropped from both names first.
    return Strings::Replace(GetNonEditorName(materialName), GetNonEditorName(fontName), "");
}

std::shared_ptr<Font> FontManager::GetFontAsset(std::string_view fontAssetName) const {
    auto found = m_fontsCache.find(GetNonEditorName(fontAssetName));
    if (found == m_fontsCache.end() && m_currentFontGroup) found = m_fontsCache.find(m_currentFontGroup->defaultFont);
    // A font that is in the cache but failed to load gives the dummy font, not the group's
    // default.
    return found != m_fontsCache.end() && found->second ? found->second : m_dummyFont;
}

std::shared_ptr<Material> FontManager::TryGetSharedMaterial(const std::string& fontName,
                                                            const std::string& materialID) {
    // Only the first request for a path loads anything. A failed one leaves an empty entry, so a
    // missing style is not looked for again until a swap clears the cache.
    const auto [entry, isNew] = m_sharedMaterialsCache.try_emplace(GetFontAssetPath(fontName) + materialID);
    if (isNew) entry->second = Resources::Load<Material>(entry->first);
    return entry->second;
}

std::string FontManager::Dump() const {
    const auto list = [](const auto& cache) {
        std::string lines;
        for (const auto& [key, asset] : cache) lines += fmt::format("\t{}: {}\n", key, asset ? asset->name() : "NULL");
        return lines;
    };
    return fmt::format("<color=orange>FONT MANAGER DUMP</color>\nFonts Cache:\n{}\nShared Materials Cache:\n{}",
                       list(m_fontsCache), list(m_sharedMaterialsCache));
}

void FontManager::OnLanguageChanged() {
    // The group is null from the start of a swap until LOADING_FONT, so a change of language in
    // that time starts the swap over. Two languages that share a group need no swap.
    if (!m_currentFontGroup || m_currentFontGroup != GroupOfCurrentLanguage()) ChangeState(State::LOOSING_REFERENCES);
}

// In real time: a language chosen over a paused run must not leave every text hidden.
void FontManager::OnFrame() {
    if (m_state == State::IDLE) return;
    m_timer -= Time::UnscaledDelta();
    if (m_timer > 0.f) return;
    // Relies on the order in which the states are declared: each leads to the next one, and FINISH
    // back to IDLE.
    ChangeState(m_state == State::FINISH ? State::IDLE : static_cast<State>(static_cast<int>(m_state) + 1));
}

void FontManager::ChangeState(State state) {
    m_state = state;
    switch (state) {
        case State::IDLE: break;
        case State::LOOSING_REFERENCES:
            // Comes before the caches are cleared, so that the texts have let go of the old fonts
            // by the time UNLOADING_ASSETS unloads what is unused.
            Broadcaster::Broadcast<BroadcastEventType::FONT_CHANGE_STARTED>();
            m_fontsCache.clear();
            m_sharedMaterialsCache.clear();
            m_currentFontGroup = nullptr;
            m_timer = RELEASE_SECONDS;
            break;
        case State::UNLOADING_ASSETS: Resources::UnloadUnused(); [[fallthrough]];
        case State::GC: m_timer = STEP_SECONDS; break;
        // Sets no timer: the old one has run out, so the next frame goes on to FINISH.
        case State::LOADING_FONT: LoadCurrentGroup(); break;
        case State::FINISH: Broadcaster::Broadcast<BroadcastEventType::FONT_CHANGE_FINISHED>(); break;
    }
}

Ptr<Text> FontReplacer::text() const {
    return GetComponent<Text>();
}

void FontReplacer::OnCreate() {
    if (!text()) return;
    // A copy brings the authored name along. Reading it from the text again could record the dummy
    // font, or another language's, as the authored one.
    if (m_originalFontName.empty()) {
        m_originalFontName = text()->font()->name();
        m_originalMaterial = text()->material();
    }
    Broadcaster::AddListener(BroadcastEventType::FONT_CHANGE_STARTED, this);
    Broadcaster::AddListener(BroadcastEventType::FONT_CHANGE_FINISHED, this);
    // Until the manager is ready there is no font to fetch; the announcements at the end of Init
    // reach this text instead.
    if (!FontManager::isInstanceCreated() || !FontManager::instance()->isReady()) return;

    // In IDLE and FINISH the end has already been announced, so the font is applied here. In the
    // other states the text hides and waits for that announcement.
    const FontManager::State state = FontManager::instance()->state();
    state == FontManager::State::IDLE || state == FontManager::State::FINISH ? OnFontChangeFinished()
                                                                             : OnFontChangeStarted();
}

void FontReplacer::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::FONT_CHANGE_STARTED, this);
    Broadcaster::RemoveListener(BroadcastEventType::FONT_CHANGE_FINISHED, this);
}

void FontReplacer::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (text()) eventType == BroadcastEventType::FONT_CHANGE_STARTED ? OnFontChangeStarted() : OnFontChangeFinished();
}

void FontReplacer::OnFontChangeStarted() {
    text()->setFont(FontManager::instance()->dummyFont());
    // A swap that starts over announces its start twice. The second time the text is already
    // disabled, and a plain assignment would forget that it has to be shown again.
    m_hidesText |= text()->enabled();
    text()->setEnabled(false);
}

void FontReplacer::OnFontChangeFinished() {
    FontManager& manager = *FontManager::instance();
    const std::shared_ptr<Font> font = manager.GetFontAsset(m_originalFontName);
    text()->setFont(font);
    // Any text material suits any font, so the authored one serves where the new font has none of its style.
    if (m_originalMaterial && font->name() != m_originalFontName) {
        // A text authored with FNT_A and FNT_A_Stroke that now gets FNT_B asks for FNT_B's own
        // "_Stroke" material.
        const std::string style = FontManager::GetMaterialIDFromName(m_originalFontName, m_originalMaterial->name());
        const std::shared_ptr<Material> own = manager.TryGetSharedMaterial(font->name(), style);
        text()->setMaterial(own ? own : m_originalMaterial);
    }
    // A text that was already disabled when the swap began stays disabled.
    if (std::exchange(m_hidesText, false)) text()->setEnabled(true);
    // Has to come last, since the check reads the name of the material chosen above.
    if (NeedsBossStroke(*text())) text()->setMaterial(manager.TryGetSharedMaterial(font->name(), "_Stroke_Shadow"));
}

}  // namespace game
