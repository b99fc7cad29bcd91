// `DESCRIBE(Windmill, m_sails, m_maxSpeed, Ignite)`, in a .cpp file, registers a class or record with the fields that
// data may fill and the methods that it may call. The types that those fields point to must be complete there.
#pragma once

#include "engine/reflect/DataForm.h"

namespace engine {
namespace detail {

/// Converts `argument` into `parameter` by way of its data form. Throws when it does not fit.
void ConvertArgument(const Method& method, Value argument, Value parameter);
[[noreturn]] void ThrowWrongArgument(const Method& method);

/// What holds the argument for a parameter of type `P`.
template <class P>
using Held = std::conditional_t<std::is_same_v<P, std::string_view>, std::string, std::remove_cvref_t<P>>;

// The type that data must fit for a parameter. A pointer is described as a `Ref` to what it points
// to, without const, so `const T*` is looked up like any other reference.
template <class P>
const Type& ParameterType() {
    if constexpr (std::is_pointer_v<P>) {
        return TypeOf<Ref<std::remove_cv_t<std::remove_pointer_t<P>>>>();
    } else {
        return TypeOf<P>();
    }
}

// Calls the method stored in `method` on the object at `address`. `T` and `Pointer` must be the
// very types that `AddMethod` stored it with, since the pointer is restored from its raw bytes.
template <class T, class Pointer, class... A>
void CallThrough(const Method& method, void* address, A&... argument) {
    T& self = *static_cast<T*>(address);
    const auto pointer = std::bit_cast<Pointer>(method.pointer);
    // A result that `StartRoutine` accepts is started as a routine; any other result is dropped.
    // The condition is only checked by the compiler and does not call the method.
    if constexpr (requires { self.StartRoutine((self.*pointer)(argument...)); }) {
        self.StartRoutine((self.*pointer)(argument...));
    } else {
        (self.*pointer)(argument...);
    }
}

// Takes an argument only to share its signature with `CallWithOne`, and ignores it.
template <class T, class Pointer>
void CallWithNothing(const Method& method, void* self, Value) {
    CallThrough<T, Pointer>(method, self);
}

// Tries the cheapest way first: an argument of the exact type is passed on without a copy.
// Otherwise pointers are cast from an object reference, and other types are converted by way of
// data.
template <class T, class Pointer, class P>
void CallWithOne(const Method& method, void* self, Value argument) {
    if (P* exact = argument.As<P>()) return CallThrough<T, Pointer>(method, self, *exact);

    if constexpr (std::is_pointer_v<P>) {
        const Ref<Object>* object = argument.As<Ref<Object>>();
        if (argument && !object) ThrowWrongArgument(method);
        // An object of another class, like a missing argument, reaches the method as a null
        // pointer.
        P pointer = object ? dynamic_cast<P>(object->get()) : nullptr;
        CallThrough<T, Pointer>(method, self, pointer);
    } else if constexpr (HasDataForm<P> && std::is_default_constructible_v<P>) {
        // Without an argument the method gets a value-initialised one, such as 0 for an int.
        P converted{};
        if (argument) ConvertArgument(method, argument, ValueOf(converted));
        CallThrough<T, Pointer>(method, self, converted);
    } else {
        ThrowWrongArgument(method);
    }
}

}  // namespace detail

// Collects the description of `T`. The constructor sets the base and the hooks, `DESCRIBE` then
// calls `Add` for each member, and `Finish` moves the result out, after which the builder is
// spent.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(std::string_view name) : m_class(name, typeid(T)) {
        using Base = T::Super;
        // Asking for the base's `StaticClass` builds that description first if need be, so the
        // order in which .cpp files are initialised does not matter.
        if constexpr (!std::is_void_v<Base>) {
            using DescribedBase = Base::Self;
            // Finds where the base starts inside `T`. Converting a member pointer from base to
            // derived adds the base's offset, so offset 0 in a base that starts at byte 16 becomes
            // 16.
            const char T::* start = std::bit_cast<char DescribedBase::*>(ptrdiff_t{0});
            m_class.Inherit(Base::StaticClass(), std::bit_cast<ptrdiff_t>(start));
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            m_class.m_order = T::ORDER;
            m_class.m_asObject = [](void* self) -> Object* { return static_cast<T*>(self); };
            // Abstract classes, and those without a public default constructor, get no `m_create`.
            if constexpr (std::is_default_constructible_v<T>) {
                m_class.m_create = []() -> std::unique_ptr<Object> { return std::unique_ptr<Object>(new T()); };
            }
        }
        // An override that is private is reached through the hook inherited from `Object`.
        if constexpr (requires(T& t) { t.OnBeforeSave(); }) {
            // A record that is no `Object` may have this hook too, if it is public; without one
            // `m_beforeSave` is left unset.
            m_class.m_beforeSave = [](void* self) { static_cast<T*>(self)->OnBeforeSave(); };
        } else if constexpr (std::is_base_of_v<Object, T>) {
            m_class.m_beforeSave = [](void* self) { static_cast<Object*>(static_cast<T*>(self))->OnBeforeSave(); };
        }
        if constexpr (requires(T& t) { t.OnAfterLoad(); }) {
            m_class.m_afterLoad = [](void* self) { static_cast<T*>(self)->OnAfterLoad(); };
        } else if constexpr (std::is_base_of_v<Object, T>) {
            m_class.m_afterLoad = [](void* self) { static_cast<Object*>(static_cast<T*>(self))->OnAfterLoad(); };
        }
    }

    // Adds a field. The constraint leaves member functions to the overloads below. The member may
    // belong to a base `C`, and the cast to a member of `T` then adds the base's offset: byte 8 of
    // a base at byte 16 is stored as 24.
    template <class F, class C>
        requires(!std::is_function_v<F>)
    void Add(std::string_view name, F C::* member) {
        static_assert(HasDataForm<F>, "this type cannot be a field: is it complete here, and has it a data form?");
        // On the Itanium ABI a pointer to a data member is its offset.
        m_class.AddField(name, TypeOf<F>(), std::bit_cast<ptrdiff_t>(static_cast<F T::*>(member)));
    }

    // Naming the pointer type with `T` converts a method inherited from `C`, so that the thunk can
    // call it on a `T`.
    template <class R, class C, class... P>
    void Add(std::string_view name, R (C::*method)(P...)) {
        AddMethod<R (T::*)(P...), P...>(name, method);
    }

    // Const methods have a different pointer type, so they need an overload of their own.
    template <class R, class C, class... P>
    void Add(std::string_view name, R (C::*method)(P...) const) {
        AddMethod<R (T::*)(P...) const, P...>(name, method);
    }

    Class Finish() { return std::move(m_class); }

