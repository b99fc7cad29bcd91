#pragma once

#include "engine/base/Ref.h"

namespace engine {

/// A `std::shared_ptr` that throws when used while none, as `Ptr` does. Look-ups of shared records return it.
template <class T>
class Shared : public std::shared_ptr<T> {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Shared(std::shared_ptr<U> target) : std::shared_ptr<T>(std::move(target)) {}

    T& operator*() const { return *operator->(); }
    T* operator->() const { return Ptr<T>(this->get()).operator->(); }
};

}  // namespace engine

template <class T>
struct std::hash<engine::Shared<T>> : std::hash<std::shared_ptr<T>> {};
