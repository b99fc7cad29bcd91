/*
 * Checks what the game's labels and number writers put on screen: texts that follow the language,
 * counters, currency icons, feedback texts, tapped links and formatted figures. A label test makes
 * its object with Spawn or from a description given to Show, acts on one component and reads the
 * Text beside it. The language and the time scale are set through shared calls rather than held by
 * a label, so a test sets what it depends on before it reads. Effects that take time are stepped
 * with RunFrames or RunFor first.
 */
#include "UiTest.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/ui/UIConstants.h"
#include "game/ui/UIUtils.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/FontManager.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"
#include "game/ui/text/TextEffects.h"
#include "game/ui/text/UIFeedbackText.h"

namespace game {

class LabelTest : public UiTest {};

TEST_F(LabelTest, AnIdFollowsTheLanguageAndALiteralDoesNot) {
    Localizer& label = *Spawn("UI/Kit/Label").AddComponent<Localizer>();
    label.Localize("TID_GEN_YES");
    EXPECT_EQ(label.text()->text(), "Yes");
    SetLanguage("lang_chinese");
    EXPECT_EQ(label.text()->text(), "是");
    // Set replaces the id with a literal, so the switch back to English must leave 12:00 and not
    // bring back Yes.
    label.Set("12:00");
    SetLanguage("lang_english");
    EXPECT_EQ(label.text()->text(), "12:00");
}

// A replacement that is a text id is written in the language of the moment; any other stays as it was given.
TEST_F(LabelTest, AReplacementThatIsAnIdFollowsTheLanguage) {
    Localizer& label = *Spawn("UI/Kit/Label").AddComponent<Localizer>();
    label.Localize("TID_DRAGON_UNLOCK", {"TID_DRAGON_BABY_NAME"});
    EXPECT_EQ(label.text()->text(), "Cinder is yours!");
    SetLanguage("lang_chinese");
    EXPECT_EQ(label.text()->text(), "小火苗归你了！");
    // The unknown id is put in as given, while the sentence around it is still looked up in
    // Chinese.
    label.Localize("TID_DRAGON_UNLOCK", {"TID_NO_SUCH_TEXT"});
    EXPECT_EQ(label.text()->text(), "TID_NO_SUCH_TEXT归你了！");
}

// A text put together by code follows the language until the label is given an id of its own, which then holds.
TEST_F(LabelTest, AComposedTextFollowsTheLanguageUntilTheLabelIsGivenAnId) {
    Localizer& label = *Spawn("UI/Kit/Label").AddComponent<Localizer>();
    // The text is passed as a function, not a finished string, so that it can be made anew when
    // the language changes.
    ComposedText::Show(*label.text(),
                       [] { return LocalizationManager::SharedInstance()->Localize("TID_GEN_YES") + "!"; });
    EXPECT_EQ(label.text()->text(), "Yes!");
    SetLanguage("lang_chinese");
    EXPECT_EQ(label.text()->text(), "是!");
    // Giving an id must end the function's hold: if it still ran at the next switch, the label
    // would read Yes! instead of No.
    label.Localize("TID_GEN_NO");
    SetLanguage("lang_english");
    EXPECT_EQ(label.text()->text(), "No");
}

// The label kept for texts shown before the fonts are ready behaves as any other.
TEST_F(LabelTest, ALabelOfEitherKindShowsItsIdFromTheStartAndWithoutATextSaysSo) {
    for (const std::string kind : {"Localizer", "LocalizerSystem"}) {
        SCOPED_TRACE(kind);
        // Each round starts in English, whatever language was left behind.
        SetLanguage("lang_english");
        SceneObject& object = Show("{'rect': {}, 'components': {'Text': {}, '" + kind +
                                   "': {'tid': 'TID_GEN_YES', 'caseType': 'UPPER_CASE'}}}");
        // Both kinds are found through the Localizer type, so the class name is checked to prove
        // that the described kind was really made.
        Localizer& label = *object.GetComponent<Localizer>();
        EXPECT_EQ(label.objectClass().name(), kind);
        EXPECT_EQ(object.GetComponent<Text>()->text(), "YES");
        SetLanguage("lang_chinese");
        EXPECT_EQ(object.GetComponent<Text>()->text(), "是");
        // The case rule is for looked-up texts: Hello keeps its small letters under UPPER_CASE,
        // while the id given afterwards comes out as NO.
        label.Set("Hello");
        SetLanguage("lang_english");
        EXPECT_EQ(object.GetComponent<Text>()->text(), "Hello") << "a literal stays";
        label.Localize("TID_GEN_NO");
        EXPECT_EQ(object.GetComponent<Text>()->text(), "NO");

        // This object has no Text for the label to write to, and the error must have been reported
        // within the frames run here.
        Show("{'rect': {}, 'components': {'" + kind + "': {'tid': 'TID_GEN_YES'}}}");
        RunFrames();
        EXPECT_TRUE(TakeError("Required member!"));
    }
}

TEST_F(LabelTest, CaseRulesLeaveTagsInSmallLetters) {
    using enum Localizer::Case;
    // A tag is lowered whole, so #Ff0000 becomes #ff0000 between capitals. The last <c has no
    // closing bracket, so it counts as text and becomes <C.
    EXPECT_EQ(Localizer::ApplyCase(UPPER_CASE, "a <color=#Ff0000>b</color> <c"), "A <color=#ff0000>B</color> <C");
    EXPECT_EQ(Localizer::ApplyCase(DEFAULT, "<B>Big"), "<b>Big");
    // Each word gets a capital, accented letters included, and the rest goes to small letters,
    // except in a word that is all capitals: mORE becomes More but XP stays.
    EXPECT_EQ(Localizer::ApplyCase(TITLE_CASE, "éat mORE XP"), "Éat More XP");
}

TEST_F(LabelTest, AnotherFontGroupHidesTextsForHalfASecondEvenWhilePaused) {
    // The language is set before the font manager starts, so that it begins with the Chinese
    // fonts.
    SetLanguage("lang_chinese");
    FontManager::instance()->Init();
    const Text& text = *Show(R"({'rect': {}, 'components': {'FontReplacer': {}, 'Text': {
        'font': 'UI/Fonts/FNT_ZH_Simpl/FNT_ZH_Simpl', 'material': 'UI/Fonts/FNT_ZH_Simpl/FNT_ZH_Simpl_Stroke'}}})")
                            .GetComponent<Text>();
    Time::setScale(0.f);
    // Setting the same language again needs no other fonts, so the text must not be hidden.
    SetLanguage("lang_chinese");
    EXPECT_TRUE(text.enabled());
    SetLanguage("lang_english");
    // Still hidden at 0.45 s and back by 0.75 s, on either side of the half second. The time scale
    // is 0, so the wait runs on unscaled time.
    RunFor(0.45);
    EXPECT_FALSE(text.enabled());
    RunFor(0.3);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.font()->name(), "FNT_Default");
    // The stroke variant of the material is kept across the change of font.
    EXPECT_EQ(text.material()->name(), "FNT_Default_Stroke");
}

