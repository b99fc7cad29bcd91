// Classes, fields and methods as they are known at run time.
#pragma once

#include "engine/reflect/Enum.h"
#include "engine/reflect/Object.h"

namespace engine {

class Json;
class LoadContext;
struct Value;

/// How the values of one C++ type are loaded, saved, copied and looked into. `TypeOf<T>()` gives it.
struct Type {
    enum class Kind { Opaque, Bool, Integer, Real, Text, Enum, Compound, List, Map, Record, Pointer, Reference };
    using Visitor = std::function<void(Value)>;

    const std::type_info* id;
    Kind kind = Kind::Opaque;

    // None for an opaque type, which can only be passed to a method that takes just that type.
    void (*load)(void* value, const Json& data, LoadContext& context) = nullptr;
    Json (*save)(void* value) = nullptr;
    /// References go to the `counterpart` of their target.
    void (*copy)(void* to, void* from) = nullptr;

    /// Lists, maps, records and pointers: visits what they hold.
    void (*visit)(void* value, const Visitor& visitor) = nullptr;
    /// Records, and pointers and references to objects: what is there. The address may be none.
    Instance (*instance)(void* value) = nullptr;
    /// References: whether one could point at the object.
    bool (*accepts)(Object& object) = nullptr;
    /// Plain values: reports what is wrong with `data`, and keeps nothing.
    void (*check)(const Json& data, LoadContext& context) = nullptr;
    /// Enumerations and flags.
    std::span<const EnumEntry> (*enumEntries)() = nullptr;
};

/// Points at a value of any type, without owning it. May be empty.
struct Value {
    const Type* type = nullptr;
    void* address = nullptr;

    explicit operator bool() const { return address; }

    /// None unless the value is exactly a `T`.
    template <class T>
    T* As() const {
        return type && *type->id == typeid(T) ? static_cast<T*>(address) : nullptr;
    }

    Json Save() const;
    /// Leaves the value as it was, and says so, when `data` does not fit it.
    bool Load(const Json& data) const;
};

/// The type of a value that is only passed along.
template <class T>
inline constexpr Type OPAQUE_TYPE{&typeid(T)};

struct Field {
    std::string_view name;  // without "m_"
    const Type* type;
    ptrdiff_t offset;

    /// `owner` must be the address of the very class that this field was looked up in.
    Value In(void* owner) const { return {type, static_cast<char*>(owner) + offset}; }
};

/// A method that takes nothing or one argument.
struct Method {
    std::string_view name;
    const Type* parameter;  // none when it takes nothing
    ptrdiff_t thisOffset;
    std::array<uintptr_t, 2> pointer;
    void (*thunk)(const Method& method, void* self, Value argument);

    /// An argument that the method does not take is dropped, and a missing one is the type's default. One of another
    /// type is converted by way of its data form, so a `Json` fits anything that it can be loaded into.
    void Call(void* owner, Value argument = {}) const {
        thunk(*this, static_cast<char*>(owner) + thisOffset, argument);
    }
};

class Class {
public:
    /// None when no class has the name.
    static const Class* Find(std::string_view name);
    /// Sorted by name.
    static std::span<const Class* const> All();

    std::string_view name() const { return m_name; }
    const Class* base() const { return m_base; }
    const std::type_info& id() const { return *m_id; }
    int order() const { return m_order; }
    /// Small, and different for each class: an index for tables.
    size_t index() const { return m_index; }
    bool IsA(const Class& other) const {
        for (const Class* type = this; type; type = type->m_base) {
            if (type == &other) return true;
        }
        return false;
    }
    /// Every class below this one, sorted by name.
    std::vector<const Class*> Derived() const;

    /// Inherited ones first.
    std::span<const Field> fields() const { return m_fields; }
    std::span<const Method> methods() const { return m_methods; }
    /// With or without "m_". None when there is no such member.
    const Field* FindField(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;

    /// Whether `Create` works: it derives from `Object`, is not abstract and can be made from nothing.
    /// The object at `instance`, an address of this class; none for a record.
    Object* AsObject(void* instance) const { return m_asObject && instance ? m_asObject(instance) : nullptr; }

    bool creatable() const { return m_create; }
    std::unique_ptr<Object> Create() const;

    /// Fills the fields that `data` names (a map) or the first so many (a list). A key "class" is passed over.
    void Load(void* instance, const Json& data, LoadContext& context) const;
    Json Save(void* instance) const;
    void Copy(void* to, void* from) const;

    static bool Register(const Class& (*describe)());

private:
    template <class>
    friend class ClassBuilder;

    Class(std::string_view name, const std::type_info& id);
    void Inherit(const Class& base, ptrdiff_t offset);
    void AddField(std::string_view name, const Type& type, ptrdiff_t offset);

    std::string_view m_name;
    const std::type_info* m_id;
    const Class* m_base = nullptr;
    size_t m_index;
    int m_order = 0;
    std::vector<Field> m_fields;
    std::vector<Method> m_methods;
    std::unique_ptr<Object> (*m_create)() = nullptr;
    void (*m_beforeSave)(void*) = nullptr;
    void (*m_afterLoad)(void*) = nullptr;
    Object* (*m_asObject)(void*) = nullptr;  // none for a record
};

/// A field by name; "a.b" reaches into records and through pointers. Empty when there is none.
Value FindValue(Instance owner, std::string_view path);

/// Calls a method by name and says whether there was one.
bool CallMethod(Object& target, std::string_view name, Value argument = {});

/// A new object of the same class with the same field values.
std::unique_ptr<Object> CloneObject(Object& source);

/// Whether `T` is an object class with a `CLASS` line of its own, so that its objects report it as theirs.
template <class T>
concept OwnClass = std::is_base_of_v<Object, T> && std::is_same_v<decltype(&T::described), Instance (T::*)()>;

/// `dynamic_cast<T*>(object)`, where `T` may be const. For a `T` with a class of its own it follows the chain of
/// described classes, which is many times quicker than comparing the compiler's type names, as `dynamic_cast` does.
template <class T, class From>
T* ObjectCast(From* object) {
    using Plain = std::remove_const_t<T>;
    if constexpr (OwnClass<Plain> && std::is_base_of_v<std::remove_const_t<From>, Plain>) {
        return object && object->objectClass().IsA(Plain::StaticClass()) ? static_cast<T*>(object) : nullptr;
    } else {
        return dynamic_cast<T*>(object);
    }
}

}  // namespace engine
