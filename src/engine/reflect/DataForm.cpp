/*
 * Converts data to values and back for the basic kinds of field, and holds the parts of the
 * templates in DataForm.h that need no template. Loaders report data that does not fit to the
 * `LoadContext` and carry on, so one load can gather several errors. Converting a method's
 * argument is different: there a misfit throws.
 */
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"
#include "engine/reflect/Describe.h"

namespace engine {
namespace {

// Gives `nullopt` so that a loader can report and return in one statement.
std::nullopt_t Refuse(const Json& data, LoadContext& context, std::string_view expected) {
    context.Error(data, fmt::format("expected {}, not {}", expected, data.ToString()));
    return std::nullopt;
}

/// Reads a list of `fewest` or more numbers into the first of `targets`, or one number into all. All or nothing.
bool LoadNumbers(std::initializer_list<float*> targets, size_t fewest, const Json& data, LoadContext& context) {
    const auto items = data.items();
    if (data.isNumber()) {
        // The number 2 read into a Vec3 gives (2, 2, 2).
        for (float* target : targets) *target = data.AsFloat();
    } else if (items.size() >= fewest && items.size() <= targets.size() &&
               std::all_of(items.begin(), items.end(), [](const Json& item) { return item.isNumber(); })) {
        // Nothing is written until each item has proved to be a number. Targets beyond the end of
        // the list keep their values: [1, 2] read into a Vec3 sets x and y and leaves z.
        for (size_t i = 0; i < items.size(); ++i) *targets.begin()[i] = items[i].AsFloat();
    } else {
        Refuse(data, context, fmt::format("a list of {} numbers", targets.size()));
        return false;
    }
    return true;
}

}  // namespace

namespace detail {

std::optional<bool> LoadBool(const Json& data, LoadContext& context) {
    // Data that cannot be converted gives back the fallback, so two different fallbacks give two
    // different answers. Data that can be converted gives the same answer twice.
    if (data.AsBool(false) != data.AsBool(true)) return Refuse(data, context, "true or false");
    return data.AsBool();
}

std::optional<int64_t> LoadInteger(const Json& data, LoadContext& context) {
    const int64_t number = data.AsLong(0);
    // The fallbacks 0 and 1 expose data that is no number, as in `LoadBool`. The second test
    // catches fractions: 2.5 differs from any whole number that it could be cut to.
    if (number != data.AsLong(1) || (data.isNumber() && data.AsDouble() != static_cast<double>(number))) {
        return Refuse(data, context, "a whole number");
    }
    return number;
}

std::optional<double> LoadReal(const Json& data, LoadContext& context) {
    if (data.AsDouble(0) != data.AsDouble(1)) return Refuse(data, context, "a number");
    return data.AsDouble();
}

std::optional<int64_t> LoadEnum(const Json& data, LoadContext& context, std::span<const EnumEntry> entries) {
    // A number is taken without a look at the entries, so a value that `SaveEnum` wrote as a
    // number can be read back.
    if (data.isInteger()) return data.AsLong();
    const std::string name = data.AsString();
    std::string choices;
    for (const EnumEntry& entry : entries) {
        if (entry.name == name) return entry.value;
    }
    // The list of names is only needed for the error, so it is built after the search has failed.
    for (const EnumEntry& entry : entries) choices += fmt::format("{}{}", choices.empty() ? "" : ", ", entry.name);
    return Refuse(data, context, "one of " + choices);
}

// When two entries share a value, the first one's name is written. A value without an entry, such
// as several flags combined, is written as a number.
Json SaveEnum(int64_t value, std::span<const EnumEntry> entries) {
    for (const EnumEntry& entry : entries) {
        if (entry.value == value) return entry.name;
    }
    return value;
}

std::shared_ptr<Asset> LoadAssetByPath(const Json& data, LoadContext& context, const Class& type) {
    // An empty path means no asset and is not an error.
    if (data.text().empty()) return nullptr;
    std::shared_ptr<Asset> asset = context.FindAsset(data.text(), type);
    // `PointerForm::Load` casts the result statically to the field's class, so the class has to be
    // checked here.
    if (asset && asset->objectClass().IsA(type)) return asset;
    context.Error(data, fmt::format("there is no {} '{}'", type.name(), data.text()));
    return nullptr;
}

// Makes an object from a map or from a bare class name; null gives no object and no error. A map
// without the key "class" makes one of the field's own class. `PointerForm::Own` casts the result
// statically, which relies on the `IsA` test below.
std::unique_ptr<Object> LoadObject(const Json& data, LoadContext& context, const Class& type) {
    if (data.isNone() || data.isNull()) return nullptr;
    const std::string name = data.isText() ? data.text() : data["class"].AsString(type.name());
    const Class* actual = name == type.name() ? &type : Class::Find(name);
    if (!actual || !actual->IsA(type) || !actual->creatable()) {
        context.Error(data, fmt::format("'{}' is not a kind of {} that can be made", name, type.name()));
        return nullptr;
    }
    std::unique_ptr<Object> object = actual->Create();
    // Field offsets count from the described address, which need not equal the `Object` pointer. A
    // bare class name is replaced by empty data, so that it is not read as the object's fields.
    actual->Load(object->described().address, data.isText() ? Json() : data, context);
    return object;
}

// An asset with a path is written as that path alone, which `LoadAssetByPath` reads back. Anything
// else is written inline with its actual class, so that `LoadObject` makes the same kind again.
Json SaveObject(Object* object) {
    if (!object) return {};
    if (const auto* asset = dynamic_cast<Asset*>(object); asset && !asset->path().empty()) return asset->path();
    const Instance instance = object->described();
    return instance.type->Save(instance.address).Set("class", instance.type->name());
}

// Null passes as well and stands for a map without members.
bool ExpectMap(const Json& data, LoadContext& context) {
    if (!data.isObject() && !data.isNull()) Refuse(data, context, "a map");
    return data.isObject() || data.isNull();
}

void VisitFields(Instance instance, const Type::Visitor& visitor) {
    // An empty pointer still has a type, but no address to find fields at.
    if (!instance.address) return;
    for (const Field& field : instance.type->fields()) visitor(field.In(instance.address));
}

std::vector<Json> ListItems(const Json& data) {
    if (data.isArray()) return {data.items().begin(), data.items().end()};
    // Round brackets are needed for the list of one: braces could make a list of two items, 1 and
    // `data`.
    return data.isNone() || data.isNull() ? std::vector<Json>() : std::vector<Json>(1, data);
}

// Empty data leaves the parameter as the caller made it. Other arguments are saved and loaded
// again as the parameter's type.
void ConvertArgument(const Method& method, Value argument, Value parameter) {
    const Json* data = argument.As<Json>();
    if (data && data->isNone()) return;
    // References are saved as nothing, so they cannot go by way of data. Instead the object
    // becomes the origin of a lookup, and the path "." is resolved from there.
    if (const Ref<Object>* object = argument.As<Ref<Object>>(); object && parameter.type->instance) {
        LoadContext context;
        context.origin = *object;
        return parameter.type->load(parameter.address, *object ? Json(".") : Json(), context);
    }
    if (!argument.type->save || !parameter.Load(argument.Save())) ThrowWrongArgument(method);
}

void ThrowWrongArgument(const Method& method) {
    throw std::invalid_argument(fmt::format("{} was called with an argument of the wrong type", method.name));
}

}  // namespace detail

void DataForm<std::vector<bool>>::Load(std::vector<bool>& list, const Json& data, LoadContext& context) {
    list.clear();
    // The items of this vector are not real `bool` objects that `ListForm` could refer to, hence a
    // form of its own. A bad item is reported and becomes false, so later items keep their places.
    for (const Json& item : detail::ListItems(data)) list.push_back(detail::LoadBool(item, context).value_or(false));
}

Json DataForm<std::vector<bool>>::Save(const std::vector<bool>& list) {
    Json items = Json::Array();
    for (const bool item : list) items.Add(item);
    return items;
}

void DataForm<std::string>::Load(std::string& value, const Json& data, LoadContext& context) {
    // Only lists and maps are refused; a plain number or boolean is turned into text.
    if (data.isArray() || data.isObject()) {
        Refuse(data, context, "a text");
    } else {
        value = data.AsString();
    }
}

Json DataForm<std::string>::Save(const std::string& value) {
    return value;
}

void DataForm<Json>::Load(Json& value, const Json& data, LoadContext&) {
    value = data;
}

Json DataForm<Json>::Save(const Json& value) {
    return value;
}

void DataForm<Vec2>::Load(Vec2& value, const Json& data, LoadContext& context) {
    LoadNumbers({&value.x, &value.y}, 2, data, context);
}

Json DataForm<Vec2>::Save(const Vec2& value) {
    return Json::Array({value.x, value.y});
}

void DataForm<Vec3>::Load(Vec3& value, const Json& data, LoadContext& context) {
    LoadNumbers({&value.x, &value.y, &value.z}, 2, data, context);
}

Json DataForm<Vec3>::Save(const Vec3& value) {
    return Json::Array({value.x, value.y, value.z});
}

void DataForm<Vec4>::Load(Vec4& value, const Json& data, LoadContext& context) {
    LoadNumbers({&value.x, &value.y, &value.z, &value.w}, 4, data, context);
}

Json DataForm<Vec4>::Save(const Vec4& value) {
    return Json::Array({value.x, value.y, value.z, value.w});
}

void DataForm<Quat>::Load(Quat& value, const Json& data, LoadContext& context) {
    if (data.isNumber()) {
        value = Quat::Euler(0.f, 0.f, data.AsFloat());
    } else if (data.size() == 4) {
        // Four numbers are raw components and need not have length one: [0, 0, 0, 2] becomes [0,
        // 0, 0, 1]. Bad data leaves `value` alone.
        if (LoadNumbers({&value.x, &value.y, &value.z, &value.w}, 4, data, context)) value = value.normalized();
    } else if (Vec3 degrees; LoadNumbers({&degrees.x, &degrees.y, &degrees.z}, 3, data, context)) {
        value = Quat::Euler(degrees);
    }
}

Json DataForm<Quat>::Save(const Quat& value) {
    // Saved as components, not as angles, so a load takes the branch for four numbers.
    return Json::Array({value.x, value.y, value.z, value.w});
}

void DataForm<Color>::Load(Color& value, const Json& data, LoadContext& context) {
    if (data.isArray()) {
        // Loading into a new colour gives a left-out alpha the default of `Color`, not the alpha
        // that `value` had before.
        if (Color color; LoadNumbers({&color.r, &color.g, &color.b, &color.a}, 3, data, context)) value = color;
    } else if (const std::optional<Color> color = Color::Parse(data.text())) {
        value = *color;
    } else {
        Refuse(data, context, "a colour");
    }
}

Json DataForm<Color>::Save(const Color& value) {
    return Json::Array({value.r, value.g, value.b, value.a});
}

void DataForm<Rect>::Load(Rect& value, const Json& data, LoadContext& context) {
    LoadNumbers({&value.x, &value.y, &value.width, &value.height}, 4, data, context);
}

Json DataForm<Rect>::Save(const Rect& value) {
    return Json::Array({value.x, value.y, value.width, value.height});
}

void DataForm<Bounds>::Load(Bounds& value, const Json& data, LoadContext& context) {
    if (!detail::ExpectMap(data, context)) return;
    // Data gives the full size while `extents` holds half of it: a size of [2, 4, 6] becomes
    // extents of (1, 2, 3). Starting from the present size keeps the extents when data names only
    // the center.
    Vec3 size = value.extents * 2.f;
    for (const auto& [key, member] : data.members()) {
        if (key == "center" || key == "size") {
            LoadValue(key == "size" ? size : value.center, member, context);
        } else {
            // An unknown key is reported, but the other members are still loaded.
            context.Error(member, fmt::format("bounds have a center and a size, but no '{}'", key));
        }
    }
    value.extents = size / 2.f;
}

Json DataForm<Bounds>::Save(const Bounds& value) {
    return Json::Object(
        {{"center", DataForm<Vec3>::Save(value.center)}, {"size", DataForm<Vec3>::Save(value.extents * 2.f)}});
}

}  // namespace engine
