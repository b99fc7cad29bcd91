#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Guard.h"

namespace engine {

/// A list of listeners, called in the order added. A call reaches those who were listening when it began, so a listener
/// may add, remove or destroy anything, the event included. One that throws is logged; the rest are still called.
/// Listeners whose targets have died drop out by themselves. A copy shares the list until either side changes it.
template <class... A>
class Event {
public:
    using Listener = Callback<A...>;

    Event() = default;
    Event(const Event& other) : m_list(other.m_list) {
        if (m_list) m_list->holders.fetch_add(1, std::memory_order_relaxed);
    }
    Event(Event&& other) noexcept : m_list(std::exchange(other.m_list, nullptr)) {}
    Event& operator=(Event other) noexcept {
        std::swap(m_list, other.m_list);
        return *this;
    }
    ~Event() { Let(m_list); }

    /// Adding a listener twice makes it hear twice.
    void Add(Listener listener) {
        if (!listener) return;
        List& list = Edit(1);
        new (list.items() + list.size) Listener(std::move(listener));
        ++list.size;
    }

    /// Removes the latest equal listener, if there is one.
    void Remove(const Listener& listener) {
        if (!m_list) return;
        List& list = Edit(0);
        for (uint32_t i = list.size; i-- > 0;) {
            if (list.items()[i] == listener) {
                list.Erase(i);
                break;
            }
        }
        if (list.size == 0) Clear();
    }

    void Clear() { Let(std::exchange(m_list, nullptr)); }

    bool Has(const Listener& listener) const {
        return m_list && std::find(m_list->begin(), m_list->end(), listener) != m_list->end();
    }

    /// How many live listeners there are.
    size_t size() const {
        if (!m_list) return 0;
        return std::count_if(m_list->begin(), m_list->end(), [](const Listener& l) { return bool(l); });
    }
    bool empty() const { return size() == 0; }

    void Invoke(A... args) const {
        if (!m_list) return;
        const Hold listeners(m_list);
        for (const Listener& listener : *listeners.list) {
            try {
                listener(args...);
            } catch (const std::exception& error) {
                ReportError(listener.owner(), error);
            }
        }
    }

    /// As `Invoke`, but a listener that throws ends the call, and the caller gets the error.
    void InvokeUnguarded(A... args) const {
        if (!m_list) return;
        const Hold listeners(m_list);
        for (const Listener& listener : *listeners.list) listener(args...);
    }

private:
    /// The listeners follow the head in one block that starts a line of memory, so that a call reads the head and its
    /// listeners together: up to two on two lines. Held by the events that share it and by the calls under way, and
    /// never changed while more than one holds it.
    struct List {
        static constexpr size_t LINE = 64;
        static constexpr size_t HEAD = 16;

        std::atomic<uint32_t> holders{1};
        uint32_t size = 0;
        uint32_t capacity = 0;

        Listener* items() {
            return std::launder(reinterpret_cast<Listener*>(reinterpret_cast<std::byte*>(this) + HEAD));
        }
        const Listener* begin() const { return const_cast<List*>(this)->items(); }
        const Listener* end() const { return begin() + size; }

        static List* Make(uint32_t capacity) {
            void* place = ::operator new(HEAD + capacity * sizeof(Listener), std::align_val_t{LINE});
            List* list = new (place) List;
            list->capacity = capacity;
            return list;
        }
        static void Destroy(List* list) {
            std::destroy_n(list->items(), list->size);
            list->~List();
            ::operator delete(list, std::align_val_t{LINE});
        }
        void Erase(uint32_t index) {
            Listener* at = items();
            std::move(at + index + 1, at + size, at + index);
            std::destroy_at(at + --size);
        }
    };
    static_assert(sizeof(List) <= List::HEAD && alignof(Listener) <= List::HEAD);

    struct Hold {
        explicit Hold(List* held) : list(held) { list->holders.fetch_add(1, std::memory_order_relaxed); }
        Hold(const Hold&) = delete;
        ~Hold() { Let(list); }
        List* list;
    };

    static void Let(List* list) {
        if (list && list->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) List::Destroy(list);
    }

    /// The list, with room for `more`, unshared from any call under way and cleared of the dead.
    List& Edit(uint32_t more) {
        uint32_t live = 0;
        if (m_list) {
            for (const Listener& listener : *m_list) live += bool(listener) ? 1 : 0;
        }
        const bool shared = m_list && m_list->holders.load(std::memory_order_acquire) > 1;
        if (!m_list || shared || live + more > m_list->capacity) {
            const uint32_t wanted = live + more;
            uint32_t capacity = m_list ? std::max(m_list->capacity, 2u) : 2u;
            while (capacity < wanted) capacity *= 2;
            List* fresh = List::Make(capacity);
            if (m_list) {
                try {
                    for (const Listener& listener : *m_list) {
                        if (!listener) continue;
                        new (fresh->items() + fresh->size) Listener(listener);
                        ++fresh->size;
                    }
                } catch (...) {
                    List::Destroy(fresh);
                    throw;
                }
            }
            Let(std::exchange(m_list, fresh));
            return *fresh;
        }
        List& list = *m_list;
        for (uint32_t i = list.size; i-- > 0;) {
            if (!list.items()[i]) list.Erase(i);
        }
        return list;
    }

    List* m_list = nullptr;
};

}  // namespace engine
