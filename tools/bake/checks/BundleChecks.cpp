// The check has every bundle loaded, and the game has not: a reference into one works only where it is sure to be.
#include "bake/checks/Audit.h"
#include "engine/base/Strings.h"
#include "engine/resources/Shelf.h"

namespace bake {

namespace {

void CheckBundleReferences(Audit& audit) {
    const Delivery& delivery = audit.content().delivery();
    std::map<std::string, std::string> bundleByPath;
    for (const auto& [file, bundle] : delivery.bundleOf) bundleByPath[Strings::ToLower(BakedName(file).path)] = bundle;

    audit.ForEachText([&](const Document& document, const std::string&, const Json& text) {
        const auto target = bundleByPath.find(Strings::ToLower(text.text().substr(0, text.text().find('#'))));
        if (target == bundleByPath.end()) return;
        const auto own = delivery.bundleOf.find(document.product->path);
        if (own != delivery.bundleOf.end() && delivery.Brings(own->second, target->second)) return;
        audit.Report(
            document, text,
            fmt::format("'{}' is in the bundle '{}', which this does not depend on", text.text(), target->second));
    });
}

}  // namespace

CONTENT_CHECK(CheckBundleReferences)

}  // namespace bake