TEST_F(LabelTest, ACountBeyond32BitsRisesSteadilyToItsExactEnd) {
    // A float of this size moves in steps of 2^29, over half a billion, so a count held in one
    // could not show a rise of 1000.
    constexpr int64_t START = 9'000'000'000'000'001;
    NumberTextAnimator& counter = *Spawn("UI/Kit/Label").AddComponent<NumberTextAnimator>();
    counter.SetValue(START, false);
    counter.SetValue(START + 1000, true);
    // Each round must raise the count by less than 150, so the climb takes at least seven. ASSERT
    // leaves the test if the count stalls; with EXPECT the loop could run forever.
    for (int64_t last = START; last != START + 1000; last = counter.currentValue()) {
        RunFrames();
        ASSERT_GT(counter.currentValue(), last);
        ASSERT_LT(counter.currentValue(), last + 150);
    }
    EXPECT_EQ(counter.text()->text(), "9,000,000,000,001,001");
}

TEST_F(LabelTest, ACurrencyCountWritesItsNumberInFullBesideItsCurrencysIcon) {
    // The second row names no alignment, so it also checks that the icon stands on the right by
    // default.
    for (const auto& [fields, currency, alignment] :
         {std::tuple("'currency': 'HARD', 'alignment': 'LEFT'", Currency::HARD, UIConstants::IconAlignment::LEFT),
          std::tuple("'currency': 'SOFT'", Currency::SOFT, UIConstants::IconAlignment::RIGHT)}) {
        SCOPED_TRACE(fields);
        SceneObject& label =
            Show(fmt::format("{{'rect': {{}}, 'components': {{'Text': {{}}, "
                             "'CurrencyTextAnimator': {{{}}}}}}}",
                             fields));
        auto& counter = *label.GetComponent<CurrencyTextAnimator>();
        counter.SetValue(12345, false);
        const std::string text = label.GetComponent<Text>()->text();
        EXPECT_EQ(text, UIConstants::GetIconString("12,345", UIConstants::GetCurrencyIcon(currency), alignment));
        EXPECT_NE(text.find("12,345"), std::string::npos) << "in full, not in thousands";
        // The number found past position 0 means that the icon's tag stands before it. This checks
        // the side without relying on GetIconString, which made the expected text above.
        const bool iconFirst = text.find("12,345") > 0;
        EXPECT_EQ(iconFirst, alignment == UIConstants::IconAlignment::LEFT) << text;
    }
}

