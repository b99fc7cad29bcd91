/*
 * Checks how the game writes and reads text: numbers, durations, prices, identifiers, encodings,
 * translated texts and the natural sort order. Most tests are tables that pair a call's result
 * with the text expected. Those that depend on the language run on a fixture that loads the
 * content and selects English; the plain tests need neither. The language is held by one shared
 * manager, so a test that switches it affects whatever runs after it.
 */
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/collections/ListExt.h"
#include "game/core/text/AlphanumComparatorFast.h"
#include "game/core/text/StringUtil.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// Separators, unit words and translated texts follow the current language, so every test here
// starts in English, chosen after the content is initialised.
class EnglishText : public EngineTest {
protected:
    EnglishText() {
        ContentManager::InitContent(false);
        LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    }

    // The whole list is evaluated before the first comparison, so a call that throws ends the test
    // with nothing compared. A mismatch does not stop the rows after it.
    static void ExpectAll(std::initializer_list<std::pair<std::string, std::string>> cases) {
        for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    }
};

TEST_F(EnglishText, NumbersReadAsAPlayerExpects) {
    using namespace StringUtils;
    // 1234567 padded to nine digits without separators is 001234567. Decimals lose their trailing
    // zeros unless the last flag keeps them. FormatBigNumber shortens from its third argument on,
    // by magnitude: -1500 passes 1000, while 1500 stays below 10000. A largest unit of 1e6 turns
    // 5e9 into 5,000M. Small increases keep decimals (0.12%), while 12.3% becomes 12%. File sizes
    // divide by 1024, so 1536 bytes are 1.5 KB.
    ExpectAll({
        {FormatNumber(1234567), "1,234,567"},
        {FormatNumber(1234567, 9, false), "001234567"},
        {FormatNumber(2.5, 2), "2.5"},
        {FormatNumber(2.5f, 2, 0, true, true), "2.50"},
        {FormatBigNumber(-1500, 1, 1000), "-1.5K"},
        {FormatBigNumber(1500, 1, 10000), "1,500"},
        {FormatBigNumber(5e9, 1, 0, 1e6), "5,000M"},
        {MultiplierToPercentageIncrease(0.995, true), "-0.5%"},
        {MultiplierToPercentageIncrease(1, true), "+0%"},
        {MultiplierToPercentageIncrease(1.00123, false), "0.12%"},
        {MultiplierToPercentageIncrease(1.123, true), "+12%"},
        {MultiplierToPercentage(0.5, true), "50%"},
        {MultiplierToPercentage(0.0099, false), "0.99"},
        {FormatFileSize(1536, 1), "1.5 KB"},
        {FormatFileSize(1536, 1, 0, true, false, FileSizePrecision::MB), "0 MB"},
    });
}

TEST_F(EnglishText, DurationsShowTheirLargestUnits) {
    using namespace TimeUtils;
    using enum EFormat;
    // 3725 s is 1 h 2 min 5 s, or 62:05 when minutes are the largest unit. The third argument
    // limits the fields: 90061 s is 1 day 1:01:01 and loses its seconds with three. The formats
    // without zero values skip empty units in the middle too, but a duration of nothing still
    // reads 0s. -59.5 rounds to a full minute with its sign kept, and no fields give an empty
    // text.
    ExpectAll({
        {FormatTime(3725, DIGITS, 3, EPrecision::HOURS, true), "1:02:05"},
        {FormatTime(65, DIGITS_0_PADDING, 3, EPrecision::HOURS, true), "00:01:05"},
        {FormatTime(3725, DIGITS, 2, EPrecision::MINUTES), "62:05"},
        {FormatTime(90061, DIGITS, 3, EPrecision::DAYS, true), "1 01:01"},
        {FormatTime(93784, ABBREVIATIONS, 2), "1d 2h"},
        {FormatTime(3605, WORDS_WITHOUT_0_VALUES, 3), "1 hour 5 seconds"},
        {FormatTime(3600, WORDS_WITHOUT_0_VALUES, 3), "1 hour"},
        {FormatTime(60, ABBREVIATIONS_WITHOUT_0_VALUES, 2), "1m"},
        {FormatTime(0, ABBREVIATIONS_WITHOUT_0_VALUES, 2), "0s"},
        {FormatTime(-59.5, ABBREVIATIONS, 2), "-1m 0s"},
        {FormatTime(90, WORDS, 0), ""},
    });
    // Keeps the two largest units and drops the rest: 278410 s is 3 days, 5 hours and 1210 s, and
    // 259200 + 18000 = 277200.
    EXPECT_EQ(RoundSeconds(278410, 2), 277200);
    // With seconds alone there is nothing to drop.
    EXPECT_EQ(RoundSeconds(45, 2), 45);
}

