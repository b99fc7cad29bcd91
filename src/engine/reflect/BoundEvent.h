#pragma once

#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/reflect/Class.h"

namespace engine {

/// One method of one object, bound in data:
///   `Method`                   on this object or, failing that, the nearest one above it that has the method
///   `path.Method`              on the object that the path names
///   `{call: path.Method, argument: 3}`  with a stored argument; otherwise it gets the event's own
struct BoundCall {
    RECORD(BoundCall)

    bool LoadShortForm(const Json& data, LoadContext& context);
    void Call(Value passed) const;

    Ref<Object> target;
    std::string method;
    Json argument;
    Ref<Object> objectArgument;
};

/// An event that data can bind handlers to: one `BoundCall`, or a list. They run before the listeners added by code,
/// survive `Clear`, and unlike those are copied with their object.
template <class... A>
class BoundEvent : public Event<A...> {
public:
    void Invoke(A... args) const {
        const Event<A...> listeners = *this;
        if (!m_calls.empty()) {
            for (const BoundCall& call : std::vector(m_calls)) call.Call(Passed(args...));
        }
        listeners.Invoke(args...);
    }

    std::vector<BoundCall>& calls() { return m_calls; }
    const std::vector<BoundCall>& calls() const { return m_calls; }

private:
    static Value Passed() { return {}; }
    template <class First, class... Rest>
    static Value Passed(const First& first, const Rest&...) {
        return {&OPAQUE_TYPE<First>, const_cast<First*>(&first)};
    }

    std::vector<BoundCall> m_calls;
};

template <class T>
struct DataForm;

namespace detail {
const Type& BoundCallsType();
}

template <class... A>
struct DataForm<BoundEvent<A...>> {
    static void Load(BoundEvent<A...>& event, const Json& data, LoadContext& context) {
        detail::BoundCallsType().load(&event.calls(), data, context);
    }
    static Json Save(BoundEvent<A...>&) { return {}; }
    static void Copy(BoundEvent<A...>& to, BoundEvent<A...>& from) {
        detail::BoundCallsType().copy(&to.calls(), &from.calls());
    }
};

}  // namespace engine