TEST_F(LabelTest, AnEvolutionCountIsGreenOnceEnoughWhiteShortOfItAndFaintAtNone) {
    SceneObject& label = Spawn("UI/Kit/Label");
    // One label serves all rows, so each call must replace the colour left by the row before.
    // Exactly 4 of 4 already counts as enough.
    const std::tuple<int, std::string, Color32> cases[] = {{5, "5 / 4", Color32(9, 255, 0)},
                                                           {4, "4 / 4", Color32(9, 255, 0)},
                                                           {3, "3 / 4", Color32(255, 255, 255)},
                                                           {0, "0 / 4", Color32(255, 255, 255, 81)}};
    for (const auto& [current, text, color] : cases) {
        // The needed amount is passed before the current one, though the text puts the current one
        // first: 4 and 5 give 5 / 4.
        UIUtils::tintEvolutionItemAmount(&label, 4, current);
        EXPECT_EQ(label.GetComponent<Text>()->text(), text);
        EXPECT_EQ(Color32(label.GetComponent<Text>()->color()), color) << text;
    }
}

TEST_F(LabelTest, AButtonForAFeatureToComeSaysSoOverItsPlace) {
    // The first button gives neither text nor place and so shows the defaults; the second sets
    // both.
    SceneObject& bar = Show(R"({'rect': {}, 'children': {
        'soon': {'rect': {}, 'components': {'Image': {}, 'Button': {'onClick': 'OnWipButton'}, 'MenuWipButton': {}}},
        'later': {'rect': {}, 'components': {'Image': {}, 'Button': {'onClick': 'OnWipButton'},
                  'MenuWipButton': {'tid': 'TID_GEN_YES', 'pos': [0.25, 0.75]}}}}})");
    // Where it shows, on the whole screen's rectangle.
    const auto said = [&](std::string_view button) {
        bar.Find(button)->GetComponent<Button>()->Press();
        const Ptr<UIFeedbackText> text = bar.GetComponentInChildren<UIFeedbackText>();
        // Without a text the pair is empty, so the checks below fail instead of reading through a
        // null pointer.
        if (!text) return std::pair(std::string(), Vec2());
        const Vec2 at = screen().InverseTransformPoint(text->transform().position()).xy();
        // The place is turned into a fraction of the screen: on a rectangle from (-500, -250) of
        // size 1000 by 500, the point (-250, 125) gives (0.25, 0.75).
        return std::pair(text->text()->text(), (at - screen().rect().min()) / screen().rect().size());
    };
    const auto [soon, middle] = said("soon");
    EXPECT_EQ(soon, "Coming soon");
    EXPECT_LT(Vec2::Distance(middle, {0.5f, 0.5f}), 0.01f);
    const auto [later, corner] = said("later");
    EXPECT_EQ(later, "Yes");
    EXPECT_LT(Vec2::Distance(corner, {0.25f, 0.75f}), 0.01f);
    // No frames are run between the two presses, so the older text must be gone from the tree as
    // soon as the newer one is up.
    EXPECT_EQ(bar.GetComponentsInChildren<UIFeedbackText>().size(), 1u) << "a text replaces the one before";
}

