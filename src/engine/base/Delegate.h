#pragma once

#include "engine/base/Ref.h"

namespace engine {

template <class Signature>
class Delegate;

/// Something to call later. Made from
///   `{this, &Foo::OnBar}`               a target and a method; goes quiet when the target dies
///   `{shared_from_this(), &Foo::OnBar}` the same, but keeps the target alive
///   `{this, [this] { ... }}`            a closure that goes quiet when its owner dies
///   a function, or a closure that captures only values and `Ref`s.
/// Delegates to the same target and method are equal; a closure equals only its copies. Calling one that is empty or
/// quiet does nothing and gives `R()`.
template <class R, class... A>
class Delegate<R(A...)> {
    template <class T>
    static constexpr bool TRACKED = std::is_base_of_v<Trackable, T> || std::is_abstract_v<T>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class F, class C>
        requires std::is_invocable_r_v<R, F C::*, T*, A...>
    Delegate(T* target, F C::* method) {
        static_assert(TRACKED<T>, "the target must derive from Trackable, or be passed as a shared_ptr");
        m_owner = dynamic_cast<const Trackable&>(*target).lifeId();
        Bind<F, C>(target, method);
    }

    template <class T, class F, class C>
        requires std::is_invocable_r_v<R, F C::*, T*, A...>
    Delegate(std::shared_ptr<T> target, F C::* method) {
        Bind<F, C>(target.get(), method);
        m_held = std::move(target);
    }

    template <class F>
        requires(!std::is_same_v<F, Delegate> && !std::is_member_pointer_v<F> && std::is_invocable_r_v<R, F&, A...>)
    Delegate(F function) {
        if constexpr (std::is_pointer_v<F>) {
            std::memcpy(m_method.data(), &function, sizeof function);
            m_call = [](const Delegate& self, A... args) -> R {
                return static_cast<R>(self.Method<F>()(std::forward<A>(args)...));
            };
        } else {
            m_held = std::make_shared<F>(std::move(function));
            m_target = m_held.get();
            m_call = [](const Delegate& self, A... args) -> R {
                return static_cast<R>((*static_cast<F*>(self.m_target))(std::forward<A>(args)...));
            };
        }
    }

    template <class F>
        requires(!std::is_member_pointer_v<F> && std::is_invocable_r_v<R, F&, A...>)
    Delegate(const Trackable* owner, F function) : Delegate(std::move(function)) {
        if (owner) m_owner = owner->lifeId();
    }

    /// Whether a call would reach anything.
    explicit operator bool() const { return m_call && (m_owner.slot == 0 || m_owner.alive()); }
    /// None for a free function, and once dead.
    const Trackable* owner() const { return Trackable::Living(m_owner); }

    R operator()(A... args) const {
        if (!*this) return R();
        const std::shared_ptr<void> held = m_held;  // the callee may overwrite this delegate
        return m_call(*this, std::forward<A>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return m_target == other.m_target && m_method == other.m_method && m_owner == other.m_owner;
    }

private:
    template <class F, class C>
    void Bind(const C* target, F C::* method) {
        static_assert(sizeof method <= sizeof m_method);
        m_target = const_cast<C*>(target);
        std::memcpy(m_method.data(), &method, sizeof method);
        m_call = [](const Delegate& self, A... args) -> R {
            return static_cast<R>((static_cast<C*>(self.m_target)->*self.Method<F C::*>())(std::forward<A>(args)...));
        };
    }

    template <class Pointer>
    Pointer Method() const {
        Pointer pointer;
        std::memcpy(&pointer, m_method.data(), sizeof pointer);
        return pointer;
    }

    // The owner is known by its life alone, which is all that a call reads of it: seven words, so that two delegates
    // and the head of the list that holds them fill two lines of memory.
    R (*m_call)(const Delegate&, A...) = nullptr;
    void* m_target = nullptr;
    std::array<uintptr_t, 2> m_method{};
    LifeId m_owner;
    std::shared_ptr<void> m_held;
};

template <class... A>
using Callback = Delegate<void(A...)>;

}  // namespace engine
