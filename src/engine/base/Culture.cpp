/*
 * Builds descriptions of how cultures write numbers and dates from the ICU library, and keeps them
 * for reuse. A lookup by name fills a locked cache on first use, and the system's culture goes
 * through the same lookup unless a replacement is set. A description starts from the invariant
 * forms and is overwritten piece by piece, so whatever the library cannot supply stays neutral.
 */
#include "engine/base/Culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>

#include "engine/base/Strings.h"

namespace engine {
namespace {

// Null while the system's own culture is in use. Otherwise it points at a cached culture or the
// invariant one, so nobody has to free it.
std::atomic<const Culture*> s_systemReplacement = nullptr;

/// The fonts have an ordinary no-break space, but not the narrow one that some cultures ask for.
std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    return Strings::Replace(text.toUTF8String(result), "\u202F", "\u00A0");
}

/// From a pattern of the library's letters to one of DateTime::ToString.
std::string ToDatePattern(const icu::UnicodeString& pattern) {
    // The library's "EEEE, MMMM d, y" becomes "dddd, MMMM d, yyyy".
    std::string text = ToUtf8(pattern);
    for (const char* weekday : {"EEEE", "cccc"}) text = Strings::Replace(text, weekday, "dddd");
    text = Strings::Replace(Strings::Replace(text, "LLLL", "MMMM"), "y", "yyyy");
    return text;
}

template <size_t N>
void CopyNames(const icu::UnicodeString* names, int32_t count, int32_t first, std::array<std::string, N>& into) {
    // With too few names the array keeps its English defaults, rather than being filled in part or
    // read past the end.
    if (count < first + static_cast<int32_t>(N)) return;
    for (size_t i = 0; i < N; ++i) into[i] = ToUtf8(names[first + static_cast<int32_t>(i)]);
}

Culture Describe(std::string_view name) {
    // The members not named here take their defaults, which are the invariant forms. The early
    // returns below rely on that.
    Culture culture{.name = std::string(name)};
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(culture.name.c_str());
    // A name that the library cannot take apart, which its generator of patterns would not survive.
    if (locale.isBogus()) return culture;
    const icu::DecimalFormatSymbols symbols(locale, status);
    const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Must come before the first use of the generator, which may be null after a failure.
    if (U_FAILURE(status)) return culture;

    culture.decimalSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    culture.groupSeparator = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    culture.minusSign = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    culture.shortDatePattern = Strings::Replace(ToUtf8(patterns->getBestPattern("yMd", status)), "y", "yyyy");
    // The library writes the half of the day as "a", so "h:mm a" becomes "h:mm tt".
    culture.shortTimePattern = Strings::Replace(ToUtf8(patterns->getBestPattern("jm", status)), "a", "tt");
    culture.longDatePattern = ToDatePattern(patterns->getBestPattern("yMMMMEEEEd", status));
    culture.longTimePattern = Strings::Replace(ToUtf8(patterns->getBestPattern("jms", status)), "a", "tt");

    const icu::DateFormatSymbols names(locale, status);
    // The status is carried on from the patterns above, so a failure there also leaves the names
    // neutral.
    if (U_FAILURE(status)) return culture;
    int32_t count = 0;
    const icu::UnicodeString* months =
        names.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    CopyNames(months, count, 0, culture.monthNames);
    // The library counts the weekdays from 1, Sunday.
    const icu::UnicodeString* days =
        names.getWeekdays(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    // Starting at 1 skips the unused slot 0. Seven names then need a count of at least 8.
    CopyNames(days, count, 1, culture.dayNames);
    const icu::UnicodeString* halves = names.getAmPmStrings(count);
    if (count >= 2) {
        culture.amDesignator = ToUtf8(halves[0]);
        culture.pmDesignator = ToUtf8(halves[1]);
    }
    return culture;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

const Culture& Culture::Get(std::string_view name) {
    if (name.empty()) return Invariant();
    static std::mutex mutex;
    static std::map<std::string, Culture, std::less<>> known;
    // Held while a new culture is described too, so two threads asking for the same name do not
    // both build it.
    const std::lock_guard lock(mutex);
    auto found = known.find(name);
    // Entries are never removed, and a map does not move its entries when it grows, so references
    // handed out earlier stay good.
    if (found == known.end()) found = known.emplace(name, Describe(name)).first;
    return found->second;
}

const Culture& Culture::System() {
    if (const Culture* replacement = s_systemReplacement) return *replacement;
    const icu::Locale& locale = icu::Locale::getDefault();
    const std::string_view country = locale.getCountry();
    // Language "de" with country "AT" gives "de-AT"; without a country it is just "de".
    return Get(country.empty() ? locale.getLanguage() : fmt::format("{}-{}", locale.getLanguage(), country));
}

void Culture::SetSystem(std::string_view name) {
    s_systemReplacement = &Get(name);
}

}  // namespace engine
