#include "game/core/events/Broadcaster.h"

namespace game {
namespace {

/// Entries keep their places while a delivery walks them: a removed one is blanked, and swept out afterwards.
struct ListenerList {
    std::vector<Ref<IBroadcastListener>> entries;
    int deliveries = 0;

    void Sweep() {
        if (deliveries == 0) std::erase_if(entries, [](const auto& entry) { return !entry; });
    }
};

class Delivery {
public:
    explicit Delivery(ListenerList& list) : m_list(list) { ++m_list.deliveries; }
    ~Delivery() { --m_list.deliveries; }

private:
    ListenerList& m_list;
};

ListenerList& ListenersOf(BroadcastEventType event) {
    // Never destroyed: listeners may still leave while the statics of the process go.
    static auto& lists = *new std::array<ListenerList, static_cast<size_t>(BroadcastEventType::COUNT)>;
    return lists.at(static_cast<size_t>(event));
}

}  // namespace

const BroadcastEventInfo Broadcaster::m_defaultInfo;

void Broadcaster::Add(BroadcastEventType event, Ref<IBroadcastListener> listener) {
    ListenerList& list = ListenersOf(event);
    if (list.entries.size() == list.entries.capacity()) list.Sweep();
    list.entries.push_back(listener);
}

void Broadcaster::RemoveListener(BroadcastEventType event, const Trackable* listener) {
    ListenerList& list = ListenersOf(event);
    if (!listener) return;
    auto found = std::ranges::find(list.entries, listener->lifeId(), &Ref<IBroadcastListener>::id);
    if (found != list.entries.end()) *found = nullptr;
}

void Broadcaster::Deliver(BroadcastEventType event, const BroadcastEventInfo& info) {
    ListenerList& list = ListenersOf(event);
    list.Sweep();
    Delivery delivery(list);
    for (size_t i = list.entries.size(); i-- > 0;) {
        if (IBroadcastListener* listener = list.entries[i]) listener->OnBroadcastSignal(event, info);
    }
}

}  // namespace game
