// How each kind of field is written in data. To teach it another, specialise `DataForm`.
#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

/// A specialisation has `static void Load(T&, const Json&, LoadContext&)` and `static Json Save(T&)`. It may also have
/// `KIND` (else Compound), `Copy(T& to, T& from)` (else assignment), `Visit`, `InstanceOf`, `Accepts`, `Entries`: see
/// `Type`.
template <class T>
struct DataForm;

template <class T>
concept HasDataForm = requires { &DataForm<T>::Load; };

template <class T>
void CopyValue(T& to, T& from) {
    if constexpr (requires { DataForm<T>::Copy(to, from); }) {
        DataForm<T>::Copy(to, from);
    } else {
        to = from;
    }
}

namespace detail {

template <class T>
consteval Type MakeType() {
    using Form = DataForm<T>;
    Type type{&typeid(T), Type::Kind::Compound};
    type.load = [](void* value, const Json& data, LoadContext& context) {
        Form::Load(*static_cast<T*>(value), data, context);
    };
    type.save = [](void* value) -> Json { return Form::Save(*static_cast<T*>(value)); };
    type.copy = [](void* to, void* from) { CopyValue(*static_cast<T*>(to), *static_cast<T*>(from)); };
    if constexpr (requires { Form::KIND; }) type.kind = Form::KIND;
    if constexpr (requires { &Form::Visit; }) {
        type.visit = [](void* value, const Type::Visitor& visitor) { Form::Visit(*static_cast<T*>(value), visitor); };
    }
    if constexpr (requires { &Form::InstanceOf; }) {
        type.instance = [](void* value) { return Form::InstanceOf(*static_cast<T*>(value)); };
    }
    if constexpr (requires { &Form::Accepts; }) type.accepts = &Form::Accepts;
    if constexpr (std::is_scalar_v<T>) {
        type.check = [](const Json& data, LoadContext& context) {
            T value{};
            Form::Load(value, data, context);
        };
    }
    if constexpr (requires { &Form::Entries; }) type.enumEntries = &Form::Entries;
    return type;
}

// Each reports its own error and gives none when the data does not fit.
std::optional<bool> LoadBool(const Json& data, LoadContext& context);
std::optional<int64_t> LoadInteger(const Json& data, LoadContext& context);
std::optional<double> LoadReal(const Json& data, LoadContext& context);
std::optional<int64_t> LoadEnum(const Json& data, LoadContext& context, std::span<const EnumEntry> entries);
std::shared_ptr<Asset> LoadAssetByPath(const Json& data, LoadContext& context, const Class& type);
std::unique_ptr<Object> LoadObject(const Json& data, LoadContext& context, const Class& type);
bool ExpectMap(const Json& data, LoadContext& context);

Json SaveEnum(int64_t value, std::span<const EnumEntry> entries);
Json SaveObject(Object* object);
void VisitFields(Instance instance, const Type::Visitor& visitor);
/// The items of a list. Anything else but nothing stands for a list of one.
std::vector<Json> ListItems(const Json& data);

}  // namespace detail

template <class T>
const Type& TypeOf() {
    if constexpr (HasDataForm<T>) {
        static constexpr Type type = detail::MakeType<T>();
        return type;
    } else {
        return OPAQUE_TYPE<T>;
    }
}

template <class T>
Value ValueOf(const T& value) {
    return {&TypeOf<T>(), const_cast<T*>(&value)};
}

template <class T>
void LoadValue(T& value, const Json& data, LoadContext& context) {
    DataForm<T>::Load(value, data, context);
}

template <>
struct DataForm<bool> {
    static constexpr Type::Kind KIND = Type::Kind::Bool;
    static void Load(bool& value, const Json& data, LoadContext& context) {
        value = detail::LoadBool(data, context).value_or(value);
    }
    static Json Save(bool value) { return value; }
};

template <std::integral T>
struct DataForm<T> {
    static constexpr Type::Kind KIND = Type::Kind::Integer;
    static void Load(T& value, const Json& data, LoadContext& context) {
        const std::optional<int64_t> number = detail::LoadInteger(data, context);
        if (!number) return;
        if (static_cast<int64_t>(static_cast<T>(*number)) != *number) return context.Error(data, "out of range");
        value = static_cast<T>(*number);
    }
    static Json Save(T value) { return static_cast<int64_t>(value); }
};

template <std::floating_point T>
struct DataForm<T> {
    static constexpr Type::Kind KIND = Type::Kind::Real;
    static void Load(T& value, const Json& data, LoadContext& context) {
        value = static_cast<T>(detail::LoadReal(data, context).value_or(value));
    }
    static Json Save(T value) { return value; }
};

template <class E>
    requires std::is_enum_v<E>
