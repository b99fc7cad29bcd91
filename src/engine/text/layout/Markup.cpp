/*
 * Turns a UTF-8 source with tags into UTF-16 text, where each code unit knows its style and the
 * source bytes it came from. Parse goes through the source once; at each step either a tag is
 * taken, which may change the style at hand, or one character is read. A changed style is stored
 * only when the next character needs it, so tags side by side share one entry.
 */
#include "engine/text/layout/Markup.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "engine/base/Strings.h"
#include "engine/text/TextSettings.h"

namespace engine {
namespace {

constexpr char16_t PICTURE_PLACEHOLDER = u'\uFFFC';
// In bytes with both brackets; a tag that closes later stays as text.
constexpr size_t LONGEST_TAG = 512;

std::string_view Unquoted(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'');
    return quoted && value.back() == value.front() ? value.substr(1, value.size() - 2) : value;
}

/// With `signIsOffset`, "+4" is four more than the whole instead of four.
std::optional<MarkupLength> ParseLength(std::string_view value, bool signIsOffset) {
    const bool hasSign = value.starts_with('+') || value.starts_with('-');
    if (value.starts_with('+')) value.remove_prefix(1);
    float number = 0.f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written so that NaN, which std::from_chars accepts, is refused along with large numbers.
    if (error != std::errc() || !(std::abs(number) < 1e6f)) return {};

    const std::string_view unit = value.substr(end - value.data());
    if (unit == "%") return MarkupLength{number / 100.f, 0.f};
    if (!unit.empty() && unit != "px") return {};
    // For a size, "+4" gives {1, 4}, which makes 24 of 20, while "4" gives {0, 4}, which makes 4.
    return MarkupLength{hasSign && signIsOffset ? 1.f : 0.f, number};
}

class Parser {
public:
    Markup Parse(std::string_view source, bool rich) {
        for (m_begin = 0; m_begin < source.size(); m_begin = m_end) {
            if (rich && source[m_begin] == '<' && TakeTag(source.substr(m_begin, LONGEST_TAG))) continue;

            // TakeTag may have moved `m_end` before it refused the tag.
            m_end = m_begin;
            UChar32 character = 0;
            U8_NEXT_OR_FFFD(source.data(), m_end, source.size(), character);
            // A carriage return is dropped, so "\r\n" gives one line end.
            if (character != '\r') Add(character);
        }
        return std::move(m_markup);
    }

private:
    /// Each kind of tag nests on its own, so they may be closed in any order.
    struct OpenTag {
        std::string name;
        std::function<void(SpanStyle&)> apply;
    };

    bool TakeTag(std::string_view rest) {
        const size_t close = rest.find_first_of("<>", 1);
        // A second "<" before any ">" makes the first one plain text.
        if (close == rest.npos || rest[close] != '>') return false;
        m_end = m_begin + static_cast<uint32_t>(close) + 1;

        const std::string_view tag = rest.substr(1, close - 1);
        if (tag.starts_with('#')) return Open("color", tag);
        if (tag.starts_with('/')) return Close(Strings::ToLower(tag.substr(1)));
        const size_t equals = tag.find('=');
        const std::string_view value = equals == tag.npos ? std::string_view() : Unquoted(tag.substr(equals + 1));
        return Open(Strings::ToLower(tag.substr(0, equals)), value);
    }

    bool Open(const std::string& name, std::string_view value) {
        if (name == "b") return Push(name, &SpanStyle::bold, true);
        if (name == "nobr") return Push(name, &SpanStyle::unbreakable, true);
        if (name == "sup") return Push(name, &SpanStyle::script, 1);
        if (name == "sub") return Push(name, &SpanStyle::script, -1);
        if (name == "font") return Push(name, &SpanStyle::font, TextSettings::Shared().FindFont(value));
        if (name == "link") {
            m_markup.links.emplace_back(value);
            return Push(name, &SpanStyle::link, static_cast<int>(m_markup.links.size()) - 1);
        }
        if (name == "color") {
            const auto color = Color::Parse(value);
            return color && Push(name, &SpanStyle::color, color);
        }
        if (name == "size") {
            const auto size = ParseLength(value, true);
            return size && Push(name, &SpanStyle::size, *size);
        }
        if (name == "pos") {
            const auto position = ParseLength(value, false);
            if (position) AddPlaceholder(&SpanStyle::position, position);
            return position.has_value();
        }
        // The name is all that stands before "=", hence the one with a space. A picture that is
        // not found leaves nothing in the text, unlike a bad position, whose tag stays.
        if (name == "sprite name" || name == "sprite") {
            if (const Sprite* sprite = TextSettings::Shared().FindSprite(value))
                AddPlaceholder(&SpanStyle::sprite, sprite);
            return true;
        }
        return false;
    }

    bool Close(const std::string& name) {
        static constexpr std::string_view PAIRED[] = {"b", "nobr", "sup", "sub", "font", "link", "color", "size"};
        const auto open = std::ranges::find(m_open.rbegin(), m_open.rend(), name, &OpenTag::name);
        if (open != m_open.rend()) {
            // A reverse iterator's base is one further on, so this erases the tag found, the
            // innermost of its name. The style is then built anew from the tags left: with red,
            // bold and blue open, closing the color gives bold and red.
            m_open.erase(std::next(open).base());
            m_style = {};
            for (const OpenTag& tag : m_open) tag.apply(m_style);
            m_styleChanged = true;
        }
        // A closing tag without its partner is still taken out; one of another name stays as text.
        return std::ranges::find(PAIRED, name) != std::end(PAIRED);
    }

    template <class T>
    bool Push(const std::string& name, T SpanStyle::* field, T value) {
        m_open.push_back({name, [field, value](SpanStyle& style) { style.*field = value; }});
        m_style.*field = value;
        m_styleChanged = true;
        return true;
    }

    template <class T>
    void AddPlaceholder(T SpanStyle::* field, T value) {
        // The field is set for one character only; the style after it is stored anew, so no other
        // character shares the placeholder's entry.
        m_style.*field = value;
        m_styleChanged = true;
        Add(PICTURE_PLACEHOLDER);
        m_style.*field = {};
        m_styleChanged = true;
    }

    void Add(UChar32 character) {
        if (std::exchange(m_styleChanged, false)) m_markup.styles.push_back(m_style);
        if (U16_LENGTH(character) == 2) m_markup.text += U16_LEAD(character);
        m_markup.text += U16_LENGTH(character) == 2 ? U16_TRAIL(character) : static_cast<char16_t>(character);
        const auto style = static_cast<uint32_t>(m_markup.styles.size() - 1);
        // Both halves of a surrogate pair get the same entry. If the source starts with a bold tag
        // of 3 bytes and then a character of 3, that entry is {0, 3, 6}.
        m_markup.units.resize(m_markup.text.size(), {style, m_begin, m_end});
    }

    Markup m_markup;
    std::vector<OpenTag> m_open;
    SpanStyle m_style;
    bool m_styleChanged = true;
    // The bytes of the character or tag at hand.
    uint32_t m_begin = 0;
    uint32_t m_end = 0;
};

}  // namespace

Markup Markup::Parse(std::string_view source, bool rich) {
    return Parser().Parse(source, rich);
}

}  // namespace engine