TEST_F(LabelTest, AFeedbackTextReplacesItsNamesakeAndLastsItsDuration) {
    // A Ref turns false once its object is destroyed, which is how the test sees each text go.
    const Ref older = UIFeedbackText::CreateAndLaunch("a", Vec2(0.5f, 0.5f), &screen()).get();
    const Ref newer = UIFeedbackText::CreateAndLaunch("b", Vec2(0.5f, 0.5f), &screen()).get();
    newer->setDuration(4.f);
    Time::setScale(0.f);
    // After one second any entrance is over: the newer text stands at full size and full alpha,
    // although scaled time is stopped.
    RunFor(1);
    EXPECT_FALSE(older);
    EXPECT_EQ(newer->transform().localScale(), Vec3::one);
    EXPECT_EQ(newer->text()->color().a, 1.f);
    // 4.2 s in all, just past the 4 s set after the launch.
    RunFor(3.2);
    EXPECT_FALSE(newer);
}

TEST_F(LabelTest, OnlyWebLinksAreOpened) {
    // The scheme is matched whatever its case, but it must be whole and at the very start: httpx
    // fails, and so does an address that follows other characters.
    EXPECT_TRUE(TextLinkOpener::IsWebAddress("HTTPS://example.com"));
    for (const char* link : {"file:///etc/passwd", "mailto:a@b", "-x http://a", "httpx://a"}) {
        EXPECT_FALSE(TextLinkOpener::IsWebAddress(link)) << link;
    }
}

// A tap on a text opens the web link under it, a little later; a link of any other kind, or a tap beside the links,
// opens nothing.
TEST_F(LabelTest, ATapOpensTheWebLinkUnderItAndNoOtherKind) {
    TextLinkOpener& opener = *Show(R"({'rect': {'size': [200, 200]}, 'components': {'TextLinkOpener': {},
            'Text': {'text': '<link=mailto:a@b>mm</link><link=https://example.com/help>mm</link>'}}})")
                                  .GetComponent<TextLinkOpener>();
    RunFrames();
    // The two links lie side by side about the middle, so 20 to the left meets the mail link and
    // 20 to the right the web link. A tap 80 off vertically is still inside the 200 by 200
    // rectangle but beside the text.
    const Vec2 middle = Screen::Size() / 2.f;
    const auto tap = [&](Vec2 at) {
        PointerEvent event;
        event.position = at;
        opener.OnPointerClick(event);
        // The link is opened a little after the tap, so reading it at once would give the one
        // before.
        RunFor(0.2);
        return Device::LastLink();
    };
    // The last link may be left from earlier, so it is compared with, not assumed to be empty.
    const std::string before = Device::LastLink();
    EXPECT_EQ(tap(middle - Vec2(20.f, 0.f)), before) << "a mail address";
    EXPECT_EQ(tap(middle + Vec2(20.f, 0.f)), "https://example.com/help");
    EXPECT_EQ(tap(middle - Vec2(20.f, 0.f)), "https://example.com/help") << "a mail address";
    EXPECT_EQ(tap(middle + Vec2(0.f, 80.f)), "https://example.com/help") << "beside the links";
}