private:
    template <class Pointer, class... P>
    void AddMethod(std::string_view name, Pointer pointer) {
        static_assert(sizeof...(P) <= 1, "data calls methods of at most one argument");
        // A pointer to a member function takes two words on the Itanium ABI. `bit_cast` does not
        // compile where the size differs.
        Method method{.name = name, .pointer = std::bit_cast<std::array<uintptr_t, 2>>(pointer)};
        if constexpr (sizeof...(P) == 0) {
            method.thunk = &detail::CallWithNothing<T, Pointer>;
        } else {
            // `Held` drops references and const, and keeps a `string_view` parameter as a
            // `std::string`, so a converted argument owns its text during the call. The assertion
            // above means that the pack holds exactly one type here.
            method.parameter = &detail::ParameterType<detail::Held<P>...>();
            method.thunk = &detail::CallWithOne<T, Pointer, detail::Held<P>...>;
        }
        m_class.m_methods.push_back(method);
    }

    Class m_class;
};

}  // namespace engine

// Expands DESCRIBE_MEMBER for each of up to some 200 arguments.
#define DESCRIBE_PARENS ()
// Each level makes the preprocessor scan its arguments several times more, and each scan can
// unfold a further member.
#define DESCRIBE_SCAN4(...) DESCRIBE_SCAN3(DESCRIBE_SCAN3(DESCRIBE_SCAN3(DESCRIBE_SCAN3(__VA_ARGS__))))
#define DESCRIBE_SCAN3(...) DESCRIBE_SCAN2(DESCRIBE_SCAN2(DESCRIBE_SCAN2(DESCRIBE_SCAN2(__VA_ARGS__))))
#define DESCRIBE_SCAN2(...) DESCRIBE_SCAN1(DESCRIBE_SCAN1(DESCRIBE_SCAN1(DESCRIBE_SCAN1(__VA_ARGS__))))
#define DESCRIBE_SCAN1(...) DESCRIBE_SCAN0(DESCRIBE_SCAN0(__VA_ARGS__))
#define DESCRIBE_SCAN0(...) __VA_ARGS__
// A macro is not expanded again inside its own expansion. `DESCRIBE_MEMBER` therefore leaves this
// name apart from its brackets, and a later scan joins them: members a, b first give the `Add` for
// a, then `DESCRIBE_MEMBER(b)`.
#define DESCRIBE_AGAIN() DESCRIBE_MEMBER
#define DESCRIBE_MEMBER(member, ...)     \
    builder.Add(#member, &Self::member); \
    __VA_OPT__(DESCRIBE_AGAIN DESCRIBE_PARENS(__VA_ARGS__))

// Defines `StaticClass`, which builds the description on its first call, and a static member whose
// initialiser registers the class. The description is never deleted, so it can still be used while
// other statics are destroyed. The names are written into it as spelt here, so renaming a member
// changes the key that data must use.
#define DESCRIBE(Name, ...)                                                   \
    const ::engine::Class& Name::StaticClass() {                              \
        static const ::engine::Class& description = *new ::engine::Class([] { \
            ::engine::ClassBuilder<Self> builder(#Name);                      \
            __VA_OPT__(DESCRIBE_SCAN4(DESCRIBE_MEMBER(__VA_ARGS__)))          \
            return builder.Finish();                                          \
        }());                                                                 \
        return description;                                                   \
    }                                                                         \
    const bool Name::s_registered = ::engine::Class::Register(&StaticClass);
