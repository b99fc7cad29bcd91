#pragma once

#include "engine/base/Event.h"
#include "game/core/events/PlainEvents.h"

namespace game {
namespace events {

/// As the language converts, but no fraction for an integer and nothing but a bool for a bool, or the reverse.
template <class Wanted, class Given>
consteval bool ArgumentFits() {
    using Plain = std::remove_cvref_t<Given>;
    if (std::is_same_v<Wanted, bool> != std::is_same_v<Plain, bool>) return false;
    if (std::is_integral_v<Wanted> && !std::is_integral_v<Plain>) return false;
    return std::is_convertible_v<Given, Wanted>;
}

template <class Signature, class... Given>
inline constexpr bool ARGUMENTS_FIT = false;

template <class... Wanted, class... Given>
    requires(sizeof...(Wanted) == sizeof...(Given))
inline constexpr bool ARGUMENTS_FIT<void(Wanted...), Given...> = (ArgumentFits<Wanted, Given>() && ...);

}  // namespace events

/// The game-wide event bus. Each event declares its arguments once, so a wrong send or listener does not compile. If
/// the compiler finds `MessengerSignature` undefined, include the header that MessengerEvents.h names for the event.
///
///     Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>({this, &GameCamera::OnShake});
///     Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(0.5f, 1.f);
///
/// It delivers at once, to the oldest listener first, and to those who were listening when the broadcast began. A
/// listener that dies is dropped; one that throws ends the broadcast, and the sender gets the error. Main thread only.
class Messenger {
    template <MessengerEvents event, class Signature = typename MessengerSignature<event>::Type>
    struct Channel;

    template <MessengerEvents event, class... A>
    struct Channel<event, void(A...)> {
        using Listener = Callback<A...>;

        static Event<A...>& listeners() {
            if constexpr (sizeof...(A) == 0) {
                return ListenersWithoutArguments(event);
            } else {
                static auto& list = *new Event<A...>;  // outlives the statics that listen
                return list;
            }
        }
    };

public:
    /// A listener added twice is called twice.
    template <MessengerEvents event>
    static void AddListener(typename Channel<event>::Listener listener) {
        Channel<event>::listeners().Add(std::move(listener));
    }

    /// Removes the latest registration of the same target and method, if there is one.
    template <MessengerEvents event>
    static void RemoveListener(const typename Channel<event>::Listener& listener) {
        Channel<event>::listeners().Remove(listener);
    }

    template <MessengerEvents event, class... Given>
        requires events::ARGUMENTS_FIT<typename MessengerSignature<event>::Type, Given...>
    static void Broadcast(Given&&... arguments) {
        Channel<event>::listeners().InvokeUnguarded(std::forward<Given>(arguments)...);
    }

    /// For an event that data chooses. One that has arguments reaches nobody this way. Throws when it is no event.
    static void Broadcast(MessengerEvents event) { ListenersWithoutArguments(event).InvokeUnguarded(); }

private:
    static Event<>& ListenersWithoutArguments(MessengerEvents event);
};

}  // namespace game