TEST_F(LabelTest, NumbersAreWrittenAsAPlayerExpects) {
    using enum UIUtils::eNumberFormatType;
    // FormatCurrency writes 9,999 in full and 15,000 as 15K, and stays with M for billions. 112
    // ends in 2 but takes th because its last two digits are 12. The 1K format stays with K even
    // at 2,500,000, and 0.456 is rounded to two decimals.
    const std::pair<std::string, std::string> cases[] = {
        {UIConstants::FormatCurrency(9'999), "9,999"},
        {UIConstants::FormatCurrency(15'000), "15K"},
        {UIConstants::FormatCurrency(5'000'000'000), "5,000M"},
        {UIConstants::GetIconString(100, UIConstants::IconType::COINS, UIConstants::IconAlignment::LEFT),
         "<sprite name=\"icon_sc\">100"},
        {UIUtils::FormatOrdinalNumber(112), "112th"},
        {UIUtils::FormatOrdinalNumber(21, UIUtils::OrdinalSuffixFormat::SUPERSCRIPT), "21<sup>st</sup>"},
        {UIUtils::formatNumber(998.5, E_NORMAL_LETTER_MULTIPLIER_NO_DECIMALS_UNDER_1K, true), "998"},
        {UIUtils::formatNumber(2'500'000, E_1K_LETTER_MULTIPLIER, false), "2500.0K"},
        {UIUtils::formatNumber(0.456, E_NORMAL_LETTER_MULTIPLIER, true), "0.46"},
        {UIUtils::removeUnnecessaryCommas("30.000"), "30"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST_F(LabelTest, AChineseDurationOrRankIsWrittenOneWay) {
    using enum TimeUtils::EFormat;
    using enum TimeUtils::EPrecision;
    // The table's strings are made while it is built, so the language must be set before it.
    SetLanguage("lang_chinese");
    // Words put a space between number and unit, abbreviations do not: 100 seconds is 1 分钟 40 秒 or
    // 1分钟 40秒. For 3599 seconds the empty units above minutes are left out even in plain
    // ABBREVIATIONS. The last row passes in a finished rank, 第3名, so the sentence must add nothing
    // around it.
    const std::pair<std::string, std::string> cases[] = {
        // A unit reads alike whether spelt out or abbreviated, and a rank says it is one.
        {TimeUtils::FormatTime(4 * 86400 + 9 * 3600, WORDS_WITHOUT_0_VALUES, 2, DAYS), "4 天 9 小时"},
        {TimeUtils::FormatTime(3 * 86400 + 5 * 3600 + 48 * 60, ABBREVIATIONS_WITHOUT_0_VALUES, 3, DAYS),
         "3天 5小时 48分钟"},
        {TimeUtils::FormatTime(100, ABBREVIATIONS_WITHOUT_0_VALUES, 2, DAYS), "1分钟 40秒"},
        {TimeUtils::FormatTime(3599, ABBREVIATIONS, 2, YEARS), "59分钟 59秒"},
        {TimeUtils::FormatTime(100, WORDS_WITHOUT_0_VALUES, 2, DAYS), "1 分钟 40 秒"},
        {UIUtils::FormatOrdinalNumber(1), "第1名"},
        {UIUtils::FormatOrdinalNumber(112), "第112名"},
        {LocalizationManager::SharedInstance()->Localize("TID_TOURNAMENT_REWARDS_RANK_PLACE",
                                                         {UIUtils::FormatOrdinalNumber(3)}),
         "第3名"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
    SetLanguage("lang_english");
}

}  // namespace game
