#pragma once

#include "engine/base/Random.h"
#include "engine/reflect/Object.h"

namespace game {

/// Labelled chances that add up to 1. It picks from a random stream of its own, which its owner can save and restore.
class ProbabilitySet {
    RECORD(ProbabilitySet)

public:
    class Element {
        RECORD(Element)

    public:
        Element() = default;
        explicit Element(std::string label, bool locked = false) : m_label(std::move(label)), m_locked(locked) {}

        const std::string& label() const { return m_label; }
        void setLabel(std::string label) { m_label = std::move(label); }
        float probability() const { return m_probability; }
        /// Clamped to 0..1.
        void setProbability(float probability) { m_probability = Math::Clamp01(probability); }
        /// Redistributing leaves a locked element as it is.
        bool locked() const { return m_locked; }
        void setLocked(bool locked) { m_locked = locked; }

    private:
        std::string m_label;
        float m_probability = 0.f;
        bool m_locked = false;
    };

    ProbabilitySet() = default;
    /// Gives them equal chances.
    explicit ProbabilitySet(std::vector<Element> elements);

    int numElements() const { return static_cast<int>(m_elements.size()); }
    /// The first element gets probability 1 and later ones 0, unless one is given. Nothing is redistributed.
    Element& AddElement(std::string label, std::optional<float> probability = {});
    /// Removes the last, and shares its chance among all the others.
    void RemoveElement();

    // An index out of range reads as none, -1, empty or false, and a write to it does nothing.
    Ptr<Element> GetElement(int index) { return Has(index) ? &m_elements[index] : nullptr; }
    float GetProbability(int index) const { return Has(index) ? m_elements[index].probability() : -1; }
    float GetProbability(std::string_view label) const;
    void SetProbability(int index, float probability, bool redistribute = true);
    std::string GetLabel(int index) const { return Has(index) ? m_elements[index].label() : std::string(); }
    void SetLabel(int index, std::string label);
    bool IsLocked(int index) const { return Has(index) && m_elements[index].locked(); }
    void SetLocked(int index, bool locked);

    /// Equal shares for all, or for the unlocked of what the locked leave.
    void Reset(bool respectLocks);
    /// Makes the sum 1 again by scaling the elements other than `skip`, which takes what they cannot.
    void Redistribute(bool overrideLocks = false, Element* skip = nullptr);
    bool IsValid(float errorMargin = 0.0001f) const;
    void Validate();

    /// Never an element of probability 0. It can be -1, or none, only when the set is not valid.
    int GetWeightedRandomElementIdx() { return IndexFor(generator().Value()); }
    Ptr<Element> GetWeightedRandomElement() { return GetElement(GetWeightedRandomElementIdx()); }
    /// The element that a draw in 0..1 picks.
    int IndexFor(float draw) const;

    /// Seeded from the clock at its first use.
    RandomState randomState() { return generator().state(); }
    void setRandomState(const RandomState& state) { m_generator.emplace().setState(state); }

private:
    bool Has(int index) const { return index >= 0 && index < numElements(); }
    RandomGenerator& generator();

    std::vector<Element> m_elements;

    std::optional<RandomGenerator> m_generator;
};

}  // namespace game
