#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"

namespace engine {

/// An XML element with everything in it, in document order and with references resolved.
struct XmlElement {
    std::string name;
    OrderedMap<std::string, std::string> attributes;
    /// The text directly inside it.
    std::string text;
    std::vector<XmlElement> children;

    /// The document's root. None, with the line and the reason in `error`, if it is malformed or nests too deep.
    static std::optional<XmlElement> Parse(std::string_view document, std::string* error = nullptr);

    /// The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const;
    /// Every element of that name at any depth, this one included.
    std::vector<const XmlElement*> FindAll(std::string_view elementName) const;
    /// An indented document with this as its root.
    std::string ToString() const;
};

}  // namespace engine
