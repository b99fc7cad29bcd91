#pragma once

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"

namespace drive {

/// A formula or condition of a script, read once and worked out any number of times.
class Expression {
public:
    /// Fails on bad syntax, and on a name that is neither a member of `variables` nor a named value.
    Expression(std::string_view text, const Json& variables);
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    Json Evaluate();
    /// Fails unless the result is true or false.
    bool Holds();
    /// The names that the last evaluation read, with their values.
    std::string Readings() const;

private:
    class Parser;

    std::function<Json()> m_root;
    OrderedMap<std::string, Json> m_readings;
};

}  // namespace drive
