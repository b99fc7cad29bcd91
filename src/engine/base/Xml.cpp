/*
 * Converts between XML text and a tree of plain elements, using pugixml for parsing and writing.
 * Parsing first loads the whole document, then copies it recursively into XmlElement, where the
 * first fault found stops the work. Writing runs the other way, through a temporary pugixml
 * document. Searches return pointers into the tree, valid only while it stays in place and
 * unchanged.
 */
#include "engine/base/Xml.h"

#include <pugixml.hpp>
#include <sstream>

namespace engine {
namespace {

// Bounds the recursion in Convert. The root has depth 0, so an element at depth 200 still passes.
constexpr int MAX_DEPTH = 200;

/// Returns what is wrong, or nothing.
std::string Convert(pugi::xml_node node, XmlElement& element, int depth) {
    if (depth > MAX_DEPTH) return "the elements nest too deep";
    element.name = node.name();
    for (const pugi::xml_attribute attribute : node.attributes()) {
        // `second` is false when the name is already there.
        if (!element.attributes.emplace(attribute.name(), attribute.value()).second) {
            return fmt::format("an element {} has the attribute {} twice", element.name, attribute.name());
        }
    }
    for (const pugi::xml_node child : node) {
        if (child.type() != pugi::node_element) {
            // Text pieces around children are joined: `<a>x<b/>y</a>` gives "xy".
            element.text += child.value();
        } else if (std::string fault = Convert(child, element.children.emplace_back(), depth + 1); !fault.empty()) {
            return fault;
        }
    }
    return {};
}

// Text goes before the children, since XmlElement does not record where it stood among them.
void AppendTo(pugi::xml_node parent, const XmlElement& element) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    for (const auto& [name, value] : element.attributes) node.append_attribute(name.c_str()) = value.c_str();
    if (!element.text.empty()) node.text() = element.text.c_str();
    for (const XmlElement& child : element.children) AppendTo(node, child);
}

// Visits an element before its children, so the matches come in document order.
void Collect(const XmlElement& element, std::string_view name, std::vector<const XmlElement*>& found) {
    if (element.name == name) found.push_back(&element);
    for (const XmlElement& child : element.children) Collect(child, name, found);
}

}  // namespace

std::optional<XmlElement> XmlElement::Parse(std::string_view document, std::string* error) {
    pugi::xml_document parsed;
    const pugi::xml_parse_result result = parsed.load_buffer(document.data(), document.size());
    XmlElement root;
    const std::string fault =
        result ? Convert(parsed.document_element(), root, 0)
               : fmt::format("line {}: {}", std::ranges::count(document.substr(0, result.offset), '\n') + 1,
                             result.description());
    // Also empties `error` on success.
    if (error) *error = fault;
    return fault.empty() ? std::optional(std::move(root)) : std::nullopt;
}

// Looks at direct children only.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    return found == children.end() ? nullptr : &*found;
}

std::vector<const XmlElement*> XmlElement::FindAll(std::string_view elementName) const {
    std::vector<const XmlElement*> found;
    Collect(*this, elementName, found);
    return found;
}

std::string XmlElement::ToString() const {
    pugi::xml_document document;
    AppendTo(document, *this);
    std::ostringstream stream;
    document.save(stream, "  ");
    return stream.str();
}

}  // namespace engine
