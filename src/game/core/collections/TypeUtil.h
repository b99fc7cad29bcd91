#pragma once

#include "engine/base/Json.h"
#include "engine/reflect/DataForm.h"

/// Classes and their members by name. Only what a class describes can be reached.
namespace game::TypeUtil {

/// By the full name, or else the first whose name ends in "::" and that name. None when there is no such class.
const Class* GetTypeByClassName(std::string_view name);
std::vector<const Class*> GetTypesByClassName(std::string_view name);
inline std::vector<const Class*> FindAllDerivedTypes(const Class& type) {
    return type.Derived();
}
inline std::span<const Field> GetFields(const Class& type) {
    return type.fields();
}

/// These four throw `std::invalid_argument` for a member that does not exist. `recurse` includes inherited ones.
const Field& GetTypeField(const Class& type, std::string_view name, bool recurse = true);
const Method& GetTypeMethod(const Class& type, std::string_view name, bool recurse = true);
void CallMethod(Object& object, std::string_view name);
/// Throws `std::bad_cast` too, when the field is no `T`.
template <class T>
T& GetPrivateVar(Object& object, std::string_view name) {
    const Instance instance = object.described();
    T* value = GetTypeField(*instance.type, name).In(instance.address).template As<T>();
    if (!value) throw std::bad_cast();
    return *value;
}
template <class T>
void SetPrivateVar(Object& object, std::string_view name, T value) {
    GetPrivateVar<T>(object, name) = std::move(value);
}

/// The fields as a tree, named without "m_". Enumerations are numbers, and what is none is left out.
Json GetData(Instance instance);
inline Json GetData(Object& object) {
    return GetData(object.described());
}

/// Sets each field that the tree has under `baseName` or else `altName` followed by its name, with or without "m_". A
/// value that does not fit leaves the field as it was.
void ApplyData(Instance instance, const Json& tree, std::string_view baseName = {}, std::string_view altName = {});
inline void ApplyData(Object& object, const Json& tree, std::string_view baseName = {}, std::string_view altName = {}) {
    ApplyData(object.described(), tree, baseName, altName);
}

}  // namespace game::TypeUtil
