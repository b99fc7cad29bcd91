/*
 * Finds classes and members by name, and turns a record's fields into a JSON tree and back. Both
 * member lookups share GetMember, which throws when it finds nothing. GetData and ToTree call each
 * other, so nested records and lists are walked in depth, while ApplyData handles one level and
 * leaves each value to the field's Load.
 */
#include "game/core/collections/TypeUtil.h"

namespace game::TypeUtil {
namespace {

template <class Member>
const Member& GetMember(const Class& type, const Member* (Class::*find)(std::string_view) const, std::string_view kind,
                        std::string_view name, bool recurse) {
    const Member* member = (type.*find)(name);
    // Without `recurse`, a name that the base also knows is refused as inherited, even if this
    // class declares it again.
    const bool inherited = type.base() && (type.base()->*find)(name);
    if (member && (recurse || !inherited)) return *member;
    // With `recurse` the error names the root of the chain: for C derived from B derived from A,
    // it says A.
    const Class* last = &type;
    while (recurse && last->base()) last = last->base();
    throw std::invalid_argument(fmt::format("Could not find {} \"{}\" in type \"{}\"", kind, name, last->name()));
}

Json ToTree(Value value) {
    if (value.type->kind == Type::Kind::Record) return GetData(value.type->instance(value.address));
    if (value.type->kind == Type::Kind::List) {
        Json items = Json::Array();
        value.type->visit(value.address, [&](Value item) { items.Add(ToTree(item)); });
        return items;
    }
    const Json saved = value.Save();
    if (value.type->kind == Type::Kind::Enum) {
        // An enumeration is saved as its entry's name, which is swapped for the number here. A
        // name without an entry stays as it is.
        for (const EnumEntry& entry : value.type->enumEntries()) {
            if (entry.name == saved.text()) return entry.value;
        }
    }
    return saved;
}

}  // namespace

const Class* GetTypeByClassName(std::string_view name) {
    if (const Class* type = Class::Find(name)) return type;
    const std::vector<const Class*> types = GetTypesByClassName(name);
    return types.empty() ? nullptr : types.front();
}

std::vector<const Class*> GetTypesByClassName(std::string_view name) {
    // The "::" makes "Pool" match "game::Pool" but not "game::UIPool".
    const std::string nested = fmt::format("::{}", name);
    std::vector<const Class*> types;
    for (const Class* type : Class::All()) {
        if (type->name() == name || type->name().ends_with(nested)) types.push_back(type);
    }
    return types;
}

const Field& GetTypeField(const Class& type, std::string_view name, bool recurse) {
    return GetMember(type, &Class::FindField, "field", name, recurse);
}

const Method& GetTypeMethod(const Class& type, std::string_view name, bool recurse) {
    return GetMember(type, &Class::FindMethod, "method", name, recurse);
}

void CallMethod(Object& object, std::string_view name) {
    const Instance instance = object.described();
    GetTypeMethod(*instance.type, name).Call(instance.address);
}

Json GetData(Instance instance) {
    Json tree = Json::Object();
    for (const Field& field : instance.type->fields()) {
        const Json value = ToTree(field.In(instance.address));
        // A field left out here has no key, so ApplyData will not touch it when the tree is read
        // back.
        if (!value.isNone() && !value.isNull()) tree.Set(field.name, value);
    }
    return tree;
}

void ApplyData(Instance instance, const Json& tree, std::string_view baseName, std::string_view altName) {
    for (const Field& field : instance.type->fields()) {
        // The first key present wins. For field "speed", baseName "left" and an empty altName, the
        // order is "leftm_speed", "leftspeed", "m_speed", "speed".
        const std::array keys{fmt::format("{}m_{}", baseName, field.name), fmt::format("{}{}", baseName, field.name),
                              fmt::format("{}m_{}", altName, field.name), fmt::format("{}{}", altName, field.name)};
        const auto key = std::ranges::find_if(keys, [&](const std::string& name) { return tree.Has(name); });
        if (key != keys.end()) field.In(instance.address).Load(tree[*key]);
    }
}

}  // namespace game::TypeUtil
