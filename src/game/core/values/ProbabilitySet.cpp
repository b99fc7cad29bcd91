/*
 * Keeps a list of weighted elements and picks from it by a running subtraction. Edits that change
 * the weights go through `Redistribute`, which brings the sum back to 1, while a pick feeds a draw
 * from the set's own generator into `IndexFor`.
 */
#include "game/core/values/ProbabilitySet.h"

#include "engine/base/DateTime.h"
#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(ProbabilitySet::Element, m_label, m_probability, m_locked)
DESCRIBE(ProbabilitySet, m_elements)

ProbabilitySet::ProbabilitySet(std::vector<Element> elements) : m_elements(std::move(elements)) {
    Reset(false);
}

ProbabilitySet::Element& ProbabilitySet::AddElement(std::string label, std::optional<float> probability) {
    Element& element = m_elements.emplace_back(std::move(label));
    // The count already includes the new element, so 1 means that the set was empty. The returned
    // reference lasts only until the vector next reallocates.
    element.setProbability(probability.value_or(numElements() == 1 ? 1 : 0));
    return element;
}

void ProbabilitySet::RemoveElement() {
    if (m_elements.empty()) return;
    m_elements.pop_back();
    Redistribute(true);
}

float ProbabilitySet::GetProbability(std::string_view label) const {
    const auto found = std::ranges::find(m_elements, label, &Element::label);
    return found == m_elements.end() ? -1 : found->probability();
}

void ProbabilitySet::SetProbability(int index, float probability, bool redistribute) {
    if (!Has(index)) return;
    m_elements[index].setProbability(probability);
    if (redistribute) Redistribute(false, &m_elements[index]);
}

void ProbabilitySet::SetLabel(int index, std::string label) {
    if (Has(index)) m_elements[index].setLabel(std::move(label));
}

void ProbabilitySet::SetLocked(int index, bool locked) {
    if (Has(index)) m_elements[index].setLocked(locked);
}

void ProbabilitySet::Reset(bool respectLocks) {
    for (Element& element : m_elements) {
        if (!respectLocks || !element.locked()) element.setProbability(0);
    }
    // The cleared elements now sum to 0, which makes `Redistribute` share the budget equally.
    Redistribute(!respectLocks);
}

void ProbabilitySet::Redistribute(bool overrideLocks, Element* skip) {
    std::vector<Element*> adjustable;
    float sum = 0;
    float budget = 1;
    for (Element& element : m_elements) {
        if (&element != skip && (overrideLocks || !element.locked())) {
            adjustable.push_back(&element);
            sum += element.probability();
        } else {
            // What `skip` and the locked elements hold is taken off the budget for the rest.
            budget -= element.probability();
        }
    }
    // With 0.7 locked and `skip` set to 0.5, the budget is -0.2, so `skip` drops to 0.3 and the
    // clamp in `setProbability` holds the others at 0.
    if (skip && (budget < 0 || adjustable.empty())) skip->setProbability(skip->probability() + budget);
    for (Element* element : adjustable) {
        // Scaling keeps proportions: a budget of 0.5 over 0.3 and 0.1 gives 0.375 and 0.125. A sum
        // of 0 has no proportions to keep.
        element->setProbability(budget * (sum == 0 ? 1.f / adjustable.size() : element->probability() / sum));
    }
}

bool ProbabilitySet::IsValid(float errorMargin) const {
    float sum = 0;
    for (const Element& element : m_elements) sum += element.probability();
    return std::abs(sum - 1) <= errorMargin;
}

void ProbabilitySet::Validate() {
    if (!IsValid()) Redistribute(true);
}

int ProbabilitySet::IndexFor(float draw) const {
    int lastPossible = -1;
    for (int i = 0; i < numElements(); ++i) {
        // Without this, a draw of 0 could pick an element that has no chance.
        if (m_elements[i].probability() <= 0) continue;
        lastPossible = i;
        draw -= m_elements[i].probability();
        if (draw <= 0) return i;
    }
    // Rounding can leave the sum of a valid set a hair below the draw.
    return IsValid() ? lastPossible : -1;
}

RandomGenerator& ProbabilitySet::generator() {
    if (!m_generator) m_generator.emplace(DateTime::Now().millisecond());
    return *m_generator;
}

}  // namespace game
