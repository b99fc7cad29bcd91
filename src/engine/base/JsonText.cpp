// Json to and from text.

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"

namespace engine {
namespace {

/// Builds a document from the parser's events.
class Builder final : public nlohmann::json::json_sax_t {
public:
    const Json& root() const { return m_root; }

    bool null() override { return Put(Json::Null()); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        return value <= INT64_MAX ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool key(std::string& name) override {
        m_key = std::move(name);
        return true;
    }
    bool start_object(size_t) override { return Open(Json::Object()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

private:
    bool Put(Json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (m_open.back().isArray()) {
            m_open.back().Add(std::move(value));
        } else {
            m_open.back().Set(m_key, std::move(value));
        }
        return true;
    }

    bool Open(const Json& container) {
        Put(container);
        m_open.push_back(container);
        return m_open.size() <= Json::MAX_DEPTH;
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    Json m_root;
    std::vector<Json> m_open;
    std::string m_key;
};

class Writer {
public:
    /// An indent of 0 writes everything on one line.
    static std::string Write(const Json& json, int indent) {
        Writer writer(indent);
        writer.Value(json, 0);
        return std::move(writer.m_text);
    }

private:
    explicit Writer(int indent) : m_indent(indent) {}

    void Value(const Json& json, int depth) {
        switch (json.kind()) {
            case Json::Kind::None:
            case Json::Kind::Null: m_text += "null"; break;
            case Json::Kind::Bool: m_text += json.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: m_text += std::to_string(json.AsLong()); break;
            case Json::Kind::Real:
                m_text += std::isfinite(json.AsDouble()) ? fmt::format("{}", json.AsDouble()) : "null";
                break;
            case Json::Kind::Text: Quoted(json.text()); break;
            case Json::Kind::Array:
            case Json::Kind::Object: Container(json, depth); break;
        }
    }

    void Container(const Json& json, int depth) {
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
        if (!json.empty()) NewLine(depth);
        m_text += json.isArray() ? ']' : '}';
    }

    void Quoted(const std::string& text) {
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

}  // namespace

Json Json::Parse(std::string_view text) {
    Builder builder;
    return nlohmann::json::sax_parse(text, &builder) ? builder.root() : Json();
}

std::string Json::ToString() const {
    return Writer::Write(*this, 0);
}

std::string Json::ToPrettyString(int indent) const {
    return Writer::Write(*this, indent);
}

}  // namespace engine