// A timer gives the same fields in either language for the same seconds: a full hour left of the shop's happy hour
// reads as one hour in both, a second less as minutes and seconds in both, and so do the worded days and hours.
TEST_F(EnglishText, ATimerKeepsItsFieldsInEitherLanguage) {
    using namespace TimeUtils;
    using enum EFormat;
    // One duration and its expected text in both languages.
    struct Case {
        double seconds;
        EFormat format;
        int fields;
        EPrecision precision;
        std::string english, chinese;
    };
    // Three fields cut the 4 s off 93784 s (1 day 2:03:04). 378000 s is 4 days 9 hours exactly,
    // and plain ABBREVIATIONS still shows the empty minutes and seconds. English changes between
    // day and days; the Chinese unit stays the same.
    const std::vector<Case> cases{
        {3600, ABBREVIATIONS_WITHOUT_0_VALUES, 3, EPrecision::YEARS, "1h", "1小时"},
        {3599, ABBREVIATIONS_WITHOUT_0_VALUES, 3, EPrecision::YEARS, "59m 59s", "59分钟 59秒"},
        {93784, ABBREVIATIONS_WITHOUT_0_VALUES, 3, EPrecision::YEARS, "1d 2h 3m", "1天 2小时 3分钟"},
        {378000, ABBREVIATIONS, 4, EPrecision::YEARS, "4d 9h 0m 0s", "4天 9小时 0分钟 0秒"},
        {464400, WORDS, 2, EPrecision::DAYS, "5 days 9 hours", "5 天 9 小时"},
        {90000, WORDS, 2, EPrecision::DAYS, "1 day 1 hour", "1 天 1 小时"},
    };
    for (const auto& [language, chinese] : {std::pair{"lang_english", false}, std::pair{"lang_chinese", true}}) {
        LocalizationManager::SharedInstance()->SetLanguage(language);
        for (const Case& c : cases) {
            EXPECT_EQ(FormatTime(c.seconds, c.format, c.fields, c.precision, c.format == WORDS),
                      chinese ? c.chinese : c.english)
                << language << ", " << c.seconds << " s";
        }
    }
    // The manager is shared, so Chinese would otherwise remain selected after this test.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
}

TEST_F(EnglishText, TextsAreReshaped) {
    using namespace StringUtils;
    ExpectAll({
        {EncodeNonAsciiCharacters("é🐉a"), "\\u00e9\\ud83d\\udc09a"},
        {DecodeEncodedNonAsciiCharacters("\\u00e9\\ud83d\\udc09\\u1"), "é🐉\\u1"},
        {GetString(GetBytes("龙a", false), false), "龙a"},
        {GetBytes("éa", false), std::string("\xe9\0a\0", 4)},
        {GetBytes("éa", true), "éa"},
        {GetString("\xc3\xa9", true), "é"},
        {GetURLParams("x?a=1&b=2=3&c").at("b"), "2"},
        {FormatPath("a\\b.c\\d.png", PathFormat::FULL_PATH_WITHOUT_EXTENSION), "a/b.c/d"},
        {FirstLetterToUpper("élan"), "Élan"},
        {FirstLetterToUpper(""), ""},
        {StringUtil::ToMixedCaseNoSpaces("Max fire  speed", true, true), "m_maxFireSpeed"},
        {StringExt::GenerateValidIdentifier("Café 龙_2!"), "Cafe_2"},
    });
    // Four characters follow the u but they are not hexadecimal, which throws, unlike the escape
    // that is too short.
    EXPECT_THROW(DecodeEncodedNonAsciiCharacters("\\u00zz"), std::invalid_argument);
    EXPECT_EQ(CRC32("abc"), 0x352441C2);
    EXPECT_FLOAT_EQ(StringUtil::ParsePriceStringToFloat("EUR 4,99"), 4.99f);
    // With both separators present, the dot groups thousands and the comma starts the decimals.
    EXPECT_FLOAT_EQ(StringUtil::ExtractPriceFromString("1.234,56 kr"), 1234.56f);
    EXPECT_EQ(StringUtil::ToObjectOfType<Color>("255,0,0"), Color::red);
}

