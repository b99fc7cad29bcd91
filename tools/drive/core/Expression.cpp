/*
 * Parses an expression once into a tree of closures and runs that tree whenever the value is
 * wanted. Parser goes down from "or" to single operands, each level calling the next tighter one
 * and cutting what it has read off the front of m_text. Variables are copied into the tree while
 * parsing, whereas the game's values are queried at each evaluation, so one Expression can be
 * tested again while the game runs. Names and calls note what they gave in m_readings, which
 * Evaluate clears first and Readings writes out for messages.
 */
#include "drive/core/Expression.h"

#include "drive/core/Failure.h"
#include "drive/core/Vocabulary.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace drive {
namespace {

using Node = std::function<Json()>;

// The dot belongs to names, so "gallery.newest.width" and "2.5" are each read in one piece. The
// parameter is unsigned because std::isalnum is undefined for negative characters.
bool IsNameCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '.';
}

// Nothing is converted to a truth value: a number such as 0 or 1 as a condition fails the script.
bool BoolOf(const Json& value) {
    if (!value.isBool()) Fail("{} is neither true nor false", value.ToString());
    return value.AsBool();
}

double NumberOf(const Json& value) {
    if (!value.isNumber()) Fail("{} is not a number", value.ToString());
    return value.AsDouble();
}

bool Equal(const Json& a, const Json& b) {
    // Values of different kinds still count as equal if they are written alike.
    return a == b || a.ToString() == b.ToString();
}

/// Texts have an order too, which serves for dates.
std::partial_ordering Order(const Json& a, const Json& b) {
    // Texts compare character by character, so "2025-09-30" comes before "2025-12-24", but "10"
    // also comes before "9". A text against a number fails in NumberOf.
    return a.isText() && b.isText() ? a.text() <=> b.text() : NumberOf(a) <=> NumberOf(b);
}

// In a text this looks for a part of it, elsewhere for a member's name or an item. Items are
// compared with == alone, without the comparison of written forms that Equal adds.
bool Contains(const Json& whole, const Json& piece) {
    if (whole.isText()) return Strings::Contains(whole.text(), piece.AsString());
    return whole.Has(piece.text()) || std::ranges::find(whole.items(), piece) != whole.items().end();
}

// Both operands are evaluated before apply is called, which is why "and" and "or", which may skip
// their right side, are not in these tables.
struct Operator {
    std::string_view symbol;
    Json (*apply)(const Json&, const Json&);
};

// A symbol comes before the shorter one that it begins with.
constexpr Operator COMPARISONS[] = {
    {"!=", [](const Json& a, const Json& b) -> Json { return !Equal(a, b); }},
    {"<=", [](const Json& a, const Json& b) -> Json { return Order(a, b) <= 0; }},
    {">=", [](const Json& a, const Json& b) -> Json { return Order(a, b) >= 0; }},
    {"<", [](const Json& a, const Json& b) -> Json { return Order(a, b) < 0; }},
    {">", [](const Json& a, const Json& b) -> Json { return Order(a, b) > 0; }},
    {"contains", [](const Json& a, const Json& b) -> Json { return Contains(a, b); }},
};
// Only numbers can be added; texts are not joined but fail in NumberOf.
constexpr Operator SUMS[] = {
    {"+", [](const Json& a, const Json& b) -> Json { return NumberOf(a) + NumberOf(b); }},
    {"-", [](const Json& a, const Json& b) -> Json { return NumberOf(a) - NumberOf(b); }},
};
// Division is done on doubles, so 7 / 2 gives 3.5.
constexpr Operator PRODUCTS[] = {
    {"*", [](const Json& a, const Json& b) -> Json { return NumberOf(a) * NumberOf(b); }},
    {"/", [](const Json& a, const Json& b) -> Json { return NumberOf(a) / NumberOf(b); }},
};

/// Follows a path such as "a.0.size" into a value.
Json MemberOf(Json value, std::string_view path) {
    // Named and Call pass the path with its leading dot, as in ".qr.size".
    for (const std::string& name : Strings::Words(path, ".")) {
        const std::optional<int> index = Numbers::ParseInt(name);
        // A real member comes first, so an object that has a member called "size" gives that one
        // and not its count.
        if (value.Has(name)) {
            value = value[name];
        } else if (index && value.isArray()) {
            value = value[*index];
        } else if (name == "size") {
            value = value.isText() ? Strings::CountCharacters(value.text()) : value.size();
        } else {
            Fail("{} has no member {}", value.ToString(), name);
        }
    }
    return value;
}

}  // namespace

