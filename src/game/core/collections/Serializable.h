#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/reflect/Class.h"

namespace game {

/// A map that data can fill, where it is written as a map. `Get` gives the value's default for a missing key.
template <class Key, class Value>
using SerializableDictionary = OrderedMap<Key, Value>;

/// Base of a record that completes itself after its first load.
class SerializableClass {
public:
    virtual ~SerializableClass() = default;

    virtual void OnBeforeSave() {}
    void OnAfterLoad() {
        if (!std::exchange(m_firstDeserializationDone, true)) OnFirstDeserialization();
    }

protected:
    virtual void OnFirstDeserialization() {}

private:
    bool m_firstDeserializationDone = false;
};

namespace SerializationExt {

/// A new record with the same content, or none for none. Of a described record the described fields are copied in
/// depth; any other is copied as its own constructor does it.
template <class T>
std::shared_ptr<T> Clone(const std::shared_ptr<T>& source) {
    if (!source) return nullptr;
    if constexpr (Described<T>) {
        auto copy = std::make_shared<T>();
        T::StaticClass().Copy(copy.get(), source.get());
        return copy;
    } else {
        return std::make_shared<T>(*source);
    }
}

}  // namespace SerializationExt

}  // namespace game
