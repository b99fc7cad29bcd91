#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Guard.h"

namespace engine {

/// A list of listeners, called in the order added. A call reaches those who were listening when it began, so a listener
/// may add, remove or destroy anything, the event included. One that throws is logged; the rest are still called.
/// Listeners whose targets have died drop out by themselves.
template <class... A>
class Event {
public:
    using Listener = Callback<A...>;

    /// Adding a listener twice makes it hear twice.
    void Add(Listener listener) {
        if (listener) Edit().push_back(std::move(listener));
    }

    /// Removes the latest equal listener, if there is one.
    void Remove(const Listener& listener) {
        if (!m_listeners) return;
        List& list = Edit();
        const auto found = std::find(list.rbegin(), list.rend(), listener);
        if (found != list.rend()) list.erase(std::next(found).base());
    }

    void Clear() { m_listeners.reset(); }

    bool Has(const Listener& listener) const {
        return m_listeners && std::find(m_listeners->begin(), m_listeners->end(), listener) != m_listeners->end();
    }

    /// How many live listeners there are.
    size_t size() const {
        if (!m_listeners) return 0;
        return std::count_if(m_listeners->begin(), m_listeners->end(), [](const Listener& l) { return bool(l); });
    }
    bool empty() const { return size() == 0; }

    void Invoke(A... args) const {
        if (!m_listeners) return;
        const std::shared_ptr<List> listeners = m_listeners;
        for (const Listener& listener : *listeners) {
            try {
                listener(args...);
            } catch (const std::exception& error) {
                ReportError(listener.owner(), error);
            }
        }
    }

    /// As `Invoke`, but a listener that throws ends the call, and the caller gets the error.
    void InvokeUnguarded(A... args) const {
        if (!m_listeners) return;
        const std::shared_ptr<List> listeners = m_listeners;
        for (const Listener& listener : *listeners) listener(args...);
    }

private:
    using List = std::vector<Listener>;

    /// The list, unshared from any call under way and cleared of the dead.
    List& Edit() {
        if (!m_listeners) m_listeners = std::make_shared<List>();
        if (m_listeners.use_count() > 1) m_listeners = std::make_shared<List>(*m_listeners);
        std::erase_if(*m_listeners, [](const Listener& listener) { return !listener; });
        return *m_listeners;
    }

    std::shared_ptr<List> m_listeners;
};

}  // namespace engine
