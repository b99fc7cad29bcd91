#pragma once

namespace game {

/// Gives `T` all six comparisons from its one ordering method.
template <class T>
class IComparableWithOperators {
public:
    virtual ~IComparableWithOperators() = default;

    /// Negative, zero or positive. Either may be none, which is less than any value.
    static int Compare(const T* a, const T* b) {
        if (a == b) return 0;
        if (!a || !b) return a ? 1 : -1;
        return a->CompareTo(*b);
    }
    int CompareTo(const T& other) const { return CompareToImpl(other); }
    size_t GetHashCode() const { return GetHashCodeImpl(); }

    friend bool operator==(const T& a, const T& b) { return a.CompareTo(b) == 0; }
    friend std::weak_ordering operator<=>(const T& a, const T& b) { return a.CompareTo(b) <=> 0; }

protected:
    virtual int CompareToImpl(const T& other) const = 0;
    virtual size_t GetHashCodeImpl() const = 0;
};

}  // namespace game