struct DataForm<E> {
    static constexpr Type::Kind KIND = Type::Kind::Enum;
    static std::span<const EnumEntry> Entries() { return EnumEntries<E>(); }
    static void Load(E& value, const Json& data, LoadContext& context) {
        if (const auto number = detail::LoadEnum(data, context, Entries())) value = static_cast<E>(*number);
    }
    static Json Save(E value) { return detail::SaveEnum(static_cast<int64_t>(value), Entries()); }
};

template <class E>
struct DataForm<Flags<E>> {
    static std::span<const EnumEntry> Entries() { return EnumEntries<E>(); }
    static void Load(Flags<E>& value, const Json& data, LoadContext& context) {
        value = {};
        for (const Json& item : detail::ListItems(data)) {
            value.bits |= static_cast<uint32_t>(detail::LoadEnum(item, context, Entries()).value_or(0));
        }
    }
    static Json Save(Flags<E> value) { return static_cast<int64_t>(value.bits); }
};

/// Declares the form of a type whose `Load` and `Save` are defined in a .cpp file.
#define DECLARE_DATA_FORM(T, kind)                                          \
    template <>                                                             \
    struct DataForm<T> {                                                    \
        static constexpr Type::Kind KIND = Type::Kind::kind;                \
        static void Load(T& value, const Json& data, LoadContext& context); \
        static Json Save(const T& value);                                   \
    }

struct Vec2;
struct Vec3;
struct Vec4;
struct Quat;
struct Color;
struct Rect;
struct Bounds;
struct Curve;
struct Gradient;

DECLARE_DATA_FORM(std::string, Text);
DECLARE_DATA_FORM(Json, Compound);    // taken as it stands
DECLARE_DATA_FORM(Vec2, Compound);    // [x, y], or one number for all
DECLARE_DATA_FORM(Vec3, Compound);    // [x, y, z], [x, y] (z stays), or one number for all
DECLARE_DATA_FORM(Vec4, Compound);    // [x, y, z, w], or one number for all
DECLARE_DATA_FORM(Quat, Compound);    // Euler degrees [x, y, z], degrees about z, or [x, y, z, w]
DECLARE_DATA_FORM(Color, Compound);   // "#RRGGBB", "#RRGGBBAA", a name, or [r, g, b, a]
DECLARE_DATA_FORM(Rect, Compound);    // [x, y, width, height]
DECLARE_DATA_FORM(Bounds, Compound);  // {center: , size: }
/// One number; or keys, each [time, value] (joined by straight lines) or [time, value, inTangent, outTangent]; or
/// {keys: , smooth: , preWrap: , postWrap: }.
DECLARE_DATA_FORM(Curve, Compound);
/// One colour; or a list of colours (evenly spaced) or of [time, colour]; or {keys: , stepped: }.
DECLARE_DATA_FORM(Gradient, Compound);

/// A record is a map of its fields, or a list of their values in order. It can read other forms with a member
/// `bool LoadShortForm(const Json&, LoadContext&)`, which says whether it took the data.
template <Described T>
struct DataForm<T> {
    static constexpr Type::Kind KIND = Type::Kind::Record;
    static Instance InstanceOf(T& value) { return {&T::StaticClass(), static_cast<typename T::Self*>(&value)}; }
    static void Load(T& value, const Json& data, LoadContext& context) {
        if constexpr (requires { value.LoadShortForm(data, context); }) {
            if (value.LoadShortForm(data, context)) return;
        }
        T::StaticClass().Load(InstanceOf(value).address, data, context);
    }
    static Json Save(T& value) { return T::StaticClass().Save(InstanceOf(value).address); }
    static void Copy(T& to, T& from) { T::StaticClass().Copy(InstanceOf(to).address, InstanceOf(from).address); }
    static void Visit(T& value, const Type::Visitor& visitor) { detail::VisitFields(InstanceOf(value), visitor); }
};

template <class List, class T>
struct ListForm {
    static constexpr Type::Kind KIND = Type::Kind::List;
    static void Load(List& list, const Json& data, LoadContext& context) {
        const std::vector<Json> items = detail::ListItems(data);
        if constexpr (requires { list.resize(0); }) {
            list.clear();
            list.resize(items.size());
        }
        if (items.size() > list.size()) return context.Error(data, fmt::format("at most {} items fit", list.size()));
        for (size_t i = 0; i < items.size(); ++i) LoadValue(list[i], items[i], context);
    }
    static Json Save(List& list) {
        Json items = Json::Array();
        for (T& item : list) items.Add(DataForm<T>::Save(item));
        return items;
    }
    static void Copy(List& to, List& from) {
        if constexpr (requires { to.resize(0); }) to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) CopyValue(to[i], from[i]);
    }
    static void Visit(List& list, const Type::Visitor& visitor) {
        for (T& item : list) visitor(ValueOf(item));
    }
};

template <class T>
struct DataForm<std::vector<T>> : ListForm<std::vector<T>, T> {};

template <class T, size_t N>
struct DataForm<std::array<T, N>> : ListForm<std::array<T, N>, T> {};