/// Descends through the levels of precedence, loosest first.
class Expression::Parser {
public:
    // The parser is gone once the Expression is built, so the closures must not capture it; they
    // take copies, or a reference to the owner.
    Parser(std::string_view text, const Json& variables, Expression& owner)
        : m_text(text), m_variables(variables), m_owner(owner) {}

    Node Whole() {
        Node root = Either();
        SkipSpaces();
        // Text left over after a complete expression is an error, as the "3" in "1 + 2 3".
        if (!m_text.empty()) Fail("\"{}\" makes no sense here", m_text);
        return root;
    }

private:
    Node Either() {
        // The right side is parsed at once, inside the capture, but evaluated only if the left is
        // false. A value that is not read this way cannot fail, and does not show in the readings.
        Node left = Both();
        while (Take("or")) left = [left, right = Both()] { return BoolOf(left()) || BoolOf(right()); };
        return left;
    }

    Node Both() {
        Node left = Negation();
        while (Take("and")) left = [left, right = Negation()] { return BoolOf(left()) && BoolOf(right()); };
        return left;
    }

    Node Negation() {
        // "not" takes in a whole comparison: "not a == b" means not (a == b), while "not a and b"
        // means (not a) and b.
        if (Take("not")) return [operand = Negation()] { return !BoolOf(operand()); };
        Node left = Sum();
        // "==" stands apart from the table because a tolerance may follow its right side.
        return Take("==") ? Equality(left) : Chain(left, COMPARISONS, &Parser::Sum);
    }

    Node Equality(const Node& left) {
        const Node right = Sum();
        // "x == 10 +- 0.5" holds from 9.5 to 10.5, both ends included. Without a tolerance the
        // sides need not be numbers.
        if (!Take("+-")) return [left, right] { return Equal(left(), right()); };
        return [left, right, tolerance = Sum()] {
            return std::abs(NumberOf(left()) - NumberOf(right())) <= NumberOf(tolerance());
        };
    }

    Node Sum() { return Chain(Product(), SUMS, &Parser::Product); }
    Node Product() { return Chain(Operand(), PRODUCTS, &Parser::Operand); }

    Node Chain(Node left, std::span<const Operator> operators, Node (Parser::*operand)()) {
        // The "+" in SUMS would otherwise take the first half of "+-", and "10 +- 0.5" would
        // become 10 plus -0.5 instead of a value with its tolerance.
        while (!Sees("+-")) {
            const auto found = std::ranges::find_if(operators, [this](const Operator& o) { return Take(o.symbol); });
            if (found == operators.end()) break;
            // The tree so far becomes the left side of the next step, so 10 - 4 - 3 is (10 - 4) -
            // 3 and gives 3.
            left = [left, apply = found->apply, right = (this->*operand)()] { return apply(left(), right()); };
        }
        return left;
    }

    Node Operand() {
        // A minus between two values is taken by Chain, so one met here is a sign. Names hold no
        // minus, so -5 is read as the negation of 5.
        if (Take("-")) return [operand = Operand()] { return -NumberOf(operand()); };
        if (Take("\"")) return Constant(TakeUntil('"'));
        if (Take("(")) {
            Node inner = Either();
            if (!Take(")")) Fail("a parenthesis is not closed");
            return inner;
        }
        if (Take("[")) return List();
        // The failed tries above have skipped the spaces, so this marks the first character of the
        // name.
        const std::string_view start = m_text;
        const std::string name = TakeName();
        if (name.empty()) Fail("a value is missing before \"{}\"", m_text);
        // This has to come before the literals, where a none from Parse means that the name is no
        // literal.
        if (name == "none") return Constant({});
        if (const Json literal = Json::Parse(name); !literal.isNone()) return Constant(literal);
        const Node read = m_text.starts_with('(') ? Call(name) : Named(name);
        // The key is the stretch of text from start to where reading stopped, with a call's
        // argument and path included. A value read twice under the same wording is listed once,
        // with its latest result. The owner is held by reference, so the Expression must stay in
        // place while its tree is in use.
        return [read, written = std::string(start.data(), m_text.data()), &owner = m_owner] {
            return owner.m_readings[written] = read();
        };
    }

