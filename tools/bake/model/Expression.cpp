/*
 * A recursive descent parser that computes as it reads, without building a tree. `Sum` calls
 * `Product`, then `Power`, then `Operand`, from the loosest binding to the tightest, and
 * parentheses and arguments lead back to `Sum`. All of them eat from the front of `m_rest`. Blanks
 * are dropped only in `Take`, even when it fails, and `Operand` counts on that before it looks at
 * the first character.
 */
#include "bake/model/Expression.h"

#include "engine/base/Color.h"

namespace bake {

Vec3 Expression::Evaluate(std::string_view text, const Names& names) {
    Expression expression(text, names);
    const Vec3 value = expression.Sum();
    // `Sum` stops at what it cannot use, so "2 3" ends here with "3" left.
    if (!expression.m_rest.empty()) throw Error{fmt::format("cannot read \"{}\"", expression.m_rest)};
    // One infinite or undefined component spoils the sum, so this one test covers all three, and
    // division by zero with them.
    if (!std::isfinite(value.x + value.y + value.z)) throw Error{"the result is not a number"};
    return value;
}

Vec3 Expression::Sum() {
    Vec3 value = Product();
    while (true) {
        if (Take('+')) {
            value += Product();
        } else if (Take('-')) {
            value -= Product();
        } else {
            return value;
        }
    }
}

Vec3 Expression::Product() {
    Vec3 value = Power();
    while (true) {
        if (Take('*')) {
            value *= Power();
        } else if (Take('/')) {
            value = value / Power();
        } else {
            return value;
        }
    }
}

Vec3 Expression::Power() {
    // Minus binds looser than "^", so -2^2 is -4. The exponent is itself a `Power`, so 2^-1 works
    // and 2^3^2 is 2^9.
    if (Take('-')) return -Power();
    const Vec3 base = Operand();
    return Take('^') ? Vec3::one * std::pow(base.x, Power().x) : base;
}

Vec3 Expression::Operand() {
    if (Take('(')) {
        const Vec3 value = Sum();
        Expect(')');
        return value;
    }
    if (Take('#')) {
        const std::string text = fmt::format("#{}", TakeWord());
        if (const auto color = Color::Parse(text)) return color->rgb();
        throw Error{fmt::format("{} is not a colour", text)};
    }
    // Comes before the number, so that "inf" and "nan" are looked up as names and not parsed as
    // numbers.
    if (!m_rest.empty() && std::isalpha(static_cast<unsigned char>(m_rest[0]))) {
        const std::string_view name = TakeWord();
        return Take('(') ? Call(name) : Named(name);
    }
    float number = 0.f;
    const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
    if (error != std::errc()) throw Error{"a value is missing"};
    m_rest.remove_prefix(end - m_rest.data());
    return Vec3::one * number;
}

Vec3 Expression::Call(std::string_view function) {
    // At least one argument is needed; "()" fails with a missing value.
    std::vector<Vec3> given{Sum()};
    while (Take(',')) given.push_back(Sum());
    Expect(')');

    const auto is = [&](std::string_view name, size_t count) { return function == name && given.size() == count; };
    const float x = given[0].x;
    if (is("mix", 3)) return Vec3::LerpUnclamped(given[0], given[1], given[2].x);
    if (is("min", 2)) return Vec3::Min(given[0], given[1]);
    if (is("max", 2)) return Vec3::Max(given[0], given[1]);
    if (is("abs", 1)) return Vec3::Abs(given[0]);
    if (is("sqrt", 1)) return Vec3::one * std::sqrt(x);
    if (is("floor", 1)) return Vec3::one * std::floor(x);
    if (is("sin", 1)) return Vec3::one * std::sin(x * Math::DegToRad);
    if (is("cos", 1)) return Vec3::one * std::cos(x * Math::DegToRad);
    // One full turn as `t` goes from 0 to 1, so a loop closes. wave(.25) is 0 at t = 0.25 and 1 at
    // t = 0.5.
    if (is("wave", 1)) return Vec3::one * std::sin((Named("t").x - x) * 2.f * Math::Pi);
    // pulse(.5, .1) is 1 at t = 0.5, half at 0.45 and 0 at 0.4.
    if (is("pulse", 2)) return Vec3::one * Math::SmoothStep(1.f, 0.f, std::abs(Named("t").x - x) / given[1].x);
    throw Error{fmt::format("there is no function {} of {} arguments", function, given.size())};
}

Vec3 Expression::Named(std::string_view name) const {
    if (const auto value = m_names(name)) return *value;
    throw Error{fmt::format("\"{}\" is not set", name)};
}

std::string_view Expression::TakeWord() {
    const auto end = std::ranges::find_if_not(m_rest, [](unsigned char letter) { return std::isalnum(letter); });
    const std::string_view word(m_rest.begin(), end);
    m_rest.remove_prefix(word.size());
    return word;
}

bool Expression::Take(char symbol) {
    while (m_rest.starts_with(' ')) m_rest.remove_prefix(1);
    if (!m_rest.starts_with(symbol)) return false;
    m_rest.remove_prefix(1);
    return true;
}

void Expression::Expect(char symbol) {
    if (!Take(symbol)) throw Error{fmt::format("\"{}\" is missing", symbol)};
}

}  // namespace bake
