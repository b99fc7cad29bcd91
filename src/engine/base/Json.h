#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// A handle to a node of a JSON document. Copies share the node; Clone() makes a separate one.
///
/// Reading never fails: a missing member is none, none has no members, and so `doc["a"]["b"].AsInt(7)` is always safe.
/// Objects keep their members in the order of insertion and integers keep all 64 bits.
class Json {
public:
    using Member = std::pair<std::string, Json>;
    enum class Kind { None, Null, Bool, Integer, Real, Text, Array, Object };

    /// How deep a document may nest.
    static constexpr int MAX_DEPTH = 200;

    Json() = default;
    template <std::integral T>
    Json(T value) : Json(std::same_as<T, bool> ? FromBool(value) : FromLong(static_cast<int64_t>(value))) {}
    /// Stores the shortest decimal that reads back as this float, so that 0.1f is written as 0.1.
    Json(float value);
    Json(double value);
    Json(std::string text);
    Json(std::string_view text) : Json(std::string(text)) {}
    Json(const char* text) : Json(std::string(text)) {}

    static Json Null();
    static Json Object(std::initializer_list<Member> members = {});
    static Json Array(std::initializer_list<Json> items = {});
    /// None if the text is not JSON or nests too deep.
    static Json Parse(std::string_view text);

    Kind kind() const;
    bool isNone() const { return !m_node; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isNumber() const { return isInteger() || kind() == Kind::Real; }
    bool isText() const { return kind() == Kind::Text; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    /// Text, numbers and bools convert to each other. Anything that does not convert gives the fallback.
    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    int64_t AsLong(int64_t fallback = 0) const;
    float AsFloat(float fallback = 0.f) const;
    double AsDouble(double fallback = 0.0) const;
    std::string AsString(std::string_view fallback = {}) const;
    /// The stored text without a copy; empty for every other kind.
    const std::string& text() const;

    const Json operator[](std::string_view key) const;
    /// An item of an array, or the value of an object's nth member.
    template <std::integral T>
    const Json operator[](T index) const {
        return At(static_cast<size_t>(index));
    }
    bool Has(std::string_view key) const;
    /// The number of items or members.
    size_t size() const;
    bool empty() const { return size() == 0; }
    /// Views that last while the node lives and is not changed; empty for other kinds.
    std::span<const Json> items() const;
    std::span<const Member> members() const;

    /// A member that exists keeps its place. A handle to anything but an object becomes a handle to a new object.
    /// A value of none is stored as null.
    Json& Set(std::string_view key, Json value);
    /// A handle to anything but an array becomes a handle to a new array.
    Json& Add(Json value);
    void SetAt(size_t index, Json value);
    /// The member if it is of that kind; otherwise an empty one, which is stored first.
    Json EnsureObject(std::string_view key);
    Json EnsureArray(std::string_view key);
    bool Remove(std::string_view key);
    bool RemoveAt(size_t index);
    void Clear();

    /// Compact text. None is written as null.
    std::string ToString() const;
    std::string ToPrettyString(int indent = 2) const;
    Json Clone() const;
    /// The same for all handles to one node.
    const void* identity() const { return m_node.get(); }

    /// Compares contents. The order of members does not matter.
    bool operator==(const Json& other) const;

private:
    struct Node;

    static Json FromBool(bool value);
    static Json FromLong(int64_t value);
    template <class T>
    static Json Make(T value);
    template <class T>
    T* Stored() const;
    Json At(size_t index) const;

    std::shared_ptr<Node> m_node;
};

}  // namespace engine
