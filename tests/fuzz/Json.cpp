// JSON as the content, the server and the saves give it: parsed, it prints as text that parses to the same document.

#include "engine/base/Json.h"
#include "fuzz/Fuzz.h"

namespace {

using engine::Json;

void ReadJson(std::string_view text) {
    const Json document = Json::Parse(text);
    if (document.isNone()) return;
    // Printing may settle a number's kind (-0.0 prints as an integer), so the text is compared from its first reprint.
    const std::string printed = Json::Parse(document.ToString()).ToString();
    Require(!printed.empty(), "a document prints as text that parses");
    Require(Json::Parse(printed).ToString() == printed, "a reprinted document parses to the same text");
    Require(Json::Parse(document.ToPrettyString()).ToString() == printed, "the indented text is the same document");
    for (const auto& [name, member] : document.members()) member.AsString(), member.AsDouble(), member.AsLong();
    for (const Json& item : document.items()) item.AsString(), item.AsInt(), item.AsBool();
}

}  // namespace

FUZZER(ReadJson)
