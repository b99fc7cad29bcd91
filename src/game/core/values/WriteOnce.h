#pragma once

namespace game {

/// A value that keeps what it was first given and ignores later writes.
template <class T>
class WriteOnce {
public:
    /// The default of `T` until a value is set.
    const T& Value() const { return m_value; }
    void SetValue(T value) {
        if (!std::exchange(m_hasValue, true)) m_value = std::move(value);
    }
    bool hasValue() const { return m_hasValue; }

    operator const T&() const { return m_value; }
    std::string ToString() const { return m_hasValue ? fmt::format("{}", m_value) : std::string(); }

private:
    T m_value{};
    bool m_hasValue = false;
};

}  // namespace game
