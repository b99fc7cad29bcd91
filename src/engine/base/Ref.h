#pragma once

#include "engine/base/Trackable.h"

namespace engine {

/// Thrown on using a `Ref` or `Ptr` that points at nothing. The loop logs it and goes on with the next callback.
class NoneError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowNone(const std::type_info& pointerType);

/// A plain pointer that throws when used while none. Look-ups return it. Good until the frame ends; keep a `Ref`.
template <class T>
class Ptr {
public:
    Ptr(T* target = nullptr) : m_target(target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ptr(Ptr<U> other) : m_target(other.get()) {}

    T* get() const { return m_target; }
    operator T*() const { return m_target; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!m_target) [[unlikely]]
            ThrowNone(typeid(T*));
        return m_target;
    }

private:
    T* m_target;
};

/// Points at a `Trackable`, or at an interface of one, for longer than a frame. A destroyed target reads as none, and
/// using it throws. Two `Ref`s compare and hash by whom they were given, dead or alive; against a plain pointer a `Ref`
/// compares as it reads. `T` need only be declared, except where a pointer is put in.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_id(target ? IdOf(target) : LifeId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ptr<U> target) : Ref(target.get()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : m_target(other.get()), m_id(other.id()) {}

    T* get() const { return m_id.alive() ? m_target : nullptr; }
    operator T*() const { return get(); }
    operator Ptr<T>() const { return get(); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!m_id.alive()) [[unlikely]]
            ThrowNone(typeid(T*));
        return m_target;
    }

    LifeId id() const { return m_id; }

private:
    static LifeId IdOf(const T* target) {
        if constexpr (std::is_base_of_v<Trackable, T>) {
            return static_cast<const Trackable*>(target)->lifeId();
        } else {
            return dynamic_cast<const Trackable&>(*target).lifeId();
        }
    }

    T* m_target = nullptr;
    LifeId m_id;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.id() == b.id();
}

template <class T, class U>
auto operator<=>(const Ref<T>& a, const Ref<U>& b) {
    return a.id() <=> b.id();
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return std::hash<uint64_t>{}(ref.id().key()); }
};
