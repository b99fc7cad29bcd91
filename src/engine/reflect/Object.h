// What a header needs to declare a class known to data. Its .cpp file includes "engine/reflect/Describe.h".
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Class;
class Json;
class LoadContext;

/// A described class or record together with the address of one.
struct Instance {
    const Class* type;
    void* address;
};

/// First line of a struct whose fields data can fill: `RECORD(Name)` or `RECORD(Name, Base)`.
#define RECORD(Name, ...)                                   \
public:                                                     \
    using Self = Name;                                      \
    using Super = ::engine::FirstOrVoid<__VA_ARGS__>::Type; \
    static const ::engine::Class& StaticClass();            \
    static const bool s_registered;

/// First line of a class derived from `Object`. What follows it is private.
#define CLASS(Name, ...)                      \
    RECORD(Name, __VA_ARGS__)                 \
    ::engine::Instance described() override { \
        return {&StaticClass(), this};        \
    }                                         \
                                              \
private:

template <class T = void>
struct FirstOrVoid {
    using Type = T;
};

/// Base of the classes that can be made, read, written and called by name.
class Object : public Trackable {
    RECORD(Object)

    /// Says whether an object is of the wanted type.
    using Filter = std::function<bool(Object&)>;

    /// A class states its own to be created, and to get its frame hooks, before (lower) or after the others.
    static constexpr int ORDER = 0;

    virtual Instance described() { return {&StaticClass(), this}; }
    const Class& objectClass() const { return *const_cast<Object*>(this)->described().type; }
    /// Unique among all objects that ever lived, and rising.
    int64_t instanceId() const { return m_instanceId; }

    /// Called before the fields are saved or copied. A record may have one too.
    virtual void OnBeforeSave() {}
    /// Called after the fields were loaded or copied. A record may have one too.
    virtual void OnAfterLoad() {}
    /// Called before that when the fields came from data: the place to report what is wrong with them as a whole.
    virtual void OnLoaded(const Json& data, LoadContext& context) {}

    /// The object that a reference written in this one's data names, if `wanted` accepts it; else none.
    virtual Object* Resolve(std::string_view reference, const Filter& wanted);

    /// While a group of objects is being copied: this one's copy, or itself if it is outside the group.
    Object* counterpart() { return m_counterpart ? m_counterpart : this; }
    void setCounterpart(Object* copy) { m_counterpart = copy; }

    Object() = default;
    Object(const Object&) : Trackable() {}
    Object& operator=(const Object&) { return *this; }

private:
    static int64_t NextInstanceId();

    int64_t m_instanceId = NextInstanceId();
    Object* m_counterpart = nullptr;
};

/// Whether `T` has its own or an inherited `CLASS` or `RECORD` line.
template <class T>
concept Described = requires { T::StaticClass(); };

}  // namespace engine
