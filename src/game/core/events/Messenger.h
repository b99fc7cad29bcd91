#pragma once

#include "engine/base/Event.h"
#include "game/core/events/PlainEvents.h"

namespace game {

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

        /// Only conversions that lose nothing: no float for an int, no number or pointer for a bool.
        template <class... Given>
        static constexpr bool ACCEPTS =
            requires(Given&&... given) { (CheckArgument<A>(std::forward<Given>(given)), ...); };

        static Event<A...>& listeners() {
            if constexpr (sizeof...(A) == 0) {
                return ListenersWithoutArguments(event);
            } else {
                static auto& list = *new Event<A...>;  // outlives the statics that listen
                return list;
            }
        }
    };

    template <class Wanted, class Given>
    static constexpr bool FITS =
        std::is_convertible_v<Given, Wanted> &&
        (!std::is_arithmetic_v<Wanted> ||
         (std::is_same_v<Wanted, bool> == std::is_same_v<std::remove_cvref_t<Given>, bool> &&
          (std::is_floating_point_v<Wanted> || std::is_integral_v<std::remove_cvref_t<Given>>)));

    template <class Wanted, class Given>
        requires FITS<Wanted, Given>
    static void CheckArgument(Given&&);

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
        requires Channel<event>::template
    ACCEPTS<Given...> static void Broadcast(Given&&... arguments) {
        Channel<event>::listeners().InvokeUnguarded(std::forward<Given>(arguments)...);
    }

    /// For an event that data chooses. One that has arguments reaches nobody this way. Throws when it is no event.
    static void Broadcast(MessengerEvents event) { ListenersWithoutArguments(event).InvokeUnguarded(); }

private:
    static Event<>& ListenersWithoutArguments(MessengerEvents event);
};

}  // namespace game
