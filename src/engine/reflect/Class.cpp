/*
 * Keeps the run-time table of classes and uses it to find, load, save, copy and clone objects by
 * name. Classes register a describing function first; the first lookup runs them all and sorts the
 * result, and that list then stays fixed. Loading, saving and copying walk a class's fields, each
 * as a type and an offset from the instance, so an address must belong to the very class whose
 * fields are used.
 */
#include "engine/reflect/Class.h"

#include "engine/base/Json.h"
#include "engine/reflect/LoadContext.h"

namespace engine {
namespace {

/// Classes announce themselves while statics are being made, and describe themselves when first looked for.
std::vector<const Class& (*)()>& Announced() {
    // Being local, the list is made by the first call, so classes can register from any source
    // file whatever the order in which statics are set up.
    static std::vector<const Class& (*)()> announced;
    return announced;
}

std::vector<const Class*> DescribeAll() {
    std::vector<const Class*> classes;
    for (const auto describe : Announced()) classes.push_back(&describe());
    // `Find` searches by halves and needs this order.
    std::stable_sort(classes.begin(), classes.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return classes;
}

std::string_view WithoutPrefix(std::string_view name) {
    return name.starts_with("m_") ? name.substr(2) : name;
}

/// From the back, so that a derived class's member hides its base's.
template <class Member>
const Member* FindLast(const std::vector<Member>& members, std::string_view name) {
    const auto found = std::find_if(members.rbegin(), members.rend(), [&](auto& m) { return m.name == name; });
    // Dereferencing the reverse iterator gives the member itself; its `base()` would point one
    // past it.
    return found == members.rend() ? nullptr : &*found;
}

class QuietContext : public LoadContext {
    void Report(const Json&, std::string_view) override {}
};

}  // namespace

Json Value::Save() const {
    return address && type->save ? type->save(address) : Json();
}

bool Value::Load(const Json& data) const {
    if (!address || !type->load) return false;
    // Messages are dropped, but the errors are still counted and decide the result.
    QuietContext context;
    type->load(address, data, context);
    return context.errorCount() == 0;
}

Class::Class(std::string_view name, const std::type_info& id) : m_name(name), m_id(&id) {
    static std::atomic<size_t> count = 0;
    m_index = count++;
}

bool Class::Register(const Class& (*describe)()) {
    Announced().push_back(describe);
    return true;
}

std::span<const Class* const> Class::All() {
    // Described once, so a class that registers after the first call is not found.
    static const std::vector<const Class*> classes = DescribeAll();
    return classes;
}

const Class* Class::Find(std::string_view name) {
    const auto all = All();
    // This is the first name not less than the one sought, which may be another name or the end;
    // hence the check below.
    const auto found = std::partition_point(all.begin(), all.end(), [&](auto* c) { return c->name() < name; });
    return found != all.end() && (*found)->name() == name ? *found : nullptr;
}

std::vector<const Class*> Class::Derived() const {
    std::vector<const Class*> derived;
    for (const Class* candidate : All()) {
        if (candidate != this && candidate->IsA(*this)) derived.push_back(candidate);
    }
    return derived;
}

const Field* Class::FindField(std::string_view name) const {
    // Stored names have lost their `m_` too, so `speed` and `m_speed` find the same field.
    return FindLast(m_fields, WithoutPrefix(name));
}

const Method* Class::FindMethod(std::string_view name) const {
    return FindLast(m_methods, name);
}

std::unique_ptr<Object> Class::Create() const {
    return m_create ? m_create() : nullptr;
}

// Replaces both lists, so it has to come before the class adds its own members. With the base 16
// bytes into the derived class, a field at 8 in the base is found at 24.
void Class::Inherit(const Class& base, ptrdiff_t offset) {
    m_base = &base;
    m_fields = base.m_fields;
    m_methods = base.m_methods;
    for (Field& field : m_fields) field.offset += offset;
    for (Method& method : m_methods) method.thisOffset += offset;
}

void Class::AddField(std::string_view name, const Type& type, ptrdiff_t offset) {
    m_fields.push_back({WithoutPrefix(name), &type, offset});
}

void Class::Load(void* instance, const Json& data, LoadContext& context) const {
    const auto load = [&](const Field& field, const Json& value) {
        field.type->load(field.In(instance).address, value, context);
    };

    if (data.isObject()) {
        for (const auto& [name, value] : data.members()) {
            if (const Field* field = FindField(name)) {
                load(*field, value);
            } else if (name != "class") {
                context.Error(value, fmt::format("{} has no field '{}'", m_name, name));
            }
        }
    } else if (data.isArray() && data.size() <= m_fields.size()) {
        // Values go by position, inherited fields first: for fields a, b, c the list `[1, 2]` sets
        // a and b and leaves c alone. A longer list is an error and sets nothing.
        for (size_t i = 0; i < data.size(); ++i) load(m_fields[i], data[i]);
    } else if (!data.isNone() && !data.isNull()) {
        context.Error(data, fmt::format("expected the fields of a {}, not {}", m_name, data.ToString()));
    }
    // Both hooks run even when the data was empty or had errors, and `OnLoaded` comes before the
    // after-load hook.
    if (m_asObject) m_asObject(instance)->OnLoaded(data, context);
    if (m_afterLoad) m_afterLoad(instance);
}

Json Class::Save(void* instance) const {
    if (m_beforeSave) m_beforeSave(instance);
    Json data = Json::Object();
    for (const Field& field : m_fields) {
        // A field whose type has no data form saves as none and is left out.
        if (Json value = field.In(instance).Save(); !value.isNone()) data.Set(field.name, std::move(value));
    }
    return data;
}

void Class::Copy(void* to, void* from) const {
    // The source gets its before-save hook as if it were being saved, so the fields are up to date
    // before they are read.
    if (m_beforeSave) m_beforeSave(from);
    for (const Field& field : m_fields) field.type->copy(field.In(to).address, field.In(from).address);
    if (m_afterLoad) m_afterLoad(to);
}

Value FindValue(Instance owner, std::string_view path) {
    const size_t dot = path.find('.');
    const Field* field = owner.address ? owner.type->FindField(path.substr(0, dot)) : nullptr;
    if (!field) return {};
    const Value value = field->In(owner.address);
    if (dot == std::string_view::npos) return value;
    // For `a.b.c` this looks up `a`, steps into what it holds and goes on with `b.c`. A pointer to
    // nothing gives no address, which ends the search with an empty value.
    return value.type->instance ? FindValue(value.type->instance(value.address), path.substr(dot + 1)) : Value{};
}

bool CallMethod(Object& target, std::string_view name, Value argument) {
    const Instance instance = target.described();
    const Method* method = instance.type->FindMethod(name);
    if (method) method->Call(instance.address, argument);
    return method;
}

std::unique_ptr<Object> CloneObject(Object& source) {
    const Instance from = source.described();
    std::unique_ptr<Object> clone = from.type->Create();
    if (!clone) throw std::logic_error(fmt::format("a {} cannot be copied", from.type->name()));
    // Only described fields are carried over; other state is what construction and the after-load
    // hook make of it.
    from.type->Copy(clone->described().address, from.address);
    return clone;
}

}  // namespace engine
