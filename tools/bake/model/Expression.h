#pragma once

#include "bake/frame/Problem.h"
#include "engine/base/Vector.h"

namespace bake {

/// Arithmetic in recipes, such as "head*.4 + 2*wave(.25)" or "mix(coat, #FFFFFF, .3)".
///
/// Every value has three components, so that colours need no arithmetic of their own; a number fills all three.
class Expression {
public:
    struct Error {
        std::string message;
    };
    /// Gives a name's value, or none if there is no such name. The functions of time ask it for "t".
    using Names = std::function<std::optional<Vec3>(std::string_view)>;

    /// Throws `Error`.
    static Vec3 Evaluate(std::string_view text, const Names& names);

private:
    Expression(std::string_view text, const Names& names) : m_rest(text), m_names(names) {}

    Vec3 Sum();
    Vec3 Product();
    Vec3 Power();
    Vec3 Operand();
    Vec3 Call(std::string_view function);
    Vec3 Named(std::string_view name) const;
    std::string_view TakeWord();
    bool Take(char symbol);
    void Expect(char symbol);

    std::string_view m_rest;
    const Names& m_names;
};

}  // namespace bake
