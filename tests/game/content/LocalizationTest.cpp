/*
 * Drives LocalizationManager from small language files, through parsing, references, parameters,
 * debug modes and reloading. The fixture's Speak packages the text for language "one", registers
 * two languages and loads the first, after which a test reads texts back by tid. Damaged or
 * circular input must still give bounded, usable texts.
 */
#include "engine/base/Random.h"
#include "game/ContentFixture.h"
#include "game/content/LocalizationManager.h"
#include "game/core/files/FileUtils.h"

namespace game {
namespace {

class Localization : public ContentFixture {
protected:
    void Speak(std::string_view file) {
        Package("Texts/one.txt", file);
        const LocalizationManager::LanguageItemData languages[]{
            {.m_strSKU = "one", .m_strISOCode = "de-DE", .m_strLanguageFile = "one"},
            {.m_strSKU = "two", .m_strLanguageFile = "two"}};
        m_texts.Initialise(languages, "one", "Texts");
        // "unknown" is not listed, so the load goes through the default language "one".
        ASSERT_TRUE(m_texts.SetLanguage("unknown"));
    }

    LocalizationManager m_texts;
};

TEST_F(Localization, ReadsLinesAndResolvesReferences) {
    // A line that ends at its equals sign is no text, and leaves the tid as it was.
    Speak("A=old\r\n A = Hello \r\nB=<A> <b><A></b> a=b\\nc\n=x\nC=\nno equals\nA=");
    // Only the first equals sign splits a line, so "a=b" survives in the text. A backslash
    // followed by n becomes a line break, and <b>, which names no tid, stays as markup.
    EXPECT_EQ(m_texts.Localize("B"), "Hello <b>Hello</b> a=b\nc");
    // The later line replaces "old", and the spaces and carriage return around key and text are
    // trimmed.
    EXPECT_EQ(m_texts.Localize("A"), "Hello");
    // A tid without a text comes back with a # in front; the empty tid gives an empty string.
    EXPECT_EQ(m_texts.Localize("C"), "#C");
    EXPECT_EQ(m_texts.Localize(""), "");
    EXPECT_EQ(m_texts.GetCurrentLanguageSKU(), "one");
    EXPECT_EQ(m_texts.Culture().decimalSeparator, ",");
}

TEST_F(Localization, ALanguageNotListedWithNoDefaultToFallBackOnIsRefusedAndTheTextsStay) {
    Speak("A=Hello");
    m_texts.Initialise({}, "one", "Texts");
    EXPECT_FALSE(m_texts.SetLanguage("two"));
    EXPECT_EQ(m_texts.GetCurrentLanguageSKU(), "one");
    EXPECT_EQ(m_texts.Localize("A"), "Hello");
}

TEST_F(Localization, FillsEachParameterOnce) {
    const auto fill = LocalizationManager::ReplaceParameters;
    // Once at least one parameter is given, a placeholder beyond the list becomes empty; with no
    // parameters the text is left as it is.
    EXPECT_EQ(fill("%U0 of %U1", {"3"}), "3 of ");
    EXPECT_EQ(fill("%U0", {}), "%U0");
    // Inserted text is not searched again, so a parameter that looks like a placeholder stays
    // literal.
    EXPECT_EQ(fill("%U0 %U1", {"%U0", "%U0"}), "%U0 %U0");
    // %U without digits is kept, and a number too large for an index counts as a missing
    // parameter.
    EXPECT_EQ(fill("100%U, %U99999999999999%U", {"x"}), "100%U, %U");
    // The digits are read as a whole: %U10 is the eleventh parameter, "k", not "b" followed by 0.
    EXPECT_EQ(fill("%U1 %U10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}), "b k");
}

TEST_F(Localization, CyclesAndRunawayReferencesEnd) {
    std::string file = "A=a<B>\nB=b<A>\nL40=x\n";
    // Each line names the next one twice, so full expansion of L0 would double forty times, to
    // 2^40 copies of x.
    for (int i = 0; i < 40; ++i) file += fmt::format("L{0}=<L{1}><L{1}>\n", i, i + 1);
    Speak(file);
    EXPECT_EQ(m_texts.Localize("A"), "ab<A>");
    EXPECT_LT(m_texts.Localize("L0").size(), 2000u);
}

TEST_F(Localization, ADamagedFileStillGivesTexts) {
    std::string file;
    for (int i = 0; i < 300; ++i) {
        file += fmt::format("T{}=x", i);
        // The length 12 takes in the final zero byte. With no line break or equals sign among the
        // pieces, each line keeps its own tid and its leading x.
        for (int k = 0; k < 20; ++k) file += std::string_view("<>%U0T1\\n\xff\xe9\0", 12)[Random::Range(0, 12)];
        file += '\n';
    }
    Speak(file);
    m_texts.setDebugMode(LocalizationDebugMode::EXTRA_SIZE_30);
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(m_texts.Localize(fmt::format("T{}", i), {"%U0"}).starts_with('x'));
}

TEST_F(Localization, DebugModesDistortByCharacters) {
    Speak("A=a 龙\nB=一二三四五\nC=%U0");
    m_texts.setDebugMode(LocalizationDebugMode::EXTRA_SIZE_100);
    // Three characters grow to six, counted as characters and not bytes; the space that joins the
    // repeat is one of them.
    EXPECT_EQ(m_texts.Localize("A"), "a 龙 a ");
    // Five characters make 6.5, 7.5, 10 and 2.5, and half a character counts as a whole one: 7, 8,
    // 10 and 3.
    const std::pair<LocalizationDebugMode, std::string_view> sizes[] = {
        {LocalizationDebugMode::EXTRA_SIZE_30, "一二三四五一二"},
        {LocalizationDebugMode::EXTRA_SIZE_50, "一二三四五一二三"},
        {LocalizationDebugMode::EXTRA_SIZE_100, "一二三四五一二三四五"},
        {LocalizationDebugMode::REDUCED_SIZE_50, "一二三"},
    };
    for (const auto& [mode, text] : sizes) {
        m_texts.setDebugMode(mode);
        EXPECT_EQ(m_texts.Localize("B"), text) << static_cast<int>(mode);
        EXPECT_EQ(m_texts.Localize("C", {""}), "") << "a text filled to nothing has nothing to repeat";
    }
    m_texts.setDebugMode(LocalizationDebugMode::SHOW_TIDS);
    // Localize now answers with the tid itself, while Get still gives the text.
    EXPECT_EQ(m_texts.Localize("B") + m_texts.Get("A"), "Ba 龙");
}

TEST_F(Localization, AFillLastsUntilTheNextLoadWhichPrefersAStoredCopy) {
    Package("Texts/two.txt", "A=zwei\nB=zwei");
    Speak("A=eins");
    m_texts.FillEmptyTids("two");
    // The fill adds only what is missing: A keeps its own text and B comes from "two".
    EXPECT_EQ(m_texts.Get("A") + m_texts.Get("B"), "einszwei");
    ASSERT_TRUE(FileUtils::WriteFileInDeviceStorage("Texts/one.txt", "A=copy"));
    EXPECT_TRUE(m_texts.SetLanguage("one"));
    EXPECT_EQ(m_texts.Get("A") + m_texts.Get("B"), "einszwei") << "the language already set is not read again";
    m_texts.ReloadLanguage();
    // The reload reads the stored copy in place of the packaged file and drops the filled B, which
    // is missing again.
    EXPECT_EQ(m_texts.Get("A") + m_texts.Get("B"), "copy#B");
}

}  // namespace
}  // namespace game