// The word beside each text id is one the text must not contain.
TEST_F(EnglishText, AFirstWeekReadsInThePlayersWords) {
    // What the title's gift box, the pets' powers and the goals say is plain English: no product's name for a label,
    // no borrowed word for an ice cream, one word for skipping a mission by video, and a word that tells what the
    // hub's lookup finds.
    const std::pair<std::string_view, std::string_view> cases[]{
        {"TID_XPROMO_ICON", "Ploskfin"},
        {"TID_POWERUP_TRANSFORM_ICE_CREAM_NAME", "Gelato"},
        {"TID_POWERUP_TRANSFORM_ICE_CREAM_DESC", "gelato"},
        {"TID_PET_15_DESC", "gelato"},
        {"TID_CN_MISSION_SKIPS_LEFT", "swap"},
        {"TID_CN_TRY_SKIP_TOMORROW_TITLE", "replace"},
        {"TID_CNEVENT_SUB_DESC_12", "Replace"},
        {"TID_CN_MAP_VIDEO_CHESTS", "Advert"},
        {"TID_CN_HUB_FILING", "Filing"},
    };
    const auto texts = LocalizationManager::SharedInstance();
    for (const auto& [tid, word] : cases) {
        const std::string text = texts->Localize(tid);
        // A lookup that finds nothing would pass the search below, so empty texts and ones
        // starting with # are refused first.
        EXPECT_FALSE(text.empty() || text.starts_with('#')) << tid;
        // The search is case-sensitive, so a word is listed in the case to be kept out.
        EXPECT_EQ(text.find(word), std::string::npos) << tid << ": " << text;
    }
}

