/*
 * Builds, reads, changes and compares JSON trees whose handles share nodes by reference count.
 * Reading goes through Stored, which gives null for any other kind, so a mismatch ends in a
 * fallback or an empty view. Changes are made in the shared node, where every handle to it sees
 * them. Only when Set or Add meets the wrong kind is that one handle pointed at a new container,
 * and its old node stays as it was.
 */
#include "engine/base/Json.h"

#include <charconv>
#include <variant>

#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"

namespace engine {
namespace {

using Items = std::vector<Json>;
using Members = OrderedMap<std::string, Json>;

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12px" would pass as 12
    // without the comparison of the end. Empty and out-of-range text fails through `error`.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// Keeps none out of containers, so that a lookup which gives none can only mean a missing member.
Json OrNull(Json value) {
    return value.isNone() ? Json::Null() : std::move(value);
}

}  // namespace

struct Json::Node {
    /// In the order of Kind, without None. The members are boxed to keep the many leaves small.
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Items, std::unique_ptr<Members>> value;
};

template <class T>
Json Json::Make(T value) {
    Json json;
    json.m_node = std::make_shared<Node>(std::move(value));
    return json;
}

// The pointer is writable although the method is const, since const covers the handle and not the
// node.
template <class T>
T* Json::Stored() const {
    if constexpr (std::is_same_v<T, Members>) {
        const auto* boxed = Stored<std::unique_ptr<Members>>();
        return boxed ? boxed->get() : nullptr;
    } else {
        return m_node ? std::get_if<T>(&m_node->value) : nullptr;
    }
}

// Widening 0.1f directly would store about 0.10000000149; going through the text "0.1" stores the
// double nearest to 0.1.
Json::Json(float value) : Json(ParseWhole<double>(fmt::format("{}", value)).value_or(value)) {}
Json::Json(double value) : Json(Make(value)) {}
Json::Json(std::string text) : Json(Make(std::move(text))) {}
Json Json::FromBool(bool value) {
    return Make(value);
}
Json Json::FromLong(int64_t value) {
    return Make(value);
}
Json Json::Null() {
    return Make(nullptr);
}

Json Json::Object(std::initializer_list<Member> members) {
    Json object = Make(std::make_unique<Members>());
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

Json Json::Array(std::initializer_list<Json> items) {
    Json array = Make(Items());
    for (const Json& item : items) array.Add(item);
    return array;
}

Json::Kind Json::kind() const {
    return m_node ? static_cast<Kind>(m_node->value.index() + 1) : Kind::None;
}

bool Json::AsBool(bool fallback) const {
    if (const bool* value = Stored<bool>()) return *value;
    if (strcasecmp(text().c_str(), "true") == 0) return true;
    if (strcasecmp(text().c_str(), "false") == 0) return false;
    // Numbers and numeric text are true unless zero, so "2" is true, while "yes" gives the
    // fallback.
    return AsDouble(fallback) != 0.0;
}

int Json::AsInt(int fallback) const {
    return Math::ToInt(AsDouble(fallback));
}

int64_t Json::AsLong(int64_t fallback) const {
    if (const int64_t* value = Stored<int64_t>()) return *value;
    // Tried before the double, which cannot hold every integer above 2^53: "9007199254740993"
    // would come back as 9007199254740992.
    if (const auto exact = ParseWhole<int64_t>(text())) return *exact;
    // NAN marks what did not convert, so a stored NaN gives the fallback too.
    const double value = AsDouble(NAN);
    return std::isnan(value) ? fallback : Math::ToLong(value);
}

float Json::AsFloat(float fallback) const {
    return static_cast<float>(AsDouble(fallback));
}

double Json::AsDouble(double fallback) const {
    switch (kind()) {
        case Kind::Bool: return *Stored<bool>();
        case Kind::Integer: return static_cast<double>(*Stored<int64_t>());
        case Kind::Real: return *Stored<double>();
        case Kind::Text: return ParseWhole<double>(text()).value_or(fallback);
        default: return fallback;
    }
}

std::string Json::AsString(std::string_view fallback) const {
    if (isText()) return text();
    return isBool() || isNumber() ? ToString() : std::string(fallback);
}

const std::string& Json::text() const {
    static const std::string empty;
    const std::string* stored = Stored<std::string>();
    return stored ? *stored : empty;
}

const Json Json::operator[](std::string_view key) const {
    const Members* members = Stored<Members>();
    return members ? members->Get(key) : Json();
}

Json Json::At(size_t index) const {
    if (index >= size()) return {};
    return isArray() ? items()[index] : members()[index].second;
}

bool Json::Has(std::string_view key) const {
    return isObject() && Stored<Members>()->contains(key);
}

size_t Json::size() const {
    // A node is never both, so at least one term is 0. Other kinds give 0, and the index checks
    // against size() then turn them away.
    return items().size() + members().size();
}

std::span<const Json> Json::items() const {
    const Items* items = Stored<Items>();
    return items ? *items : std::span<const Json>();
}

std::span<const Json::Member> Json::members() const {
    const Members* members = Stored<Members>();
    return members ? std::span<const Member>(members->begin(), members->end()) : std::span<const Member>();
}

Json& Json::Set(std::string_view key, Json value) {
    if (!isObject()) *this = Object();
    // Found or added in one search.
    (*Stored<Members>())[key] = OrNull(std::move(value));
    return *this;
}

Json& Json::Add(Json value) {
    if (!isArray()) *this = Array();
    // Stores the handle, so later changes to that node show here too. A container must not end up
    // inside itself: Clone would never finish and the reference counts would never reach zero.
    Stored<Items>()->push_back(OrNull(std::move(value)));
    return *this;
}

// Fills the gap with nulls: index 4 in an array of 2 adds items 2, 3 and 4, then replaces the
// last. Anything but an array has no items, so Add runs at least once and makes the array.
void Json::SetAt(size_t index, Json value) {
    while (items().size() <= index) Add(Null());
    (*Stored<Items>())[index] = OrNull(std::move(value));
}

Json Json::EnsureObject(std::string_view key) {
    if (!(*this)[key].isObject()) Set(key, Object());
    // Returns a handle to the stored node, so that writes through it land in this object.
    return (*this)[key];
}

Json Json::EnsureArray(std::string_view key) {
    if (!(*this)[key].isArray()) Set(key, Array());
    return (*this)[key];
}

bool Json::Remove(std::string_view key) {
    return isObject() && Stored<Members>()->erase(key) > 0;
}

bool Json::RemoveAt(size_t index) {
    if (index >= size()) return false;
    if (Items* items = Stored<Items>()) items->erase(items->begin() + static_cast<ptrdiff_t>(index));
    if (Members* members = Stored<Members>()) members->erase(members->begin() + static_cast<ptrdiff_t>(index));
    return true;
}

void Json::Clear() {
    if (Items* items = Stored<Items>()) items->clear();
    if (Members* members = Stored<Members>()) members->clear();
}

Json Json::Clone() const {
    // The other kinds cannot be changed, so sharing them is safe.
    if (!isArray() && !isObject()) return *this;
    Json copy = isArray() ? Array() : Object();
    for (const Json& item : items()) copy.Add(item.Clone());
    for (const auto& [key, value] : members()) copy.Set(key, value.Clone());
    return copy;
}

bool Json::operator==(const Json& other) const {
    // Compared as integers, since 2^53 and 2^53 + 1 would be equal as doubles. A mixed pair such
    // as 1 and 1.0 falls to the next line and is equal.
    if (isInteger() && other.isInteger()) return AsLong() == other.AsLong();
    if (isNumber() && other.isNumber()) return AsDouble() == other.AsDouble();
    if (kind() != other.kind() || size() != other.size()) return false;
    switch (kind()) {
        case Kind::Bool: return AsBool() == other.AsBool();
        case Kind::Text: return text() == other.text();
        case Kind::Array: return std::ranges::equal(items(), other.items());
        case Kind::Object:
            // One direction is enough, as the sizes match and keys are unique. A key that `other`
            // lacks reads as none, which differs even from a stored null.
            return std::ranges::all_of(members(), [&](const Member& mine) { return mine.second == other[mine.first]; });
        default: return true;
    }
}

}  // namespace engine
