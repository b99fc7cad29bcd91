/*
 * Turns a text id and its replacements into the label's text in the current language, applying the
 * letter case last. Localize with an id stores its input and refreshes, and the same refresh runs
 * at each enable, at start and at each change of language. Set drops the id and marks the text as
 * literal, so that those refreshes leave it alone.
 */
#include "game/ui/text/Localizer.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/content/LocalizationManager.h"
#include "game/core/debug/Assert.h"
#include "game/ui/text/ComposedText.h"

namespace game {
namespace {

/// A word that is all capitals already stays so.
std::string ToTitleCase(std::string_view text, const Culture& culture) {
    std::vector<std::string> words = Strings::Split(text, ' ');
    for (std::string& word : words) {
        if (word == Strings::ToUpper(word, culture)) continue;
        // The first character can take several bytes, so the rest of the word begins at
        // first.size(), not at 1.
        const std::string first = Strings::FirstCharacters(word, 1);
        word = Strings::ToUpper(first, culture) + Strings::ToLower(word.substr(first.size()), culture);
    }
    return Strings::Join(words, " ");
}

}  // namespace

DESCRIBE(Localizer, m_tid, m_caseType, m_replacements, Set)
DESCRIBE(LocalizerByPlatform, m_androidTid, m_iosTid)
DESCRIBE(LocalizerSystem)

std::string Localizer::ApplyCase(Case caseType, std::string text) {
    const Culture& culture = LocalizationManager::SharedInstance()->Culture();
    switch (caseType) {
        case Case::DEFAULT: break;
        case Case::UPPER_CASE: text = Strings::ToUpper(text, culture); break;
        case Case::LOWER_CASE: text = Strings::ToLower(text, culture); break;
        case Case::TITLE_CASE: text = ToTitleCase(text, culture); break;
    }
    // Undoes the case inside tags: "<COLOR=RED>" becomes "<color=red>", values included. The
    // search goes on behind each tag, and a "<" that is never closed ends it.
    for (size_t start = text.find('<'); start != std::string::npos; start = text.find('<', start)) {
        const size_t end = text.find('>', start);
        if (end == std::string::npos) break;
        const std::string tag = Strings::ToLower(text.substr(start, end - start), culture);
        text.replace(start, end - start, tag);
        start += tag.size();
    }
    return text;
}

Ptr<Text> Localizer::text() const {
    return GetComponent<Text>();
}

void Localizer::OnCreate() {
    DebugUtils::Assert(text(), "Required member!", this);
}

void Localizer::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Localize();
}

void Localizer::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void Localizer::Localize(std::string_view tid, std::vector<std::string> replacements) {
    // Otherwise the composed text would replace this one at the next change of language.
    if (const Ptr<ComposedText> composed = GetComponent<ComposedText>()) composed->Stop();
    m_tid = tid;
    m_replacements = std::move(replacements);
    Localize();
    m_ignoreLanguageChange = false;
}

void Localizer::Localize() {
    const Ptr<Text> target = text();
    if (!target) return;
    if (!m_tid.empty()) {
        const Ptr<LocalizationManager> texts = LocalizationManager::SharedInstance();
        // Translates a copy: the stored ids are needed again for the next language.
        std::vector<std::string> replacements = m_replacements;
        for (std::string& replacement : replacements)
            if (texts->Has(replacement)) replacement = texts->Localize(replacement);
        target->setText(ApplyCase(m_caseType, texts->Localize(m_tid, replacements)));
    } else if (!m_ignoreLanguageChange) {
        target->setText({});
    }
}

void Localizer::Set(std::string_view literal) {
    m_tid.clear();
    m_replacements.clear();
    // Without this the next refresh would find no id and empty the label.
    m_ignoreLanguageChange = true;
    if (const Ptr<Text> target = text()) target->setText(literal);
}

void LocalizerByPlatform::OnCreate() {
    Localizer::OnCreate();
    // Replaces any id the base held, so the inherited refreshes show this one.
    m_tid = m_androidTid;
}

}  // namespace game