TEST(StringUtil, ReadsEachKindOfValueAndNameFromText) {
    using namespace StringUtil;
    // Spaces and case do not matter, but no words other than true and false are read as a truth.
    EXPECT_EQ(ToObjectOfType<bool>(" TRUE "), true);
    EXPECT_EQ(ToObjectOfType<bool>("false"), false);
    EXPECT_EQ(ToObjectOfType<bool>("yes"), std::nullopt);
    EXPECT_EQ(ToObjectOfType<int>("-12"), -12);
    EXPECT_EQ(ToObjectOfType<int>("x"), std::nullopt);
    EXPECT_EQ(ToObjectOfType<float>("2.5"), 2.5f);
    // Text comes back untouched, spaces included.
    EXPECT_EQ(ToObjectOfType<std::string>(" a "), " a ");
    EXPECT_EQ(ToObjectOfType<Vec2>("1,2"), Vec2(1, 2));
    // A wrong number of parts gives no value, while the right number with an unreadable part
    // throws, as in the last line of this group.
    EXPECT_EQ(ToObjectOfType<Vec2>("1,2,3"), std::nullopt);
    EXPECT_EQ(ToObjectOfType<Vec3>("1,2,3"), Vec3(1, 2, 3));
    EXPECT_EQ(ToObjectOfType<Vec3>("1,2"), std::nullopt);
    EXPECT_EQ(ToObjectOfType<Vec3>("1,2,3,4"), std::nullopt);
    // Channels run from 0 to 255: 51 / 255 = 0.2 and 102 / 255 = 0.4. A missing fourth part means
    // opaque.
    EXPECT_EQ(ToObjectOfType<Color>("0,51,255,102"), Color(0, 0.2f, 1, 0.4f));
    EXPECT_EQ(ToObjectOfType<Color>("0,51,255"), Color(0, 0.2f, 1, 1));
    EXPECT_EQ(ToObjectOfType<Color>("0,51"), std::nullopt);
    EXPECT_THROW(ToObjectOfType<Vec3>("1,x,3"), std::invalid_argument);

    // U+066B is the Arabic decimal separator. A text without a number costs 0.
    const std::pair<std::string_view, float> prices[]{
        {"EUR 12.50", 12.5f}, {"12", 12}, {"3\u066B75 ", 3.75f}, {"free", 0}};
    for (const auto& [text, price] : prices) EXPECT_FLOAT_EQ(ParsePriceStringToFloat(text), price) << text;
    EXPECT_FLOAT_EQ(ExtractPriceFromString("US$ 3.99 only"), 3.99f);
    EXPECT_FLOAT_EQ(ExtractPriceFromString("free"), 0);
    // A lone comma is read as grouping here, while ParsePriceStringToFloat takes it for a decimal
    // sign.
    EXPECT_FLOAT_EQ(ExtractPriceFromString("12,5"), 125) << "a comma groups first";

    EXPECT_EQ(ToHexString(255), "FF");
    // Negative numbers show their 32-bit two's complement.
    EXPECT_EQ(ToHexString(-1), "FFFFFFFF");
    EXPECT_EQ(RemoveCloneSuffix("PF_Egg(Clone)"), "PF_Egg");
    // The suffix is removed at the very end of the name and nowhere else.
    EXPECT_EQ(RemoveCloneSuffix("PF_Egg(Clone) 2"), "PF_Egg(Clone) 2");
    EXPECT_EQ(ToMixedCaseNoSpaces("max fire", false, false), "MaxFire");
    // A prefix that is already there is not added twice.
    EXPECT_EQ(ToMixedCaseNoSpaces("m_speed", true, true), "m_speed");
    // Names match by exact case; german is unknown and falls back to en-US.
    const std::pair<std::string_view, std::string_view> cultures[]{
        {"German", "de-DE"},    {"Russian", "ru-RU"},  {"French", "fr-FR"},
        {"Chinese", "zh-CN"},   {"Japanese", "ja-JP"}, {"Korean", "ko-KR"},
        {"Spanish", "es-ES"},   {"Turkish", "tr-TR"},  {"BrazilianPortuguese", "pt-BR"},
        {"Taiwanese", "zh-TW"}, {"Italian", "it-IT"},  {"English", "en-US"},
        {"german", "en-US"}};
    for (const auto& [language, culture] : cultures) EXPECT_EQ(GetCultureNameByLanguage(language), culture);
}

TEST(NaturalOrder, IsOneStrictOrderWhateverTheNumbers) {
    // Digits compare by value, so a2 precedes a10. Equal values fall to the text behind them, and
    // leading zeros decide last: a1, a001, a1bbbb. The two long numbers exceed a signed 64-bit
    // integer, so they cannot be compared by converting to one. Lower-case a precedes B, unlike in
    // byte order.
    const std::vector<std::string> sorted{
        "", "a", "a1", "a001", "a1bbbb", "a1c", "a2", "a10", "a99999999999999999998", "a99999999999999999999", "B"};
    // Every pair is tried in both directions, and each text against itself, where less-than must
    // be false; sorting relies on that.
    for (size_t i = 0; i < sorted.size(); ++i) {
        for (size_t j = 0; j < sorted.size(); ++j) {
            EXPECT_EQ(AlphanumComparatorFast()(sorted[i], sorted[j]), i < j) << sorted[i] << " " << sorted[j];
        }
    }
}

}  // namespace
}  // namespace game