    // Each item is a whole expression, evaluated anew with the list. "[]" is an empty list, but
    // "[1, ]" fails, since a value must follow the comma.
    Node List() {
        std::vector<Node> items;
        while (!Take("]")) {
            if (!items.empty() && !Take(",")) Fail("a list is not closed");
            items.push_back(Either());
        }
        return [items] {
            Json list = Json::Array();
            for (const Node& item : items) list.Add(item());
            return list;
        };
    }

    // Queries that take an argument are stored with "()" behind their name. The argument is plain
    // text, not an expression, and needs quotation marks if it contains a closing parenthesis.
    Node Call(const std::string& name) {
        const auto& queries = Vocabulary::Get().queries;
        const auto query = queries.find(name + "()");
        if (query == queries.end()) Fail("there is no value {}(...); gorvland-drive --help lists them", name);
        Take("(");
        const bool quoted = Take("\"");
        const std::string argument = TakeUntil(quoted ? '"' : ')');
        if (quoted && !Take(")")) Fail("a parenthesis is not closed");
        return [&read = query->second, argument, path = TakeName()] { return MemberOf(read(argument), path); };
    }

    /// The longest beginning of the name that is known gives the value; the rest is a path into it.
    Node Named(const std::string& name) {
        const auto& queries = Vocabulary::Get().queries;
        // "gallery.newest.qr.size" is tried whole, then without ".size", then as "gallery.newest",
        // which is known and leaves ".qr.size" as the path. The test for end > 0 keeps end - 1
        // from wrapping around when a name begins with a dot.
        for (size_t end = name.size(); end != name.npos && end > 0; end = name.rfind('.', end - 1)) {
            const std::string known = name.substr(0, end), path = name.substr(end);
            // The variable's value is copied now, so setting it later does not change an
            // expression already parsed.
            if (m_variables.Has(known)) return [value = m_variables[known], path] { return MemberOf(value, path); };
            if (const auto query = queries.find(known); query != queries.end()) {
                return [&read = query->second, path] { return MemberOf(read(""), path); };
            }
        }
        Fail("there is no value {}; gorvland-drive --help lists them, and a text needs quotation marks", name);
    }

    static Node Constant(const Json& value) {
        return [value] { return value; };
    }

    // Text of nothing but spaces gives npos, which the minimum turns into its full length.
    void SkipSpaces() { m_text.remove_prefix(std::min(m_text.find_first_not_of(' '), m_text.size())); }

    bool Sees(std::string_view symbol) {
        SkipSpaces();
        if (!m_text.starts_with(symbol)) return false;
        // A symbol made of letters must end where the word ends, so "or" is not seen in "order";
        // signs such as "<" may touch what follows.
        return !IsNameCharacter(symbol.back()) || m_text.size() == symbol.size() ||
               !IsNameCharacter(m_text[symbol.size()]);
    }

    bool Take(std::string_view symbol) {
        if (!Sees(symbol)) return false;
        m_text.remove_prefix(symbol.size());
        return true;
    }

    std::string TakeName() {
        std::string name(m_text.begin(), std::ranges::find_if_not(m_text, IsNameCharacter));
        m_text.remove_prefix(name.size());
        return name;
    }

    // There is no escape character, so a quoted text cannot contain a quotation mark.
    std::string TakeUntil(char closer) {
        const size_t end = m_text.find(closer);
        if (end == m_text.npos) Fail("a closing {} is missing", closer);
        std::string inside(m_text.substr(0, end));
        m_text.remove_prefix(end + 1);
        return inside;
    }

    std::string_view m_text;
    const Json& m_variables;
    Expression& m_owner;
};

// Parsing happens here, so a malformed expression fails on construction, before anything is
// evaluated.
Expression::Expression(std::string_view text, const Json& variables) : m_root(Parser(text, variables, *this).Whole()) {}

Json Expression::Evaluate() {
    // Without this, a value that the current run skips would still be listed with its reading from
    // an earlier one.
    m_readings.clear();
    return m_root();
}

bool Expression::Holds() {
    return BoolOf(Evaluate());
}

// This tells of the last evaluation, as in "phone.gallery is 0"; constants are not listed, so the
// text may be empty.
std::string Expression::Readings() const {
    std::vector<std::string> readings;
    for (const auto& [name, value] : m_readings) readings.push_back(fmt::format("{} is {}", name, value.ToString()));
    return Strings::Join(readings, ", ");
}

}  // namespace drive
