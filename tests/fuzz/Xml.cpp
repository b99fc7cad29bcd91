// The rule files' XML, which content deltas from the server also carry: parsed, it prints as text that parses to the
// same elements.

#include "engine/base/Xml.h"
#include "fuzz/Fuzz.h"

namespace {

using engine::XmlElement;

void ReadXml(std::string_view text) {
    std::string error;
    const std::optional<XmlElement> root = XmlElement::Parse(text, &error);
    Require(root || !error.empty(), "a document that does not parse says why");
    if (!root) return;
    const std::optional<XmlElement> reprinted = XmlElement::Parse(root->ToString());
    Require(reprinted.has_value(), "a parsed document prints as text that parses");
    // Indenting may add space to an element's text once, so the text is compared from its first reprint.
    const std::string printed = reprinted->ToString();
    const std::optional<XmlElement> again = XmlElement::Parse(printed);
    Require(again && again->ToString() == printed, "a reprinted document parses to the same elements");
    for (const XmlElement* definition : root->FindAll("Definition")) definition->attributes.Get("sku");
}

}  // namespace

FUZZER(ReadXml)