template <>
struct DataForm<std::vector<bool>> {
    static void Load(std::vector<bool>& list, const Json& data, LoadContext& context);
    static Json Save(const std::vector<bool>& list);
};

/// Any map: `std::map`, `std::unordered_map`, `OrderedMap`. Keys are texts, numbers or enumerations.
template <class Map>
    requires(!Described<Map> && requires { typename Map::mapped_type; })
struct DataForm<Map> {
    using Key = Map::key_type;
    using T = Map::mapped_type;

    static constexpr Type::Kind KIND = Type::Kind::Map;
    static void Load(Map& map, const Json& data, LoadContext& context) {
        if (!detail::ExpectMap(data, context)) return;
        map = {};
        for (const auto& [name, item] : data.members()) {
            Key key{};
            LoadValue(key, Json(name), context);
            LoadValue(map[key], item, context);
        }
    }
    static Json Save(Map& map) {
        Json members = Json::Object();
        for (auto& [key, item] : map) members.Set(DataForm<Key>::Save(key).AsString(), DataForm<T>::Save(item));
        return members;
    }
    static void Copy(Map& to, Map& from) {
        to = {};
        for (auto& [key, item] : from) CopyValue(to[key], item);
    }
    static void Visit(Map& map, const Type::Visitor& visitor) {
        for (auto& [key, item] : map) visitor(ValueOf(item));
    }
};

template <class T>
struct DataForm<std::optional<T>> {
    static void Load(std::optional<T>& value, const Json& data, LoadContext& context) {
        if (data.isNull()) return value.reset();
        LoadValue(value ? *value : value.emplace(), data, context);
    }
    static Json Save(std::optional<T>& value) { return value ? DataForm<T>::Save(*value) : Json(); }
    static void Copy(std::optional<T>& to, std::optional<T>& from) {
        from ? CopyValue(to.emplace(), *from) : to.reset();
    }
    static void Visit(std::optional<T>& value, const Type::Visitor& visitor) {
        if (value) visitor(ValueOf(*value));
    }
};

/// A pointer to an `Object` holds one inline, of the class that its key "class" names (else the field's own). An asset
/// may be given by its path instead. A copy of the field shares an asset, and clones anything else.
template <class Pointer, class T>
struct PointerForm {
    static constexpr bool IS_ASSET = std::is_base_of_v<Asset, T>;
    static constexpr Type::Kind KIND = Type::Kind::Pointer;

    static Pointer Own(std::unique_ptr<Object> object) { return Pointer(static_cast<T*>(object.release())); }
    static Instance InstanceOf(Pointer& pointer) {
        return pointer ? Mutable(pointer)->described() : Instance{&T::StaticClass(), nullptr};
    }
    static void Load(Pointer& pointer, const Json& data, LoadContext& context) {
        if constexpr (IS_ASSET) {
            if (data.isText()) {
                pointer = std::static_pointer_cast<T>(detail::LoadAssetByPath(data, context, T::StaticClass()));
                return;
            }
        }
        pointer = Own(detail::LoadObject(data, context, T::StaticClass()));
    }
    static Json Save(Pointer& pointer) { return detail::SaveObject(Mutable(pointer)); }
    static void Copy(Pointer& to, Pointer& from) {
        if constexpr (IS_ASSET) {
            to = from;
        } else {
            to = from ? Own(CloneObject(*Mutable(from))) : nullptr;
        }
    }
    static void Visit(Pointer& pointer, const Type::Visitor& visitor) {
        detail::VisitFields(InstanceOf(pointer), visitor);
    }
    static Object* Mutable(Pointer& pointer) { return const_cast<std::remove_const_t<T>*>(pointer.get()); }
};

template <std::derived_from<Object> T>
struct DataForm<std::shared_ptr<T>> : PointerForm<std::shared_ptr<T>, T> {};

template <std::derived_from<Object> T>
struct DataForm<std::unique_ptr<T>> : PointerForm<std::unique_ptr<T>, T> {};

/// A reference to a scene object, a component (by class or interface) or a template: see `LoadContext::FindObject`.
template <class T>
struct DataForm<Ref<T>> {
    static constexpr Type::Kind KIND = Type::Kind::Reference;
    static Instance InstanceOf(Ref<T>& ref) {
        Object* target = dynamic_cast<Object*>(ref.get());
        return target ? target->described() : Instance{};
    }
    static bool Accepts(Object& object) { return dynamic_cast<T*>(&object) != nullptr; }
    static void Load(Ref<T>& ref, const Json& data, LoadContext& context) {
        ref = dynamic_cast<T*>(context.FindObject(data, &Accepts, typeid(T)));
    }
    static Json Save(Ref<T>&) { return {}; }
    static void Copy(Ref<T>& to, Ref<T>& from) {
        Object* target = dynamic_cast<Object*>(from.get());
        to = target && target->counterpart() != target ? Ref<T>(dynamic_cast<T*>(target->counterpart())) : from;
    }
};

}  // namespace engine
