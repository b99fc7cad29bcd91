// Json to and from text.

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace engine {
namespace {

// Walks a document depth first and appends its text to one string. Value chooses the form by kind,
// and Container calls Value again for its children with a depth one greater. That depth sets both
// the indentation and the nesting limit.
class Writer {
public:
    /// An indent of 0 writes everything on one line.
    static std::string Write(const Json& json, int indent) {
        Writer writer(indent);
        writer.Value(json, 0);
        // A member of a local object is not moved implicitly on return, so without the move the
        // whole text would be copied.
        return std::move(writer.m_text);
    }

private:
    explicit Writer(int indent) : m_indent(indent) {}

    void Value(const Json& json, int depth) {
        switch (json.kind()) {
            // None has no spelling of its own in JSON, so it is written like Null.
            case Json::Kind::None:
            case Json::Kind::Null: m_text += "null"; break;
            case Json::Kind::Bool: m_text += json.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: m_text += std::to_string(json.AsLong()); break;
            case Json::Kind::Real:
                // JSON has no form for infinity or NaN, and Reader would reject the words that fmt
                // prints for them, so they become null.
                m_text += std::isfinite(json.AsDouble()) ? fmt::format("{}", json.AsDouble()) : "null";
                break;
            case Json::Kind::Text: Quoted(json.text()); break;
            case Json::Kind::Array:
            case Json::Kind::Object: Container(json, depth); break;
        }
    }

    void Container(const Json& json, int depth) {
        // The outermost container has depth 0, so up to MAX_DEPTH containers may be nested, the
        // same number that Reader::Value accepts.
        if (depth >= Json::MAX_DEPTH) throw std::length_error("A JSON document nests too deep, or contains itself");
        m_text += json.isArray() ? '[' : '{';
        for (size_t i = 0; i < json.size(); ++i) {
            if (i > 0) m_text += ',';
            NewLine(depth + 1);
            if (json.isObject()) {
                Quoted(json.members()[i].first);
                m_text += m_indent > 0 ? ": " : ":";
            }
            Value(json[i], depth + 1);
        }
        // With an indent of 2, an array holding 1 becomes "[", a new line with two spaces and the
        // 1, then a new line with "]". An empty container stays "[]" or "{}".
        if (!json.empty()) NewLine(depth);
        m_text += json.isArray() ? ']' : '}';
    }

    void Quoted(const std::string& text) {
        // The parameter is unsigned because bytes from 0x80 up would be negative where char is
        // signed. Text that passes needs no escapes and is copied whole, without building an
        // nlohmann value.
        const auto isPlain = [](unsigned char c) { return c >= ' ' && c < 0x80 && c != '"' && c != '\\'; };
        if (std::ranges::all_of(text, isPlain)) {
            m_text.append(1, '"').append(text).append(1, '"');
        } else {
            // Broken UTF-8 is replaced, or the whole document could not be read again.
            m_text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }

    void NewLine(int depth) {
        if (m_indent > 0) m_text.append(1, '\n').append(static_cast<size_t>(depth) * m_indent, ' ');
    }

    int m_indent;
    std::string m_text;
};

/// Reads the text of RFC 8259 into a document in one pass, each value made as soon as its text has been read. Strings
/// must be well-formed UTF-8; a leading byte order mark is passed over.
class Reader {
public:
    // Only pointers into the text are kept, so the text must outlive the reader.
    explicit Reader(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

    Json Read() {
        static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
        if (std::string_view(m_at, m_end).starts_with(BYTE_ORDER_MARK)) m_at += BYTE_ORDER_MARK.size();
        Json document;
        // A failure at any level returns false through all the callers, and the half-built
        // document is dropped for a default Json.
        if (!Value(document, 0)) return {};
        SkipSpace();
        // Text left over fails the whole parse: "1 2" reads the 1 and stops at the 2, short of the
        // end.
        return m_at == m_end ? document : Json();
    }

private:
    void SkipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) ++m_at;
    }

    // On a mismatch only the white space is consumed, so the caller can test the same character
    // again, as Array does with ',' and then ']'.
    bool Take(char wanted) {
        SkipSpace();
        if (m_at == m_end || *m_at != wanted) return false;
        ++m_at;
        return true;
    }

    // What follows the word is not checked here. "truex" leaves the x, which fails later because
    // it is no comma, bracket or end of text.
    bool Word(std::string_view word) {
        if (!std::string_view(m_at, m_end).starts_with(word)) return false;
        m_at += word.size();
        return true;
    }

    /// `depth` counts the containers around the value.
    bool Value(Json& value, int depth) {
        SkipSpace();
        if (m_at == m_end) return false;
        switch (*m_at) {
            // The limit is tested before the call, which bounds how deep the recursion can take
            // the stack on hostile or damaged text.
            case '{': return depth < Json::MAX_DEPTH && Object(value, depth + 1);
            case '[': return depth < Json::MAX_DEPTH && Array(value, depth + 1);
            case '"': {
                ++m_at;
                std::string text;
                if (!String(text)) return false;
                value = Json(std::move(text));
                return true;
            }
            // The comma turns the assignment into a bool, so the value is set only if the word
            // matched.
            case 't': return Word("true") && (value = Json(true), true);
            case 'f': return Word("false") && (value = Json(false), true);
            case 'n': return Word("null") && (value = Json::Null(), true);
            // Number also serves as the rejection of stray characters, since it accepts nothing
            // but a minus or a digit at the start.
            default: return Number(value);
        }
    }

    bool Array(Json& array, int depth) {
        ++m_at;
        array = Json::Array();
        // The empty array is handled before the loop, which demands a value after every comma.
        // "[1,]" therefore fails: Value meets the ']' and Number refuses it.
        if (Take(']')) return true;
        do {
            Json item;
            if (!Value(item, depth)) return false;
            array.Add(std::move(item));
        } while (Take(','));
        return Take(']');
    }

    /// A key given twice keeps its first place and takes the last value.
    bool Object(Json& object, int depth) {
        ++m_at;
        object = Json::Object();
        if (Take('}')) return true;
        do {
            std::string key;
            Json value;
            // The order is the grammar itself: each step starts where the one before stopped, and
            // the first failure ends the chain. Take consumes the opening quote that String
            // expects to be behind it.
            if (!Take('"') || !String(key) || !Take(':') || !Value(value, depth)) return false;
            object.Set(key, std::move(value));
        } while (Take(','));
        return Take('}');
    }

    /// After the opening quote.
    bool String(std::string& text) {
        // Each round copies a run of plain bytes in one append, then deals with the byte that
        // ended it. Reaching the end of the text before a closing quote is a failure.
        for (;;) {
            const char* const plain = m_at;
            while (m_at != m_end && IsPlain(static_cast<unsigned char>(*m_at))) ++m_at;
            text.append(plain, static_cast<size_t>(m_at - plain));
            if (m_at == m_end) return false;
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c == '\\') {
                if (!Escape(text)) return false;
            } else if (c >= 0x80) {
                if (!Sequence(text)) return false;
            } else {
                return false;  // a control character
            }
        }
    }

    static bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    /// At the backslash.
    bool Escape(std::string& text) {
        // Both the backslash and the letter after it must be there before either is read.
        if (m_end - m_at < 2) return false;
        const char kind = m_at[1];
        m_at += 2;
        switch (kind) {
            case '"': text += '"'; return true;
            case '\\': text += '\\'; return true;
            case '/': text += '/'; return true;
            case 'b': text += '\b'; return true;
            case 'f': text += '\f'; return true;
            case 'n': text += '\n'; return true;
            case 'r': text += '\r'; return true;
            case 't': text += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        uint32_t code = 0;
        if (!Hex(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // the second half of a pair, alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            uint32_t low = 0;
            // A first half counts only if an escaped second half follows at once.
            if (!Word("\\u") || !Hex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits. For D83D and DE00, 0x3D shifted by ten is 0xF400 and the
            // low part is 0x200, which with 0x10000 makes 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(text, code);
        return true;
    }

    bool Hex(uint32_t& code) {
        if (m_end - m_at < 4) return false;
        // from_chars stops quietly at the first character that is no hex digit, so the end is
        // compared too: "12G4" stops after two digits and is refused.
        const auto [end, error] = std::from_chars(m_at, m_at + 4, code, 16);
        if (error != std::errc() || end != m_at + 4 || *m_at == '+' || *m_at == '-') return false;
        m_at += 4;
        return true;
    }

    // Expects a code that is no surrogate and at most 0x10FFFF, which Escape ensures. For 0x20AC
    // the three-byte branch gives E2, 82, AC.
    static void AppendUtf8(std::string& text, uint32_t code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    /// One character of two to four bytes, well-formed: not too long for its value, not a surrogate, not beyond
    /// U+10FFFF.
    bool Sequence(std::string& text) {
        // Reads without a bounds check, so the length must be compared with m_end before byte(1)
        // or anything later is used.
        const auto byte = [&](ptrdiff_t i) { return static_cast<unsigned char>(m_at[i]); };
        const auto lead = byte(0);
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // C0 and C1 are left out because they could only spell characters that fit one byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 9F BF would be 0x7FF, which fits two bytes, and ED A0 80 would be the surrogate
            // 0xD800.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // Below 90 the value would fit three bytes, while F4 90 80 80 would already be
            // 0x110000.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (m_end - m_at < length || byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i < length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        }
        text.append(m_at, static_cast<size_t>(length));
        m_at += length;
        return true;
    }

    bool Digits() {
        const char* const start = m_at;
        while (m_at != m_end && *m_at >= '0' && *m_at <= '9') ++m_at;
        return m_at != start;
    }

    /// An integer that fits 64 bits is kept whole; any other number is a double, and one too big for that is an error.
    bool Number(Json& value) {
        const char* const start = m_at;
        const bool negative = m_at != m_end && *m_at == '-';
        if (negative) ++m_at;
        const char* const whole = m_at;
        // A leading zero stands alone. "012" stops after the 0, and the caller then fails on the
        // 12.
        if (m_at != m_end && *m_at == '0') {
            ++m_at;
        } else if (!Digits()) {
            return false;
        }
        const char* const wholeEnd = m_at;
        bool integral = true;
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            if (!Digits()) return false;
            integral = false;
        }
        const char* const fractionEnd = m_at;
        int exponent = 0;
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            const bool down = m_at != m_end && *m_at == '-';
            if (m_at != m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
            const char* digits = m_at;
            if (!Digits()) return false;
            while (digits + 1 < m_at && *digits == '0') ++digits;
            // Beyond any double either way, so that a long exponent cannot overflow.
            exponent = 999'999;
            // Leading zeros are already skipped, so six digits are at most 999999 and fit an int.
            // A longer exponent keeps the value set above.
            if (m_at - digits <= 6) std::from_chars(digits, m_at, exponent);
            if (down) exponent = -exponent;
            integral = false;
        }
        if (integral) {
            if (negative) {
                int64_t number = 0;
                // The sign is part of the parsed range, so the lowest 64-bit value is still read
                // as an integer. On overflow the code goes on to the double below.
                if (std::from_chars(start, m_at, number).ec == std::errc()) return value = Json(number), true;
            } else {
                uint64_t number = 0;
                if (std::from_chars(start, m_at, number).ec == std::errc() && number <= INT64_MAX)
                    return value = Json(static_cast<int64_t>(number)), true;
            }
        }
        double number = 0.0;
        const auto [end, error] = std::from_chars(start, m_at, number);
        // from_chars reports too big and too small with the same error and leaves the number
        // untouched, so the size has to be worked out from the digits.
        if (error == std::errc::result_out_of_range) {
            // Too small for a double reads as zero; too big is an error.
            if (MagnitudeOf(whole, wholeEnd, fractionEnd, exponent) >= 0) return false;
            number = negative ? -0.0 : 0.0;
        } else if (error != std::errc() || end != m_at) {
            return false;
        }
        value = Json(number);
        return true;
    }

    /// The power of ten of the first digit that is not zero, for a number out of range.
    static int MagnitudeOf(const char* whole, const char* wholeEnd, const char* fractionEnd, int exponent) {
        // Without a zero in front, the count of whole digits decides: "123e400" gives 400 + 3 - 1
        // = 402.
        if (*whole != '0' || wholeEnd == fractionEnd) return exponent + static_cast<int>(wholeEnd - whole) - 1;
        const char* digit = wholeEnd + 1;
        while (digit < fractionEnd && *digit == '0') ++digit;
        // In "0.001e-400" the 1 stands three places after the end of the whole part, which gives
        // -403, so the number reads as zero.
        return exponent - static_cast<int>(digit - wholeEnd);
    }

    // The next unread byte. It only moves forward and is compared with m_end before it is read,
    // since a string_view need not end in a zero.
    const char* m_at;
    const char* const m_end;
};

}  // namespace

// Malformed text is reported by a default Json, not by an exception.
Json Json::Parse(std::string_view text) {
    return Reader(text).Read();
}

std::string Json::ToString() const {
    return Writer::Write(*this, 0);
}

std::string Json::ToPrettyString(int indent) const {
    return Writer::Write(*this, indent);
}

}  // namespace engine
