#pragma once

#include "engine/base/Ref.h"

namespace game {

/// Listeners of one interface, called in the order added. Each must also be a `Trackable`, and is passed over once
/// dead.
template <class Listener>
class ListenerList {
public:
    /// One that is added twice hears twice.
    void Add(Listener* listener) {
        std::erase_if(m_listeners, [](const Ref<Listener>& entry) { return !entry; });
        if (listener) m_listeners.emplace_back(listener);
    }

    void AddOnce(Listener* listener) {
        if (std::ranges::find(m_listeners, listener, &Ref<Listener>::get) == m_listeners.end()) Add(listener);
    }

    void Remove(const Listener* listener) {
        std::erase_if(m_listeners, [listener](const Ref<Listener>& entry) { return entry.get() == listener; });
    }

    /// Reaches those who were listening when it began.
    template <class Method, class... A>
    void Notify(Method method, const A&... arguments) const {
        for (const Ref<Listener>& listener : std::vector(m_listeners)) {
            if (listener) (listener.get()->*method)(arguments...);
        }
    }

private:
    std::vector<Ref<Listener>> m_listeners;
};

}  // namespace game
